#!/usr/bin/env bash
# MP4 output: speed against FFmpeg's own libx264 on the same frames, file size per minute and
# peak memory, in one run.
#
# Uses the data set of bench/slideshow_bench.sh (made here when missing: 12-megapixel photos,
# a music file; 24-megapixel photos for the memory figure) and measures:
#   (a) veltrano-cli convert of 4 photos to MP4-1080p (PAL, 3 s a photo: 500 frames, 20 s);
#   (b) the ffmpeg program encoding (a)'s own frames, decoded once beforehand to raw BGR0
#       pictures (not timed), with the same music and the same settings: libx264 with the
#       profile's preset and quality, a key frame at least every 2 s, BT.709, AAC 192 kbit/s,
#       the index at the front;
# (a key frame where each photo starts coming in, as the conversion asks for);
# and prints (a)/(b), the size of a minute of each MP4 profile (720p from a conversion of the
# same photos) and the peak memory of a conversion of the 24-megapixel photos to MP4-1080p, and
# of a 24-megapixel HEIC photo converted four times where heif-enc (package libheif-examples)
# is installed to make it (goal: under 400 MB).
#   bench/mp4_bench.sh [build dir, default build]     (RUNS=n: timings are the best of n runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cli="$build/cli/veltrano-cli"
data=bench/data
mkdir -p "$data/12mp" "$data/24mp" "$data/out"

photo() { # file, size, seed (the photos of slideshow_bench.sh)
  [ -s "$1" ] || ffmpeg -v error -y -f lavfi \
    -i "gradients=size=$2:speed=0.01:seed=$3:nb_colors=6,noise=alls=25:allf=t" \
    -frames:v 1 -q:v 3 "$1"
}
for i in 0 1 2 3; do photo "$data/12mp/photo$i.jpg" 4000x3000 "$i"; done
for i in 0 1 2 3; do photo "$data/24mp/photo$i.jpg" 6000x4000 "$((i + 20))"; done
[ -s "$data/music1.mp3" ] || ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.2*sin(2*PI*220*t)+0.2*sin(2*PI*330*t):s=44100:d=40" -ac 2 "$data/music1.mp3"

preset=$(sed -n 's/.*kH264Preset = "\(.*\)";/\1/p' external/H264Options.cpp)
crf=$(sed -n 's/.*kMp4Quality = \([0-9]*\);/\1/p' convert/OutputProfile.cpp)
timed() { # command...: prints "seconds peak_kb" of the command
  /usr/bin/time -f "%e %M" -o "$data/out/time.txt" "$@" > /dev/null
  cat "$data/out/time.txt"
}
photos=("$data"/12mp/photo{0,1,2,3}.jpg)
convert_cmd=("$cli" convert -y -q --photo "${photos[@]}" --music "$data/music1.mp3"
             --format mp4 --size 1080p --tv pal --seconds 3 --seed 1 -o "$data/out/a.mp4")
ffmpeg_cmd=(ffmpeg -v error -y -f rawvideo -pix_fmt bgr0 -s 1920x1080 -r 25
            -i "$data/out/frames.bgr0" -i "$data/music1.mp3" -map 0:v -map 1:a -shortest
            -vf scale=out_color_matrix=bt709:out_range=tv -pix_fmt yuv420p
            -c:v libx264 -preset "$preset" -crf "$crf" -profile:v high -g 50 -forced-idr 1
            -force_key_frames 5.04,10.04,15.04
            -colorspace bt709 -color_primaries bt709 -color_trc bt709 -color_range tv
            -c:a aac -b:a 192k -ar 48000 -ac 2 -movflags +faststart "$data/out/b.mp4")

"${convert_cmd[@]}" > /dev/null # warms the file cache and makes the frames for (b)
ffmpeg -v error -y -i "$data/out/a.mp4" -f rawvideo -pix_fmt bgr0 "$data/out/frames.bgr0"
frames=$(( $(stat -c %s "$data/out/frames.bgr0") / (1920 * 1080 * 4) ))
# Each the best of RUNS runs (default 3), (a) and (b) taking turns: single runs on a shared
# machine move by a fifth.
a_runs="" b_runs=""
for _ in $(seq "${RUNS:-3}"); do
  a_runs+="$(timed "${convert_cmd[@]}")"$'\n'
  b_runs+="$(timed "${ffmpeg_cmd[@]}")"$'\n'
done
read -r a _ < <(printf '%s' "$a_runs" | sort -n | head -n 1)
read -r b _ < <(printf '%s' "$b_runs" | sort -n | head -n 1)
rm -f "$data/out/frames.bgr0"
"$cli" convert -y -q --photo "${photos[@]}" --music "$data/music1.mp3" --format mp4 \
  --size 720p --tv pal --seconds 3 --seed 1 -o "$data/out/c.mp4"
read -r _ peak < <(timed "$cli" convert -y -q --photo "$data"/24mp/*.jpg -o "$data/out/m.mp4" \
  --format mp4 --size 1080p --tv pal --seconds 2)
# The 24-megapixel HEIC photo of bench/speed_ratios.sh, made the same way, converted four times.
heic="$data/24mp/photo0.heic"
if [ ! -s "$heic" ] && command -v heif-enc > /dev/null; then
  heif-enc -q 50 -p preset=ultrafast -o "$heic" "$data/24mp/photo0.jpg" > /dev/null
fi
heic_peak=""
if [ -s "$heic" ]; then
  read -r _ heic_peak < <(timed "$cli" convert -y -q --photo "$heic" "$heic" "$heic" "$heic" \
    -o "$data/out/m.mp4" --format mp4 --size 1080p --tv pal --seconds 2)
fi

per_minute() { # file: MB a minute of the file's play time
  local seconds
  seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$1")
  awk -v b="$(stat -c %s "$1")" -v s="$seconds" 'BEGIN { printf "%.1f MB a minute (%.0f kbit/s)", b / s * 60 / 1048576, b * 8 / s / 1000 }'
}
echo "frames: $frames (MP4-1080p PAL, x264 preset $preset, CRF $crf)"
echo "(a) conversion, 4 photos of 12 MP:            ${a} s"
echo "(b) ffmpeg's libx264 on the same raw frames:  ${b} s"
awk -v a="$a" -v b="$b" 'BEGIN { printf "ratio (a)/(b): %.3f\n", a / b }'
echo "MP4-1080p: $(per_minute "$data/out/a.mp4"); ffmpeg's own: $(per_minute "$data/out/b.mp4")"
echo "MP4-720p:  $(per_minute "$data/out/c.mp4")"
awk -v kb="$peak" 'BEGIN { printf "peak memory, converting 24 MP photos to MP4-1080p: %.0f MB (goal < 400 MB)\n", kb / 1024 }'
if [ -n "$heic_peak" ]; then
  awk -v kb="$heic_peak" 'BEGIN { printf "peak memory, converting 24 MP HEIC photos to MP4-1080p: %.0f MB (goal < 400 MB)\n", kb / 1024 }'
else
  echo "peak memory, 24 MP HEIC photos: not measured (heif-enc, package libheif-examples, is not installed)"
fi
