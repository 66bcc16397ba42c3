#!/usr/bin/env bash
# The Debian packages Kalvix needs, in one place for `make run`, `make test` and CI, in two
# groups: what building and running need, and what only the tests, benchmarks and fuzz
# targets need. A fresh machine of ours already has the compilers, CMake, ncursesw,
# GoogleTest and Google Benchmark; the rest is installed here when missing.
#
#   scripts/deps.sh run     checks (as root: installs) the build-and-run group
#   scripts/deps.sh [all]   both groups
#   scripts/deps.sh --have test   answers 0 when the test group is installed, changes nothing
set -eu
RUN_PACKAGES=(
  g++ cmake make pkg-config
  libncurses-dev
  libcups2-dev
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  libvterm-dev
  cups cups-client cups-core-drivers
  libwps-tools gnumeric
  poppler-utils libxml2-utils
  man-db groff-base
)

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}

case "${1:-all}" in
  --have)
    [ "${2:-}" = test ] || { echo "usage: $0 --have test" >&2; exit 2; }
    [ -z "$(missing_of "${TEST_PACKAGES[@]}")" ]
    exit
    ;;
  run) group="build-and-run"; wanted=("${RUN_PACKAGES[@]}") ;;
  all) group="build, run and test"; wanted=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [run|all|--have test]" >&2; exit 2 ;;
esac

mapfile -t missing < <(missing_of "${wanted[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Kalvix needs these packages ($group). Run:"
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
  exit 1
fi
