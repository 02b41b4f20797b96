/*
 * Runs a table of texts through UrlEncode, which reads them as Windows-1252: byte 80 hex is the
 * euro sign, U+20AC, so it comes out as the UTF-8 bytes E2 82 AC.
 */
#include <gtest/gtest.h>

#include "foundation/format/UrlEncode.h"

TEST(UrlEncode, KeepsUnreservedAndEncodesTheRestAsUtf8) {
    struct Case {
        const char* name;
        const char* text;
        const char* encoded;
    } cases[] = {
        {"empty", "", ""},
        {"unreserved", "AZaz09-_.~", "AZaz09-_.~"},
        {"blank and separators", "a b&c=d/e?f#g+h", "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh"},
        {"Swedish letters", "Årsredovisning för väst", "%C3%85rsredovisning%20f%C3%B6r%20v%C3%A4st"},
        {"euro sign", "\x80", "%E2%82%AC"},
        {"percent", "100%", "100%25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UrlEncode(c.text), c.encoded);
    }
}
