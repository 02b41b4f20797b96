/*
 * Asks fontconfig for the family name of each font it lists and returns the names sorted, or an
 * empty list when fontconfig gives no set.
 */
#include "printroad/device/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

std::vector<std::string> InstalledFontFamilies() {
    std::vector<std::string> families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // The empty pattern matches every font.
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* name = nullptr;
            // The first of a font's family names is the one it is known by.
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch && name && *name)
                families.emplace_back(reinterpret_cast<const char*>(name));
        }
        // The names belong to the set, so they were copied before this.
        FcFontSetDestroy(set);
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    std::sort(families.begin(), families.end());
    // Regular and bold fonts share a family name; unique drops only neighbours, hence the sort
    // first.
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}
