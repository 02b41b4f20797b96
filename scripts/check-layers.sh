#!/usr/bin/env bash
# The layering check, in two parts.
#
# The build order: every '#include "<folder>/..."' of a file under
# src/<library>/ names its own library or one built before it. The order is
# SAMTRAK_LAYERS in src/CMakeLists.txt (lowest first), the list
# docs/ARCHITECTURE.md describes.
#
# The windowless libraries (SAMTRAK_WINDOWLESS beside it): no file of such a
# library includes a Qt Widgets header, directly or through the project
# headers it includes (however deep), and the library's CMake target does
# not link Qt6::Widgets itself. A Qt Widgets header is one that the include
# folder of Qt Widgets holds, or of a Qt module that needs it (its
# <Module>Depends header includes one that does: Qt Print Support's dialogs,
# Qt OpenGL Widgets), named alone (<QPrintDialog>) or with its module
# (<QtPrintSupport/QPrinter>). An include in quotes that names no file of
# ours is one of these too when it names one ("QWidget"): the compiler looks
# for it where it looks for <QWidget> next.
#
# Prints every include that runs up the order, every folder under src/ the
# order does not name, every windowless file with the road by which it
# reaches a widget header, every windowless target that links the widgets,
# and then fails.
set -euo pipefail
REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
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

# The Qt modules that need the widgets: Qt Widgets, and every module whose
# <Module>Depends header (the module's own list of the modules it stands on)
# includes one of them, until no module is added.
qt_include_root="${qt_widgets_dir%/*}"
widget_modules=" QtWidgets "
added=1
while (( added )); do
  added=0
  needed="$(echo $widget_modules | tr ' ' '|')"
  for dir in "$qt_include_root"/Qt*/; do
    dir="${dir%/}"
    module="${dir##*/}"
    [[ "$widget_modules" == *" $module "* || ! -f "$dir/${module}Depends" ]] && continue
    if grep -qE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($needed)/" "$dir/${module}Depends"; then
      widget_modules+="$module "
      added=1
    fi
  done
done

# The includes of every file, resolved as the compiler does for ours (beside
# the file, then from src/), read in one pass; then every file's road to a
# widget header, grown until no file finds a new one (include cycles
# included), and the roads of the windowless libraries' files printed.
# Records: "M module" a Qt module that needs the widgets, "W name" a header
# of one, "F path" a file of ours, then the grep lines "path:line:#include
# ...".
if ! widget_roads=$(
  {
    for module in $widget_modules; do
      printf 'M %s\n' "$module"
      for h in "$qt_include_root/$module"/*; do printf 'W %s\n' "${h##*/}"; done
    done
    (cd "$SRC" && find . -type f) | sed 's|^\./|F |'
    (cd "$SRC" && grep -rnE --include='*.cpp' --include='*.h' --include='*.inc' \
                   '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' . || true) | sed 's|^\./||'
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
    # A widget header: one that the folder of a widget module holds, alone or
    # with its module.
    function isWidget(name,   module) {
      if (name in widget) return 1
      module = name
      if (!sub(/\/.*/, "", module)) return 0
      return module in widgetModule
    }
    $1 == "M" && NF == 2 { widgetModule[$2] = 1; next }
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
        if (isWidget(name) && !(from in road)) road[from] = "<" name ">"
        next
      }
      dir = from
      if (dir ~ /\//) sub(/\/[^\/]*$/, "", dir); else dir = ""
      target = normalize((dir == "" ? "" : dir "/") name)
      if (!(target in file)) target = normalize(name)
      if (!(target in file)) {
        # No file of ours: the compiler goes on to the folders of the system.
        if (isWidget(name) && !(from in road)) road[from] = "\"" name "\""
        next
      }
      if (target == from) next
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

if (( bad )); then
  echo "Layering check failed: a library includes only itself and the libraries before it in SAMTRAK_LAYERS, and a library of SAMTRAK_WINDOWLESS (src/CMakeLists.txt) includes no Qt Widgets header and links no Qt widgets."
  exit 1
fi
echo "Layering check passed: $n libraries, no include runs up the build order; the windowless libraries ($(echo $windowless)) reach no Qt Widgets header and link no Qt widgets."
