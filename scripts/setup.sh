#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libpng-dev libcurl4-openssl-dev libfreetype-dev libvorbis-dev
  libspng-dev clang libclang-rt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgif-dev libcairo2-dev poppler-utils
  libv4l-dev libexif-dev
  fonts-dejavu-core fonts-font-awesome fonts-noto-color-emoji
  xvfb xauth xdg-utils xclip
  lintian desktop-file-utils appstream xdotool
)
# `setup.sh web`: also the browser build (Emscripten, and dpkg-dev to unpack Debian's
# sources of the web libraries) and its tests (Chromium; Node.js for Playwright).
if [ "${1:-}" = web ]; then
  packages+=(emscripten dpkg-dev chromium)
  command -v npm >/dev/null || packages+=(nodejs npm)   # a Node.js from elsewhere serves too
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
