#!/usr/bin/env bash
# Installs what is missing, builds, runs the main job and opens the program where a display
# exists. For now the main job draws the contact sheets of all 150 transition effects.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"

out="${VELTRANO_OUT:-$PWD/out}"
mkdir -p "$out"
./build/cli/veltrano-cli gallery -o "$out/gallery"
echo "effect gallery: $out/gallery"

if [ -n "${DISPLAY:-}" ] && [ -x build/app/veltrano ]; then
  exec ./build/app/veltrano
fi
