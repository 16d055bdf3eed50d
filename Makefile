# make        build into build/
# make test   build, run every test (and the unit tests again under ASan+UBSan), then
#             build the fuzz targets with clang and run each briefly on its corpus
# make run    build and open the demo library
# make bench  run the benchmarks
# make fuzz   build the fuzz targets with clang and libFuzzer, run each FUZZ_SECONDS
# make install PREFIX=/usr/local
# make deb    build the Debian package build/lumo_VERSION_ARCH.deb (packaging/make-deb.sh)

BUILD   ?= build
SANBUILD ?= build-san
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
FUZZBUILD ?= build-fuzz
FUZZ_SECONDS ?= 180
FUZZ_JOBS ?= $(JOBS)
# make test builds the fuzz targets with clang and runs each this long on its corpus.
FUZZ_CHECK_SECONDS ?= 10

.PHONY: all test run bench install deb clean configure build-deps test-deps bench-deps fuzz

all: build-deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Set-up: what is missing is installed (apt-get, as root or through sudo) or the exact
# command is printed. `make` and `make run` need only cmake, a compiler and ncurses;
# `make test` adds GoogleTest, Google Benchmark, tmux and python3, then configures
# again so that the tests and benchmarks are built.
build-deps:
	@tools/setup-deps.sh build

test-deps:
	@tools/setup-deps.sh test

bench-deps:
	@tools/setup-deps.sh bench

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

$(SANBUILD)/CMakeCache.txt:
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DLUMO_SANITIZE=ON

# ctest's line for each of several hundred cases goes to Testing/ctest.log in the build
# directory; the terminal gets the summary, and for a failure the failed cases again
# with their output.
CTEST = ctest -j $(JOBS) --timeout 300
define run_ctest
	@cd $(1) && if $(CTEST) $(2) > Testing/ctest.log 2>&1; then \
	  grep -E 'tests passed|Total Test time' Testing/ctest.log; \
	else \
	  grep -E 'tests passed|tests failed' Testing/ctest.log; \
	  echo "Failed in $(1) (all of it in $(1)/Testing/ctest.log):"; \
	  ctest --rerun-failed --output-on-failure $(2) | grep -v '^ *Start '; exit 1; \
	fi
endef

test: test-deps all $(SANBUILD)/CMakeCache.txt
	@cmake $(BUILD) >/dev/null
	@cmake $(SANBUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(SANBUILD) -j $(JOBS) --target unit_tests fuzz_targets
	@packaging/make-deb.sh --if-possible $(BUILD) $(JOBS)
	@mkdir -p $(BUILD)/Testing $(SANBUILD)/Testing
	$(call run_ctest,$(BUILD),)
	$(call run_ctest,$(SANBUILD),-L 'unit|fuzz')
	@fuzz/check_fuzzing.sh $(FUZZBUILD) $(FUZZ_CHECK_SECONDS) $(JOBS)

run: all
	@if [ -f $(BUILD)/demo/lumo.cfg ]; then cd $(BUILD)/demo && ../lumo; else $(BUILD)/lumo; fi

bench: bench-deps all
	@cmake $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# The fuzz targets under libFuzzer, ASan and UBSan: every target for FUZZ_SECONDS on
# FUZZ_JOBS processes, one after another (fuzz/run_fuzz.sh; findings in fuzz-runs/).
$(FUZZBUILD)/CMakeCache.txt:
	CXX=clang++ cmake -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_FUZZ=ON -DLUMO_E2E=OFF

fuzz: $(FUZZBUILD)/CMakeCache.txt
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz_targets
	fuzz/run_fuzz.sh $(FUZZBUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, from the same CMake install with Debian's build flags, in a
# directory of its own under $(BUILD)/deb; lintian checks it.
deb:
	@tools/setup-deps.sh deb
	@packaging/make-deb.sh $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD)
