# Shared set-up of ./run and ./test: installs the Debian packages the build
# needs when they are missing, then configures and builds. Sourced, not run.

NEUMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NEUMORA_BUILD="$NEUMORA_ROOT/build"
NEUMORA_WASM_BUILD="$NEUMORA_ROOT/build-wasm"

# Packages the build, the tests and the renderer need.
NEUMORA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev
  libfontconfig-dev libfreetype-dev libharfbuzz-dev libcairo2-dev nlohmann-json3-dev poppler-utils
  fonts-dejavu-core fonts-urw-base35 fonts-liberation fonts-ebgaramond
  emscripten nodejs chromium
  libgtk-4-dev libwebkitgtk-6.0-dev libbrotli-dev xvfb xauth
  clang clang-format libclang-rt-14-dev libexpat1-dev
  python3-fonttools librsvg2-bin libmimalloc-dev
)

neumora_log() { printf '\033[1m[neumora]\033[0m %s\n' "$*" >&2; }

neumora_install_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  neumora_log "installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || return 1
}

# The npm packages of package-lock.json (the browser test driver), installed
# again whenever the lockfile changes. npm comes from Debian when the system
# has none.
neumora_install_npm_packages() {
  if ! command -v npm >/dev/null 2>&1; then
    neumora_install_packages npm || return 1
  fi
  local stamp="$NEUMORA_ROOT/node_modules/.neumora-lock" want
  want="$(sha256sum "$NEUMORA_ROOT/package-lock.json" | cut -d' ' -f1)"
  if [ "$(cat "$stamp" 2>/dev/null)" != "$want" ]; then
    neumora_log "installing the npm packages of package-lock.json"
    (cd "$NEUMORA_ROOT" && npm ci --no-audit --no-fund --loglevel=error) >/dev/null || return 1
    echo "$want" >"$stamp"
  fi
}

# Runs a build step quietly; its output is shown only when it fails.
neumora_quietly() {
  local log
  log="$(mktemp)"
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

neumora_build_native() {
  neumora_quietly cmake -S "$NEUMORA_ROOT" -B "$NEUMORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release || return 1
  neumora_quietly cmake --build "$NEUMORA_BUILD" -j "$(nproc)" || return 1
}

# The engine compiled to WebAssembly, so that nothing only GCC accepts creeps in.
neumora_build_wasm() {
  export NODE_PATH=/usr/share/nodejs
  neumora_quietly emcmake cmake -S "$NEUMORA_ROOT" -B "$NEUMORA_WASM_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release || return 1
  neumora_quietly cmake --build "$NEUMORA_WASM_BUILD" -j "$(nproc)" || return 1
}
