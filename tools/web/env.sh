# The browser build's environment, sourced by the scripts of tools/web (bash).
#
# Emscripten runs on a configuration of our own under build/web-sysroot/emscripten: Debian's
# compilers and its prebuilt system libraries, and no ports. Emscripten's ports would download
# SDL2 and its libraries; here its ports folder is a plain file, so any attempt fails at once,
# and every web proxy points at a closed local port, so nothing else a build runs (a CMake
# download, a package client) reaches out either. What the sysroot needs comes from Debian's
# source packages, fetched by tools/web/build-sysroot alone.

web_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export GLIMMER_WEB_DIR="${GLIMMER_WEB_DIR:-$web_root/build/web-sysroot}"
# The libraries, headers, CMake packages and pkg-config files the game links against.
export GLIMMER_WEB_PREFIX="$GLIMMER_WEB_DIR/prefix"

web_emscripten_root=/usr/share/emscripten
web_node=$(command -v node || true)
if ! command -v emcc >/dev/null || [ -z "$web_node" ]; then
  echo "The browser build needs Debian's emscripten and node: make web-deps installs them." >&2
  return 1 2>/dev/null || exit 1
fi

# Emscripten's JavaScript optimizer needs acorn, which Debian installs for its own node; a
# node from elsewhere on PATH finds it only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

mkdir -p "$GLIMMER_WEB_DIR/emscripten"
export EM_CONFIG="$GLIMMER_WEB_DIR/emscripten/config"
web_ports_off="$GLIMMER_WEB_DIR/emscripten/ports-are-off-in-this-build"
[ -f "$web_ports_off" ] || echo "Emscripten's ports download their sources; this build takes Debian's." >"$web_ports_off"
web_config="EMSCRIPTEN_ROOT = '$web_emscripten_root'
LLVM_ROOT = '/usr/bin'
LLVM_ADD_VERSION = '14'
CLANG_ADD_VERSION = '14'
BINARYEN_ROOT = '/usr'
NODE_JS = '$web_node'
JAVA = 'java'
# Debian's prebuilt system libraries, read as they are: nothing is built into them.
FROZEN_CACHE = True
CACHE = '$web_emscripten_root/cache'
PORTS = '$web_ports_off'
"
# Written whole and put in place, as parallel compiles read it.
if [ "$(cat "$EM_CONFIG" 2>/dev/null)" != "${web_config%$'\n'}" ]; then
  printf '%s' "$web_config" >"$EM_CONFIG.$$"
  mv "$EM_CONFIG.$$" "$EM_CONFIG"
fi
unset EM_CACHE EM_PORTS EM_FROZEN_CACHE EMCC_LOCAL_PORTS

# Anything that would download goes to a closed port on this machine and fails.
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 ftp_proxy=http://127.0.0.1:9
export HTTP_PROXY=$http_proxy HTTPS_PROXY=$https_proxy FTP_PROXY=$ftp_proxy ALL_PROXY=$http_proxy
export no_proxy= NO_PROXY=
