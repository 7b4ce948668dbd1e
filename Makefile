# make run   builds the program and starts it from build/bin/
# make test  builds everything and runs every test, then again under ASan/UBSan
# make check the plain test run only (quicker while working)
# make bench runs the benchmarks

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
# Each run gets a private runtime folder of its own, removed when the run ends however it ends.
WITH_RUNTIME = runtime=$$(mktemp -d) && trap 'rm -rf "$$runtime"' EXIT &&
TEST_ENV     = QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$$runtime" QT_LOGGING_RULES="*.debug=false;qt.multimedia*=false"

.PHONY: all deps configure build run test check asan bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./ponoro

check: build
	$(WITH_RUNTIME) cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPONORO_SANITIZE=ON -DPONORO_BENCH=OFF

asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(WITH_RUNTIME) cd $(ASAN_BUILD) && $(TEST_ENV) ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test: check asan

bench: build
	$(WITH_RUNTIME) for b in $(BUILD)/bench/*_bench; do $(TEST_ENV) $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
