#!/usr/bin/env bash
# Makes the sample slideshow: five photos of different types and sizes (one of them portrait)
# and two pieces of music, all drawn by ffmpeg's generators. Does nothing for files that
# already exist.
#   scripts/make-sample.sh DIR
set -euo pipefail
dir="${1:?usage: make-sample.sh DIR}"
mkdir -p "$dir"
cd "$dir"

picture() { # name, generator
  [ -s "$1" ] || ffmpeg -v error -y -f lavfi -i "$2" -frames:v 1 "$1"
}
picture 01-mandelbrot.jpg "mandelbrot=size=1600x1200:start_scale=1.5"
picture 02-test-card.png  "testsrc2=size=1280x720"
picture 03-portrait.bmp   "mandelbrot=size=600x900:start_x=-0.75:start_y=0.1:start_scale=0.3"
picture 04-life.gif       "life=size=640x480:mold=10:ratio=0.2:death_color=#203040:life_color=#f0c040,scale=1024x768:flags=neighbor"
picture 05-colours.tif    "smptehdbars=size=1024x576"

tune() { # name, expression, seconds
  [ -s "$1" ] || ffmpeg -v error -y -f lavfi -i "aevalsrc=$2:s=44100:d=$3" -ac 2 "$1"
}
# Two short tunes: a rising arpeggio and a slow chord.
tune 01-arpeggio.wav "0.3*sin(2*PI*t*(262+131*floor(mod(t*4\,4))))" 8
tune 02-chord.mp3    "0.2*sin(2*PI*220*t)+0.2*sin(2*PI*277*t)+0.2*sin(2*PI*330*t)" 30
