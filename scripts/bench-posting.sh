#!/usr/bin/env bash
# The posting speed figures, each workload beside its raw bound in the same run, on SQLite and on
# a throwaway PostgreSQL server (stopped at the end, also when something fails):
#   - a 10-line sales issue against a raw transaction of the same rows (ratio, lower is better);
#   - 100 saves into a 100,000-line set against the same saves into an empty one (ratio), and the
#     same for the raw bound's bills;
#   - 8 PostgreSQL workstations on 50 shared goods against raw sorted row locks (share of raw,
#     failed saves and stock rows off, both must be 0);
#   - the generator against a raw replay of its bills (lines per second).
# The first server skips durable commits (as the test server does); a second pass runs the
# PostgreSQL workloads again on a server with fsync, synchronous_commit and full_page_writes on,
# printed as "PG durable", so both sides pay a durable commit per bill.
# Run it on a quiet machine; the load is printed before and after. Takes a few minutes.
#   [BUILD_DIR=build] bash scripts/bench-posting.sh [ROUNDS] [extra options of virel-bench-posting-ratio]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-1}
[ $# -gt 0 ] && shift
build=${BUILD_DIR:-build}
[ -d "$build" ] || [ "$build" != build ] || bash scripts/build.sh
cmake --build "$build" -j 2 \
  --target virel-bench-posting-ratio virel-posting-workers virel-gen >/dev/null

pgdir=$(mktemp -d /tmp/virel-bench-pg.XXXXXX)
durable=$(mktemp -d /tmp/virel-bench-pgd.XXXXXX)
chmod 755 "$pgdir" "$durable"
cleanup() {
  bash scripts/pg-server.sh stop "$pgdir"
  bash scripts/pg-server.sh stop "$durable"
  rm -rf "$pgdir" "$durable"
}
trap cleanup EXIT
bash scripts/pg-server.sh start "$pgdir"
VIREL_PG_DURABLE=1 bash scripts/pg-server.sh start "$durable"

for ((i = 1; i <= rounds; i++)); do
  echo "== round $i: load $(cut -d' ' -f1-3 /proc/loadavg)"
  "./$build/bench/virel-bench-posting-ratio" --pg "host=$pgdir user=postgres" \
    --bills 200 --saves 100 --large 100000 --workers 8 --worker-bills 200 --gen-lines 20000 "$@"
  "./$build/bench/virel-bench-posting-ratio" --pg "host=$durable user=postgres" --engines pg --pg-name "PG durable" \
    --only bill,workers,gen --bills 200 --workers 8 --worker-bills 200 --gen-lines 20000 "$@"
done
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
