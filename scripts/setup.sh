#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent: only packages that are missing are installed.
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

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
