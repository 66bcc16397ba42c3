# A thin front over the CMake presets: `make run` and `make test` are all a new user needs.
JOBS ?= $(shell nproc)
KVX_WERROR ?= OFF

.PHONY: run test build deps bench clean fuzz

deps:
	@scripts/deps.sh

# `make run` needs only the build-and-run packages and builds only the programs and their
# support files; the tests are configured too where their packages are installed.
TESTS_HERE = $(shell scripts/deps.sh --have test && echo ON || echo OFF)
build:
	@scripts/deps.sh run
	@cmake --preset release -DKVX_WERROR=$(KVX_WERROR) -DKVX_UNIT_TESTS=$(TESTS_HERE) -DKVX_BENCH=$(TESTS_HERE) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target kalvix quietlpt

run: build
	@./build/release/shell/kalvix $(ARGS)

test: deps
	cmake --preset release -DKVX_WERROR=$(KVX_WERROR) -DKVX_UNIT_TESTS=ON -DKVX_BENCH=ON
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)
	cmake --preset sanitize -DKVX_WERROR=$(KVX_WERROR)
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	$(MAKE) --no-print-directory fuzz

bench: deps
	@cmake --preset release -DKVX_WERROR=$(KVX_WERROR) -DKVX_UNIT_TESTS=ON -DKVX_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build

# Every reader of outside input has a libFuzzer target; a short run of each.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)
