# Tessaly: `make run` and `make test` are all a fresh Debian machine needs.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test bench fuzz clean

# The program needs a display: without one `make run` says so at once, in
# one line, before installing or building anything.
ifneq ($(filter run,$(MAKECMDGOALS)),)
ifeq ($(strip $(DISPLAY)$(WAYLAND_DISPLAY)$(QT_QPA_PLATFORM)),)
$(error make run: no display to open the program's window on (DISPLAY is not set); run it in a desktop session, or without one as: xvfb-run make run)
endif
endif

all: build

deps:
	scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Opens the user's own copy of the sample form (scripts/run-sample).
run: deps build
	scripts/run-sample $(BUILD)/tessaly

# Every test, then the core tests again under AddressSanitizer and UBSan.
test: deps build
	cd $(BUILD) && ctest --output-on-failure --timeout 120 -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSALY_SANITIZE=ON -DTESSALY_GUI=OFF -DTESSALY_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target tessaly_tests
	cd $(ASAN_BUILD) && ctest --output-on-failure --timeout 120 -j $(JOBS)

bench: deps build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# Each libFuzzer target for FUZZ_SECONDS, with its seed corpus from fuzz/corpus/NAME.
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_FUZZ=ON -DTESSALY_GUI=OFF -DTESSALY_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	  name=$$(basename $$f); mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  echo "== $$name"; $$f -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
