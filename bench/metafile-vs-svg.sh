#!/usr/bin/env bash
# The metafile corpus benchmarks: every file loaded and drawn by our decoder
# (metafile_bench), then the enhanced metafiles side by side with the
# emf2svg -> SVG -> QSvgRenderer path (metafile_vs_svg), with a table.
#
#   bench/metafile-vs-svg.sh [BUILD_DIR] [CORPUS_DIR] [benchmark flags...]
#
# BUILD_DIR defaults to build, CORPUS_DIR to ../shared/corpus/metafile beside
# the repository. libemf2svg and Qt SVG are needed only here, so they are
# installed here when missing (apt-get, as root) and never by the program's
# own dependency list. The comparison program is compiled by this script
# against the build's reader library, outside the CMake build.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-build}
[[ $build = /* ]] || build=$root/$build
corpus=${2:-$root/../shared/corpus/metafile}
shift $(( $# < 2 ? $# : 2 ))

if [[ ! -d $corpus/emf && ! -d $corpus/wmf ]]; then
    echo "no metafile corpus at $corpus: nothing to measure"
    exit 0
fi

missing=()
for pkg in libemf2svg-dev emf2svg qt6-svg-dev; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if (( ${#missing[@]} )); then
    if (( EUID != 0 )); then
        echo "needs ${missing[*]}: run as root, or apt-get install -y ${missing[*]}" >&2
        exit 2
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

cmake --build "$build" --target metafile_bench kk_loader -j2

out=$build/bench/metafile_vs_svg
if [[ ! -x $out || $here/metafile_vs_svg.cpp -nt $out || $here/metafile_corpus.h -nt $out ||
      $build/loader/libkk_loader.a -nt $out || $build/metafile/libkk_metafile.a -nt $out ||
      $build/gdi/libkk_gdi.a -nt $out || $build/picture/libkk_picture.a -nt $out ]]; then
    # Qt is built for position-independent code, so the program must be too.
    g++ -std=c++20 -O2 -fPIC -DKK_SOURCE_DIR="\"$root\"" -I"$root" \
        $(pkg-config --cflags Qt6Svg Qt6Gui benchmark) \
        "$here/metafile_vs_svg.cpp" -o "$out" \
        "$build/loader/libkk_loader.a" "$build/metafile/libkk_metafile.a" "$build/gdi/libkk_gdi.a" \
        "$build/picture/libkk_picture.a" -luemf -lemf2svg \
        $(pkg-config --libs Qt6Svg Qt6Gui benchmark) -lpthread
fi

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
echo "== our decoder, every file of $corpus"
"$build/bench/metafile_bench" "$@" "$corpus"
echo
echo "== enhanced metafiles: ours against emf2svg -> SVG -> QSvgRenderer"
"$out" "$@" "$corpus"
