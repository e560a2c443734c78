# Shared by the scripts in this folder: installs the Debian packages the
# project needs when they are missing, and configures and builds a tree.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages for building the two programs and their Debian package
# (dpkg-shlibdeps from dpkg-dev, and file, which CPack runs on each file);
# libgeonames-dev brings the GeoNames data, with the Russian names of
# libgeonames-common, from which the page of towns and their coordinates
# is made, with each place's zone number from tzdata's time-zone database
# (read with libhowardhinnant-date-dev), which also gives the year report
# its zones' summer time and goes with the Windows programs; gzip packs
# the manual pages and the changelog; liberfa-dev is ERFA, the IAU's
# fundamental-astronomy routines, for the almanac.
SUNRISE_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libcli11-dev nlohmann-json3-dev libboost-dev libicu-dev
  qt6-base-dev qt6-svg-dev
  libgeonames-dev libgeonames-common libhowardhinnant-date-dev tzdata
  liberfa-dev
  dpkg-dev file gzip
)

# Packages for building the development tree (the programs and their
# tests) and running the window: its fonts and Qt's Russian texts; xmllint
# reads the chart of the year back.
SUNRISE_RUN_PACKAGES=(
  "${SUNRISE_BUILD_PACKAGES[@]}"
  libgtest-dev libgmock-dev
  fonts-liberation qt6-translations-l10n
  libxml2-utils
)

# Packages for testing everything: the window under a virtual X server,
# fuzzing with clang (libxml2 reads the fuzzed charts back), the report and
# the chart in a browser, GPS sources played from logs (gpsfake of
# gpsd-clients with gpsd, socat's pseudo-terminal pairs), and Node.js for
# a real Signal K server (install_signalk_server).
SUNRISE_PACKAGES=(
  "${SUNRISE_RUN_PACKAGES[@]}"
  gpsd gpsd-clients socat python3 nodejs
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev libxml2-dev
  chromium
  lintian desktop-file-utils appstream man-db
)

# Packages for the Windows programs: the MinGW-w64 cross compiler (the
# "posix" one, which has std::thread), GoogleTest's sources to build with it,
# Wine to run the programs and their tests (its preloader keeps the
# addresses Windows programs need free; without it one start in a few
# hundred fails), NSIS for the installer (CPack makes the zip itself), and
# Python for the cross-check against the Linux programs, which need the
# packages of the development tree; rsvg-convert and ImageMagick turn the
# program's drawings into the window's bitmaps, icon and pointer; the window
# and the installer are tested under Wine on a virtual X server, the
# installer and the coordinates link under Russian and US settings, whose
# Unix locales the tests make from the sources in Debian's locales.
SUNRISE_WINDOWS_PACKAGES=(
  "${SUNRISE_RUN_PACKAGES[@]}"
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev googletest
  wine64 wine64-preloader
  nsis python3 socat nodejs
  librsvg2-bin imagemagick xvfb xauth
  locales
)

# Packages for the benchmarks (hyperfine times whole processes, GNU time
# reads their peak memory).
SUNRISE_BENCH_PACKAGES=(
  "${SUNRISE_BUILD_PACKAGES[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev python3 hyperfine time
)

install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# install_signalk_server: the Signal K server the GPS tests read from,
# signalk-server from npm at the versions of tests/signalk/package-lock.json,
# into tests/signalk/node_modules (without its install scripts, which
# fetch nothing the tests need). Done once; again when the lock file is
# newer.
install_signalk_server() {
  local folder=$ROOT/tests/signalk
  if [ -f "$folder/node_modules/.package-lock.json" ] &&
     [ "$folder/node_modules/.package-lock.json" -nt "$folder/package-lock.json" ]; then
    return 0
  fi
  if ! command -v npm >/dev/null; then
    echo "npm is missing: the Signal K tests need Node.js with npm" >&2
    return 1
  fi
  (cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
}

# build_preset NAME: configures and builds the tree of a preset of
# CMakePresets.json.
build_preset() {
  (cd "$ROOT" && cmake --preset "$1" >/dev/null && cmake --build --preset "$1" --parallel "$(nproc)")
}

# run_workflow NAME: a workflow preset of CMakePresets.json (configure,
# build and test one tree), as CI runs it.
run_workflow() {
  (cd "$ROOT" && CTEST_PARALLEL_LEVEL=$(nproc) CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset "$1")
}
