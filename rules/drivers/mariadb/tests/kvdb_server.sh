#!/usr/bin/env bash
# The database tests' private server: one per test run, on a throw-away data folder.
#
#   kvdb_server.sh start STATE   initialises STATE/data, starts the server on a Unix socket in
#                                a short /tmp/kvdb-XXXXXX folder (no TCP, latin1 with binary
#                                collation), waits until it answers and writes STATE/socket.
#                                Without the server programs it writes STATE/absent and
#                                succeeds, so that the tests skip.
#   kvdb_server.sh init STATE    only initialises STATE/data (the log in STATE/install.log).
#   kvdb_server.sh stop STATE    stops that server and removes its folders.
#
# The data folder is made without looking up the host name (--force), so that the server
# depends only on its Unix socket, also on a machine whose host name does not resolve.
# Temporary tables go to STATE/tmp: in a shared /tmp their names (made of the process id)
# can meet those of another server in another process namespace.
set -euo pipefail

cmd=${1:?start or stop}
state=${2:?state folder}

find_program() {
  local name=$1 dir
  if command -v "$name" >/dev/null 2>&1; then command -v "$name"; return 0; fi
  for dir in /usr/sbin /usr/local/sbin /usr/libexec; do
    if [ -x "$dir/$name" ]; then echo "$dir/$name"; return 0; fi
  done
  return 1
}

now_ms() { date +%s%3N; }

stop_server() {
  local pid="" i
  [ -f "$state/pid" ] && pid=$(cat "$state/pid" 2>/dev/null || true)
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 1 300); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "database server $pid did not stop in 15 s: killing it"
      kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  if [ -f "$state/sockdir" ]; then
    local sockdir
    sockdir=$(cat "$state/sockdir")
    case $sockdir in /tmp/kvdb-*) rm -rf -- "$sockdir" ;; esac
  fi
  rm -rf -- "$state"
}

case $cmd in
stop)
  stop_server
  ;;
start | init)
  stop_server # leftovers of a run that was cut short
  mkdir -p "$state/tmp"
  server=$(find_program mariadbd) || server=""
  install=$(find_program mariadb-install-db) || install=""
  if [ -z "$server" ] || [ -z "$install" ]; then
    echo "mariadbd or mariadb-install-db not found (install mariadb-server)" | tee "$state/absent"
    exit 0
  fi

  begin=$(now_ms)
  opts=(
    --datadir="$state/data"
    --tmpdir="$state/tmp"
    --character-set-server=latin1 --collation-server=latin1_bin
    --innodb-buffer-pool-size=16M --innodb-log-file-size=4M
    --innodb-data-file-path=ibdata1:4M:autoextend
    --skip-name-resolve
  )
  [ "$(id -u)" -eq 0 ] && opts+=(--user=root)

  if ! "$install" --no-defaults "${opts[@]}" --force --auth-root-authentication-method=normal --skip-test-db \
    >"$state/install.log" 2>&1; then
    echo "initialising the data folder failed:"
    tail -n 30 "$state/install.log"
    exit 1
  fi
  [ "$cmd" = init ] && exit 0

  sockdir=$(mktemp -d /tmp/kvdb-XXXXXX)
  echo "$sockdir" >"$state/sockdir"
  socket="$sockdir/s"
  installed=$(now_ms)
  setsid "$server" --no-defaults "${opts[@]}" \
    --socket="$socket" --skip-networking --pid-file="$state/pid" --log-error="$state/error.log" \
    --skip-log-bin --performance-schema=OFF --max-connections=64 \
    </dev/null >"$state/server.out" 2>&1 &
  pid=$!
  for i in $(seq 1 1200); do
    [ -S "$socket" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the database server ended at start:"
      tail -n 30 "$state/error.log" 2>/dev/null || true
      exit 1
    fi
    sleep 0.05
  done
  if [ ! -S "$socket" ]; then
    echo "the database server did not open its socket in 60 s:"
    tail -n 30 "$state/error.log" 2>/dev/null || true
    exit 1
  fi
  [ -f "$state/pid" ] || echo "$pid" >"$state/pid"
  echo "$socket" >"$state/socket"
  echo "database server $pid on $socket, ready in $(($(now_ms) - begin)) ms" \
  "(data folder $((installed - begin)) ms, start $(($(now_ms) - installed)) ms)"
  ;;
*)
  echo "usage: $0 start|init|stop STATE" >&2
  exit 2
  ;;
esac
