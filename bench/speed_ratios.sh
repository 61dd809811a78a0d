#!/usr/bin/env bash
# A conversion's speed against ffmpeg's command line encoding the same frames, in one run.
#
#   bench/speed_ratios.sh [build dir, default build] [profile...]
#
# Profiles are named FORMAT-TV (dvd-ntsc, svcd-ntsc, vcd-ntsc, dvd-pal, ...); the default is
# dvd-ntsc svcd-ntsc vcd-ntsc. For each profile and each job
#   long:  10 photos of 12 megapixels (8 JPEGs, a PNG, a TIFF), two tunes, 5 s a photo;
#   short: 4 photos of 12 megapixels (JPEGs), one tune, 2 s a photo;
# it times (a) veltrano-cli convert (with --seed, so each run draws the same effects, and
# without --bit-exact, as a user converts) and (b) ffmpeg encoding the frames of (a)'s own
# output, decoded to raw BGR0 once beforehand (not timed), with the same music and the profile's
# -target, and prints (a)/(b) (goals: 0.75 for the long job, 1.0 for the short one), the
# conversion's CPU time over its wall time (goal: 1.8 on the long job) and the peak memory of
# conversions of 24-megapixel photos, JPEG and HEIC (goal: under 400 MB; the HEIC photo needs
# heif-enc). Each timing is the best of RUNS
# runs (default 2), (a) and (b) taking turns. The ratio of the CPU times (user + system) is
# printed too: on a machine that other work keeps busy it is the steadier figure. For each job
# it also prints the CPU time of decoding and fitting its photos alone (veltrano-cli frame per
# photo, less the program's start and the writing of the frame) and the ratio the conversion
# could not go below even if encoding cost nothing: that CPU time spread over every core,
# against ffmpeg's time. Data goes to bench/data (not committed).
#
# PHOTOS=camera takes the long and short jobs' photos from a second set, in bench/data/camera:
# a detailed picture with a light grain, 4.7 MB a 12-megapixel JPEG, as a camera writes one.
# The default set's heavy noise makes JPEGs of 20 MB, whose Huffman decoding (which one
# baseline JPEG cannot split between threads) alone keeps the VCD ratio near its goal.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
profiles=("$@")
[ ${#profiles[@]} -gt 0 ] || profiles=(dvd-ntsc svcd-ntsc vcd-ntsc)
runs="${RUNS:-2}"
cli="$build/cli/veltrano-cli"
data=bench/data
out="$data/out"
set12="$data/12mp"
[ "${PHOTOS:-}" != camera ] || set12="$data/camera"
mkdir -p "$set12" "$data/24mp" "$out"

# ---- The hook where a profile maps to the command lines: veltrano-cli's options, and the
# ffmpeg options that encode the same kind of file from raw pictures.
cli_options() {
  case "$1" in
    vcd-* | svcd-* | dvd-*) echo "--format ${1%-*} --tv ${1#*-}" ;;
    *) echo "unknown profile $1" >&2; exit 2 ;;
  esac
}
ffmpeg_options() {
  case "$1" in
    vcd-* | svcd-* | dvd-*) echo "-target ${1#*-}-${1%-*}" ;;
    *) echo "unknown profile $1" >&2; exit 2 ;;
  esac
}

# ---- Data.
photo() { # file, size, seed
  local source="gradients=size=$2:speed=0.01:seed=$3:nb_colors=6,noise=alls=25:allf=t"
  if [ "$(dirname "$1")" = "$data/camera" ]; then
    source="cellauto=size=1000x750:rule=110:random_fill_ratio=0.5:random_seed=$3"
    source+=",scale=${2/x/:}:flags=bicubic,noise=alls=4:allf=u"
  fi
  [ -s "$1" ] || ffmpeg -v error -y -f lavfi -i "$source" -frames:v 1 -q:v 3 "$1"
}
for i in 0 1 2 3 4 5 6 7; do photo "$set12/photo$i.jpg" 4000x3000 "$i"; done
photo "$set12/photo8.png" 4000x3000 8
photo "$set12/photo9.tif" 4000x3000 9
for i in 0 1 2 3; do photo "$data/24mp/photo$i.jpg" 6000x4000 "$((i + 20))"; done
[ -s "$data/music1.mp3" ] || ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.2*sin(2*PI*220*t)+0.2*sin(2*PI*330*t):s=44100:d=40" -ac 2 "$data/music1.mp3"
[ -s "$data/music2.wav" ] || ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.3*sin(2*PI*(262+131*floor(mod(t*4\,4)))*t):s=44100:d=60" -ac 2 "$data/music2.wav"

long_photos=("$set12"/photo[0-9].*)
long_music=("$data/music1.mp3" "$data/music2.wav")
short_photos=("$set12"/photo[0-3].jpg)
short_music=("$data/music1.mp3")

timed() { # command...: prints "wall_s cpu_s peak_kb" of the command
  /usr/bin/time -f "%e %U %S %M" -o "$out/time.txt" "$@" > /dev/null
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$out/time.txt"
}
best() { # the line with the smallest first field
  sort -n -k1,1 | head -n 1
}
# ffmpeg reading the raw frames and the music files, as one command line. Its messages are kept
# to fatal ones: on the camera set its rate control reports each decoder-buffer underflow it
# lets through, hundreds a run; a failure still ends the script through its exit status.
ffmpeg_cmd() { # profile, frames file, size, rate, output, music...
  local profile="$1" frames="$2" size="$3" rate="$4" output="$5"
  shift 5
  local cmd=(ffmpeg -v fatal -y -f rawvideo -pix_fmt bgr0 -s "$size" -r "$rate" -i "$frames")
  local n=0 inputs=""
  for m in "$@"; do
    cmd+=(-i "$m")
    n=$((n + 1))
    inputs+="[$n:a]"
  done
  cmd+=(-filter_complex "${inputs}concat=n=$n:v=0:a=1[a]" -map 0:v -map "[a]" -shortest)
  # shellcheck disable=SC2207
  cmd+=($(ffmpeg_options "$profile") "$output")
  printf '%s\n' "${cmd[@]}"
}

