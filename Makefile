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

.PHONY: setup build run test test-unit test-asan test-fuzz bench package contact-sheet storyboard pictures clean

setup:
	@tools/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run-saver $(BUILD)

test: setup test-unit test-asan test-fuzz

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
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
