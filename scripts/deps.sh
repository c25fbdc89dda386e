#!/usr/bin/env bash
# Installs the system packages that building, running and testing need.
# Shared by run.sh and test.sh. When everything is present it does nothing
# (one dpkg-query, no apt). As root it installs what is missing; as anyone
# else it prints the one apt-get line that would and exits 1.
set -euo pipefail

# One package per line, by the name dpkg lists once it is installed (no
# virtual names: dpkg never shows those as installed). Debian 12 names.
PACKAGES=(
  build-essential cmake pkg-config       # compiler and build
  qt6-base-dev qt6-base-dev-tools        # Qt Core, Gui, Widgets, PrintSupport, Test
  qt6-svg-dev                            # charts as SVG; the icons drawn at every size
  libgl-dev                              # Qt Gui's CMake package asks for the GL headers
  libgtest-dev libgmock-dev              # unit and GUI tests
  libbenchmark-dev                       # bench/
  libjpeg62-turbo-dev                    # the about box picture
  fonts-dejavu-core                      # Greek glyphs on a minimal machine and in the manual
  xvfb xauth                             # a real X server for the tests that want one
  shared-mime-info desktop-file-utils    # registering as the opener of .bhd files; checking the entries
  appstream                              # checking the installed AppStream metainfo
  # The catalogue of many documents: Qt's SQLite and PostgreSQL drivers, the
  # PostgreSQL server and PostGIS its tests start, PROJ for map coordinates.
  libqt6sql6-sqlite libqt6sql6-psql
  postgresql postgresql-15-postgis-3
  libproj-dev proj-data
)

# Where Ubuntu's name differs from Debian's.
declare -A UBUNTU=(
  [libjpeg62-turbo-dev]=libjpeg-turbo8-dev
)

distro=""
if [ -r /etc/os-release ]; then
  distro=$(. /etc/os-release && echo "${ID:-}")
fi

missing=()
wanted=()
for p in "${PACKAGES[@]}"; do
  if [ "$distro" = ubuntu ] && [ -n "${UBUNTU[$p]:-}" ]; then p=${UBUNTU[$p]}; fi
  wanted+=("$p")
done
# One dpkg-query for the whole list keeps the no-op case fast.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${wanted[@]}" 2>/dev/null | awk '$1 == "ii" { print $2 }' || true)
for p in "${wanted[@]}"; do
  grep -qx -- "${p%%:*}" <<<"$installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

if [ "$(id -u)" -ne 0 ]; then
  {
    echo "Stratavel needs these packages, which are not installed: ${missing[*]}"
    echo "Install them as root, then run this again:"
    echo "  apt-get install ${missing[*]}"
    if [ "$distro" != ubuntu ]; then
      names=()
      for p in "${missing[@]}"; do [ -n "${UBUNTU[$p]:-}" ] && names+=("$p -> ${UBUNTU[$p]}"); done
      if ((${#names[@]})); then echo "(On Ubuntu: ${names[*]}.)"; fi
    fi
  } >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
