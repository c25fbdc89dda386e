#!/usr/bin/env bash
# Installs the system packages that building, running and testing need.
# Shared by run.sh and test.sh; does nothing when everything is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config       # compiler and build
  qt6-base-dev qt6-base-dev-tools        # Qt Core, Gui, Widgets, PrintSupport, Test
  libqt6svg6-dev                         # charts copied and exported as SVG
  libgl-dev                              # Qt Gui's CMake package asks for the GL headers
  libgtest-dev libgmock-dev              # unit and GUI tests
  libbenchmark-dev                       # bench/
  libjpeg62-turbo-dev                    # the about box picture
  fonts-dejavu-core                      # Greek glyphs on a minimal machine
  xvfb xauth                             # a real X server for the tests that want one
  shared-mime-info desktop-file-utils    # registering as the opener of .bhd files
  # The catalogue of many documents: Qt's SQLite and PostgreSQL drivers, the
  # PostgreSQL server and PostGIS its tests start, PROJ for map coordinates.
  libqt6sql6-sqlite libqt6sql6-psql
  postgresql postgresql-15-postgis-3
  libproj-dev proj-data
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
