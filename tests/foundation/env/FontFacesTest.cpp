// The faces the program names and the fonts drawn for them: the two names
// of Times and of Courier stand for one face each, in any letter case.
#include <gtest/gtest.h>

#include <string>

#include "foundation/env/FontFaces.h"

namespace {

TEST(FontFaces, EachNameStandsForItsFaceAndFont) {
    struct FaceCase {
        const char* name;
        const char* face;
        const char* family;
    };
    const FaceCase cases[] = {
        {"Times", "Times New Roman", "Liberation Serif"},
        {"times new roman", "Times New Roman", "Liberation Serif"},
        {"TIMES", "Times New Roman", "Liberation Serif"},
        {"Courier", "Courier New", "Liberation Mono"},
        {"Courier New", "Courier New", "Liberation Mono"},
        {"arial", "Arial", "Liberation Sans"},
        {"MS Sans Serif", "MS Sans Serif", "Liberation Sans"},
        {"Symbol", "Symbol", "DejaVu Sans"},
        {"Verdana", "Verdana", "DejaVu Sans"},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FontFace* found = FindFontFace(c.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(std::string(found->face), c.face);
        EXPECT_EQ(std::string(found->family), c.family);
    }
}

TEST(FontFaces, ANameThatOnlyBeginsLikeAFaceIsNoneOfThem) {
    for (const char* name : {"Time", "Times New", "Times New Roman Bold", "Courie", "", "Liberation Serif"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FindFontFace(name), nullptr);
    }
}

}  // namespace
