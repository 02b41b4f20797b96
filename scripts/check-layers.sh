#!/usr/bin/env bash
# The layering check: every '#include "<folder>/..."' of a file under
# src/<library>/ names its own library or one built before it. The build
# order is SAMTRAK_LAYERS in src/CMakeLists.txt (lowest first), the list
# docs/ARCHITECTURE.md describes. Prints every include that runs up the
# order and every folder under src/ the order does not name, and then fails.
set -euo pipefail
REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SRC="${1:-$REPO_ROOT/src}"
ORDER_FILE="${2:-$SRC/CMakeLists.txt}"

# The words between "set(SAMTRAK_LAYERS" and the closing parenthesis.
layers=$(sed -n '/^set(SAMTRAK_LAYERS/,/)/p' "$ORDER_FILE" | sed -e 's/set(SAMTRAK_LAYERS//' -e 's/)//' -e 's/#.*//')
declare -A rank=()
n=0
for name in $layers; do
  rank[$name]=$n
  n=$((n + 1))
done
if (( n == 0 )); then
  echo "Layering check: no SAMTRAK_LAYERS list in $ORDER_FILE"
  exit 1
fi

bad=0
for dir in "$SRC"/*/; do
  lib="$(basename "$dir")"
  if [[ -z "${rank[$lib]+x}" ]]; then
    echo "src/$lib/: a folder the build order (SAMTRAK_LAYERS) does not name"
    bad=1
  fi
done

# file:line:folder of every include that starts with a folder name.
while IFS=: read -r file line folder; do
  rel="${file#"$SRC"/}"
  lib="${rel%%/*}"
  [[ -z "${rank[$lib]+x}" ]] && continue
  if [[ -z "${rank[$folder]+x}" ]]; then
    [[ -d "$SRC/$folder" ]] || continue   # a system or generated header
  elif (( rank[$folder] <= rank[$lib] )); then
    continue
  fi
  echo "src/$rel:$line: $lib includes $folder/, which is built after it"
  bad=1
done < <(grep -rnoE --include='*.cpp' --include='*.h' --include='*.inc' \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z0-9_]+/' "$SRC" \
         | sed -E 's/^([^:]*):([0-9]+):.*"([A-Za-z0-9_]+)\/$/\1:\2:\3/')

if (( bad )); then
  echo "Layering check failed: a library includes only itself and the libraries before it in SAMTRAK_LAYERS (src/CMakeLists.txt)."
  exit 1
fi
echo "Layering check passed: $n libraries, no include runs up the build order."
