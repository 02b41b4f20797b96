#!/usr/bin/env bash
# The layering check: the includes in two parts, the subfolders of some
# libraries, and, given a build folder, the link.
#
# The build order: every '#include "<folder>/..."' of a file under
# src/<library>/ names its own library or one built before it. The order is
# SAMTRAK_LAYERS in src/CMakeLists.txt (lowest first), the list
# docs/ARCHITECTURE.md describes.
#
# The windowless libraries (SAMTRAK_WINDOWLESS beside it): no file of such a
# library includes a Qt Widgets header, directly or through the project
# headers it includes (however deep), and the library's CMake target does
# not link Qt6::Widgets itself. A Qt Widgets header is one that Qt's
# QtWidgets include folder holds, or any <QtWidgets/...>.
#
# The subfolders (SAMTRAK_ONE_WAY_FOLDERS): the subfolders of such a library
# include each other in one direction only; no two reach each other
# through their includes.
#
# With --build <folder>, the link: every library's archive in that build
# folder refers only to symbols that the library itself, a library before
# it in the order or a library outside the project defines, and a
# windowless library's archive refers to no symbol Qt Widgets defines.
# What a library reaches through the libraries below it is theirs to
# answer for: the model links the grid windows of gridprint, so every
# library above it has Qt Widgets in its link closure, windowless or not;
# what a windowless library's own code calls is checked here.
#
# Prints every include that runs up the order, every folder under src/ the
# order does not name, every windowless file with the road by which it
# reaches a widget header, every windowless target that links the widgets,
# every circle of subfolders, every symbol an archive takes from above it,
# and then fails.
set -euo pipefail
REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR=""
if [[ "${1:-}" == "--build" ]]; then
  BUILD_DIR="${2:?--build needs a build folder}"
  shift 2
fi
SRC="${1:-$REPO_ROOT/src}"
ORDER_FILE="${2:-$SRC/CMakeLists.txt}"

