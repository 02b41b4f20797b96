// Checks one value class's formatter letter against a table: each spec on a
// set value, on a value that is not set (plain class), on an invalid value
// and on an empty value (Ex class).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/format/StrUtil.h"

struct FormatterCase {
    const char* spec;
    const char* set;
    const char* notSet;  // also the invalid Ex value
    const char* empty;
};

inline void ExpectFormatterCases(std::initializer_list<FormatterCase> cases, const CPFormatBaseClass& set,
                                 const CPFormatBaseClass& notSet, const CPFormatBaseClass& invalid,
                                 const CPFormatBaseClass& empty) {
    for (const auto& c : cases) {
        EXPECT_EQ(FormatString(c.spec, set), c.set) << c.spec;
        EXPECT_EQ(FormatString(c.spec, notSet), c.notSet) << c.spec;
        EXPECT_EQ(FormatString(c.spec, invalid), c.notSet) << c.spec;
        EXPECT_EQ(FormatString(c.spec, empty), c.empty) << c.spec;
    }
}
