#!/usr/bin/env bash
# Installs what is missing, builds, lays out a writable program folder and starts the program on
# its embedded default database (SQLite). The folder is ./run unless VIREL_HOME names another.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
home=${VIREL_HOME:-$PWD/run}
mkdir -p "$home/Data" "$home/Log"
# Template databases are copied once; an existing installation keeps its data.
for f in build/Data/*; do
  [ -e "$home/Data/$(basename "$f")" ] || cp "$f" "$home/Data/"
done
if [ ! -e "$home/SysInfo.ini" ]; then
  # RunInfo=0 keeps "Data" inside this program folder.
  printf '[SysInfo]\r\nRunInfo=0\r\nFirstRun=0\r\nLanMul=0\r\n[DBSet]\r\nDBType=0\r\n' > "$home/SysInfo.ini"
fi
[ -e "$home/Config.ini" ] || : > "$home/Config.ini"
[ -e "$home/web.ini" ] || : > "$home/web.ini"
export VIREL_HOME="$home"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under xvfb-run." >&2
  exec xvfb-run -a ./build/virel
fi
exec ./build/virel
