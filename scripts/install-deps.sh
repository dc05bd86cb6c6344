#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need (once per machine).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-multimedia-dev libcurl4-openssl-dev zlib1g-dev libgif-dev
          libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk qt6-translations-l10n clang-format git
          dpkg-dev file desktop-file-utils appstream libqt6sql6-sqlite)
# "fuzz": also clang 14 and its libFuzzer runtime, which only the fuzz targets need (bash fuzz/run.sh).
[ "${1:-}" = fuzz ] && packages+=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
