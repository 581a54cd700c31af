# The two commands of the README. Both first install whatever Debian package is missing.
.PHONY: run test deps build-release build-dev release-werror bench asan tsan install fuzz-build fuzz-ci fuzz format

ARGS ?=
# Where `make install` puts the game (bin/, share/): PREFIX=~/.local for one person.
PREFIX ?= /usr/local
# Parallel build jobs (make test JOBS=4 on a shared machine).
JOBS ?= $(shell nproc)
# make fuzz: which fuzz targets (all by default) and for how long each (0: until stopped).
FUZZ ?=
FUZZ_SECONDS ?= 600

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
