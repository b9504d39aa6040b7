# Two commands do everything on a fresh Debian machine:
#   make run    installs what is missing, builds and opens the game
#   make test   installs what is missing, builds and runs every test
JOBS ?= $(shell nproc)
BUILD ?= build
# CI builds treat warnings as errors.
WERROR ?= $(if $(CI),ON,OFF)

.PHONY: run test test-sanitize bench fuzz bootstrap configure build clean

bootstrap:
	@bash scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The game with a local server on a loopback port (started when none runs, stopped with the game).
run: build
	bash scripts/run-with-server.sh $(BUILD) $(ARGS)

# A test that fails is run once more before the run counts as failed: a few tests talk to real
# servers and processes over loopback, where a loaded machine can miss a deadline once.
test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --repeat until-pass:2

# The same tests under AddressSanitizer and UBSan.
test-sanitize: bootstrap
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON -DQB_BENCH=OFF -DQB_WERROR=$(WERROR) >/dev/null
	@cmake --build build-sanitize -j$(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS) --repeat until-pass:2

bench: build
	./$(BUILD)/quillet-bench
	bash bench/startup.sh $(BUILD)/quillet-blitz

# Coverage-guided fuzzing of the save file, list encodings and configuration (needs clang).
fuzz:
	bash scripts/fuzz.sh

clean:
	rm -rf build build-sanitize
