# make        build into build/
# make test   build, run every test (and the unit tests again under ASan+UBSan)
# make run    build and open the demo library
# make bench  run the benchmarks
# make install PREFIX=/usr/local

BUILD   ?= build
SANBUILD ?= build-san
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all test run bench install clean configure

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

$(SANBUILD)/CMakeCache.txt:
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DLUMO_SANITIZE=ON

test: all $(SANBUILD)/CMakeCache.txt
	cmake --build $(SANBUILD) -j $(JOBS) --target unit_tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS) -L unit

run: all
	@if [ -f $(BUILD)/demo/lumo.cfg ]; then cd $(BUILD)/demo && ../lumo; else $(BUILD)/lumo; fi

bench: all
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SANBUILD)
