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
# The daemon answers on the bus a moment after it returns: wait (up to five seconds) until the
# Secret Service name has an owner, so a loaded machine does not start the test too early.
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' && break
  sleep 0.1
done
export VIREL_TEST_SECRET_SERVICE=1
"$@"
