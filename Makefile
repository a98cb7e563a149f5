# The two commands a newcomer needs: `make run` and `make test`. Both first install whatever
# Debian packages are missing, then configure and build. A packager's targets (`make`,
# `make build`, `make install`, `make package`) install nothing; `make BUILD_TESTING=OFF ...`
# builds the programs without the tests' and benchmarks' libraries.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
CLANG_DIR ?= build-clang
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Looked up when a recipe runs, after deps may have installed ninja.
GENERATOR = $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)

.PHONY: all deps build build-asan build-clang test test-normal test-asan test-clang test-series \
	run bench agreement fuzz soak install format clean web test-web bench-web

BUILD_TESTING ?= ON

all: build

deps:
	@scripts/install-deps

# Only the goals that run or test something install what is missing, before any build starts;
# the others (a plain build, install, package) expect the packages README names.
INSTALLING_GOALS := run test test-normal test-asan test-clang test-series web test-web \
	windows test-windows bench bench-windows agreement soak package-check \
	arm test-arm package-arm package-check-arm
ifneq ($(filter $(INSTALLING_GOALS),$(MAKECMDGOALS)),)
build build-asan build-clang: deps
endif

build:
	@cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR=ON \
		-DBUILD_TESTING=$(BUILD_TESTING) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The sanitizer build also computes extended precision in integer arithmetic, as machines
# without the x87 do, so that every run tests both ways end to end.
build-asan:
	@cmake -S . -B $(ASAN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON \
		-DMORVANE_WERROR=ON \
		-DMORVANE_PORTABLE_EXTENDED=ON -DMORVANE_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)

# The whole tree with clang too, so that neither compiler's dialect creeps in. Its tests skip
# the real-window ones, which the other two builds run.
build-clang:
	@CC=clang CXX=clang++ cmake -S . -B $(CLANG_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
		-DMORVANE_WERROR=ON -DMORVANE_BENCH=OFF >/dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS)

test-clang: build-clang
	@ctest --test-dir $(CLANG_DIR) --output-on-failure -j $(JOBS) -LE window

test-normal: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: build-asan
	@ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

test-series: build build-asan
	@scripts/same-series $(BUILD_DIR)/bin/morvane-series $(ASAN_DIR)/bin/morvane-series

test: test-normal test-asan test-clang test-series test-windows test-web test-arm

# The page, in $(WEB_DIR)/site: Morvane compiled with Debian's emscripten over the browser
# backend, FreeType compiled from Debian's source of the desktop's version, BKGND.BMP drawn by
# make-background built for this machine (cmake/HostTool.cmake). Its tests: the unit tests
# under node, the page in Debian's Chromium (Playwright), compared with morvane-snapshot's
# pictures, installed and offline; one file at a time, each with a browser of its own. Only
# these two targets (and make test) run scripts/install-web-deps, which adds deb-src entries to
# /etc/apt/sources.list.d when the machine has none for FreeType's source, and says so.
WEB_DIR ?= build-web
WEB_ENV := NODE_PATH=/usr/share/nodejs
web: deps
	@scripts/install-web-deps $(WEB_DIR)
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR)/cmake $(GENERATOR) -DCMAKE_BUILD_TYPE=Release \
		-DMORVANE_WERROR=ON \
		-DMORVANE_FREETYPE_SOURCE=$(abspath $(WEB_DIR))/src/freetype \
		-DMORVANE_WEB_SITE=$(abspath $(WEB_DIR))/site >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_DIR)/cmake -j $(JOBS)

# The browser tests fail rather than hang a run past half an hour: a browser left running
# by a failed hook would keep node waiting for ever.
test-web: web build
	@ctest --test-dir $(WEB_DIR)/cmake --output-on-failure -j $(JOBS)
	@NODE_PATH=$(abspath $(WEB_DIR))/node/node_modules MORVANE_WEB_SITE=$(abspath $(WEB_DIR))/site \
		MORVANE_SNAPSHOT=$(abspath $(BUILD_DIR))/bin/morvane-snapshot \
		timeout --kill-after=30 1800 node --test --test-concurrency=1 tests/web/

