#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need.
# ./run and ./test both call this; apt-get runs only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git mold
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libsqlcipher-dev sqlcipher
  libzip-dev libxlsxwriter-dev
  libcpp-httplib-dev libssl-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils qpdf fonts-liberation fonts-dejavu-core fonts-dejavu
  xvfb xauth clang-format libx11-dev
  # The tests of real windows: their own X display with a window manager
  # (tests/support/SchermoReale.h); openbox marks the end of its start with
  # xprop, and the test waits for the mark through libxcb and types on the
  # display's keyboard through its extension for tests.
  openbox x11-utils libxcb1-dev libxcb-xtest0-dev
  # The cases beside another application run under a second window manager
  # too, xfwm4, on a session bus of their own.
  xfwm4 dbus-daemon
  # And under four more, as users run them (kwin_x11 with its default decoration).
  metacity fluxbox icewm kwin-x11 kwin-style-breeze
  # The sanitizer runtime of the default clang, whatever its version.
  clang libclang-rt-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
