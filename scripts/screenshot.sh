#!/usr/bin/env bash
# Starts the program in a virtual display, waits, and saves a picture of the screen:
#   bash scripts/screenshot.sh OUT.png [SECONDS]
# The program folder is laid out as scripts/run.sh does (./run or VIREL_HOME).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
wait=${2:-4}
# "import" reads the screen's pixels as they are. xwd -root is no use here: Qt gives its windows their
# own colormap, which sends xwd down a per-window path that leaves out (paints black) any window lying
# wholly inside another, e.g. a dialog centred over the main window.
command -v import >/dev/null || {
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q imagemagick >/dev/null
}
home=${VIREL_HOME:-$PWD/run}
mkdir -p "$home/Data" "$home/Log"
for f in build/Data/*; do [ -e "$home/Data/$(basename "$f")" ] || cp "$f" "$home/Data/"; done
# The user manual is the program's own: a newer one replaces the old.
cp data/manual/使用手册.html "$home/"
# Owner-only, as scripts/run.sh makes it: the file comes to hold the scrambled server password.
[ -e "$home/SysInfo.ini" ] || (umask 077; printf '[SysInfo]\r\nRunInfo=0\r\nFirstRun=0\r\nLanMul=0\r\nShowDebug=0\r\n[DBSet]\r\nDBType=0\r\n' > "$home/SysInfo.ini")
export VIREL_HOME="$home"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "./build/virel & pid=\$!; sleep $wait; import -silent -window root '$out'; kill \$pid" 
echo "$out"
