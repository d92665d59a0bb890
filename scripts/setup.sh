#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run, test, fuzz
# and package Kalimo. Does nothing when every package is already present; waits
# (up to ten minutes) while another package manager holds the lock.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libcdio-dev libcdio-paranoia-dev libblkid-dev libpulse-dev
  librsvg2-bin
  # run: fonts the window's faces map to, the Wayland platform, a virtual
  # display for machines without one
  fonts-liberation fonts-dejavu-core
  qt6-wayland
  xvfb xauth
  # test: the test framework, the validators of the desktop files, locales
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
