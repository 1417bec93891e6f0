# Pixtrove: `make run` starts the program on the bundled sample game,
# `make test` runs every test. Both install what is missing first.

BUILD     ?= build
BUILD_SAN ?= build-sanitize
JOBS      ?= $(shell nproc)
SAMPLE    := $(BUILD)/bin/SampleGame

.PHONY: deps build build-sanitize test run sample bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-sanitize: deps
	cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	      -DPIXTROVE_SANITIZE=ON -DPIXTROVE_BUILD_UI=OFF -DPIXTROVE_BUILD_BENCH=OFF
	cmake --build $(BUILD_SAN) -j $(JOBS)

test: build build-sanitize
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS) -L core

sample: build
	@if [ ! -d "$(SAMPLE)" ]; then \
	  echo "Generating the sample game in $(SAMPLE)"; \
	  $(BUILD)/bin/pixtrove-samplegame --profile full "$(SAMPLE)"; \
	fi

run: sample
	@if [ ! -x "$(BUILD)/bin/pixtrove" ]; then \
	  echo "The Pixtrove window is not built yet; try: $(BUILD)/bin/pixtrove-cli scan $(SAMPLE) --tree"; \
	  exit 1; \
	fi
	$(BUILD)/bin/pixtrove

bench: build sample
	$(BUILD)/bin/pixtrove-bench
	@if [ -x "$(BUILD)/bin/pixtrove-ui-bench" ]; then $(BUILD)/bin/pixtrove-ui-bench; fi

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
