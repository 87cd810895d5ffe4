#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent: only packages that are missing are installed.
# Usage: scripts/setup.sh [bench|arm64]
set -euo pipefail

PACKAGES=(
  build-essential clang-14 lld ccache cmake ninja-build pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libssl-dev zlib1g-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libtbb-dev libstb-dev
  libbullet-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libsdl2-dev libimgui-dev
  libtinygltf-dev
  libfreetype-dev libharfbuzz-dev fonts-dejavu-core fonts-wqy-microhei fonts-lohit-deva
  libclang-rt-14-dev
)
# Benchmarks only: `scripts/setup.sh bench` adds OpenCV, which the similarity and texture benchmarks run beside our
# own code.
if [ "${1:-}" = "bench" ]; then PACKAGES+=(libopencv-dev); fi
# 64-bit ARM: `scripts/setup.sh arm64` adds the cross compiler and the user-mode emulator, then lays the arm64
# libraries of the list below into a sysroot folder of their own (SALON_ARM64_SYSROOT). They are not installed as
# multiarch :arm64 packages: those must match the host's amd64 versions exactly, and when the archive has moved on
# apt would upgrade the host's own libraries in place under everything else that runs on the machine.
ARM64_LIBS=(
  libgtest-dev libgmock-dev nlohmann-json3-dev libssl-dev zlib1g-dev
  libcurl4-openssl-dev libcpp-httplib-dev libtbb-dev libstb-dev libbullet-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libsdl2-dev libimgui-dev
  libtinygltf-dev libfreetype-dev libharfbuzz-dev
)
if [ "${1:-}" = "arm64" ]; then PACKAGES+=(g++-aarch64-linux-gnu qemu-user binfmt-support); fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = "arm64" ] || exit 0

# The arm64 sysroot: apt resolves and downloads the packages with a state of its own (an empty dpkg status, the
# host's sources, arm64 only), and each package is unpacked into the folder. Nothing is configured or run there:
# the compiler reads the headers and libraries, the emulator the loader and the shared libraries.
SYSROOT="${SALON_ARM64_SYSROOT:-/var/cache/salon/arm64-sysroot}"
STAMP="$SYSROOT/.salon-packages"
if [ ! -f "$STAMP" ] || [ "$(cat "$STAMP")" != "${ARM64_LIBS[*]}" ]; then
  echo "Laying the arm64 sysroot in $SYSROOT"
  APTDIR="$SYSROOT.apt"
  $SUDO rm -rf "$SYSROOT" "$APTDIR"
  $SUDO mkdir -p "$SYSROOT" "$APTDIR/lists/partial" "$APTDIR/archives/partial" "$APTDIR/sources.list.d"
  $SUDO touch "$APTDIR/status"
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && $SUDO cp "$f" "$APTDIR/sources.list.d/"
  done
  APT=(apt-get -qq -o "APT::Architecture=arm64" -o "APT::Architectures::=arm64"
       -o "Dir::State::status=$APTDIR/status" -o "Dir::State::Lists=$APTDIR/lists"
       -o "Dir::Cache::archives=$APTDIR/archives" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
       -o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$APTDIR/sources.list.d"
       -o "Dir::Etc::preferencesparts=/dev/null" -o "APT::Install-Recommends=false")
  $SUDO "${APT[@]}" update
  $SUDO "${APT[@]}" install -y --download-only "${ARM64_LIBS[@]}"
  for deb in "$APTDIR"/archives/*.deb; do $SUDO dpkg-deb -x "$deb" "$SYSROOT"; done
  # Debian's merged /usr: the loader and a few libraries are packaged under /lib.
  if [ -d "$SYSROOT/lib" ] && [ ! -L "$SYSROOT/lib" ]; then
    $SUDO cp -a "$SYSROOT/lib/." "$SYSROOT/usr/lib/"
    $SUDO rm -rf "$SYSROOT/lib"
    $SUDO ln -s usr/lib "$SYSROOT/lib"
  fi
  # Absolute links (libfoo.so -> /usr/lib/...) would point into the host: make them relative to the sysroot.
  find "$SYSROOT" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target="$(readlink "$link")"
    $SUDO ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$SYSROOT$target")" "$link"
  done
  $SUDO rm -rf "$APTDIR"
  echo "${ARM64_LIBS[*]}" | $SUDO tee "$STAMP" >/dev/null
fi

# binfmt lets the kernel start an arm64 executable through the emulator by itself, which the tests that re-run
# their own binary need (death tests). Inside a container the registration may be refused: the emulator is then
# only put in front of each test by CMake.
if [ -d /proc/sys/fs/binfmt_misc ] && [ ! -f /proc/sys/fs/binfmt_misc/status ]; then
  $SUDO mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || true
fi
if [ -f /proc/sys/fs/binfmt_misc/status ] && [ ! -f /proc/sys/fs/binfmt_misc/qemu-aarch64 ]; then
  $SUDO update-binfmts --enable qemu-aarch64 2>/dev/null || true
fi
