#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run Kalimo; with
# --test also what testing, fuzzing, benchmarking and packaging need. Does
# nothing when every package is already present; waits (up to ten minutes)
# while another package manager holds the lock.
#
#   bash scripts/setup.sh [--test]
set -euo pipefail

packages=(
  # build: compiler, build tools, Qt, the headers of the libraries opened at
  # run time, the drawing of the PNG icons from the SVG
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libcdio-dev libcdio-paranoia-dev libblkid-dev libpulse-dev libxcb1-dev
  librsvg2-bin
  # run: the fonts the window's faces map to (their metrics are the
  # design's), the Wayland platform, a virtual display for machines without
  # one
  fonts-liberation fonts-dejavu-core
  qt6-wayland
  xvfb xauth
)
if [[ ${1:-} == --test ]]; then
  packages+=(
    # test: the test framework and benchmark library, the validators of the
    # desktop files and the man page, locales
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    desktop-file-utils appstream groff-base locales
    # test: a real FUSE file system whose requests hang (tests/fixtures)
    python3-fusepy
    # test: the screen-reader test's AT-SPI client, registry and private bus
    python3-pyatspi at-spi2-core dbus-daemon
    # test: a private sound server and its recorder for the CD player's test
    pulseaudio pulseaudio-utils
    # fuzz: clang with its libFuzzer and sanitizer run-times
    clang libclang-rt-14-dev
    # package: cpack -G DEB derives the dependencies with dpkg-shlibdeps
    dpkg-dev file
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  wait_for_lock=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${wait_for_lock[@]}" update -qq
  $SUDO apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
