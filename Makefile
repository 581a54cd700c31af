# The two commands of the README. Both first install whatever Debian package is missing.
.PHONY: run test deps build-release build-dev bench asan install

ARGS ?=
# Where `make install` puts the game (bin/, share/): PREFIX=~/.local for one person.
PREFIX ?= /usr/local
# Parallel build jobs (make test JOBS=4 on a shared machine).
JOBS ?= $(shell nproc)

deps:
	@tools/install-deps packages.txt

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j$(JOBS)

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j$(JOBS)

install: build-release
	cmake --install build/release --prefix "$(PREFIX)"

run: build-release
	./build/release/src/app/glimmer $(ARGS)

test: build-dev
	ctest --preset dev

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j$(JOBS)
	ctest --preset asan

bench: build-release
	cmake --build --preset release --target benchmarks -j$(JOBS)
