# The front door. `make run` and `make test` install whatever is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Warnings are errors in every build made through this file, as in CI.
WERROR     ?= ON

.PHONY: all deps build run test test-asan bench fuzz conformance conformance-baseline lint format-check mutants clean package

all: build

deps:
	bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DKK_WERROR=$(WERROR)

build: deps $(BUILD)/build.ninja
	@grep -q '^KK_WERROR:BOOL=$(WERROR)$$' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DKK_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd demo && ../$(BUILD)/kulorkoll

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DKK_SANITIZE=ON -DKK_BENCH=OFF

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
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
FUZZ_TARGETS ?= fuzz_bmp fuzz_ico fuzz_emf fuzz_wmf fuzz_fetchc
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKK_FUZZ=ON -DKK_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)
	@for n in $(FUZZ_TARGETS); do f=build-fuzz/fuzz/$$n; [ -x $$f ] || continue; \
	  mkdir -p fuzz-corpus/$$n; seeds=""; [ -d fuzz/seeds/$$n ] && seeds=fuzz/seeds/$$n; \
	  echo "== $$n"; QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp ASAN_OPTIONS=quarantine_size_mb=16 \
	  $$f -max_total_time=$(FUZZ_SECONDS) -malloc_limit_mb=256 -rss_limit_mb=512 -artifact_prefix=fuzz-corpus/$$n- \
	    fuzz-corpus/$$n $$seeds 2>&1 | grep -E '^(Done|==|SUMMARY|artifact)|malloc\(|rss limit' ; done

# Checks the decoders against ../shared/corpus when that folder is there, and
# fails when a file does worse than its line in tests/conformance/*_baseline.txt.
CORPUS ?= ../shared/corpus
conformance: build
	@if [ -d $(CORPUS) ]; then for c in bmpsuite metafile; do \
	   $(BUILD)/tests/conformance/$${c}_check $(CORPUS) --baseline tests/conformance/$${c}_baseline.txt || exit 1; done; \
	 else echo "no corpus at $(CORPUS); nothing to check"; fi

# Rewrites the baselines from what the decoders do now: run it on purpose, when a
# drawing improved, and commit the changed lines with the change that made them.
conformance-baseline: build
	@test -d $(CORPUS) || { echo "no corpus at $(CORPUS)"; exit 1; }
	@for c in bmpsuite metafile; do \
	   $(BUILD)/tests/conformance/$${c}_check $(CORPUS) --write-baseline tests/conformance/$${c}_baseline.txt >/dev/null || exit 1; done
	git diff --stat tests/conformance/*_baseline.txt

# clang-tidy (.clang-tidy) over every source of the compile database, then the
# layer and file-size checks. Fails on any finding.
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
