// The font families installed on this machine, as the font system lists
// them (UTF-8, each family once, in name order).
#pragma once

#include <string>
#include <vector>

std::vector<std::string> InstalledFontFamilies();
