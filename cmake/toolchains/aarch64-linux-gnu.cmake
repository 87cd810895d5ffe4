# Cross build for 64-bit ARM Linux (phones' and headsets' processor) with Debian's cross GCC, against the arm64
# sysroot that `scripts/setup.sh arm64` lays out, and run under the user-mode emulator: ctest puts
# CMAKE_CROSSCOMPILING_EMULATOR in front of every test executable.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT SALON_ARM64_SYSROOT)
  if(DEFINED ENV{SALON_ARM64_SYSROOT})
    set(SALON_ARM64_SYSROOT "$ENV{SALON_ARM64_SYSROOT}")
  else()
    set(SALON_ARM64_SYSROOT "/var/cache/salon/arm64-sysroot")
  endif()
endif()
if(NOT EXISTS "${SALON_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "No arm64 sysroot at ${SALON_ARM64_SYSROOT}: run scripts/setup.sh arm64")
endif()
set(SALON_ARM64_SYSROOT "${SALON_ARM64_SYSROOT}" CACHE PATH "The arm64 sysroot (scripts/setup.sh arm64)")
# try_compile projects re-read this file: they get the sysroot through the environment.
set(ENV{SALON_ARM64_SYSROOT} "${SALON_ARM64_SYSROOT}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SALON_ARM64_SYSROOT)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${SALON_ARM64_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The cross GCC looks for ld.lld only beside its own tools: -B shows it LLVM's folder, which holds no other tool
# named as binutils' are, so the assembler stays the cross one.
find_program(SALON_LLD_FOR_CROSS ld.lld)
if(SALON_LLD_FOR_CROSS)
  get_filename_component(_salon_lld_real "${SALON_LLD_FOR_CROSS}" REALPATH)
  get_filename_component(_salon_lld_dir "${_salon_lld_real}" DIRECTORY)
  if(EXISTS "${_salon_lld_dir}/ld.lld" AND NOT EXISTS "${_salon_lld_dir}/as")
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${_salon_lld_dir}")
    set(CMAKE_SHARED_LINKER_FLAGS_INIT "-B${_salon_lld_dir}")
    set(CMAKE_MODULE_LINKER_FLAGS_INIT "-B${_salon_lld_dir}")
  endif()
endif()

# The host's pkg-config, reading only the sysroot's .pc files and prefixing their paths with it.
set(ENV{PKG_CONFIG_LIBDIR} "${SALON_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${SALON_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${SALON_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_PATH} "")

# Libraries and headers from the sysroot only; programs (python, the code generators) from the host.
set(CMAKE_FIND_ROOT_PATH "${SALON_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator finds the loader and the shared libraries in the sysroot through QEMU_LD_PREFIX, which the
# processes a test starts (a death test re-running its binary through binfmt) inherit too.
find_program(SALON_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env "QEMU_LD_PREFIX=${SALON_ARM64_SYSROOT}" "${SALON_QEMU_AARCH64}")
