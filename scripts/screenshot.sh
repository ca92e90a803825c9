#!/usr/bin/env bash
# Starts the program in a virtual display, waits, and saves a picture of the screen:
#   bash scripts/screenshot.sh OUT.png [SECONDS]
# The program folder is laid out as scripts/run.sh does (./run or VIREL_HOME).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
wait=${2:-4}
command -v xwd >/dev/null && command -v convert >/dev/null || {
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q x11-apps imagemagick >/dev/null
}
home=${VIREL_HOME:-$PWD/run}
mkdir -p "$home/Data" "$home/Log"
for f in build/Data/*; do [ -e "$home/Data/$(basename "$f")" ] || cp "$f" "$home/Data/"; done
[ -e "$home/SysInfo.ini" ] || printf '[SysInfo]\r\nRunInfo=0\r\nFirstRun=0\r\nLanMul=0\r\n[DBSet]\r\nDBType=0\r\n' > "$home/SysInfo.ini"
export VIREL_HOME="$home"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "./build/virel & pid=\$!; sleep $wait; xwd -root -silent | convert xwd:- '$out'; kill \$pid" 
echo "$out"
