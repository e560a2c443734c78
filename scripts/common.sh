# Shared by the scripts in this folder: installs the Debian packages the
# project needs when they are missing, and configures and builds a tree.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages for building the two programs and their Debian package
# (dpkg-shlibdeps from dpkg-dev, and file, which CPack runs on each file);
# libgeonames-dev brings the GeoNames data, with the Russian names of
# libgeonames-common, from which the page of towns and their coordinates
# is made; gzip packs the manual pages and the changelog.
SUNRISE_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev
  libgeonames-dev libgeonames-common
  dpkg-dev file gzip
)

# Packages for building and testing everything (window, command line, tests,
# the package and Debian's checks of it, benchmarks, fuzzing, the report and
# the page of coordinates in a browser).
SUNRISE_PACKAGES=(
  "${SUNRISE_BUILD_PACKAGES[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation qt6-translations-l10n
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev
  chromium
  lintian desktop-file-utils appstream man-db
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

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja "$@"
  cmake --build "$ROOT/$dir" --parallel "$(nproc)"
}
