# The two commands of the README. Both first install whatever Debian package is missing.
.PHONY: run test deps build-release build-dev release-werror bench asan tsan install fuzz-build fuzz-ci fuzz format
.PHONY: web-deps web-sysroot web web-serve web-node web-check

ARGS ?=
# Where `make install` puts the game (bin/, share/): PREFIX=~/.local for one person.
PREFIX ?= /usr/local
# Parallel build jobs (make test JOBS=4 on a shared machine).
JOBS ?= $(shell nproc)
# make fuzz: which fuzz targets (all by default) and for how long each (0: until stopped).
FUZZ ?=
FUZZ_SECONDS ?= 600
# make web-serve: the folder it serves (default: the game's page that make web builds).
WEB_DIR ?= build/web

deps:
	@tools/install-deps packages.txt

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j$(JOBS)

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j$(JOBS)

# CI: everything the release build builds, with warnings as errors (build/release-werror); the
# players' release build above stays without -Werror, so a newer compiler's new warning never
# stops it.
release-werror: deps
	cmake --preset release-werror >/dev/null
	cmake --build --preset release-werror -j$(JOBS)

# What is installed and nothing else: the game and its 128 px icon (no test or benchmark).
install: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j$(JOBS) --target glimmer desktop_icon
	cmake --install build/release --prefix "$(PREFIX)"

# The game alone, then started.
run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j$(JOBS) --target glimmer
	./build/release/src/app/glimmer $(ARGS)

test: build-dev
	ctest --preset dev

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j$(JOBS)
	ctest --preset asan

# The threaded parts (log, picture workers and cache, web requests) and two headless roads of
# the game under ThreadSanitizer; tests/tsan.supp leaves out reports inside third-party code.
tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j$(JOBS)
	ctest --preset tsan

bench: build-release
	cmake --build --preset release --target benchmarks -j$(JOBS)

# The libFuzzer targets (clang-14, ASan + UBSan), built apart from the g++ builds.
fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j$(JOBS)

# CI: every fuzz target for 20 s on its seed corpus.
fuzz-ci: fuzz-build
	fuzz/run --seconds 20

fuzz: fuzz-build
	fuzz/run --seconds $(FUZZ_SECONDS) $(FUZZ)

# Rewrites every tracked C++ file as .clang-format says (tools/check-format checks it).
format: deps
	tools/check-format --fix

# The browser build (docs/web.md). Its Debian packages (Emscripten, Chromium) are a list of
# their own, installed by these targets alone: the desktop's make run and make test need
# none of them.
web-deps:
	@tools/install-deps tools/web/packages.txt

# SDL2 and the libraries the game uses, from Debian's source packages, built once into
# build/web-sysroot (a library is built again only when its version or recipe changes).
web-sysroot: web-deps
	tools/web/build-sysroot -j$(JOBS)

# The game in the browser, into build/web; for now the sysroot it is built on.
web: web-sysroot

# Serves WEB_DIR on 127.0.0.1 with the headers a threaded page needs, and prints the address.
web-serve: web-deps
	tools/web/serve $(WEB_DIR)

# The browser tests' harness (puppeteer-core, as package-lock.json pins it) in
# tests/web/node_modules; it drives the Chromium of web-deps and downloads no browser. npm is
# the one that comes with the machine's node (Debian's npm package, or node's own).
web-node: tests/web/node_modules/.package-lock.json
tests/web/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json | web-deps
	@command -v npm >/dev/null || { echo "make web-node needs npm: Debian's npm package, or node's own"; exit 1; }
	cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund

# The whole chain on a small page (SDL2, SDL2_image's SVG, SDL2_ttf, SQLite in IndexedDB, a
# worker thread) in headless Chromium; make test runs it too once the sysroot is built.
web-check: web-sysroot web-node
	tests/web/offline-check
	JOBS=$(JOBS) tests/web/run-page-check build/web-check
