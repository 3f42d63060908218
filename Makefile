# The front door. `make run` and `make test` install whatever is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# A compiler cache when there is one (scripts/install-deps.sh installs ccache),
# kept outside the clone (ccache's own folder in the home). Paths are hashed
# relative to the clone, so another clone of the same sources (CI's fresh one)
# finds what this one compiled.
CCACHE     := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
CMAKE_FLAGS += -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
endif
# Warnings are errors in every build made through this file, as in CI.
WERROR     ?= ON
# The public picture corpora for the conformance tests (KK_CORPUS in the
# environment works too); without them those tests are skipped.
CORPUS     ?= $(if $(KK_CORPUS),$(KK_CORPUS),../shared/corpus)
CORPUS_ABS  = $(abspath $(CORPUS))

.PHONY: all deps build run check test test-asan asan-build asan-tests bench fuzz conformance conformance-baseline lint format-check mutants clean package

all: build

deps:
	bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DKK_WERROR=$(WERROR) -DKK_CORPUS=$(CORPUS_ABS)

build: deps $(BUILD)/build.ninja
	@grep -q '^KK_WERROR:BOOL=$(WERROR)$$' $(BUILD)/CMakeCache.txt && grep -q '^KK_CORPUS:PATH=$(CORPUS_ABS)$$' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DKK_WERROR=$(WERROR) -DKK_CORPUS=$(CORPUS_ABS)
	cmake --build $(BUILD) -j $(JOBS)

# Without a display Qt would abort with its platform-plugin message; say what to do instead.
run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset). Start it under a virtual X server:"; \
	  echo "  xvfb-run -a make run"; \
	  echo "or with no window at all (nothing to see, but it starts and runs):"; \
	  echo "  QT_QPA_PLATFORM=offscreen make run"; \
	  exit 1; fi
	cd demo && ../$(BUILD)/kulorkoll

# The loop while editing: the normal build and every unit, window, seed-replay
# and layout test; no end-to-end, conformance, package or sanitizer run.
check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'e2e|conformance|package'

# The full gate, as CI runs it: every test of the normal build, then the unit,
# window and seed-replay tests again under ASan + UBSan. The sanitizer build
# compiles at the lowest priority while the normal build's tests run: the
# end-to-end tests mostly wait for the screen and leave the cores free
# (scripts/gate.sh).
test: build
	BUILD=$(BUILD) ASAN_BUILD=$(ASAN_BUILD) JOBS=$(JOBS) bash scripts/gate.sh
	@[ -d $(CORPUS_ABS) ] || echo "note: the conformance tests were skipped: no picture corpus at $(CORPUS_ABS) (give one with CORPUS=<folder>)"

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DKK_SANITIZE=ON -DKK_BENCH=OFF

# The sanitizer build: only the programs its tests run (target test-programs).
test-asan: asan-build
	$(MAKE) --no-print-directory asan-tests

asan-build: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target test-programs

asan-tests:
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS) -LE 'e2e|conformance'

# The Debian package, $(BUILD)/kulorkoll_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b; done
	bash bench/startup.sh $(BUILD)

# Each libFuzzer target runs for FUZZ_SECONDS, seeded from fuzz/seeds/<target> when
# present. A single allocation over 256 MB, or a process over 512 MB resident, is
# a finding: nothing the program shows needs that much, whatever a file declares.
# The address sanitizer keeps only 16 MB of freed memory aside (256 MB by
# default), so the resident figure is the program's own.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= fuzz_bmp fuzz_ico fuzz_emf fuzz_wmf fuzz_fetchc fuzz_window
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKK_FUZZ=ON -DKK_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)
	@for n in $(FUZZ_TARGETS); do f=build-fuzz/fuzz/$$n; [ -x $$f ] || continue; \
	  mkdir -p fuzz-corpus/$$n; seeds=""; [ -d fuzz/seeds/$$n ] && seeds=fuzz/seeds/$$n; \
	  echo "== $$n"; QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp ASAN_OPTIONS=quarantine_size_mb=16 \
	  $$f -max_total_time=$(FUZZ_SECONDS) -malloc_limit_mb=256 -rss_limit_mb=512 -artifact_prefix=fuzz-corpus/$$n- \
	    fuzz-corpus/$$n $$seeds 2>&1 | grep -E '^(Done|==|SUMMARY|artifact)|malloc\(|rss limit' ; done

# Checks the decoders against the corpus in CORPUS when that folder is there,
# and fails when a file does worse than its line in tests/conformance/*_baseline.txt.
conformance: build
	@if [ -d $(CORPUS_ABS) ]; then for c in bmpsuite metafile; do \
	   $(BUILD)/tests/conformance/$${c}_check $(CORPUS_ABS) --baseline tests/conformance/$${c}_baseline.txt || exit 1; done; \
	 else echo "no picture corpus at $(CORPUS_ABS); nothing to check (give one with CORPUS=<folder>)"; fi

# Rewrites the baselines from what the decoders do now: run it on purpose, when a
# drawing improved, and commit the changed lines with the change that made them.
conformance-baseline: build
	@test -d $(CORPUS_ABS) || { echo "no picture corpus at $(CORPUS_ABS) (give one with CORPUS=<folder>)"; exit 1; }
	@for c in bmpsuite metafile; do \
	   $(BUILD)/tests/conformance/$${c}_check $(CORPUS_ABS) --write-baseline tests/conformance/$${c}_baseline.txt >/dev/null || exit 1; done
	git diff --stat tests/conformance/*_baseline.txt

# clang-tidy (.clang-tidy) over every source of the compile database, then the
# layer and file-size checks and check-e2e-waits.py. Fails on any finding.
lint: build
	bash scripts/lint.sh $(BUILD)

# Fails on a source file that clang-format (.clang-format) would lay out
# otherwise, and names it.
format-check: deps
	bash scripts/check-format.sh

# Plants small faults one at a time in a scratch copy of the tree and reports
# which ones the tests notice (scripts/mutants.sh).
mutants: deps
	bash scripts/mutants.sh
