#!/usr/bin/env bash
# Photographs the main window in its states under a virtual X display with a window manager:
#   bash tests/app/screenshots.sh [OUTPUT_FOLDER]     (default: out/screenshots)
# OPENBOX_THEME=NAME picks the window manager's theme (one of /usr/share/themes/*/openbox-3),
# e.g. Clearlooks-3.4, which draws disabled title bar buttons greyed.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(realpath -m "${1:-out/screenshots}")"
cmake --build build --target app_screenshots >/dev/null
mkdir -p "$out"
config="$(mktemp)"
trap 'rm -f "$config"' EXIT
sed "s|<name>Clearlooks</name>|<name>${OPENBOX_THEME:-Clearlooks}</name>|" /etc/xdg/openbox/rc.xml >"$config"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  openbox --config-file "$1" >/dev/null 2>&1 &
  sleep 1
  SDL_AUDIODRIVER=dummy ./build/tests/app/app_screenshots "$0"
' "$out" "$config"
