# The two commands a newcomer needs: `make run` and `make test`. Both first install whatever
# Debian packages are missing, then configure and build.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)

.PHONY: all deps build build-asan test test-normal test-asan test-series run bench agreement \
	install format clean web test-web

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

test: test-normal test-asan test-series test-web

# The page, in $(WEB_DIR)/site: Morvane compiled with Debian's emscripten over the browser
# backend, FreeType compiled from Debian's source of the desktop's version, the desktop build's
# BKGND.BMP. Its tests: the unit tests under node, the page in Debian's Chromium (Playwright),
# compared with morvane-snapshot's pictures.
WEB_DIR ?= build-web
WEB_ENV := NODE_PATH=/usr/share/nodejs
web: deps
	@scripts/install-web-deps $(WEB_DIR)
	@cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target morvane_background
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR)/cmake $(GENERATOR) -DCMAKE_BUILD_TYPE=Release \
		-DMORVANE_FREETYPE_SOURCE=$(abspath $(WEB_DIR))/src/freetype \
		-DMORVANE_BACKGROUND=$(abspath $(BUILD_DIR))/bin/BKGND.BMP \
		-DMORVANE_WEB_SITE=$(abspath $(WEB_DIR))/site >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_DIR)/cmake -j $(JOBS)

test-web: web build
	@ctest --test-dir $(WEB_DIR)/cmake --output-on-failure -j $(JOBS)
	@NODE_PATH=$(abspath $(WEB_DIR))/node/node_modules MORVANE_WEB_SITE=$(abspath $(WEB_DIR))/site \
		MORVANE_SNAPSHOT=$(abspath $(BUILD_DIR))/bin/morvane-snapshot \
		node --test tests/web/page_test.js

run: build
	@$(BUILD_DIR)/bin/morvane

# PREFIX=/usr/local by default; DESTDIR is honoured for staged installs.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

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
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(WEB_DIR)
