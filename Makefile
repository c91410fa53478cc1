# Two entry points: `make example` and `make test`. Both install what they need.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build example test test-unit test-asan bench format clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

example: configure
	@cmake --build $(BUILD) -j $(JOBS) --target main_job bbs2020_job
	@./$(BUILD)/main_job
	@./$(BUILD)/bbs2020_job

test-unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests labelled "sanitize" run again under ASan and UBSan.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORV_SANITIZE=ON -DQUORV_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L sanitize

test: test-unit test-asan

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b; done

format:
	@find src include tests bench examples node/src -name '*.cpp' -o -name '*.hpp' -o -name '*.h' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
