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

test: test-normal test-asan test-series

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

# Installs that package with apt (root or sudo) and runs the installed programs.
package-check: package
	@scripts/package-check $(BUILD_DIR)

# Then, on a private Xvfb each (77: skipped), the CPU one Plot costs the program and the X
# server, and the real program's time from Close to its end.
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

# Every six-decimal coefficient in both extended types, on every core.
agreement: build
	@$(BUILD_DIR)/bin/extended-agreement

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
