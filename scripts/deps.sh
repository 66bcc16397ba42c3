#!/usr/bin/env bash
# The Debian packages Kalvix needs to build and test, in one place for `make run`,
# `make test` and CI. A fresh machine of ours already has the compilers, CMake, ncursesw,
# GoogleTest and Google Benchmark; the rest is installed here when missing.
set -eu
PACKAGES=(
  g++ cmake make pkg-config
  libncurses-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  libvterm-dev
  libcups2-dev cups cups-client cups-core-drivers
  libwps-tools gnumeric
  poppler-utils libxml2-utils
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Kalvix needs these packages. Run:"
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
  exit 1
fi
