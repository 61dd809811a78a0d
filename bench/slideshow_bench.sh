#!/usr/bin/env bash
# End-to-end speed and memory of a conversion, against the encoder alone, in one run.
#
# Builds a data set (10 photos of 12 megapixels, two music files; 4 photos of 24 megapixels
# for the memory figure) under bench/data/, then measures:
#   (a) veltrano-cli convert of the 10 photos to DVD NTSC, 5 s a photo;
#   (b) the encoder alone: the frames of (a)'s own output, decoded once beforehand (not
#       timed), pushed through the same encoder session and music (bench/encode_raw);
# and prints (a)/(b) (goal: under 1.15) and the peak memory of a conversion of the
# 24-megapixel photos (goal: under 400 MB). Each timing is the best of two runs.
#   bench/slideshow_bench.sh [build dir, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cli="$build/cli/veltrano-cli"
encode_raw="$build/bench/encode_raw"
data=bench/data
mkdir -p "$data/12mp" "$data/24mp" "$data/out"

photo() { # file, size, seed
  [ -s "$1" ] || ffmpeg -v error -y -f lavfi \
    -i "gradients=size=$2:speed=0.01:seed=$3:nb_colors=6,noise=alls=25:allf=t" \
    -frames:v 1 -q:v 3 "$1"
}
for i in 0 1 2 3 4 5 6 7 8 9; do photo "$data/12mp/photo$i.jpg" 4000x3000 "$i"; done
for i in 0 1 2 3; do photo "$data/24mp/photo$i.jpg" 6000x4000 "$((i + 20))"; done
[ -s "$data/music1.mp3" ] || ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.2*sin(2*PI*220*t)+0.2*sin(2*PI*330*t):s=44100:d=40" -ac 2 "$data/music1.mp3"
[ -s "$data/music2.wav" ] || ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.3*sin(2*PI*(262+131*floor(mod(t*4\,4)))*t):s=44100:d=60" -ac 2 "$data/music2.wav"

music=("$data/music1.mp3" "$data/music2.wav")
timed() { # command...: prints "seconds peak_kb" of the command
  /usr/bin/time -f "%e %M" -o "$data/out/time.txt" "$@" > /dev/null
  cat "$data/out/time.txt"
}
best() { # the smallest seconds of the lines read
  awk 'NR == 1 || $1 < min { min = $1 } END { print min }'
}

convert_cmd=("$cli" convert -y --photo "$data"/12mp/*.jpg --music "${music[@]}" -o "$data/out/a.mpg"
             --format dvd --tv ntsc --seconds 5 --seed 1)
raw_cmd=("$encode_raw" "$data/out/frames.bgr0" --music "${music[@]}" -o "$data/out/b.mpg"
         --format dvd --tv ntsc --bit-exact)

"${convert_cmd[@]}" > /dev/null # warms the file cache and makes the frames for (b)
ffmpeg -v error -y -i "$data/out/a.mpg" -f rawvideo -pix_fmt bgr0 "$data/out/frames.bgr0"
frames=$(( $(stat -c %s "$data/out/frames.bgr0") / (720 * 480 * 4) ))

a=$( { timed "${convert_cmd[@]}"; timed "${raw_cmd[@]}" > /dev/null; timed "${convert_cmd[@]}"; } | best)
b=$( { timed "${raw_cmd[@]}"; timed "${raw_cmd[@]}"; } | best)
rm -f "$data/out/frames.bgr0"
read -r _ peak < <(timed "$cli" convert -y --photo "$data"/24mp/*.jpg -o "$data/out/m.mpg" \
  --format dvd --tv ntsc --seconds 2)

echo "frames: $frames (DVD NTSC, 720 x 480)"
echo "(a) conversion, 10 photos of 12 MP:   ${a} s"
echo "(b) encoder alone on the same frames: ${b} s"
awk -v a="$a" -v b="$b" 'BEGIN { printf "ratio (a)/(b): %.3f (goal < 1.15)\n", a / b }'
awk -v kb="$peak" 'BEGIN { printf "peak memory, converting 24 MP photos: %.0f MB (goal < 400 MB)\n", kb / 1024 }'
