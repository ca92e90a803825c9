#!/usr/bin/env bash
# Installs what is missing, builds, lays out a writable program folder and starts the program on
# its embedded default database (SQLite). The folder is ./run unless VIREL_HOME names another.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Only what the program needs: the program and the template databases (no tests, no benchmarks).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target virel templates
home=${VIREL_HOME:-$PWD/run}
mkdir -p "$home/Data" "$home/Log"
# Template databases are copied once; an existing installation keeps its data.
for f in build/Data/*; do
  [ -e "$home/Data/$(basename "$f")" ] || cp "$f" "$home/Data/"
done
# The print templates go into the report folder ("Report"); templates already there, perhaps
# edited by the user, are kept.
# The user manual is the program's own: a newer one replaces the old.
cp data/manual/使用手册.html "$home/"
mkdir -p "$home/Report"
cp -rn data/report/. "$home/Report/"
# "SysInfo.ini" comes to hold the scrambled server password: only its owner may read it, from the
# moment it is made (and a file an earlier run left readable to others is closed too).
if [ ! -e "$home/SysInfo.ini" ]; then
  # RunInfo=0 keeps "Data" inside this program folder.
  (umask 077; printf '[SysInfo]\r\nRunInfo=0\r\nFirstRun=0\r\nLanMul=0\r\nShowDebug=0\r\n[DBSet]\r\nDBType=0\r\n' > "$home/SysInfo.ini")
fi
chmod go-rwx "$home/SysInfo.ini"
# The report window's SQL box is a diagnostic: a folder an earlier run laid out without the switch
# gets it off, as a new folder has it.
grep -q '^ShowDebug=' "$home/SysInfo.ini" || sed -i 's/^\[SysInfo\]\r\?$/&\nShowDebug=0\r/' "$home/SysInfo.ini"
[ -e "$home/Config.ini" ] || : > "$home/Config.ini"
[ -e "$home/web.ini" ] || : > "$home/web.ini"
export VIREL_HOME="$home"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Nobody sees a virtual display: say what runs there and how to look at it or stop it.
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    cat >&2 <<MSG
No display: virel runs in a virtual X display ($DISPLAY) that nobody can see.
It now waits on its first window (the account-set chooser or the login) until it is answered.
  Look at it:  DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY import -window root screen.png
               (ImageMagick), or start it with: bash scripts/screenshot.sh screen.png
  Stop it:     press Ctrl+C here.
To work with the program, run this script on a machine with a desktop (or ssh -X).
MSG
    exec ./build/virel'
fi
exec ./build/virel
