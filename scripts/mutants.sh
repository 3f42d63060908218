#!/usr/bin/env bash
# Plants small faults one at a time and reports which ones the tests notice.
#
# Each mutant below names a file (or a folder: the first file in it that holds
# the text), an exact text, its replacement and the tests that should notice
# (a ctest -R pattern). For each: the text is replaced in a scratch copy of the
# tree, the build is brought up to date, the tests run, the file is restored.
# A text that is not there any more is reported "NOT FOUND" and fails the run:
# the code moved on and the mutant has to follow it.
#
# Usage: scripts/mutants.sh [name pattern]     (only the mutants whose name matches)
#   MUTANTS_DIR   the scratch folder, kept between runs (default /tmp/kk-mutants)
#   MUTANTS_FROM  "worktree" (default: the checkout's files as they are now) or a
#                 commit (e.g. HEAD) to copy with git archive
#   JOBS          parallel jobs for the build and the tests
#
# Exit status: 0 when every mutant was found and killed, 1 when one survived or
# its text was not found.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${MUTANTS_DIR:-/tmp/kk-mutants}
from=${MUTANTS_FROM:-worktree}
jobs=${JOBS:-$(nproc)}
only=${1:-}

# name @@ file or folder @@ text @@ replacement @@ tests (ctest -R); "\n" is a line break.
mutants=$(cat <<'EOF'
marker-threshold @@ reader/keystep.cpp @@ > kMarkerThreshold ? @@ >= kMarkerThreshold ? @@ StepFor|Marker|reader
cursor-max-x @@ reader/keystep.h @@ kCursorMaxX = 799 @@ kCursorMaxX = 800 @@ StepFor|reader
strip-right @@ surface/windowsurface.cpp @@ Render(QRect(all.width() + delta.x(), 0, -delta.x(), all.height())); @@ Render(QRect(all.width() + delta.x() + 1, 0, -delta.x() - 1, all.height())); @@ ^WindowSurface\.
strip-left @@ surface/windowsurface.cpp @@ Render(QRect(0, 0, delta.x(), all.height())); @@ Render(QRect(0, 0, delta.x() - 1, all.height())); @@ ^WindowSurface\.
strip-bottom @@ surface/windowsurface.cpp @@ Render(QRect(0, all.height() + delta.y(), all.width(), -delta.y())); @@ Render(QRect(0, all.height() + delta.y() + 1, all.width(), -delta.y() - 1)); @@ ^WindowSurface\.
scroll-renders-all @@ surface/windowsurface.cpp @@ if (std::abs(delta.x()) >= all.width() || @@ if (true || @@ ^WindowSurface\.
content-not-scrolled @@ surface/windowsurface.cpp @@ Render(contentRect.translated(-scroll_)); @@ Render(contentRect); @@ ^WindowSurface\.
hidden-items-drawn @@ surface/windowsurface.cpp @@ if (!item.visible)\n            continue; @@  @@ ^WindowSurface\.
colour-no-render @@ surface/windowsurface.cpp @@ windowColour_ = colour;\n    RenderAll(); @@ windowColour_ = colour; @@ ^WindowSurface\.
restore-no-render @@ form/redrawrules.cpp @@ if (!wasMinimised || isMinimised) @@ if (wasMinimised || !isMinimised || true) @@ ^RedrawRules\.|_wintest$
helpbox-no-render @@ app/formview.cpp @@ RenderContent(covered); @@ RenderContent(QRect()); @@ _wintest$
empty-caption-width @@ surface/windowsurface.h @@ kEmptyCaptionWidth = 4 @@ kEmptyCaptionWidth = 5 @@ ^WindowSurface\.|_wintest$
moved-item-old-rect @@ surface/windowsurface.cpp @@ RenderContent(old); @@ RenderContent(QRect()); @@ ^WindowSurface\.|_wintest$
move-render-short @@ surface/windowsurface.cpp @@ left | RenderContent(item.rect); @@ left | RenderContent(item.rect.adjusted(0, 0, 0, -1)); @@ ^WindowSurface\.|_wintest$
caption-render-short @@ surface/windowsurface.cpp @@ RenderContent(old.united(item.rect)); @@ RenderContent(old.united(item.rect).adjusted(0, 0, -1, 0)); @@ ^WindowSurface\.|_wintest$
hold-to-window @@ form/pointerrules.cpp @@ held_ = target; @@ held_ = -1; @@ ^PointerRules\.|_wintest$
move-to-under @@ form/pointerrules.cpp @@ held_ != kNoHold ? held_ : under; @@ under; @@ ^PointerRules\.|_wintest$
lost-hold-clicks @@ form/pointerrules.cpp @@ return {{PointerEvent::Release, target, at, @@ return {{PointerEvent::Click, target, at, surface_.FromItem(target, at)}, {PointerEvent::Release, target, at, @@ ^PointerRules\.|_wintest$
second-press-clicks @@ form/pointerrules.cpp @@ heldBySecondPress_ = true; @@ heldBySecondPress_ = false; @@ ^PointerRules\.|_wintest$
restoredc-absolute @@ gdi/gdidevice.cpp @@ static_cast<long long>(which) - 1; @@ static_cast<long long>(which); @@ Gdi|Metafile|Emf|Wmf|conformance_metafile
restoredc-relative @@ gdi/gdidevice.cpp @@ which < 0 ? depth + which : @@ which < 0 ? depth + which + 1 : @@ Gdi|Metafile|Emf|Wmf|conformance_metafile
dash-pattern @@ gdi/gdidraw.cpp @@ dashes = {18, 6}; @@ dashes = {16, 8}; @@ Gdi|Metafile|Emf|Wmf|conformance_metafile
dot-pattern @@ gdi/gdidraw.cpp @@ dashes = {3, 3}; @@ dashes = {2, 2}; @@ Gdi|Metafile|Emf|Wmf|conformance_metafile
emf-natural-size @@ metafile/metafile.cpp @@ 96, 2540), @@ 96, 2540) + 1, @@ Metafile|Emf|conformance_metafile
bmp-planes @@ picture @@ planes != 1 @@ planes > 1 @@ Bmp|Ico|conformance_bmpsuite
press-no-move @@ form/pointerrules.cpp @@ if (button == PointerButton::Left && held_ == kNoHold)\n        events = Move(client, false); @@  @@ ^PointerRules\.
second-press-moves @@ form/pointerrules.cpp @@ events = PressOnly(button, client); @@ events = Press(button, client); @@ ^PointerRules\.
click-keeps-cursor @@ reader/reader.cpp @@ cursor_ = mouse_; @@  @@ ^ReaderModel\.
read-after-jump @@ reader/reader.cpp @@ if (step.reads)\n        Read();\n    cursor_ = step.after; @@ cursor_ = step.after;\n    if (step.reads)\n        Read(); @@ ^ReaderModel\.
resize-renders-all @@ surface/windowsurface.cpp @@ QRegion(image_.rect()) - QRegion(old.rect()) @@ QRegion(image_.rect()) @@ ^WindowSurface\.
dialogs-wipe-on-wayland @@ form/redrawrules.cpp @@ return platformName.startsWith(u"wayland"); @@ return platformName.startsWith(u"xcb"); @@ ^RedrawRules\.
dialog-not-scrolled @@ form/redrawrules.cpp @@ return covered.translated(scroll); @@ (void)scroll;\n    return covered; @@ ^RedrawRules\.
wl-long-step @@ reader/keystep.cpp @@ x = WrapAdd(x, kLongStep); @@ x = WrapAdd(x, kLongStep - 1); @@ ^e2e_reader_wl_e2e
wl-step-down @@ reader/keystep.cpp @@ y = WrapAdd(y, 1); @@ y = WrapAdd(y, 2); @@ ^e2e_(dialogs|scale)_wl_e2e
wl-estimate @@ bloodsugar/iipol.cpp @@ const long double distance = prevX - measured; @@ const long double distance = prevX - measured + 1; @@ ^e2e_samples_wl_e2e
wl-helpbox-stays @@ form/helpboxrules.cpp @@ const bool click = pressed && inside; @@ const bool click = pressed && !inside; @@ ^e2e_helpbox_wl_e2e
wl-drag-to-under @@ form/pointerrules.cpp @@ held_ != kNoHold ? held_ : under; @@ under; @@ ^e2e_swatches_wl_e2e
wl-press-no-move @@ form/pointerrules.cpp @@ if (button == PointerButton::Left && held_ == kNoHold)\n        events = Move(client, false); @@  @@ ^e2e_stillclick_wl_e2e
wl-preview-blank @@ app/picturedialog.cpp @@ if (picture_ && !inside.isEmpty() && !picture_->Size().isEmpty()) @@ if (picture_ && inside.isEmpty()) @@ ^e2e_preview_scale_wl_e2e
helpbox-release-outside @@ form/helpboxrules.cpp @@ pressed && inside @@ pressed && (inside || !inside) @@ ^HelpBoxRules\.
helpbox-second-always @@ form/helpboxrules.cpp @@ watching_ && secondOfDouble @@ secondOfDouble @@ ^HelpBoxRules\.
helpbox-watch-stays @@ form/helpboxrules.cpp @@ watching_ = false;\n    return single; @@ return single; @@ ^HelpBoxRules\.
restored-inside @@ form/startrules.h @@ return outer - frame; @@ return outer - frame + frame; @@ ^StartRules\.
start-no-reminder @@ form/startrules.h @@ notStarted_ ? FileCommand::Reminder : FileCommand::Run @@ FileCommand::Run @@ ^StartRules\.
series-swapped @@ bloodsugar/iipol.h @@ ? 10 : 0; @@ ? 0 : 10; @@ ^SamplesModel\.|SeriesOffset
swatch-colour-order @@ bloodsugar/samplesmodel.cpp @@ ColourCode(r.Blue, r.Green, r.Red) @@ ColourCode(r.Red, r.Green, r.Blue) @@ ^SamplesModel\.
fieldint-max @@ colour/numbertext.cpp @@ if (value > 2147483647) @@ if (value >= 2147483647) @@ FieldInt|Colour|NumberText
ratio-red-zero @@ colour/numbertext.cpp @@ if (red > 0) @@ if (red >= 0) @@ Channel|Colour|NumberText
ipol-step @@ bloodsugar/iipol.cpp @@ prevX - curX > 0.01L @@ prevX - curX >= 0.0L @@ Ipol|ipol
EOF
)

echo "mutants: preparing the scratch copy in $scratch/tree (from $from)"
mkdir -p "$scratch/tree"
fresh=$scratch/fresh
rm -rf "$fresh" && mkdir -p "$fresh"
if [ "$from" = worktree ]; then
  (cd "$root" && git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$fresh" 2>/dev/null)
else
  git -C "$root" archive "$from" | tar -x -C "$fresh"
fi
# Copy only what changed, so that the scratch build stays incremental.
(cd "$fresh" && find . -type f) | while read -r f; do
  cmp -s "$fresh/$f" "$scratch/tree/$f" || { mkdir -p "$(dirname "$scratch/tree/$f")"; cp -p "$fresh/$f" "$scratch/tree/$f"; }
done
tree=$scratch/tree
build=$tree/build-mutants
# Through the compiler cache when there is one, paths hashed relative to the
# copy: the unchanged tree then builds from what the checkout's build compiled.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$tree CCACHE_NOHASHDIR=true
fi
[ -f "$build/build.ninja" ] ||
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKK_BENCH=OFF "${launcher[@]}" >/dev/null || exit 2
echo "mutants: building the unchanged tree"
cmake --build "$build" -j "$jobs" >"$scratch/build.log" 2>&1 || { echo "the unchanged tree does not build: $scratch/build.log"; exit 2; }

# Replaces the first occurrence of the text; prints the file it changed.
plant() {  # file-or-folder find replace
  python3 - "$tree" "$1" "$2" "$3" <<'PY'
import os, sys
tree, where, find, repl = sys.argv[1:]
find, repl = find.replace("\\n", "\n"), repl.replace("\\n", "\n")
path = os.path.join(tree, where)
files = [path] if os.path.isfile(path) else sorted(
    os.path.join(d, f) for d, _, fs in os.walk(path) for f in fs if f.endswith((".cpp", ".h")))
for f in files:
    text = open(f, encoding="utf-8").read()
    if find in text:
        open(f, "w", encoding="utf-8").write(text.replace(find, repl, 1))
        print(os.path.relpath(f, tree))
        sys.exit(0)
sys.exit(1)
PY
}

results=()
bad=0
while IFS= read -r line; do
  [ -n "$line" ] || continue
  name=${line%% @@ *}; rest=${line#* @@ }
  where=${rest%% @@ *}; rest=${rest#* @@ }
  find=${rest%% @@ *}; rest=${rest#* @@ }
  repl=${rest%% @@ *}; tests=${rest#* @@ }
  [ -z "$only" ] || [[ $name =~ $only ]] || continue
  if ! file=$(plant "$where" "$find" "$repl"); then
    results+=("$(printf '%-22s %-28s %s' "$name" "$where" "NOT FOUND")")
    echo "  $name: NOT FOUND in $where"
    bad=$((bad + 1))
    continue
  fi
  # The end-to-end tests run only for a mutant that names them (^e2e_...), and
  # then every one it names must fail: the same journey under each compositor.
  skip=(-LE e2e)
  [[ $tests == ^e2e_* ]] && skip=()
  if ! cmake --build "$build" -j "$jobs" >"$scratch/$name.log" 2>&1; then
    verdict="killed (does not build)"
  elif (cd "$build" && ctest -R "$tests" "${skip[@]}" -j "$jobs" --timeout 300 --output-on-failure >>"$scratch/$name.log" 2>&1); then
    if grep -q "No tests were found" "$scratch/$name.log"; then verdict="SURVIVED (no test matches $tests)"; else verdict="SURVIVED"; fi
  elif [ ${#skip[@]} -eq 0 ] && ! grep -q '^0% tests passed' "$scratch/$name.log"; then
    passed=$(grep -E 'Test +#[0-9]+: .* Passed' "$scratch/$name.log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+).*/\1/' | paste -sd, -)
    verdict="SURVIVED in $passed"
  else
    failed=$(grep -E '^\s+[0-9]+ - ' "$scratch/$name.log" | sed -E 's/^\s+[0-9]+ - ([^ ]+).*/\1/' | head -6 | paste -sd, -)
    verdict="killed by $failed"
  fi
  [[ $verdict == SURVIVED* ]] && bad=$((bad + 1))
  cp -p "$fresh/$file" "$tree/$file"
  touch "$tree/$file"
  results+=("$(printf '%-22s %-28s %s' "$name" "$file" "$verdict")")
  echo "  $name: $verdict"
done <<<"$mutants"
echo "mutants: restoring the build"
cmake --build "$build" -j "$jobs" >/dev/null 2>&1

printf '\n%-22s %-28s %s\n' mutant file outcome
printf '%s\n' "${results[@]}"
[ $bad -eq 0 ]
