#!/usr/bin/env bash
# Photographs the main window in its states under a virtual X display with a window manager:
#   bash tests/app/screenshots.sh [OUTPUT_FOLDER]     (default: out/screenshots)
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(realpath -m "${1:-out/screenshots}")"
cmake --build build --target app_screenshots >/dev/null
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  openbox >/dev/null 2>&1 &
  sleep 1
  SDL_AUDIODRIVER=dummy ./build/tests/app/app_screenshots "$0"
' "$out"
