#!/usr/bin/env bash
# check-install.sh BUILD_DIR SOURCE_DIR VERSION
# Runs `cmake --install` into a temporary prefix, then checks that every file is where the
# desktop looks for it and that the desktop's own validators accept them. Exits 1 on the first
# fault, 77 (skipped) when a validator is missing after everything else has passed.
set -euo pipefail
build=$1 source=$2 version=$3
id=io.github.veltrano.Veltrano

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
missing_tools=()
have() {
  if command -v "$1" >/dev/null; then return 0; fi
  missing_tools+=("$1 ($2)")
  return 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# Every file in its place, and nothing empty.
files=(
  bin/veltrano bin/veltrano-cli
  share/veltrano/Help/index.html
  share/applications/$id.desktop
  share/mime/packages/$id.xml
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/veltrano.1 share/man/man1/veltrano-cli.1
)
sizes=(16 32 48 64 128 256)
for s in "${sizes[@]}"; do files+=("share/icons/hicolor/${s}x${s}/apps/$id.png"); done
for f in "${files[@]}"; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
for f in bin/veltrano bin/veltrano-cli; do
  [ -x "$prefix/$f" ] || fail "$f is not executable"
done
[ ! -e "$prefix/bin/Help" ] || fail "bin/Help: the guide belongs under share/"
cmp -s "$source/Help/index.html" "$prefix/share/veltrano/Help/index.html" ||
  fail "the installed guide differs from Help/index.html"

# Each PNG is a PNG of its nominal size (width and height from the IHDR chunk).
for s in "${sizes[@]}"; do
  png="$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png"
  got=$(python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24)
assert d[:8]==b"\x89PNG\r\n\x1a\n", "not a PNG"
print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png") || fail "$png is not a PNG"
  [ "$got" = "${s}x${s}" ] || fail "$png is $got, not ${s}x${s}"
done

# The names that tie the files together agree.
desktop="$prefix/share/applications/$id.desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Icon)" = "$id" ] || fail "Icon= is not $id"
[ "$(key Exec)" = "veltrano %f" ] || fail "Exec= is '$(key Exec)'"
[ "$(key MimeType)" = "application/x-veltrano-project;" ] || fail "MimeType= is '$(key MimeType)'"
grep -q '^Name\[zh_CN\]=' "$desktop" || fail "no Chinese Name"
grep -q '^Comment\[zh_CN\]=' "$desktop" || fail "no Chinese Comment"

# The version the program prints is the version of the package and of the release entry.
printed=$("$prefix/bin/veltrano-cli" --version)
[ "$printed" = "veltrano-cli $version" ] || fail "veltrano-cli --version printed '$printed'"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\"" \
  "$prefix/share/metainfo/$id.metainfo.xml" || fail "no release entry for $version"

# The desktop's validators: errors and warnings fail; hints and notes are allowed.
if have desktop-file-validate desktop-file-utils; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  if grep -E ': (error|warning):' <<<"$out"; then fail "desktop-file-validate complains"; fi
fi
if have appstreamcli appstream; then
  out=$(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $out"
  if grep -E '^[EW]: ' <<<"$out"; then fail "appstreamcli validate complains"; fi
fi
if have groff groff-base; then
  for page in veltrano veltrano-cli; do
    out=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$prefix/share/man/man1/$page.1" 2>&1)
    [ -z "$out" ] || fail "$page.1 renders with warnings: $out"
  done
fi
mime="$prefix/share/mime/packages/$id.xml"
if have xmllint libxml2-utils; then
  xmllint --noout "$mime" "$prefix/share/metainfo/$id.metainfo.xml" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ||
    fail "malformed XML"
fi
# The shared MIME database built from the installed package maps *.vlt to the project type.
if have update-mime-database shared-mime-info; then
  update-mime-database "$prefix/share/mime" || fail "update-mime-database rejects $mime"
  grep -q ':application/x-veltrano-project:\*\.vlt' "$prefix/share/mime/globs2" ||
    fail "*.vlt is not mapped to application/x-veltrano-project"
fi

if [ ${#missing_tools[@]} -gt 0 ]; then
  echo "SKIPPED checks, tools missing: ${missing_tools[*]}; all other checks passed" >&2
  exit 77
fi
echo "install layout: ${#files[@]} files checked"
