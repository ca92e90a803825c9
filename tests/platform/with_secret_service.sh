#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked GNOME Keyring answering the
# Secret Service interface, so the desktop keyring is tested against the real thing. Usage:
#   dbus-run-session -- bash with_secret_service.sh COMMAND ARGS...
set -euo pipefail
home=$(mktemp -d /tmp/virel-keyring.XXXXXX)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The keyring starts unlocked with a throwaway password; nothing outlives the session.
eval "$(printf 'virel-test' | gnome-keyring-daemon --unlock --components=secrets)"
export VIREL_TEST_SECRET_SERVICE=1
"$@"
