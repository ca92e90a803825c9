#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL server and runs the whole suite
# on both engines. The server is stopped at the end, also when something fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh

pgdir=$(mktemp -d /tmp/virel-pg.XXXXXX)
chmod 755 "$pgdir"
cleanup() { bash scripts/pg-server.sh stop "$pgdir"; rm -rf "$pgdir"; }
trap cleanup EXIT
bash scripts/pg-server.sh start "$pgdir"

export VIREL_TEST_PGHOST="$pgdir"
export VIREL_TEST_PGUSER=postgres
export VIREL_TEST_PG_REQUIRED=1
# One template database per kind; the tests copy them.
./build/virel-mkdb --pg-server "$pgdir" --pg-user postgres \
  --pg sys=virel_tmpl_sys --pg lan=virel_tmpl_lan --pg acct=virel_tmpl_acct \
  --pg mng=virel_tmpl_mng --pg mtl=virel_tmpl_mtl

ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 600
