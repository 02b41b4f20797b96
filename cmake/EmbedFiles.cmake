# cmake -DOUTPUT=<file.cpp> -DSYMBOL=<name> -DFOLDER=<folder> [-DPATTERN=<glob>[,<glob>...]] -P EmbedFiles.cmake
#
# Writes a C++ source that holds the bytes of every file of the folder (in
# name order; with PATTERN only the files one of its comma-separated globs
# matches, "*.txt" or "*.mal,*.MAL") as they are,
# so that the program carries data files inside itself. The source defines
#   const EmbeddedFile <SYMBOL>[]       {file name, bytes, size} per file
#   const unsigned <SYMBOL>Count
# (EmbeddedFile is declared in platform/EmbeddedFile.h).
if(NOT PATTERN)
  set(PATTERN "*")
endif()
string(REPLACE "," ";" _patterns "${PATTERN}")
set(FILES "")
foreach(_pattern IN LISTS _patterns)
  file(GLOB _matched "${FOLDER}/${_pattern}")
  list(APPEND FILES ${_matched})
endforeach()
list(REMOVE_DUPLICATES FILES)
list(SORT FILES)
set(text "// Generated at build time from the embedded data files; do not edit.\n#include \"platform/EmbeddedFile.h\"\n\nnamespace {\n")
set(entries "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Lines of 32 bytes keep the generated file readable for a diff tool.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){32})" "\\1\n" bytes "${bytes}")
  string(APPEND text "const unsigned char kEmbedded${index}[] = {\n${bytes}0};\n")
  string(APPEND entries "    {\"${name}\", kEmbedded${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND text "}  // namespace\n\nextern const EmbeddedFile ${SYMBOL}[] = {\n${entries}};\nextern const unsigned ${SYMBOL}Count = ${index};\n")
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
