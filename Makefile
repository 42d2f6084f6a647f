# make run [APP=brevik]   install what is missing, build, start the program
# make test               install, build with sanitizers, run every test
# make bench              build and run the benchmarks and the start-up timing
# make fuzz               build the fuzz targets with clang and run each briefly
# make release-check      build everything in Release with warnings as errors
# make ci                 what CI runs: make test, make release-check and the tests of
#                         the benchmark programs it builds, a short make fuzz
#
# Every build uses all cores; JOBS=N uses N (make test JOBS=4).

APP ?= corvane
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
ASAN_DIR := build/asan
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 30
CI_FUZZ_SECONDS ?= 5
WERROR_DIR := build/werror
# The tests of the benchmark programs' command lines and of their verdict
# rule: only a build with the benchmarks (release-check's) runs them whole.
BENCH_TESTS := ^(BenchOptions|PairedVerdict)\.
FUZZ_TARGETS := $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp)))

.PHONY: deps run build test bench fuzz release-check ci clean

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	./$(RELEASE_DIR)/bin/$(APP)

test: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF -DBUILD_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@set -e; for b in $(BENCH_DIR)/bin/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done
	@echo "== bench/startup.sh"; bash bench/startup.sh $(BENCH_DIR)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTS=OFF -DFUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS)
	@set -e; for f in $(FUZZ_TARGETS); do echo "== $$f"; $(FUZZ_DIR)/bin/$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1; done

# -O3 finds warnings a Debug build does not; WERROR stays off in every other
# build, so a newer compiler's new warning never stops a user's build.
release-check: deps
	cmake -S . -B $(WERROR_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DWERROR=ON -DBUILD_TESTS=ON -DBUILD_BENCH=ON
	cmake --build $(WERROR_DIR) -j $(JOBS)

ci:
	$(MAKE) test
	$(MAKE) release-check
	cd $(WERROR_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -R '$(BENCH_TESTS)'
	$(MAKE) fuzz FUZZ_SECONDS=$(CI_FUZZ_SECONDS)

clean:
	rm -rf build