# The words of a set(NAME ...) list of the order file.
cmake_list() {
  awk -v name="$1" '
    !open && ($0 ~ "^set\\(" name "([[:space:]]|$)") { open = 1; sub("^set\\(" name, "") }
    open { sub(/#.*/, ""); done = sub(/\).*/, ""); print; if (done) exit }' "$ORDER_FILE"
}

layers=$(cmake_list SAMTRAK_LAYERS)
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

# The windowless libraries -----------------------------------------------------------------

windowless=$(cmake_list SAMTRAK_WINDOWLESS)
if [[ -z "$windowless" ]]; then
  echo "Layering check: no SAMTRAK_WINDOWLESS list in $ORDER_FILE"
  exit 1
fi
for name in $windowless; do
  if [[ -z "${rank[$name]+x}" ]]; then
    echo "SAMTRAK_WINDOWLESS names $name, which SAMTRAK_LAYERS does not"
    bad=1
  fi
done

# Qt's QtWidgets include folder: as pkg-config or qmake tell it, else where
# Debian puts it.
qt_widgets_dir=""
for candidate in \
    "$(pkg-config --variable=includedir Qt6Widgets 2>/dev/null || true)/QtWidgets" \
    "$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || true)/QtWidgets" \
    "/usr/include/x86_64-linux-gnu/qt6/QtWidgets"; do
  if [[ -f "$candidate/QWidget" ]]; then
    qt_widgets_dir="$candidate"
    break
  fi
done
if [[ -z "$qt_widgets_dir" ]]; then
  echo "Layering check: Qt's QtWidgets include folder was not found (pkg-config Qt6Widgets, qmake6)"
  exit 1
fi

# The includes of every file, resolved as the compiler does for ours (beside
# the file, then from src/), read in one pass; then every file's road to a
# widget header, grown until no file finds a new one (include cycles
# included), and the roads of the windowless libraries' files printed.
# Records: "W name" a widget header, "F path" a file of ours, then the
# grep lines "path:line:#include ...".
if ! widget_roads=$(
  {
    for h in "$qt_widgets_dir"/*; do printf 'W %s\n' "${h##*/}"; done
    (cd "$SRC" && find . -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \)) | sed 's|^\./|F |'
    (cd "$SRC" && grep -rnE --include='*.cpp' --include='*.h' --include='*.inc' \
                   '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' .) | sed 's|^\./||'
  } | awk -v windowless="$windowless" '
    function normalize(path,   parts, count, out, i, k) {
      count = split(path, parts, "/")
      k = 0
      for (i = 1; i <= count; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == ".." && k > 0) { k--; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    $1 == "W" && NF == 2 { widget[$2] = 1; next }
    $1 == "F" && NF == 2 { file[$2] = 1; next }
    {
      split($0, head, ":")
      from = head[1]
      spec = $0
      sub(/^[^#]*#[[:space:]]*include[[:space:]]*/, "", spec)
      kind = substr(spec, 1, 1)
      name = substr(spec, 2)
      sub(/[>"].*$/, "", name)
      if (kind == "<") {
        if ((name ~ /^QtWidgets\// || name in widget) && !(from in road)) road[from] = "<" name ">"
        next
      }
      dir = from
      if (dir ~ /\//) sub(/\/[^\/]*$/, "", dir); else dir = ""
      target = normalize((dir == "" ? "" : dir "/") name)
      if (!(target in file)) target = normalize(name)
      if (!(target in file) || target == from) next
      edges++
      edgeFrom[edges] = from
      edgeTo[edges] = target
    }
    END {
      do {
        grown = 0
        for (e = 1; e <= edges; e++) {
          if ((edgeFrom[e] in road) || !(edgeTo[e] in road)) continue
          road[edgeFrom[e]] = edgeTo[e] " > " road[edgeTo[e]]
          grown = 1
        }
      } while (grown)
      split(windowless, libs, " ")
      for (i in libs) isWindowless[libs[i]] = 1
      for (f in road) {
        lib = f
        sub(/\/.*/, "", lib)
        if (lib in isWindowless) printf "src/%s: %s is windowless, but this file reaches %s\n", f, lib, road[f]
      }
    }' | sort
); then
  echo "Layering check: the include walk failed"
  exit 1
fi
if [[ -n "$widget_roads" ]]; then
  echo "$widget_roads"
  bad=1
fi

# A windowless library's own target: samtrak_add_library(<lib> ...) and
# target_link_libraries(<lib> ...) statements of the CMake files under src/,
# each read whole (it may run over several lines) without its comments.
while IFS=$'\t' read -r cmake_file statement; do
  target=$(sed -E 's/^[a-z_]+\([[:space:]]*([A-Za-z0-9_]+).*/\1/' <<<"$statement")
  for name in $windowless; do
    [[ "$target" == "$name" ]] || continue
    if grep -qE '(^|[[:space:](])Qt[0-9]*::Widgets([[:space:])]|$)' <<<"$statement"; then
      echo "src/${cmake_file#"$SRC"/}: $name is windowless, but its target links the Qt widgets: $statement"
      bad=1
    fi
  done
done < <(find "$SRC" -name CMakeLists.txt -exec awk '
  FNR == 1 { open = 0 }
  { sub(/#.*/, "") }
  /(samtrak_add_library|target_link_libraries)[[:space:]]*\(/ { statement = ""; open = 1 }
  open {
    statement = statement " " $0
    if ($0 ~ /\)/) {
      open = 0
      gsub(/[[:space:]]+/, " ", statement)
      sub(/^ /, "", statement)
      print FILENAME "\t" statement
    }
  }' {} +)

# The subfolders of the one-way libraries -------------------------------------------------------

one_way=$(cmake_list SAMTRAK_ONE_WAY_FOLDERS)
for lib in $one_way; do
  if [[ -z "${rank[$lib]+x}" ]]; then
    echo "SAMTRAK_ONE_WAY_FOLDERS names $lib, which SAMTRAK_LAYERS does not"
    bad=1
    continue
  fi
  [[ -d "$SRC/$lib" ]] || continue
  # "from to" for every include of a subfolder of the library by a file
  # of another of its subfolders; then every pair of folders that reach
  # each other, with a road each way.
  circles=$(
    (cd "$SRC" && grep -rnoE --include='*.cpp' --include='*.h' --include='*.inc' \
                   "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$lib/[A-Za-z0-9_]+/" "$lib" || true) |
      sed -E "s|^$lib/([A-Za-z0-9_]+)/.*\"$lib/([A-Za-z0-9_]+)/\$|\1 \2|; t; d" |
      awk '$1 != $2 { edge[$1, $2] = 1; node[$1] = 1; node[$2] = 1 }
        END {
          # road[a, b]: the folders from a to b, grown until nothing changes.
          for (k in edge) { split(k, ab, SUBSEP); road[ab[1], ab[2]] = ab[1] " > " ab[2] }
          do {
            grown = 0
            for (k in road) {
              split(k, ab, SUBSEP)
              for (c in node)
                if (((ab[2], c) in edge) && !((ab[1], c) in road)) { road[ab[1], c] = road[k] " > " c; grown = 1 }
            }
          } while (grown)
          for (k in road) {
            split(k, ab, SUBSEP)
            if (ab[1] < ab[2] && ((ab[2], ab[1]) in road)) print ab[1] " and " ab[2] ": " road[k] "; " road[ab[2], ab[1]]
          }
        }' | sort)
  if [[ -n "$circles" ]]; then
    while IFS= read -r circle; do echo "src/$lib/: the subfolders $circle"; done <<<"$circles"
    bad=1
  fi
done

# The link of a build folder ---------------------------------------------------------------------

if [[ -n "$BUILD_DIR" ]]; then
  declare -A archive=()
  for name in $layers; do
    found=$(find "$BUILD_DIR/src" -name "lib$name.a" -print -quit 2>/dev/null || true)
    [[ -n "$found" ]] && archive[$name]="$found"
  done
  if (( ${#archive[@]} == 0 )); then
    echo "Layering check: no library archive in $BUILD_DIR/src (build first)"
    exit 1
  fi
  widgets_lib=""
  for candidate in \
      "$(pkg-config --variable=libdir Qt6Widgets 2>/dev/null || true)/libQt6Widgets.so" \
      "/usr/lib/x86_64-linux-gnu/libQt6Widgets.so"; do
    if [[ -e "$candidate" ]]; then
      widgets_lib="$candidate"
      break
    fi
  done
  if [[ -z "$widgets_lib" ]]; then
    echo "Layering check: Qt Widgets' library was not found (pkg-config Qt6Widgets)"
    exit 1
  fi
  # Records "D provider symbol" and "U library symbol"; a symbol no record
  # defines comes from outside the project (the C++ library, Qt's other
  # libraries, the sanitizers) and is fine anywhere.
  if ! taken=$(
    {
      for name in "${!archive[@]}"; do
        nm --defined-only --extern-only "${archive[$name]}" 2>/dev/null |
          awk -v lib="$name" 'NF >= 3 && $(NF - 1) != "U" { print "D", lib, $NF }'
        nm --undefined-only --extern-only "${archive[$name]}" 2>/dev/null | awk -v lib="$name" 'NF >= 2 { print "U", lib, $NF }'
      done
      # Without the symbol's version ("@@Qt_6"), as the archives name it.
      nm -D --defined-only "$widgets_lib" | awk 'NF >= 3 { sym = $NF; sub(/@.*/, "", sym); print "D", "Qt6::Widgets", sym }'
    } | awk -v order="$layers" -v windowless="$windowless" '
      BEGIN {
        n = split(order, o, " ")
        for (i = 1; i <= n; i++) rank[o[i]] = i
        split(windowless, w, " ")
        for (i in w) isWindowless[w[i]] = 1
      }
      $1 == "D" { defs[$3] = defs[$3] " " $2; next }
      $1 == "U" { if (!seen[$2, $3]++) use[++uses] = $2 " " $3 }
      END {
        for (k = 1; k <= uses; k++) {
          split(use[k], p, " ")
          lib = p[1]
          sym = p[2]
          if (!(sym in defs)) continue
          count = split(defs[sym], providers, " ")
          fine = 0
          above = ""
          for (j = 1; j <= count; j++) {
            pv = providers[j]
            if (pv == "Qt6::Widgets") {
              if (lib in isWindowless) above = pv; else fine = 1
            } else if (!(pv in rank) || rank[pv] <= rank[lib]) {
              fine = 1
            } else {
              above = pv
            }
          }
          if (!fine) print lib "\t" sym "\t" above
        }
      }' | sort -u
  ); then
    echo "Layering check: the link walk failed"
    exit 1
  fi
  if [[ -n "$taken" ]]; then
    while IFS=$'\t' read -r lib sym provider; do
      if [[ "$provider" == "Qt6::Widgets" ]]; then
        echo "$lib: windowless, but its archive calls Qt Widgets' $(c++filt "$sym")"
      else
        echo "$lib: its archive takes $(c++filt "$sym") from $provider, which is built after it"
      fi
    done <<<"$taken"
    bad=1
  fi
fi

if (( bad )); then
  echo "Layering check failed: a library includes and links only itself and the libraries before it in SAMTRAK_LAYERS, a library of SAMTRAK_WINDOWLESS (src/CMakeLists.txt) includes no Qt Widgets header and neither links nor calls Qt widgets, and the subfolders of a library of SAMTRAK_ONE_WAY_FOLDERS include each other in one direction only."
  exit 1
fi
linked=""
[[ -n "$BUILD_DIR" ]] && linked="; no archive of $BUILD_DIR takes a symbol from above it, and no windowless one from Qt Widgets"
echo "Layering check passed: $n libraries, no include runs up the build order; the windowless libraries ($(echo $windowless)) reach no Qt Widgets header and link no Qt widgets; the subfolders of $(echo $one_way) include each other one way$linked."
