# Two entry points: `make example` and `make test`. Both install what they need.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Unity batches: a clean build of each stage in about half the time (see QUORV_UNITY).
UNITY ?= ON

.PHONY: setup configure build example test test-unit test-asan test-tsan test-fuzz bench format clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORV_UNITY=$(UNITY) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

example: configure
	@cmake --build $(BUILD) -j $(JOBS) --target main_job bbs2020_job quorv_node
	@echo "== examples/main_job.cpp: contexts, expansion, canonical N-Quads, framing, bbs-2023 (C++)"
	@./$(BUILD)/main_job
	@echo
	@echo "== examples/bbs2020_job.cpp: BBS+ 2020 sign, derive, verify (C++)"
	@./$(BUILD)/bbs2020_job
	@echo
	@echo "== examples/main_job.mjs: the main job from Node (BBS+, JWS, SD-JWT)"
	@node examples/main_job.mjs $(BUILD)/quorv.node

test-unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests labelled "sanitize" run again under ASan and UBSan (no benchmarks or examples built).
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORV_UNITY=$(UNITY) -DQUORV_SANITIZE=ON -DQUORV_BUILD_BENCH=OFF -DQUORV_BUILD_EXAMPLES=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L sanitize

# The multi-thread tests (label "threads") under ThreadSanitizer; only what they need is built.
test-tsan: setup
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORV_UNITY=$(UNITY) -DQUORV_TSAN=ON -DQUORV_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target quorv test_jsonld_threads test_node_threads
	@cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -L threads

# The libFuzzer targets (clang), each for a fixed number of inputs.
test-fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORV_UNITY=$(UNITY) -DQUORV_FUZZ=ON -DQUORV_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target quorv_fuzz_targets
	@cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS) -L fuzz

test: test-unit test-asan test-tsan test-fuzz

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b; done

format:
	@find src include tests bench examples node/src -name '*.cpp' -o -name '*.hpp' -o -name '*.h' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
