#!/usr/bin/env bash
# Initialises the test server's data folder on a host whose name does not resolve and checks
# that it worked without looking the name up.
#
#   kvdb_init_test.sh SERVER_SCRIPT STATE
#
# Exits 77 (skipped) where no host name of its own can be set (a UTS namespace needs root)
# or where the server programs are absent.
set -euo pipefail

script=${1:?server script}
state=${2:?state folder}
name="kvdb-no-such-host-$$.invalid"

if ! unshare --uts true 2>/dev/null; then
  echo "cannot set a host name of its own here (unshare --uts): skipped"
  exit 77
fi

rc=0
unshare --uts bash -c 'hostname "$1" && bash "$2" init "$3"' _ "$name" "$script" "$state" || rc=$?
if [ -f "$state/absent" ]; then
  bash "$script" stop "$state"
  exit 77
fi

fail=""
[ "$rc" -eq 0 ] || fail="the data folder was not initialised (exit $rc)"
[ -n "$fail" ] || [ -d "$state/data/mysql" ] || fail="no system tables in $state/data"
[ -n "$fail" ] || ! grep -qF "$name" "$state/install.log" || fail="the host name was looked up"
if [ -n "$fail" ]; then
  echo "$fail:"
  head -n 20 "$state/install.log" 2>/dev/null || true
fi
bash "$script" stop "$state"
[ -z "$fail" ]
