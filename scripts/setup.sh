#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need. Idempotent:
# only missing packages are installed, and the package lists are updated once for them.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config  # build
  lld                                                 # links with a gdb index (CMakeLists.txt)
  libgtest-dev libgmock-dev libbenchmark-dev          # tests and benchmarks
  clang libclang-rt-14-dev                            # fuzzing, the sanitizer runs (scripts/fuzz.sh, tsan-drawing.sh)
  libpcre2-dev                                        # regular expressions
  media-types                                         # known file types (/etc/mime.types)
  libpugixml-dev nlohmann-json3-dev                   # class XML and JSON forms
  libxslt1-dev                                        # description style sheets (brings libxml2-dev)
  libzip-dev zlib1g-dev                               # zip archives, deflate
  libxlsxwriter-dev                                   # spreadsheet workbooks written
  libcairo2-dev                                       # drawing and PDF pages
  libpango1.0-dev fonts-liberation                    # the drawing benchmark's direct text; the device's test fonts
  fonts-crosextra-carlito fonts-crosextra-caladea     # substitutes: Calibri, Cambria
  fonts-wine fonts-dejavu-core                        # substitutes: Tahoma and the symbol faces; the fallback
  libfreetype-dev libharfbuzz-dev                     # the device font's tables and shaping
  libfribidi-dev                                      # mixed-direction texts split into runs
  libgeos-dev                                         # GEOS C API: clipping point lists
  libproj-dev                                         # PROJ: local coordinate conversion (brings proj-data, its proj.db)
  libgdal-dev                                         # GDAL/OGR: the map layers' vector and raster files
  libpng-dev libjpeg62-turbo-dev                      # PNG and JPEG pictures
  libzint-dev zbar-tools                              # bar codes; their decoding in the tests
  libtiff-dev                                         # TIFF pictures (first page)
  libcurl4-openssl-dev libssl-dev                     # outgoing HTTP, password hashes, crypto
  libpoco-dev                                         # HTTP server, administration channel, tokens
  libeigen3-dev libgsl-dev                            # numerics: least squares, distributions
  wrk python3-jwt                                     # HTTP benchmark; token checks in the tests
  libsoci-dev libsqlite3-dev                          # SQL layer: SOCI with its back-ends, SQLite
  sqlite3                                             # the benches' tables; the raw-data bench's baseline
  poppler-utils python3-pil file                      # the page outputs checked by independent tools
  python3-ezdxf                                       # the DXF pages read by an independent reader
  firebird-dev                                        # ibase.h: SOCI's Firebird header (blob columns)
  tdsodbc                                             # SQL Server through ODBC (FreeTDS)
  odbc-mdbtools                                       # Access databases through ODBC, read-only
  postgresql                                          # PostgreSQL 15 server for the engine tests
  mariadb-server mariadb-client                       # MariaDB server for the engine tests
  firebird3.0-server firebird3.0-utils                # Firebird 3 server and isql-fb for the engine tests
  nginx                                               # the balancer in front of two instances (docs/deploy.md)
)

# One query for all of them: one per package took seconds on a loaded machine.
# (It fails when one is unknown to dpkg, and still lists the others.)
installed=" $({ dpkg-query -W -f='${Package}:${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true; } |
  sed -n 's/:install ok installed$//p' | tr '\n' ' ') "
missing=()
for package in "${PACKAGES[@]}"; do
  [[ "$installed" == *" $package "* ]] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  # The server packages would start system daemons on their standard ports; the tests start
  # private instances instead (scripts/engine-servers.sh), so daemon starts are refused while
  # installing, unless the machine already has its own policy.
  own_policy=""
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    own_policy="yes"
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
    $SUDO chmod 755 /usr/sbin/policy-rc.d
  fi
  status=0
  $SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}" || status=$?
  [ -z "$own_policy" ] || $SUDO rm -f /usr/sbin/policy-rc.d
  [ $status -eq 0 ] || exit $status
fi

# The server packages enable their system units, which would start the servers on their
# standard ports at the next boot; the tests never use them.
if command -v systemctl >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  for unit in postgresql.service mariadb.service firebird3.0.service nginx.service; do
    if systemctl is-enabled --quiet "$unit" 2>/dev/null; then
      $SUDO systemctl disable --quiet "$unit" 2>/dev/null || true
    fi
  done
fi
