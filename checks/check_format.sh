#!/usr/bin/env bash
# Holds every C++ file of the checkout to .clang-format: lists each file clang-format would
# change and fails when there is one. One summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cpp.in')
unformatted=()
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" > /dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  printf '%s\n' "${unformatted[@]}"
  echo "format: ${#unformatted[@]} of ${#files[@]} C++ files differ from .clang-format" \
    "(clang-format -i FILE mends them)"
  exit 1
fi
echo "format: clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -n 1)" \
  "finds all ${#files[@]} C++ files formatted"
