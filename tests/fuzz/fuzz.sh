#!/usr/bin/env bash
# Runs mutated copies of photo, music and project files through the program's readers (the
# fuzz_inputs driver), each file in its own process under a time and a memory limit, and
# reports crashes (signals), hangs (time-outs), files that took more than 512 MB or 5 s,
# the peak memory and the slowest file of each reader.
#
#   tests/fuzz/fuzz.sh --driver build/tests/fuzz/fuzz_inputs            long form
#   tests/fuzz/fuzz.sh --driver ... --short                              CI's short form
# Options: --photos N --music N --projects N (mutated files per reader), --seed N,
#   --jobs N, --keep DIR (keep the files and the results there), --sanitized (a sanitizer
#   build: no memory limit, longer time limit, memory and time only reported).
# Exits 1 when a file crashed, hung or took more than 512 MB.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

driver="" photos=3000 music=2000 projects=1000 seed=1 jobs=2 keep="" sanitized=0
while [ $# -gt 0 ]; do
  case "$1" in
    --driver) driver=$2; shift ;;
    --short) photos=150 music=60 projects=40 ;;
    --photos) photos=$2; shift ;;
    --music) music=$2; shift ;;
    --projects) projects=$2; shift ;;
    --seed) seed=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --keep) keep=$2; shift ;;
    --sanitized) sanitized=1 ;;
    *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$driver" ] || { echo "fuzz.sh: --driver must name the fuzz_inputs executable" >&2; exit 2; }
driver=$(cd "$(dirname "$driver")" && pwd)/$(basename "$driver")

if [ -n "$keep" ]; then
  work=$keep; rm -rf "$work"; mkdir -p "$work"
else
  work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/seeds/photo" "$work/seeds/music" "$work/seeds/project" "$work/files" "$work/logs"

# Seeds: the test data, the small hostile files, and files made with ffmpeg where it is there.
cp "$root"/tests/data/photos/* "$work/seeds/photo/"
cp "$root"/tests/data/*.vlt "$work/seeds/project/"
python3 "$here/hostile.py" "$work/seeds/photo"
if command -v ffmpeg > /dev/null; then
  mk() { ffmpeg -v quiet -y "$@" < /dev/null || true; }
  p=$work/seeds/photo m=$work/seeds/music
  mk -f lavfi -i testsrc=s=64x48:d=1 -frames:v 1 "$p/small.png"
  mk -f lavfi -i testsrc=s=32x24:d=1 -frames:v 1 -pix_fmt rgb48be "$p/deep16.png"
  mk -f lavfi -i testsrc=s=64x48:d=1 -frames:v 1 "$p/small.jpg"
  mk -f lavfi -i testsrc=s=40x30:d=1 -frames:v 1 "$p/small.gif"
  mk -f lavfi -i testsrc=s=40x30:d=1 -frames:v 1 -pix_fmt bgr24 "$p/small.bmp"
  mk -f lavfi -i testsrc=s=40x30:d=1 -frames:v 1 -pix_fmt pal8 "$p/pal8.bmp"
  mk -f lavfi -i testsrc=s=40x30:d=1 -frames:v 1 -compression_algo deflate "$p/small.tif"
  mk -f lavfi -i testsrc=s=40x30:d=1 -frames:v 1 -c:v libwebp "$p/small.webp"
  mk -f lavfi -i testsrc=s=40x30:d=1 -frames:v 1 -pix_fmt yuva420p -c:v libwebp -lossless 1 "$p/alpha.webp"
  mk -f lavfi -i sine=d=1 -ac 2 "$m/tone.wav"
  mk -f lavfi -i sine=d=1 -ar 22050 -ac 1 -c:a pcm_u8 "$m/u8.wav"
  mk -f lavfi -i sine=d=2 -ac 2 -c:a libmp3lame -q:a 4 "$m/tone.mp3"
  mk -f lavfi -i sine=d=1 -c:a mp2 -f mp3 "$m/mp2frames.mp3"
fi
if [ -f "$work/seeds/music/tone.mp3" ]; then
  python3 "$here/hostile.py" "$work/seeds/music" --mp3 "$work/seeds/music/tone.mp3"
  rm -f "$work"/seeds/music/*.{gif,png,bmp,tif,jpg}
fi
{
  printf '[VeltranoOutput]\nFormat=dvd\nTvSystem=pal\nSecondsPerPhoto=7\nOutputFile=o.mpg\nFit=pixels\nFadeOut=0\nExifRotation=1\n'
  printf '[ListView10]\nCaption=%s\nSubItem0=\nSubItem1=JPG\nSubItem2=90\n' "$work/seeds/photo/grey.jpg"
  for f in "$work"/seeds/music/*; do
    printf '[ListView2%d]\nCaption=%s\nSubItem0=MP3\nSubItem1=\nSubItem2=\n' "$((n=${n:-0}+1))" "$f"
  done
} > "$work/seeds/project/made.vlt"

# The files: every seed as it is, the hostile names, then the mutated copies.
cp "$work"/seeds/*/* "$work/files/"
mkfifo "$work/files/fifo.mp3" "$work/files/fifo.jpg"
ln -s /dev/zero "$work/files/zero-link.mp3"
truncate -s 4G "$work/files/zeros.mp3"
python3 "$here/mutate.py" "$work/seeds/photo" "$work/files/photo" "$photos" --seed "$seed"
python3 "$here/mutate.py" "$work/seeds/music" "$work/files/music" "$music" --seed "$seed"
python3 "$here/mutate.py" "$work/seeds/project" "$work/files/project" "$projects" --seed "$seed"

