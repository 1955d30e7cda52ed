#!/usr/bin/env bash
# Installs the Debian packages the build needs (only the missing ones), then
# configures a build folder. Usage: scripts/setup.sh BUILD_DIR [cmake options...]
# The options are applied every time, so an existing folder picks up a changed one
# (options left out keep the value the folder already has).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev
  libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libvorbis-dev
  fonts-dejavu-core fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build="$1"
shift
if [ -f "$here/$build/build.ninja" ]; then
  cmake -S "$here" -B "$here/$build" "$@" >/dev/null
else
  cmake -S "$here" -B "$here/$build" -G Ninja "$@"
fi
