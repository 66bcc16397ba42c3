#!/bin/sh
# Runs one test with a home and a config folder of its own, made fresh for the run and
# removed after it, so that no test reads or writes the user's ~/.config or the settings
# another test left there.
home=$(mktemp -d "${TMPDIR:-/tmp}/kvx-home-XXXXXX") || exit 1
HOME=$home XDG_CONFIG_HOME=$home/.config "$@"
status=$?
rm -rf "$home"
exit $status
