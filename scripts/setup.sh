#!/usr/bin/env bash
# Installs what the build, the tests and the programs need (Debian 12 packages; xdg-utils opens the
# calculator's help page; locales holds the sources the locale tests make a comma locale from; the
# benchmarks of real windows watch them through the X server's DAMAGE and XTEST extensions) when it is
# missing, then configures and builds.
# Usage: scripts/setup.sh [--target NAME]... [build-dir] [extra cmake arguments...]
# With --target, only those targets (and what they need) are built; without, everything.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=()
while [ "${1:-}" = --target ]; do
  targets+=(--target "$2")
  shift 2
done

packages=(
  cmake g++ make git
  qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libxcb1-dev fonts-dejavu-core
  libgtest-dev googletest libbenchmark-dev nlohmann-json3-dev locales clang-format
  xdg-utils
  xvfb xauth xdotool xclip x11-utils imagemagick poppler-utils openbox
  libxdamage-dev libxext-dev libxtst-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

build_dir="${1:-build}"
shift || true
cmake -S . -B "$build_dir" "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
