#!/usr/bin/env bash
# Packs the built program as a .deb, checks the package's control fields and
# file list, runs lintian on it and the validators on its desktop entry and
# metainfo, renders its manual page, reads its changelog, unpacks it
# (without installing it: the machine stays as it was) and starts the unpacked
# program under Xvfb with its menu entry's command.
# Usage: package_test.sh BUILD_DIR CPACK
set -euo pipefail
build=$(cd "$1" && pwd)
cpack=$2
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$tmp" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/pkg/kulorkoll_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single kulorkoll_*.deb: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = kulorkoll ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "Kulörkoll-gruppen <kulorkoll@example.org>" ] || fail "maintainer"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-urw-base35 fonts-liberation2; do
  sed 's/, /\n/g; s/ ([^)]*)//g' <<<"$depends" | grep -qxF "$need" || fail "Depends lacks $need"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
sed 's/, /\n/g; s/ ([^)]*)//g' <<<"$recommends" | grep -qxF qt6-translations-l10n || fail "Recommends lacks qt6-translations-l10n"
sed 's/, /\n/g; s/ ([^)]*)//g' <<<"$recommends" | grep -qxF qt6-wayland || fail "Recommends lacks qt6-wayland"
echo "Installed-Size: $(dpkg-deb -f "$deb" Installed-Size) KiB"

# lintian: no errors and no warnings (informational tags are allowed).
lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log"; fail "lintian"; }
grep -E '^[EW]: ' "$tmp/lintian.log" && fail "lintian reports errors or warnings"
echo "lintian: no errors, no warnings"

# The file list: exactly these files, nothing else.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$tmp/files"
sort >"$tmp/expected" <<'LIST'
./usr/bin/kulorkoll
./usr/share/applications/org.example.kulorkoll.desktop
./usr/share/doc/kulorkoll/changelog.gz
./usr/share/doc/kulorkoll/copyright
./usr/share/icons/hicolor/128x128/apps/kulorkoll.png
./usr/share/icons/hicolor/256x256/apps/kulorkoll.png
./usr/share/icons/hicolor/32x32/apps/kulorkoll.png
./usr/share/icons/hicolor/64x64/apps/kulorkoll.png
./usr/share/man/man1/kulorkoll.1.gz
./usr/share/metainfo/org.example.kulorkoll.metainfo.xml
LIST
diff -u "$tmp/expected" "$tmp/files" || fail "file list"
dpkg-deb -c "$deb" >"$tmp/listing"; grep -q '^-rwxr-xr-x root/root .* ./usr/bin/kulorkoll$' "$tmp/listing" || fail "program not executable by all"

root="$tmp/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"
desktop-file-validate "$share/applications/org.example.kulorkoll.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/org.example.kulorkoll.metainfo.xml" || fail "appstreamcli validate"
grep -q '^Name=Kulörkoll$' "$share/applications/org.example.kulorkoll.desktop" || fail "desktop entry name"

# The manual page and the changelog: compressed with gzip -9n (no name, no time
# in the header), the page rendering without a single warning.
for gz in "$share/man/man1/kulorkoll.1.gz" "$share/doc/kulorkoll/changelog.gz"; do
  gzip -t "$gz" || fail "$gz is no gzip file"
  [ "$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' ')" = 0000000000 ] || fail "$gz keeps a name or a time (not gzip -n)"
done
page="$share/man/man1/kulorkoll.1.gz"
zcat "$page" >"$tmp/kulorkoll.1"
groff -k -ww -man -Tutf8 "$tmp/kulorkoll.1" >"$tmp/groff.txt" 2>"$tmp/groff.err" || fail "groff"
[ ! -s "$tmp/groff.err" ] || { cat "$tmp/groff.err"; fail "groff warns about the manual page"; }
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" >"$tmp/man.txt" 2>"$tmp/man.err" || fail "man -l"
[ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err"; fail "man warns about the manual page"; }
for text in "kulorkoll [bild]" bild.bmp burk.tab "CR LF" SLUTSTATUS "Blodsocker › Bruksanvisning" "Villkor mm" "mmol/l"; do
  tr -s ' \n' '  ' <"$tmp/man.txt" | grep -qF "$text" || fail "the manual page lacks \"$text\""
done
echo "manual page: $(wc -l <"$tmp/man.txt") lines, no warnings"
zcat "$share/doc/kulorkoll/changelog.gz" >"$tmp/changelog"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the changelog's latest version is not the package's"

# Each icon has its size, and the larger ones are the 32 x 32 picture in square blocks.
small="$share/icons/hicolor/32x32/apps/kulorkoll.png"
for size in 32 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/kulorkoll.png"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "icon $size has the wrong size"
  convert "$small" -scale "${size}x${size}" "$tmp/scaled.png"
  diff=$(compare -metric AE "$png" "$tmp/scaled.png" null: 2>&1 || true)
  [ "$diff" = 0 ] || fail "icon $size is not the 32 x 32 picture scaled ($diff pixels differ)"
done
# The icon's ground is cyan and its tin yellow.
[ "$(convert "$small" -fill black +opaque cyan -fill white -opaque cyan -format '%[fx:mean>0.3]' info:)" = 1 ] || fail "no cyan ground"
[ "$(convert "$small" -fill black +opaque yellow -fill white -opaque yellow -format '%[fx:mean>0.05]' info:)" = 1 ] || fail "no yellow tin"

# The menu entry's command, with its field code for a file left empty, found on PATH.
exec_line=$(sed -n 's/^Exec=//p' "$share/applications/org.example.kulorkoll.desktop")
read -r -a command <<<"${exec_line//%f/}"
export PATH="$root/usr/bin:$PATH"
program=$(command -v "${command[0]}")
[ "$program" = "$root/usr/bin/kulorkoll" ] || fail "the menu command runs $program"

export KULORKOLL=$program
source "$here/../tests/e2e/x11lib.sh"   # start_x on a display the server picks
trap 'cleanup; rm -rf "$tmp"' EXIT
start_x
start_a11y
mkdir -p "$WORK/run"
launch "$WORK/run" "${command[@]:1}"
shot "$WORK/start.png"
green=$(count_colour "$WORK/start.png" 56 144 13)
echo "green start-screen pixels of the unpacked program: $green"
[ "$green" -gt 100000 ] || fail "the unpacked program shows no start screen"
# The window carries the paint-tin icon, 32 x 32 among its sizes.
xprop -id "$WIN" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32 x 32 icon"
kill -0 "$APP_PID" || fail "the program ended"
echo "1 passed, 0 failed"
