# The two commands of the README, and a few more for developers.
#   make run    builds and starts the saver (without a display: renders a preview)
#   make test   builds and runs every test: the normal build, the sanitizer build, the fuzzers
#   make bench  builds and runs the benchmarks
#   make package  builds the Debian package, build/vorlex_<version>_<arch>.deb

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30

# The programs `make run` builds; the tests and benchmarks are left out.
PROGRAMS = vorlex vorlex-xscreensaver vorlex-pictures vorlex-render
# The phases of `make test`: each runs even when one before it failed.
TEST_PHASES = test-unit test-shuffled test-asan test-fuzz

.PHONY: setup setup-run build build-programs run test $(TEST_PHASES) bench package contact-sheet storyboard pictures clean

setup:
	@tools/setup test

setup-run:
	@tools/setup run

# A fresh build folder is configured without the tests, so `make run` needs
# none of their packages; `make build` (and so `make test`) turns them on.
$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLEX_TESTS=OFF

build-programs: setup-run $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

build: setup $(BUILD)/build.ninja
	@grep -q '^VORLEX_TESTS:BOOL=ON$$' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DVORLEX_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build-programs
	@tools/run-saver $(BUILD)

# Every phase, then one line for each: passed or failed, and its time.
test: setup
	@failed=0; summary=""; \
	for phase in $(TEST_PHASES); do \
	  started=$$(date +%s); \
	  if $(MAKE) --no-print-directory $$phase; then result=passed; else result=FAILED; failed=1; fi; \
	  summary="$$summary$$(printf '  %-14s %-7s %4d s' $$phase $$result $$(( $$(date +%s) - started )))\n"; \
	done; \
	printf "make test:\n$$summary"; \
	exit $$failed

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-shuffled: build
	tools/run-shuffled $(BUILD)

test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLEX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L '^(unit|sanitize)$$'

test-fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLEX_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	tools/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	tools/run-benchmarks $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB

contact-sheet: build
	cmake --build $(BUILD) --target contact-sheet

# The frames that show each scene of one pass best, on one sheet.
storyboard: build
	cmake --build $(BUILD) --target storyboard

# The README's pictures: a preview of the show and screenshots under Xvfb.
pictures: build
	tools/make-pictures $(BUILD) docs/pictures

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
