# Two entry points on a fresh Debian machine: `make run` and `make test`.
# Every Debian package the project needs is listed here and installed by `setup` only.

DEBIAN_PACKAGES := build-essential cmake pkg-config \
	libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev fonts-noto-core fonts-droid-fallback fonts-nanum \
	libopenal-dev libsndfile1-dev libbox2d-dev libglm-dev nlohmann-json3-dev \
	libgtest-dev libgmock-dev googletest libbenchmark-dev \
	xvfb xauth xdotool imagemagick \
	help2man desktop-file-utils appstream lintian fakeroot file dpkg-dev

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test setup configure build bench package clean

setup:
	@missing=$$(for p in $(DEBIAN_PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing Debian packages:" $$missing; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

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

# The Debian package, written into $(BUILD_DIR)/.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
