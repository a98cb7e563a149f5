# The two commands a newcomer needs: `make run` and `make test`. Both first install whatever
# Debian packages are missing, then configure and build.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)

.PHONY: all deps build build-asan test test-normal test-asan test-series run bench agreement \
	install format clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The sanitizer build also computes extended precision in integer arithmetic, as machines
# without the x87 do, so that every run tests both ways end to end.
build-asan: deps
	@cmake -S . -B $(ASAN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON \
		-DMORVANE_PORTABLE_EXTENDED=ON -DMORVANE_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)

test-normal: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: build-asan
	@ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

test-series: build build-asan
	@scripts/same-series $(BUILD_DIR)/bin/morvane-series $(ASAN_DIR)/bin/morvane-series

test: test-normal test-asan test-series test-windows

run: build
	@$(BUILD_DIR)/bin/morvane

# PREFIX=/usr/local by default; DESTDIR is honoured for staged installs.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# close_to_exit starts the real program on a private Xvfb (skipped, 77, without Xvfb or XTest).
bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; "$$b" || exit 1; done
	@if [ -x $(BUILD_DIR)/bench/close_to_exit ]; then \
		echo "== $(BUILD_DIR)/bench/close_to_exit"; \
		XVFB_SCREEN=1024x768x24 sh tests/platform/demo/with_xvfb.sh \
			$(BUILD_DIR)/bench/close_to_exit $(BUILD_DIR)/bin/morvane; \
		rc=$$?; [ $$rc -eq 0 ] || [ $$rc -eq 77 ]; \
	fi
	@$(MAKE) --no-print-directory bench-windows

# The Windows build: MinGW-w64 cross-builds morvane.exe and morvane-series.exe into $(WINDOWS_DIR)
# with the desktop build's BKGND.BMP, and packs them into morvane-windows.zip; the tests and the
# curve's benchmark run them under Wine on a private Xvfb.
WINDOWS_DIR ?= build-windows
.PHONY: deps-windows windows test-windows bench-windows

deps-windows:
	@scripts/install-deps windows

windows: build deps-windows
	@cmake -S . -B $(WINDOWS_DIR) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DMORVANE_HOST_BUILD_DIR=$(abspath $(BUILD_DIR)) >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)

test-windows: build windows
	@tests/windows/test-windows.sh $(BUILD_DIR) $(WINDOWS_DIR)

bench-windows: build windows
	@echo "== $(BUILD_DIR)/bench/wine_curve"
	@tests/windows/with_wine.sh $(WINDOWS_DIR) $(BUILD_DIR)/bench/wine_curve \
		$(WINDOWS_DIR)/bin/morvane.exe; rc=$$?; [ $$rc -eq 0 ] || [ $$rc -eq 77 ]

# Every six-decimal coefficient in both extended types, on every core.
agreement: build
	@$(BUILD_DIR)/bin/extended-agreement

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(WINDOWS_DIR)
