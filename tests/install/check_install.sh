#!/usr/bin/env bash
# Installs the build under a temporary prefix and checks the tree: the files
# of a desktop program, their validity, the versions, and that the installed
# programs find their data through ../share/stratavel.
#   check_install.sh BUILD_DIR APP_ID with-manual|without-manual
set -euo pipefail
build=$1
app_id=$2
manual=${3:-with-manual}
doc_icon=text-vnd.nimbrel.Stratavel
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
P=$tmp/prefix
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$P" >"$tmp/install.log" || { cat "$tmp/install.log" >&2; exit 1; }

# The tree.
files=(
  bin/stratavel bin/stratavel-cli
  share/stratavel/LookupTables.ini share/stratavel/imgs/rock1.bmp share/stratavel/imgs/pipe1.bmp
  share/stratavel/imgs/aq1.bmp share/stratavel/about.jpg share/stratavel/examples/borehole.bhd
  "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" "share/mime/packages/$app_id.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg" "share/icons/hicolor/scalable/mimetypes/$doc_icon.svg"
  share/man/man1/stratavel.1.gz share/man/man1/stratavel-cli.1.gz
  share/doc/stratavel/copyright share/doc/stratavel/changelog.gz
)
[ "$manual" = with-manual ] && files+=(share/doc/stratavel/Stratavel.pdf)
for f in "${files[@]}"; do [ -s "$P/$f" ] || fail "missing or empty: $f"; done
for f in bin/stratavel bin/stratavel-cli; do [ -x "$P/$f" ] || fail "not executable: $f"; done
# Each PNG is as large as the folder it sits in says (width and height from its header).
for size in 16 22 24 32 48 64 128 256; do
  for png in "share/icons/hicolor/${size}x${size}/apps/$app_id.png" "share/icons/hicolor/${size}x${size}/mimetypes/$doc_icon.png"; do
    if [ ! -s "$P/$png" ]; then fail "missing: $png"; continue; fi
    dims=$(od -An -tu1 -j16 -N8 "$P/$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
  done
done
if [ "$manual" = with-manual ]; then
  head -c 5 "$P/share/doc/stratavel/Stratavel.pdf" | grep -q '%PDF-' || fail "the manual is no PDF"
fi
gzip -t "$P/share/man/man1/stratavel.1.gz" "$P/share/man/man1/stratavel-cli.1.gz" || fail "man pages are not gzip files"

# The desktop's own validators.
desktop-file-validate "$P/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$P/share/metainfo/$app_id.metainfo.xml" >"$tmp/appstream.log" 2>&1 \
  || { cat "$tmp/appstream.log" >&2; fail "appstreamcli validate"; }
grep -q "^Icon=$app_id\$" "$P/share/applications/$app_id.desktop" || fail "the desktop entry names no icon"

# One version, from the build, in both programs and the metainfo.
cli_version=$("$P/bin/stratavel-cli" --version) || fail "stratavel-cli --version"
gui_version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$P/bin/stratavel" --version) || fail "stratavel --version"
version=${cli_version#stratavel-cli }
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "stratavel-cli --version said '$cli_version'"
[ "$gui_version" = "Stratavel $version" ] || fail "stratavel --version said '$gui_version'"
grep -q "<release version=\"$version\"" "$P/share/metainfo/$app_id.metainfo.xml" || fail "metainfo has another version"

# A home of its own: nothing of the user's is read or written.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_CONFIG_DIRS=$tmp/etc-xdg XDG_DATA_DIRS=$P/share
mkdir -p "$HOME"

# The pick-list texts come from ../share/stratavel/LookupTables.ini.
example=$P/share/stratavel/examples/borehole.bhd
"$P/bin/stratavel-cli" dump "$example" >"$tmp/installed.json"
"$build/bin/stratavel-cli" dump "$example" >"$tmp/built.json"
cmp -s "$tmp/installed.json" "$tmp/built.json" || fail "the installed stratavel-cli reads other pick-list texts than the built one"
mv "$P/share/stratavel/LookupTables.ini" "$tmp/LookupTables.ini"
"$P/bin/stratavel-cli" dump "$example" >"$tmp/without.json"
mv "$tmp/LookupTables.ini" "$P/share/stratavel/LookupTables.ini"
cmp -s "$tmp/installed.json" "$tmp/without.json" && fail "the dump does not depend on the installed LookupTables.ini"

# The program as a package installs it: its MIME type and entry known
# system-wide, the program on the PATH. The first start asks nothing (no box
# is there to answer, so a question would hang until the time-out), writes
# no registration of its own, and finds its layer pictures.
update-mime-database "$P/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
start() {
  PATH=$P/bin:$PATH STRATAVEL_MEASURE_STARTUP=1 timeout 120 "$P/bin/stratavel" "$example" >"$tmp/start.out" 2>"$tmp/start.err"
}
start || { cat "$tmp/start.err" >&2; fail "the installed program did not start and quit"; }
grep -q "Stratavel:" "$tmp/start.err" && { cat "$tmp/start.err" >&2; fail "the installed program says pictures are missing"; }
[ -e "$XDG_DATA_HOME/applications/Stratavel.bhd.desktop" ] && fail "a per-user registration was written beside the system one"
[ -e "$XDG_CONFIG_HOME/mimeapps.list" ] && fail "the user's mimeapps.list was written"
# Without the pictures it says so, once.
mv "$P/share/stratavel/imgs" "$tmp/imgs"
start || fail "the installed program did not start without its pictures"
count=$(grep -c "Δεν βρέθηκε ο φάκελος των εικόνων στρωμάτων" "$tmp/start.err" || true)
[ "$count" = 1 ] || { cat "$tmp/start.err" >&2; fail "missing pictures were said $count times, not once"; }

if ((failures)); then echo "$failures check(s) failed" >&2; exit 1; fi
echo "installed tree under a temporary prefix: all checks passed"
