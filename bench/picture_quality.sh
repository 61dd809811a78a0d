#!/usr/bin/env bash
# Picture quality for the bytes of still photos, in one run: busy stills (generated noise and
# texture) held for 2 s each go through the encoder alone (bench/encode_raw, bit-exact), and
# for each profile the script prints the file size, the share of the video stream that is
# zero stuffing, and the PSNR / SSIM of the decoded frames against the frames fed in
# (converted to 4:2:0 with exact rounding and full chroma filtering).
#   bench/picture_quality.sh [encode_raw binary, default build/bench/encode_raw] [profiles...]
# Profiles are format-tv pairs, default: dvd-ntsc svcd-ntsc vcd-ntsc.
set -euo pipefail
cd "$(dirname "$0")/.."
encode_raw="${1:-build/bench/encode_raw}"
shift || true
profiles=("$@")
[ ${#profiles[@]} -gt 0 ] || profiles=(dvd-ntsc svcd-ntsc vcd-ntsc)
work="${TMPDIR:-/tmp}/picture_quality.$$"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

size_of() { # format tv
  case "$1-$2" in
    dvd-ntsc) echo 720x480 ;; dvd-pal) echo 720x576 ;;
    svcd-ntsc) echo 480x480 ;; svcd-pal) echo 480x576 ;;
    vcd-ntsc) echo 352x240 ;; vcd-pal) echo 352x288 ;;
  esac
}

# Three busy stills, each repeated for 60 frames.
stills() { # size out
  # Generated at several times the frame size and fitted down, as a photo is; the first one
  # gets its grain after the fit, as a sharp photo keeps it. (FFmpeg's gradients source,
  # used here before, draws a different picture on every run.)
  local sources=(
    "nullsrc=size=2880x1920,geq=r=128+100*sin(X/290)*cos(Y/410):g=128+90*cos(Y/250+X/900):b=128+80*sin((X+Y)/400),scale=${1/x/:}:flags=area,noise=alls=16:allf=u:all_seed=11"
    "mandelbrot=size=2880x1920:start_scale=0.6,noise=alls=25:allf=u:all_seed=11"
    "cellauto=size=1440x960:rule=110:random_fill_ratio=0.5:random_seed=7,noise=alls=25:allf=u:all_seed=11"
  )
  : > "$2"
  for s in "${sources[@]}"; do
    ffmpeg -v error -y -f lavfi -i "$s" -frames:v 1 -vf "scale=${1/x/:}:flags=area" \
      -f rawvideo -pix_fmt bgr0 "$work/one.bgr0"
    for _ in $(seq 60); do cat "$work/one.bgr0"; done >> "$2"
  done
}

# Zero bytes beyond a start code's own two, as a share of the elementary stream.
stuffing() {
  python3 - "$1" <<'PY'
import re, sys
data = open(sys.argv[1], 'rb').read()
extra = sum(len(m.group(0)) - 2 for m in re.finditer(rb'\x00{3,}', data))
print(f"{100.0 * extra / max(1, len(data)):.1f}")
PY
}

printf '%-10s %10s %9s %8s %8s %8s %8s %8s\n' profile bytes stuff% psnr_y psnr_u psnr_v ssim_y ssim_all
for p in "${profiles[@]}"; do
  format="${p%-*}"; tv="${p#*-}"; size=$(size_of "$format" "$tv")
  stills "$size" "$work/frames.bgr0"
  "$encode_raw" "$work/frames.bgr0" -o "$work/out.mpg" --format "$format" --tv "$tv" --bit-exact \
    > /dev/null 2>&1
  ffmpeg -v error -y -i "$work/out.mpg" -map 0:v -c copy -f mpeg2video "$work/video.m2v"
  rate=$([ "$tv" = pal ] && echo 25 || echo 30000/1001)
  scores=$(ffmpeg -hide_banner -i "$work/out.mpg" -f rawvideo -pix_fmt bgr0 -s "$size" \
    -r "$rate" -i "$work/frames.bgr0" -lavfi \
    "[1:v]scale=flags=accurate_rnd+full_chroma_int+full_chroma_inp:out_color_matrix=bt601:out_range=tv,format=yuv420p,split[r1][r2];[0:v]split[d1][d2];[d1][r1]psnr;[d2][r2]ssim" \
    -f null - 2>&1 | grep -E 'Parsed_(psnr|ssim)')
  py=$(sed -n 's/.*PSNR y:\([0-9.inf]*\) u:\([0-9.inf]*\) v:\([0-9.inf]*\).*/\1 \2 \3/p' <<< "$scores")
  ss=$(sed -n 's/.*SSIM Y:\([0-9.]*\) .*All:\([0-9.]*\).*/\1 \2/p' <<< "$scores")
  read -r y u v <<< "$py"; read -r sy sa <<< "$ss"
  printf '%-10s %10d %9s %8s %8s %8s %8s %8s\n' "$p" "$(stat -c %s "$work/out.mpg")" \
    "$(stuffing "$work/video.m2v")" "$y" "$u" "$v" "$sy" "$sa"
done
