#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the layout .clang-format gives it.
#   scripts/check-format.sh        list the files that differ (exit 1 when any does)
#   scripts/check-format.sh --fix  rewrite them in place
# The version is pinned: another clang-format lays the same code out differently.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=clang-format-14
if ! command -v "$tool" >/dev/null; then
  echo "check-format: $tool not found (Debian package clang-format-14)" >&2
  exit 1
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$tool" -i "${files[@]}"
  exit 0
fi

bad=0
for f in "${files[@]}"; do
  if ! "$tool" --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f" >&2
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "check-format: run 'bash scripts/check-format.sh --fix'" >&2
fi
exit "$bad"
