# Sourced by scripts/test.sh: a throw-away PostgreSQL cluster for the tests that run on the
# server engine. start_test_server exports KASSIMO_TEST_PG (its URI, with a password made up
# for this run); stop_test_server stops it and removes its files. When no server can be
# started, KASSIMO_TEST_PG stays unset and those tests report themselves skipped, saying why.

test_server_dir=
test_server_bin=

start_test_server() {
  test_server_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$test_server_bin" ] || [ ! -x "$test_server_bin/initdb" ]; then
    echo "PostgreSQL test server: no server installed (package postgresql)" >&2
    return 1
  fi
  test_server_dir=$(mktemp -d /tmp/kassimo-pg.XXXXXX)
  # The server refuses to run as root: as root, the cluster belongs to the postgres user.
  local run=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$test_server_dir"
    run=(runuser -u postgres --)
  fi
  local password
  password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
  printf '%s\n' "$password" > "$test_server_dir/pwfile"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$test_server_dir/pwfile"
  if ! "${run[@]}" "$test_server_bin/initdb" -D "$test_server_dir/data" -U kassimo \
      --pwfile="$test_server_dir/pwfile" -A scram-sha-256 -E UTF8 --no-locale \
      > "$test_server_dir/initdb.log" 2>&1; then
    echo "PostgreSQL test server: initdb failed:" >&2
    cat "$test_server_dir/initdb.log" >&2
    return 1
  fi
  rm -f "$test_server_dir/pwfile"
  local port
  for port in $(shuf -i 20000-60000 -n 40); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
  done
  # Durability of the test cluster does not matter; its speed does. The benchmarks time
  # durable commits, so they ask for a server that really writes them
  # (KASSIMO_TEST_PG_DURABLE=1).
  local speed="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  [ -n "${KASSIMO_TEST_PG_DURABLE:-}" ] && speed=""
  if ! "${run[@]}" "$test_server_bin/pg_ctl" -D "$test_server_dir/data" -w -t 60 \
      -l "$test_server_dir/server.log" \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $test_server_dir $speed \
          -c max_connections=200" \
      start > /dev/null; then
    echo "PostgreSQL test server: the server did not start:" >&2
    tail -n 20 "$test_server_dir/server.log" >&2
    return 1
  fi
  if ! PGPASSWORD=$password "$test_server_bin/createdb" -h 127.0.0.1 -p "$port" -U kassimo \
      kassimo_test; then
    echo "PostgreSQL test server: createdb failed" >&2
    return 1
  fi
  export KASSIMO_TEST_PG="postgresql://kassimo:$password@127.0.0.1:$port/kassimo_test"
  export KASSIMO_TEST_PG_DIR="$test_server_dir"
  export KASSIMO_TEST_PG_BIN="$test_server_bin"
  echo "PostgreSQL test server: 127.0.0.1:$port ($test_server_dir)"
}

# Stops the server of KASSIMO_TEST_PG_DIR at once, as a power cut would (no shutdown
# checkpoint: the next start recovers from the log), or starts it again with the options it
# had. The kill test does both in the middle of checkouts, on a cluster of its own.
test_server_pg_ctl() {
  local run=()
  [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
  case $1 in
    stop) "${run[@]}" "$KASSIMO_TEST_PG_BIN/pg_ctl" -D "$KASSIMO_TEST_PG_DIR/data" -m immediate \
            -w stop > /dev/null ;;
    # restart reuses the options of the last start; the server is down, so it only starts.
    start) "${run[@]}" "$KASSIMO_TEST_PG_BIN/pg_ctl" -D "$KASSIMO_TEST_PG_DIR/data" -w -t 60 \
             -l "$KASSIMO_TEST_PG_DIR/server.log" restart > /dev/null 2>&1 ;;
    *) return 2 ;;
  esac
}

stop_test_server() {
  [ -n "$test_server_dir" ] || return 0
  if [ -f "$test_server_dir/data/postmaster.pid" ]; then
    local run=()
    [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
    "${run[@]}" "$test_server_bin/pg_ctl" -D "$test_server_dir/data" -m immediate stop \
      > /dev/null 2>&1 || true
  fi
  rm -rf "$test_server_dir"
  test_server_dir=
}
