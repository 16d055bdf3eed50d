# make        build into build/
# make test   build, run every test (and the unit tests again under ASan+UBSan)
# make run    build and open the demo library
# make bench  run the benchmarks
# make fuzz   build the fuzz targets with clang and libFuzzer, run each FUZZ_SECONDS
# make install PREFIX=/usr/local

BUILD   ?= build
SANBUILD ?= build-san
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
FUZZBUILD ?= build-fuzz
FUZZ_SECONDS ?= 180
FUZZ_JOBS ?= $(JOBS)

.PHONY: all test run bench install clean configure fuzz

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

$(SANBUILD)/CMakeCache.txt:
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DLUMO_SANITIZE=ON

test: all $(SANBUILD)/CMakeCache.txt
	cmake --build $(SANBUILD) -j $(JOBS) --target unit_tests fuzz_targets
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS) -L 'unit|fuzz'

run: all
	@if [ -f $(BUILD)/demo/lumo.cfg ]; then cd $(BUILD)/demo && ../lumo; else $(BUILD)/lumo; fi

bench: all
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

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD)