run: build
	@$(BUILD_DIR)/bin/morvane

# PREFIX=/usr/local by default; DESTDIR is honoured for staged installs.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package of the same files under /usr, in $(BUILD_DIR): morvane_VERSION_ARCH.deb.
.PHONY: package package-check
package: build
	@cmake --build $(BUILD_DIR) --target package

# Checks that package with lintian, installs it with apt (root or sudo) and runs the installed
# programs.
.PHONY: deps-package
deps-package: deps
	@scripts/install-deps package

package-check: deps-package package
	@scripts/package-check $(BUILD_DIR)

# Then, on a private Xvfb each (77: skipped), the CPU one Plot costs the program and the X
# server, the real program's time from Close to its end, and second starts through a flood of
# connections to its single-instance socket.
bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; "$$b" || exit 1; done
	@echo "== bench/plot_cost.sh"; sh bench/plot_cost.sh $(BUILD_DIR); rc=$$?; \
		[ $$rc -eq 0 ] || [ $$rc -eq 77 ]
	@if [ -x $(BUILD_DIR)/bench/close_to_exit ]; then \
		echo "== $(BUILD_DIR)/bench/close_to_exit"; \
		XVFB_SCREEN=1024x768x24 sh tests/platform/demo/with_xvfb.sh \
			$(BUILD_DIR)/bench/close_to_exit $(BUILD_DIR)/bin/morvane; \
		rc=$$?; [ $$rc -eq 0 ] || [ $$rc -eq 77 ]; \
	fi
	@if [ -x $(BUILD_DIR)/bench/instance_flood ]; then \
		echo "== $(BUILD_DIR)/bench/instance_flood"; \
		XVFB_SCREEN=1024x768x24 sh tests/platform/demo/with_xvfb.sh \
			$(BUILD_DIR)/bench/instance_flood $(BUILD_DIR)/bin/morvane; \
		rc=$$?; [ $$rc -eq 0 ] || [ $$rc -eq 77 ]; \
	fi
	@$(MAKE) --no-print-directory bench-windows
	@$(MAKE) --no-print-directory bench-web

# The page's figures in Chromium: where each device shape puts the window and one Plot's
# main-thread time (page_cost.js); then, headful on a private Xvfb (77: skipped) and served by
# python3 -m http.server, its pace in view and hidden, its wake-ups at rest, its memory over
# restarts, the bytes of a first visit and its first frame on a slow network (page_bench.js).
.PHONY: bench-web
bench-web: web build
	@echo "== bench/web/page_cost.js"
	@NODE_PATH=$(abspath $(WEB_DIR))/node/node_modules MORVANE_WEB_SITE=$(abspath $(WEB_DIR))/site \
		MORVANE_SNAPSHOT=$(abspath $(BUILD_DIR))/bin/morvane-snapshot node bench/web/page_cost.js
	@echo "== bench/web/page_bench.js"
	@XVFB_SCREEN=1280x1024x24 sh tests/platform/demo/with_xvfb.sh \
		node bench/web/page_bench.js $(WEB_DIR)/site; rc=$$?; [ $$rc -eq 0 ] || [ $$rc -eq 77 ]

# The Windows builds: MinGW-w64 cross-builds morvane.exe and morvane-series.exe for 64-bit
# Windows into $(WINDOWS_DIR) and for 32-bit Windows into $(WINDOWS32_DIR), with BKGND.BMP
# (drawn by make-background built for this machine), and packs each into its zip and its
# installer (morvane-windows.zip and morvane.msi; morvane-windows-x86.zip and morvane-x86.msi);
# the tests and the curve's benchmark run them under Wine on a private Xvfb.
WINDOWS_DIR ?= build-windows
WINDOWS32_DIR ?= build-windows-x86
.PHONY: deps-windows windows test-windows bench-windows

deps-windows: deps
	@scripts/install-deps windows

