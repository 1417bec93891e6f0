# Pixtrove: `make run` starts the program on the bundled sample game,
# `make test` runs every test. Both install what is missing first.

BUILD     ?= build
BUILD_SAN ?= build-sanitize
BUILD_TSAN ?= build-tsan
BUILD_FUZZ ?= build-fuzz
BUILD_RELEASE ?= build-release
BUILD_WINDOWS ?= build-windows
PREFIX    ?= /usr/local
FUZZ_SECONDS ?= 60
JOBS      ?= $(shell nproc)
SAMPLE    := $(BUILD)/bin/SampleGame

.PHONY: deps configure build build-run build-sanitize test test-threads run sample bench clean fuzz fuzz-seeds install \
        windows test-windows windows-package

# What `make run` needs: the window, the command line and the sample-game
# generator (they bring the language and help files). Tests, benchmarks and
# fuzz code are built by `make test` and `make build`.
RUN_TARGETS := pixtrove pixtrove-cli pixtrove-samplegame

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-run: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)

build-sanitize: deps
	cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	      -DPIXTROVE_SANITIZE=ON -DPIXTROVE_BUILD_UI=OFF -DPIXTROVE_BUILD_BENCH=OFF
	cmake --build $(BUILD_SAN) -j $(JOBS)

test: build build-sanitize
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS) -L core

# The core tests under ThreadSanitizer: the export's writer threads, the ZIP
# archive's thread, renders on two threads over one scan, and the command
# line's work thread.
test-threads: deps
	cmake -S . -B $(BUILD_TSAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DPIXTROVE_SANITIZE_THREAD=ON -DPIXTROVE_BUILD_UI=OFF -DPIXTROVE_BUILD_BENCH=OFF
	cmake --build $(BUILD_TSAN) -j $(JOBS)
	ctest --test-dir $(BUILD_TSAN) --output-on-failure -j $(JOBS) -L core

sample: build-run
	@if [ ! -d "$(SAMPLE)" ]; then \
	  echo "Generating the sample game in $(SAMPLE)"; \
	  $(BUILD)/bin/pixtrove-samplegame --profile full "$(SAMPLE)"; \
	fi

# Opens the window on the sample game, scanned at start-up. Without a display
# the window cannot open; the command line can show the same scan.
run: sample
	@bash scripts/run-window.sh $(BUILD)/bin $(SAMPLE)

bench: build sample
	$(BUILD)/bin/pixtrove-bench
	@if [ -x "$(BUILD)/bin/pixtrove-ui-bench" ]; then $(BUILD)/bin/pixtrove-ui-bench; fi

# Every fuzz target for FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=600);
# fails on any finding and leaves its input in fuzz/regressions/.
fuzz:
	@bash scripts/install-deps.sh --fuzz
	cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DCMAKE_CXX_COMPILER=clang++ -DPIXTROVE_FUZZ=ON \
	      -DPIXTROVE_BUILD_UI=OFF -DPIXTROVE_BUILD_BENCH=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target pixtrove_fuzzers
	bash fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

# Rewrites the seed corpora in fuzz/corpus from the sample game and the
# format writers.
fuzz-seeds: build
	$(BUILD)/bin/pixtrove-fuzz-seeds fuzz/corpus

# The Debian package pixtrove_<version>_<arch>.deb in BUILD_DEB, made with
# debhelper from the same CMake install as `make install`, checked by lintian
# (no error).
BUILD_DEB ?= build-deb
DEB_FILE = $(BUILD_DEB)/pixtrove_$(shell dpkg-parsechangelog -S Version)_$(shell dpkg-architecture -qDEB_HOST_ARCH).deb
.PHONY: deb deb-test clean-deb
deb:
	@bash scripts/install-deps.sh --deb
	bash scripts/build-deb.sh $(BUILD_DEB) $(JOBS)

# Installs that package into this system (as root), runs both programs,
# purges it and checks that nothing of it is left. Not part of `make test`,
# as it changes the machine it runs on.
deb-test: deb build-run
	bash tests/install/deb_install_test.sh $(DEB_FILE) $(BUILD)/bin/pixtrove-samplegame

clean: clean-deb
clean-deb:
	rm -rf $(BUILD_DEB)

# A stripped release build, installed under PREFIX (staged below DESTDIR
# when that is set): make install PREFIX=/usr DESTDIR=/tmp/stage
install: deps
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXTROVE_BUILD_BENCH=OFF \
	      -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target $(RUN_TARGETS)
	cmake --install $(BUILD_RELEASE) --strip

# Windows: the core, pixtrove-cli.exe and the core and command-line tests cross-built with
# MinGW-w64 (statically linked, so each .exe runs alone), and the tests run
# under Wine. The libraries Debian has no MinGW build of are built once into
# $(BUILD_WINDOWS)/deps from Debian's sources.
WINDOWS_TOOLCHAIN := scripts/windows/mingw-w64-x86_64.cmake
WINDOWS_DEPS      := $(BUILD_WINDOWS)/deps
VERSION           := $(shell sed -n 's/^project.Pixtrove VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

windows:
	@bash scripts/windows/install-toolchain.sh
	@JOBS=$(JOBS) bash scripts/windows/build-deps.sh $(WINDOWS_DEPS) $(WINDOWS_TOOLCHAIN)
	@. scripts/windows/wine-env.sh $(abspath $(BUILD_WINDOWS)) && \
	  cmake -S . -B $(BUILD_WINDOWS)/build -G Ninja -DCMAKE_BUILD_TYPE=Release \
	        -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DPIXTROVE_WINDOWS_DEPS=$(abspath $(WINDOWS_DEPS))/prefix \
	        -DPIXTROVE_BUILD_UI=OFF -DPIXTROVE_BUILD_BENCH=OFF >/dev/null && \
	  cmake --build $(BUILD_WINDOWS)/build -j $(JOBS) --target pixtrove-cli pixtrove_core_tests pixtrove_cli_tests

# The core tests under Wine, then the package's pixtrove-cli.exe against the
# Linux build's on a small sample game (WINDOWS_CHECK_PROFILE=full for the
# whole sample): files byte-identical, report and tree alike.
WINDOWS_CHECK_PROFILE ?= small
test-windows: windows-package build-run
	bash scripts/windows/run-tests.sh $(BUILD_WINDOWS)/build
	bash scripts/windows/check-package.sh $(BUILD)/bin $(BUILD_WINDOWS)/Pixtrove-$(VERSION)-windows-x64.zip \
	     $(BUILD_WINDOWS)/package-check $(WINDOWS_CHECK_PROFILE)

# Pixtrove-<version>-windows-x64.zip: pixtrove-cli.exe, the language and help
# files, the licence and a read-me.
windows-package: windows
	bash scripts/windows/package.sh $(BUILD_WINDOWS)/build $(BUILD_WINDOWS)

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_TSAN) $(BUILD_FUZZ) $(BUILD_RELEASE) $(BUILD_WINDOWS)
