#!/usr/bin/env bash
# Installs everything the build, the tests, the benchmarks, the screenshots and the package
# (scripts/package-check.sh) need.
# Idempotent: when every package is already present it touches nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libxcb1-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
  libtiff-dev libjpeg62-turbo-dev libheif-dev libwebp-dev libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg dvdauthor vcdimager genisoimage
  lsdvd xorriso chromium
  fonts-wqy-microhei
  xvfb xauth xdotool x11-utils imagemagick openbox
  libcli11-dev
  time clang-format-14 python3
  dpkg-dev desktop-file-utils appstream groff-base man-db libxml2-utils shared-mime-info
  librsvg2-bin
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