windows: deps-windows
	@cmake -S . -B $(WINDOWS_DIR) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR=ON >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)
	@cmake -S . -B $(WINDOWS32_DIR) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
		-DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR=ON >/dev/null
	@cmake --build $(WINDOWS32_DIR) -j $(JOBS)

test-windows: build windows
	@tests/windows/test-windows.sh $(BUILD_DIR) $(WINDOWS_DIR) $(WINDOWS32_DIR)

bench-windows: build windows
	@echo "== $(BUILD_DIR)/bench/wine_curve"
	@tests/windows/with_wine.sh $(WINDOWS_DIR) $(BUILD_DIR)/bench/wine_curve \
		$(WINDOWS_DIR)/bin/morvane.exe; rc=$$?; [ $$rc -eq 0 ] || [ $$rc -eq 77 ]

# ARM (Raspberry Pi OS, ARM laptops, ChromeOS's Linux): arm64 and armhf, cross-built by Debian's
# cross compilers against a Debian 12 root of each architecture that holds the libraries
# (scripts/arm-root, kept in ~/.cache/morvane-arm-roots), with the desktop build's programs for
# the man pages. Their tests run through qemu-user and compare with the desktop build; their
# packages are build-arm64/morvane_1.0_arm64.deb and build-armhf/morvane_1.0_armhf.deb.
ARM_ARCHS := arm64 armhf
ARM_TOOLCHAIN_arm64 := cmake/aarch64-linux-gnu.cmake
ARM_TOOLCHAIN_armhf := cmake/arm-linux-gnueabihf.cmake
.PHONY: deps-arm arm test-arm package-arm package-check-arm $(ARM_ARCHS:%=arm-%) \
	$(ARM_ARCHS:%=test-arm-%) $(ARM_ARCHS:%=package-arm-%) $(ARM_ARCHS:%=package-check-arm-%)

deps-arm: deps
	@scripts/install-deps arm

arm: $(ARM_ARCHS:%=arm-%)

$(ARM_ARCHS:%=arm-%): arm-%: deps-arm build
	@root=$$(scripts/arm-root $* build) && \
		cmake -S . -B build-$* $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=$(ARM_TOOLCHAIN_$*) \
		-DCMAKE_SYSROOT=$$root -DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR=ON \
		-DMORVANE_BENCH=OFF -DMORVANE_HOST_BUILD_DIR=$(abspath $(BUILD_DIR)) >/dev/null
	@cmake --build build-$* -j $(JOBS)

test-arm: $(ARM_ARCHS:%=test-arm-%)

$(ARM_ARCHS:%=test-arm-%): test-arm-%: arm-%
	@ctest --test-dir build-$* --output-on-failure -j $(JOBS)

package-arm: $(ARM_ARCHS:%=package-arm-%)

$(ARM_ARCHS:%=package-arm-%): package-arm-%: arm-%
	@cmake --build build-$* --target package

# Each package installed with apt in a fresh copy of a bare Debian 12 root of its architecture,
# and its programs run there (scripts/package-check-arm); skipped, saying why, without root.
package-check-arm: $(ARM_ARCHS:%=package-check-arm-%)

$(ARM_ARCHS:%=package-check-arm-%): package-check-arm-%: deps-package package-arm-%
	@scripts/package-check-arm build-$* $(BUILD_DIR)

# Every six-decimal coefficient in both extended types, on every core.
agreement: build
	@$(BUILD_DIR)/bin/extended-agreement

# The whole program under a seeded random user (tests/app/soak), SOAK_EVENTS events.
SOAK_EVENTS ?= 1000000
SOAK_SEED ?= 1
soak: build
	@$(BUILD_DIR)/bin/morvane-soak --events $(SOAK_EVENTS) --seed $(SOAK_SEED)

# libFuzzer targets (tests/fuzz), each run FUZZ_SECONDS; Clang in a build folder of its own.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DMORVANE_FUZZ=ON -DMORVANE_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@tests/fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(CLANG_DIR) $(FUZZ_DIR) $(WINDOWS_DIR) $(WINDOWS32_DIR) \
		$(WEB_DIR)
