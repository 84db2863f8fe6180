# Two entry points on a fresh Debian machine: `make run` and `make test`.
# Every Debian package the project needs is listed here and installed by `setup` only.

DEBIAN_PACKAGES := build-essential cmake pkg-config \
	libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev fonts-noto-core fonts-droid-fallback fonts-nanum \
	libopenal-dev libsndfile1-dev libbox2d-dev libglm-dev nlohmann-json3-dev \
	libgtest-dev libgmock-dev googletest libbenchmark-dev \
	xvfb xauth xdotool imagemagick \
	help2man desktop-file-utils appstream lintian fakeroot file dpkg-dev \
	emscripten node-acorn nodejs chromium

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

ASAN_BUILD_DIR ?= build-asan
# The web build and the libraries it builds from Debian's sources (kept between builds).
WEB_BUILD_DIR ?= build-web
WEB_CACHE_DIR ?= .cache/web
WEB_PORT ?= 8032
FUZZ_SECONDS ?= 300

.PHONY: run test setup configure build bench package clean fuzz asan web serve-web

setup:
	@missing=$$(for p in $(DEBIAN_PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing Debian packages:" $$missing; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	@command -v npm >/dev/null || DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends npm
	@# The web build unpacks its libraries with apt-get source, which needs deb-src entries.
	@if [ "$$($(SUDO) sh web/add-deb-src.sh)" = added ]; then $(SUDO) apt-get update -qq; fi
	@# The browser test's driver (no browser download: it drives Debian's chromium).
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
		(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

configure: setup
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	./$(BUILD_DIR)/cratewise $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

bench: build
	./$(BUILD_DIR)/cratewise_bench

# Each reader's fuzz target for FUZZ_SECONDS, all at once (needs clang with libFuzzer; see
# cmake/Fuzz.cmake). Logs and findings land in $(BUILD_DIR)/fuzz.
fuzz: build
	@ls $(BUILD_DIR)/fuzz/fuzz_* >/dev/null 2>&1 || { echo "No fuzz targets: clang with libFuzzer is not installed"; exit 1; }
	@cd $(BUILD_DIR)/fuzz && pids=""; status=0; \
	for t in save pack plain json modes collection linkpack resume; do \
		mkdir -p corpus_$$t; \
		./fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -artifact_prefix=$$t- \
			corpus_$$t $(CURDIR)/tests/fuzz/seeds/$$t >fuzz_$$t.log 2>&1 & pids="$$pids $$!"; \
	done; \
	for p in $$pids; do wait $$p || status=1; done; \
	for t in save pack plain json modes collection linkpack resume; do printf "fuzz_%s: " $$t; grep -E "^Done|ERROR" fuzz_$$t.log | head -1; done; \
	exit $$status

# The whole suite built with the address and undefined-behaviour sanitizers, in its own build tree.
asan: export ASAN_OPTIONS = detect_leaks=1:abort_on_error=1
asan: export UBSAN_OPTIONS = print_stacktrace=1:halt_on_error=1
asan: export LSAN_OPTIONS = suppressions=$(CURDIR)/tools/sanitizer/lsan.supp:print_suppressions=0
asan: setup
	@[ -f $(ASAN_BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRATEWISE_SANITIZE=ON
	cmake --build $(ASAN_BUILD_DIR) -j$(JOBS)
	ctest --test-dir $(ASAN_BUILD_DIR) --output-on-failure -j$(JOBS)

# The web app in $(WEB_BUILD_DIR)/ (index.html, cratewise.js, .wasm, .data), from the desktop build's data.
web: build
	web/build.sh $(BUILD_DIR) $(WEB_BUILD_DIR) $(WEB_CACHE_DIR) $(JOBS)

# Serves the web app on this machine (http://127.0.0.1:$(WEB_PORT)/).
serve-web: web
	node web/serve.mjs $(WEB_BUILD_DIR) $(WEB_PORT)

# The Debian package, written into $(BUILD_DIR)/.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(WEB_BUILD_DIR)