if [ "$sanitized" = 1 ]; then
  limit=60 memory=unlimited
else
  limit=20 memory=$((2 << 30))
fi

# One file: "reader verdict exit seconds kilobytes path" on one line of results.tsv.
run_one() {
  local file=$1 log rc=0 reader verdict
  log=$work/logs/$(basename "$file").log
  /usr/bin/time -f "%e %M" -o "$log.time" \
    timeout -k 5 "$limit" prlimit --as="$memory" -- "$driver" "$file" > "$log" 2>&1 || rc=$?
  case "$file" in
    *.mp3|*.wav) reader=music ;;
    *.vlt) reader=project ;;
    *) reader=photo ;;
  esac
  case $rc in
    0) verdict=ok ;;
    3) verdict=over-memory ;;
    124|137) verdict=hang ;;
    *) verdict=crash ;;
  esac
  read -r seconds kilobytes < <(tail -n 1 "$log.time")
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$reader" "$verdict" "$rc" "$seconds" "$kilobytes" "$file"
}
export -f run_one
export work limit memory driver

find "$work/files" \( -type f -o -type p -o -type l \) -print0 | sort -z \
  | xargs -0 -n 1 -P "$jobs" bash -c 'run_one "$0"' > "$work/results.tsv"

awk -F'\t' -v sanitized="$sanitized" '
  { n[$1]++
    if ($2 != "ok") bad[$1 " " $2]++
    if ($2 == "ok" && !sanitized && $5 > 512 * 1024) { bad[$1 " over-memory"]++; $2 = "over-memory" }
    if ($2 == "ok" && !sanitized && $4 > 5) slow[$1]++
    if ($2 != "ok") problems = problems "  " $2 " (exit " $3 ", " $4 " s, " $5 " KB): " $6 "\n"
    if ($5 > peak[$1]) { peak[$1] = $5; peakFile[$1] = $6 }
    if ($4 > slowest[$1] || !($1 in slowest)) { slowest[$1] = $4; slowestFile[$1] = $6 }
    failed += ($2 != "ok") }
  END {
    for (r in n) {
      printf "%-8s %5d files, %d crashes, %d hangs, %d over 512 MB, %d over 5 s; peak %.0f MB (%s); slowest %.2f s (%s)\n",
        r, n[r], bad[r " crash"], bad[r " hang"], bad[r " over-memory"], slow[r], peak[r] / 1024,
        peakFile[r], slowest[r], slowestFile[r]
    }
    if (problems != "") printf "problems:\n%s", problems
    total = 0; for (r in n) total += n[r]
    printf "%d passed, %d failed\n", total - failed, failed
    exit failed > 0
  }' "$work/results.tsv"
