#include "foundation/env/FontFaces.h"

#include "platform/CharCase.h"

namespace {

// "Times" and "Courier" are the rich texts' names of the two faces; left to
// the font system, "Times" became another font than "Times New Roman"
// where other fonts stand for Times (ghostscript's), and a printout then
// held both.
constexpr FontFace kFontFaces[] = {
    {"Arial", "Arial", "Liberation Sans"},
    {"MS Sans Serif", "MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Times New Roman", "Liberation Serif"},
    {"Times", "Times New Roman", "Liberation Serif"},
    {"Courier New", "Courier New", "Liberation Mono"},
    {"Courier", "Courier New", "Liberation Mono"},
    {"Verdana", "Verdana", "DejaVu Sans"},
    {"Symbol", "Symbol", "DejaVu Sans"},
    {"Marlett", "Marlett", "DejaVu Sans"},
};

}  // namespace

const FontFace* FindFontFace(std::string_view name) {
    for (const FontFace& entry : kFontFaces)
        if (cp1252::CompareNoCase(name, entry.name) == 0) return &entry;
    return nullptr;
}
