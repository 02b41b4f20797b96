// The faces the program names in its texts and printouts (Windows faces)
// and the installed fonts drawn for them, in one table that the screen and
// the print devices share, so that a text shows and prints in one font.
#pragma once

#include <string_view>

struct FontFace {
    const char* name;    // the face as the program names it
    const char* face;    // the face it stands for: "Times" is "Times New Roman"
    const char* family;  // the installed font drawn for it
};

// The table's entry for the face (letter case ignored); null for a face
// the table does not know, which the font system then chooses for.
const FontFace* FindFontFace(std::string_view name);