measure() { # profile, job name, seconds, photos..., --music music...
  local profile="$1" job="$2" seconds="$3"
  shift 3
  local photos=() music=()
  while [ $# -gt 0 ] && [ "$1" != --music ]; do photos+=("$1"); shift; done
  shift
  music=("$@")
  # shellcheck disable=SC2207
  local convert=("$cli" convert -y -q --photo "${photos[@]}" --music "${music[@]}"
                 -o "$out/a.mpg" $(cli_options "$profile") --seconds "$seconds" --seed 1)
  "${convert[@]}" > /dev/null # warms the file cache and makes the frames for (b)
  local size rate frames
  size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height \
    -of default=nw=1:nk=1 "$out/a.mpg" | paste -sd x)
  rate=$(ffprobe -v error -select_streams v:0 -show_entries stream=r_frame_rate \
    -of default=nw=1:nk=1 "$out/a.mpg")
  ffmpeg -v error -y -i "$out/a.mpg" -f rawvideo -pix_fmt bgr0 "$out/frames.bgr0"
  frames=$(($(stat -c %s "$out/frames.bgr0") / (${size%x*} * ${size#*x} * 4)))
  local ff=()
  mapfile -t ff < <(ffmpeg_cmd "$profile" "$out/frames.bgr0" "$size" "$rate" "$out/b.mpg" \
    "${music[@]}")
  local a_lines="" b_lines=""
  for _ in $(seq "$runs"); do
    a_lines+="$(timed "${convert[@]}")"$'\n'
    b_lines+="$(timed "${ff[@]}")"$'\n'
  done
  rm -f "$out/frames.bgr0"
  local a b
  a=$(printf '%s' "$a_lines" | best)
  b=$(printf '%s' "$b_lines" | best)
  awk -v p="$profile" -v j="$job" -v f="$frames" -v a="$a" -v b="$b" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    printf "%-10s %-5s %4d frames  convert %6.2f s, cpu %6.2f s (cpu/wall %.2f)  " \
      "ffmpeg %6.2f s, cpu %6.2f s  ratio %.3f (cpu %.3f)\n",
      p, j, f, x[1], x[2], x[2] / x[1], y[1], y[2], x[1] / y[1], x[2] / y[2] }'
  local decode
  decode=$(decode_cpu "$profile" "${photos[@]}")
  awk -v p="$profile" -v j="$job" -v d="$decode" -v b="$b" -v n="$(nproc)" 'BEGIN {
    split(b, y, " ")
    printf "%-10s %-5s photos decoded and fitted alone: cpu %.2f s; with encoding free the " \
      "ratio could not go below %.3f on %d cores\n", p, j, d, d / n / y[1], n }'
}

# The CPU seconds of drawing each photo into a frame of the profile. The frame command also
# starts the program and writes the frame as a PNG; drawing the PNG it wrote into a frame again
# costs about the same start and writing, with a small decode, and is taken off.
decode_cpu() { # profile, photos...
  local profile="$1" total=0 cpu again
  shift
  for photo in "$@"; do
    # shellcheck disable=SC2046
    read -r _ cpu _ < <(timed "$cli" frame "$photo" $(cli_options "$profile") -y -q \
      -o "$out/frame.png")
    # shellcheck disable=SC2046
    read -r _ again _ < <(timed "$cli" frame "$out/frame.png" $(cli_options "$profile") -y -q \
      -o "$out/again.png")
    total=$(awk -v t="$total" -v c="$cpu" -v a="$again" 'BEGIN { print t + c - a }')
  done
  echo "$total"
}

echo "build: $build; photos: $set12; best of $runs; $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg)"
for p in "${profiles[@]}"; do
  measure "$p" long 5 "${long_photos[@]}" --music "${long_music[@]}"
  measure "$p" short 2 "${short_photos[@]}" --music "${short_music[@]}"
done
echo "goals: ratio <= 0.75 (long), <= 1.0 (short); cpu/wall >= 1.8 (long)"
# A 24-megapixel HEIC photo, made once with libheif's heif-enc (package libheif-examples) when
# it is installed, converted four times over.
heic="$data/24mp/photo0.heic"
if [ ! -s "$heic" ] && command -v heif-enc > /dev/null; then
  heif-enc -q 50 -p preset=ultrafast -o "$heic" "$data/24mp/photo0.jpg" > /dev/null
fi
for p in "${profiles[@]}"; do
  # shellcheck disable=SC2046
  read -r _ _ peak < <(timed "$cli" convert -y -q --photo "$data"/24mp/*.jpg -o "$out/m.mpg" \
    $(cli_options "$p") --seconds 2)
  awk -v p="$p" -v kb="$peak" \
    'BEGIN { printf "%-10s peak memory, 24 MP photos: %.0f MB (goal < 400 MB)\n", p, kb / 1024 }'
  if [ -s "$heic" ]; then
    # shellcheck disable=SC2046
    read -r _ _ peak < <(timed "$cli" convert -y -q --photo "$heic" "$heic" "$heic" "$heic" \
      -o "$out/m.mpg" $(cli_options "$p") --seconds 2)
    awk -v p="$p" -v kb="$peak" \
      'BEGIN { printf "%-10s peak memory, 24 MP HEIC photos: %.0f MB (goal < 400 MB)\n", p, kb / 1024 }'
  else
    echo "$p peak memory, 24 MP HEIC photos: not measured (heif-enc, package libheif-examples, is not installed)"
  fi
done
