#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: "start DIR" initialises a cluster in DIR as a
# non-root user and starts it on a Unix socket in DIR (no TCP port); "stop DIR" stops it.
# The server skips durable commits (fsync, synchronous_commit, full_page_writes off) unless
# VIREL_PG_DURABLE=1 is set, which leaves them at the server's own defaults (all on).
set -euo pipefail
action=$1
dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$action" in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -A trust -E UTF8 --locale=C.UTF-8 -U postgres >"$dir/initdb.log" 2>&1
    durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    [ "${VIREL_PG_DURABLE:-0}" = 1 ] && durability="-c fsync=on -c synchronous_commit=on -c full_page_writes=on"
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -c listen_addresses='' $durability -c max_connections=200" start >/dev/null
    ;;
  stop)
    [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    ;;
esac
