#!/usr/bin/env bash
# Installs the Debian packages the build needs (as root), or prints the command to do so.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpixman-1-dev libpango1.0-dev
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libcli11-dev
  zlib1g-dev libssl-dev libturbojpeg0-dev clang libclang-rt-14-dev
  libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-comic-neue fonts-noto-color-emoji fonts-sil-gentium-basic
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || true
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
