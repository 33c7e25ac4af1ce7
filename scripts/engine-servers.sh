#!/usr/bin/env bash
# Starts or stops private PostgreSQL, MariaDB and Firebird servers on loopback for the engine
# tests; "start" writes their connection strings into <state-folder>/env.sh. Their data lies in
# a private folder under /tmp, removed at stop. Installs nothing (scripts/setup.sh does).
set -euo pipefail

usage() { echo "usage: $0 start|stop <state-folder>" >&2; exit 2; }
[ $# -eq 2 ] || usage
action=$1
state=$2

PG_BIN=/usr/lib/postgresql/15/bin
DB_USER=varnik
DB_NAME=varnik_test
FB_USER=VARNIK
# Throw-away servers on loopback only: a fixed password is enough and keeps runs reproducible.
# The apostrophe and blank check that the connection strings quote values correctly.
DB_PASSWORD="Värnik pw'1"
FB_PASSWORD="varnikFB1"

fail() { echo "engine-servers: $*" >&2; exit 1; }

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

# Runs a command as the owner of the PostgreSQL data (initdb and postgres refuse root).
as_pg_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

wait_until() {  # <seconds> <name> <command...>
  local seconds=$1 name=$2
  shift 2
  for ((i = 0; i < seconds * 5; i++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.2
  done
  fail "$name does not answer after ${seconds}s"
}

sql_quote() { printf "%s" "$1" | sed "s/'/''/g"; }

start_postgres() {
  local dir=$servers/pg port
  port=$(free_port)
  mkdir -p "$dir"
  printf '%s\n' "$DB_PASSWORD" >"$dir/pwfile"
  if [ "$(id -u)" -eq 0 ]; then chown -R postgres "$dir"; fi
  as_pg_user "$PG_BIN/initdb" -D "$dir/data" -U "$DB_USER" --pwfile="$dir/pwfile" --auth-local=trust \
    --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; fail "PostgreSQL: initdb failed"; }
  rm -f "$dir/pwfile"
  as_pg_user "$PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories='$dir' -c fsync=off" start \
    >/dev/null || { cat "$dir/server.log" >&2; fail "PostgreSQL did not start"; }
  wait_until 30 PostgreSQL as_pg_user "$PG_BIN/pg_isready" -h 127.0.0.1 -p "$port"
  as_pg_user "$PG_BIN/psql" -h "$dir" -p "$port" -U "$DB_USER" -d postgres -v ON_ERROR_STOP=1 -q \
    -c "CREATE DATABASE $DB_NAME ENCODING 'UTF8' TEMPLATE template0" >/dev/null ||
    fail "PostgreSQL: the test database could not be created"
  PG_CS="DriverID=PG;Server=127.0.0.1;Port=$port;Database=$DB_NAME;User_Name=$DB_USER;Password=$DB_PASSWORD"
}

start_mariadb() {
  local dir=$servers/mariadb port root_opt=()
  port=$(free_port)
  mkdir -p "$dir"
  [ "$(id -u)" -ne 0 ] || root_opt=(--user=root)
  mariadb-install-db --no-defaults --datadir="$dir/data" "${root_opt[@]}" --auth-root-authentication-method=normal \
    --skip-test-db >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; fail "MariaDB: mariadb-install-db failed"; }
  mariadbd --no-defaults --datadir="$dir/data" "${root_opt[@]}" --bind-address=127.0.0.1 --port="$port" \
    --socket="$dir/mysqld.sock" --pid-file="$dir/mysqld.pid" --log-error="$dir/server.log" --skip-name-resolve \
    --innodb-flush-log-at-trx-commit=0 --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    >/dev/null 2>&1 &
  wait_until 60 MariaDB mariadb-admin --no-defaults -S "$dir/mysqld.sock" -u root ping
  local password
  password=$(sql_quote "$DB_PASSWORD")
  # The demonstration tests make and drop databases of their own, named varnik_demo_*.
  mariadb --no-defaults -S "$dir/mysqld.sock" -u root -e \
    "CREATE DATABASE $DB_NAME CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
     CREATE USER '$DB_USER'@'%' IDENTIFIED BY '$password';
     GRANT ALL PRIVILEGES ON $DB_NAME.* TO '$DB_USER'@'%';
     GRANT ALL PRIVILEGES ON \`varnik\\_demo\\_%\`.* TO '$DB_USER'@'%';" ||
    fail "MariaDB: the test user and database could not be created"
  MYSQL_CS="DriverID=MySQL;Server=127.0.0.1;Port=$port;Database=$DB_NAME;User_Name=$DB_USER;Password=$DB_PASSWORD"
}

# A private Firebird server: FIREBIRD points at our own root with its configuration, security
# database and lock folder, so the system instance (if any) is neither used nor disturbed.
start_firebird() {
  local dir=$servers/firebird port
  port=$(free_port)
  mkdir -p "$dir/lock" "$dir/tmp"
  cp /var/lib/firebird/3.0/system/security3.fdb "$dir/security3.fdb"
  cp /usr/share/firebird/3.0/firebird.msg "$dir/" 2>/dev/null || true
  cat >"$dir/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
ServerMode = Super
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
WireCrypt = Enabled
EOF
  cat >"$dir/databases.conf" <<EOF
security.db = $dir/security3.fdb
EOF
  export FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp
  # Embedded access (no server yet) creates the test user and the database owned by it.
  isql-fb -q -user SYSDBA "$dir/security3.fdb" >"$dir/setup.log" 2>&1 <<EOF ||
CREATE OR ALTER USER $FB_USER PASSWORD '$FB_PASSWORD' USING PLUGIN Srp;
COMMIT;
EOF
    { cat "$dir/setup.log" >&2; fail "Firebird: the test user could not be created"; }
  isql-fb -q -user "$FB_USER" >>"$dir/setup.log" 2>&1 <<EOF ||
CREATE DATABASE '$dir/test.fdb' DEFAULT CHARACTER SET UTF8;
EOF
    { cat "$dir/setup.log" >&2; fail "Firebird: the test database could not be created"; }
  /usr/sbin/firebird >"$dir/server.log" 2>&1 &
  echo $! >"$dir/firebird.pid"
  unset FIREBIRD FIREBIRD_LOCK FIREBIRD_TMP
  wait_until 30 Firebird bash -c "echo 'SELECT 1 FROM RDB\$DATABASE;' |
    isql-fb -q -user '$FB_USER' -password '$FB_PASSWORD' '127.0.0.1/$port:$dir/test.fdb'"
  FB_CS="DriverID=FB;Server=127.0.0.1;Port=$port;Database=$dir/test.fdb;User_Name=$FB_USER;Password=$FB_PASSWORD"
}

stop_all() {
  [ -d "$state" ] || return 0
  servers=$(cat "$state/servers" 2>/dev/null || true)
  case $servers in /tmp/varnik-engine-servers.*) ;; *) rm -rf "$state"; return 0 ;; esac
  if [ -f "$servers/pg/data/postmaster.pid" ]; then
    as_pg_user "$PG_BIN/pg_ctl" -D "$servers/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  for pidfile in "$servers/mariadb/mysqld.pid" "$servers/firebird/firebird.pid"; do
    [ -f "$pidfile" ] || continue
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || continue
    for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$servers" "$state"
}

case $action in
  start)
    stop_all
    mkdir -p "$state"
    state=$(cd "$state" && pwd)
    # The clone may lie where the servers' system users cannot enter (under /root): their data
    # goes to a folder of its own under /tmp, which every user can reach.
    servers=$(mktemp -d /tmp/varnik-engine-servers.XXXXXX)
    chmod 755 "$servers"
    echo "$servers" >"$state/servers"
    trap 'echo "engine-servers: start failed; stopping what was started" >&2; stop_all' EXIT
    start_postgres
    start_mariadb
    start_firebird
    trap - EXIT
    {
      printf 'export VARNIK_TEST_PG=%q\n' "$PG_CS"
      printf 'export VARNIK_TEST_MYSQL=%q\n' "$MYSQL_CS"
      printf 'export VARNIK_TEST_FB=%q\n' "$FB_CS"
    } >"$state/env.sh"
    cat "$state/env.sh"
    ;;
  stop)
    stop_all
    ;;
  *) usage ;;
esac
