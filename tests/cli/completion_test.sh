#!/usr/bin/env bash
# Sources the bash completion of veltrano-cli and checks what it offers for a table of
# command lines, in a folder of a few files.
set -u
script="$1"
# shellcheck source=/dev/null
source "$script"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch beach.jpg beach.png music.wav

failures=0
# complete LINE WANT: completes the last word of LINE ("" for a new word) and checks that the
# offers, sorted and joined by spaces, are WANT.
complete_line() {
    local line="$1" want="$2"
    read -r -a COMP_WORDS <<< "$line"
    [[ "$line" == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _veltrano_cli
    local got
    got="$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')"
    if [[ "$got" != "$want" ]]; then
        echo "FAIL: \"$line\": got \"$got\", want \"$want\""
        failures=$((failures + 1))
    fi
}

complete_line "veltrano-cli con" "convert"
complete_line "veltrano-cli e" "effect effects"
complete_line "veltrano-cli d" "disc-image"
complete_line "veltrano-cli project " "--help create show"
complete_line "veltrano-cli project create x.vlt --mu" "--music"
complete_line "veltrano-cli convert --format " "dvd mp4 svcd vcd"
complete_line "veltrano-cli disc-image in.mpg out.iso --format " "dvd svcd vcd"
complete_line "veltrano-cli convert --format mp4 --size " "1080p 720p"
complete_line "veltrano-cli gallery --size " ""
complete_line "veltrano-cli convert --format s" "svcd"
complete_line "veltrano-cli plan --tv " "ntsc pal"
complete_line "veltrano-cli frame beach.jpg --fit p" "pixels"
complete_line "veltrano-cli convert --progress " "bar json"
complete_line "veltrano-cli convert --photo be" "beach.jpg beach.png"
complete_line "veltrano-cli convert --photo beach.jpg --music m" "music.wav"
complete_line "veltrano-cli convert --di" "--disc-image"
complete_line "veltrano-cli convert --bi" "--bit-exact"
complete_line "veltrano-cli frame --no" "--no-exif-rotation"
complete_line "veltrano-cli info " "beach.jpg beach.png music.wav"
complete_line "veltrano-cli project show --j" "--json"
complete_line "veltrano-cli convert --seconds " ""

if [[ $failures -ne 0 ]]; then
    echo "$failures completions wrong"
    exit 1
fi
echo "all completions right"
