// Generated values for the round-trip property tests: reading what a writer
// wrote gives back the same object, for a bounded number of objects made
// from a fixed seed (the same ones on every run).
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/CString.h"

namespace roundtrip {

// How many generated objects each record kind is tried with.
inline constexpr int kCases = 120;

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Bool() { return Int(0, 1) == 1; }
    template <class T>
    const T& Pick(const std::vector<T>& values) {
        return values[static_cast<size_t>(Int(0, static_cast<int>(values.size()) - 1))];
    }

    // A text of cp1252 bytes (none is NUL), of up to maxLength bytes; often
    // empty, often with blanks, quotes and backslashes, Swedish letters and
    // the other control characters. A text for one line of a file holds no
    // line feed.
    CString Text(int maxLength, bool oneLine = true) {
        static const std::string kSpecial = " \t\"\\{}#;=,.\xE5\xE4\xF6\xC5\xC4\xD6\xE9\x80\x9F\xFF\r\v\f";
        const int length = Int(0, 3) == 0 ? 0 : Int(1, maxLength);
        std::string text;
        for (int i = 0; i < length; ++i) {
            char c;
            switch (Int(0, 3)) {
                case 0: c = kSpecial[static_cast<size_t>(Int(0, static_cast<int>(kSpecial.size()) - 1))]; break;
                case 1: c = static_cast<char>(Int(1, 255)); break;
                default: c = static_cast<char>(Int('a', 'z')); break;
            }
            if (c == '\n' && oneLine) c = 'n';
            text += c;
        }
        return CString(text);
    }
    // An amount in the stored form ('.', no grouping) with up to the
    // decimals given; sometimes empty.
    std::string Amount(int decimals, bool mayBeEmpty = true) {
        if (mayBeEmpty && Int(0, 5) == 0) return std::string();
        std::string text = Bool() ? "-" : "";
        text += std::to_string(Int(0, Bool() ? 999 : 99999999));
        if (decimals > 0 && Bool()) {
            text += '.';
            for (int i = Int(1, decimals); i > 0; --i) text += static_cast<char>('0' + Int(0, 9));
        }
        return text;
    }
    // A date as the records store it, or the empty text.
    std::string Date() {
        if (Int(0, 4) == 0) return std::string();
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", Int(1990, 2040), Int(1, 12), Int(1, 28));
        return text;
    }

private:
    std::mt19937 m_random;
};

}  // namespace roundtrip
