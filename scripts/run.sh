#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the bundled sample slideshow (five
# photos, two tunes, made by scripts/make-sample.sh) saved as a project and converted to a DVD
# MPEG file. Then opens the program where a display exists.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"

out="${VELTRANO_OUT:-$PWD/out}"
sample="$out/sample"
cli=./build/cli/veltrano-cli
bash scripts/make-sample.sh "$sample"
"$cli" project create "$sample/sample.vlt" \
  --photo "$sample"/0*.jpg "$sample"/0*.png "$sample"/0*.bmp "$sample"/0*.gif "$sample"/0*.tif \
  --music "$sample"/01-arpeggio.wav "$sample"/02-chord.mp3 \
  --rotate 4=180
"$cli" convert -y "$sample/sample.vlt" -o "$out/sample-dvd.mpg" --format dvd --tv ntsc --seconds 3
echo "sample slideshow: $out/sample-dvd.mpg"

if [ -n "${DISPLAY:-}" ] && [ -x build/app/veltrano ]; then
  exec ./build/app/veltrano
fi
