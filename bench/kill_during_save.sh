#!/bin/sh
# The long kill -9 campaign: 720 kills at random moments of saves of a data file, appends to
# a multi-entry file and SETTINGS.% (run `make bench` or a release build first).
set -e
cd "$(dirname "$0")/.."
exec ./build/release/bench/kill_during_save "${1:-720}" "${2:-20000}"
