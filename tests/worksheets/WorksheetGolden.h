// The golden files of the worksheets' tests (print dumps and the like):
// compared byte for byte, or written anew when SAMTRAK_UPDATE_GOLDEN is
// set (the test then says so and is skipped).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace wstest {

// False when the golden file was written instead of compared.
inline bool ExpectGolden(const std::string& text, const char* file) {
    const std::string path = std::string(SAMTRAK_TEST_DATA_DIR) + "/" + file;
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    EXPECT_EQ(text, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    return true;
}

}  // namespace wstest
