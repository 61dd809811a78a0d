#!/usr/bin/env bash
# Builds the Debian package, installs it into this machine with apt-get, runs the installed
# programs from /usr/bin (the CLI's version, a one-second-per-photo VCD conversion of two
# generated photos and its disc image, the window's start under Xvfb) and removes the package
# again.
#   scripts/package-check.sh [BUILD_DIR]      (default: build)
# Needs root or sudo. The recommended packages are left out, so that the check adds nothing to
# the machine but what the package needs and removes it again. Refuses to run when a veltrano package is installed already, so that it
# never removes one it did not install.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' veltrano 2>/dev/null | grep -q "install ok installed"; then
  echo "package-check: a veltrano package is installed already; remove it first" >&2
  exit 1
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target veltrano veltrano-cli veltrano_icons
work=$(mktemp -d)
chmod 755 "$work" # apt's download user reads the package from here
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then $SUDO apt-get remove -y -q veltrano >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'; }

config="$(cd "$build" && pwd)/CPackConfig.cmake"
(cd "$work" && cpack --config "$config" -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/veltrano_*_amd64.deb)
echo "package-check: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Version Depends Recommends Suggests

start=$(date +%s.%N)
installed=1
$SUDO apt-get install -y -q --no-install-recommends "$deb" >"$work/apt.log" || { cat "$work/apt.log" >&2; exit 1; }
echo "package-check: apt-get install took $(seconds_since "$start") s"

version=$(sed -n 's/^project(Veltrano VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
printed=$(/usr/bin/veltrano-cli --version)
[ "$printed" = "veltrano-cli $version" ] || { echo "--version printed '$printed'" >&2; exit 1; }
[ -f /usr/share/veltrano/Help/index.html ] || { echo "no installed guide" >&2; exit 1; }

# Two photos, one second each, into a PAL VCD.
for i in 1 2; do
  ffmpeg -v error -f lavfi -i "testsrc=size=640x480:duration=1" -frames:v 1 -y "$work/p$i.jpg"
done
(cd "$work" && /usr/bin/veltrano-cli convert --photo p1.jpg --photo p2.jpg -o show.mpg \
  --format vcd --tv pal --seconds 1)
stream=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height \
  -of csv=p=0 "$work/show.mpg")
[ "$stream" = "mpeg1video,352,288" ] || { echo "show.mpg holds '$stream'" >&2; exit 1; }
echo "package-check: converted two photos into a VCD ($(stat -c %s "$work/show.mpg") bytes)"
# The installed CLI finds the recommended authoring tool for the disc image.
if command -v vcdimager >/dev/null; then
  (cd "$work" && /usr/bin/veltrano-cli disc-image show.mpg show.cue --format vcd --tv pal \
    --photo p1.jpg --photo p2.jpg --seconds 1)
  [ -s "$work/show.cue" ] && [ -s "$work/show.bin" ] || { echo "no VCD image" >&2; exit 1; }
else
  echo "package-check: vcdimager missing, the disc image is not checked" >&2
fi

# The window comes up from /usr/bin under a virtual display.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  xvfb-run -a bash -c '
    start=$(date +%s.%N)
    SDL_AUDIODRIVER=dummy /usr/bin/veltrano & pid=$!
    timeout 30 xdotool search --sync --name "^Veltrano$" >/dev/null || { kill $pid; exit 1; }
    echo "package-check: window up after $(awk -v a="$start" -v b="$(date +%s.%N)" "BEGIN { printf \"%.2f\", b - a }") s"
    kill $pid; wait $pid || true'
else
  echo "package-check: xvfb-run or xdotool missing, the window's start is not checked" >&2
fi

$SUDO apt-get remove -y -q veltrano >/dev/null
installed=0
if [ -e /usr/bin/veltrano-cli ] || [ -e /usr/share/veltrano ]; then
  echo "package-check: files left behind after removal" >&2
  exit 1
fi
echo "package-check: installed, ran and removed"
