/*
 * Loads text and HTML resources from modules filled in memory and checks what the callers get
 * back. A loaded text is kept under its module, type and name, so later loads return the same
 * pointer, while a failed load leaves nothing behind. The end marker is cut off during loading,
 * and the helpers that find and trim it are also tested on their own.
 */
#include "foundation/format/TextResource.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Must differ from the 300 used below, where one number is added under two types.
constexpr unsigned kInfoType = 257;

}  // namespace

// The marker is matched without regard to case and goes only when it ends the data or is followed
// by exactly "\r\n". A lone "\n" or other text after it leaves everything in place.
TEST(TextResource, EndMarkerIsCutOff) {
    CResourceModule module;
    const struct {
        unsigned id;
        std::string data;
        const char* text;
    } cases[] = {
        {1, "Hej##END OF FILE##", "Hej"},
        {2, "Hej##END OF FILE##\r\n", "Hej"},
        {3, "Hej##end of file##", "Hej"},
        {4, "A##END OF FILE##B", "A##END OF FILE##B"},
        {5, "Hej##END OF FILE##\n", "Hej##END OF FILE##\n"},
        {6, "##END OF FILE##", ""},
        {7, "short", "short"},
        {8, "\xC5r och dag", "\xC5r och dag"},
    };
    // Each row needs its own id, since a text once loaded is kept for that id.
    for (const auto& c : cases) module.Add(kInfoType, c.id, c.data);
    for (const auto& c : cases) EXPECT_STREQ(LoadTextResource(&module, c.id, kInfoType), c.text) << c.id;
}

TEST(TextResource, LoadedOnceAndKeptByTypeAndName) {
    CResourceModule module;
    module.Add(kInfoType, 1000, "info texts");
    module.Add(300, 1000, "another type");
    module.Add(kInfoType, "NAMED", "by name");
    const char* first = LoadTextResource(&module, 1000, kInfoType);
    // Compares the addresses, not the characters, which shows that the second call made no new
    // copy.
    EXPECT_EQ(LoadTextResource(&module, 1000, kInfoType), first);
    // The same number in another type is another resource.
    EXPECT_STREQ(LoadTextResource(&module, 1000, 300), "another type");
    // The first pointer has to stay valid after other resources are loaded.
    EXPECT_STREQ(first, "info texts");
    EXPECT_STREQ(LoadTextResource(&module, "NAMED", kInfoType), "by name");
    EXPECT_STREQ(LoadTextResource(&module, "named", kInfoType), "");  // names compare with case

    // So is the same resource of another module.
    CResourceModule other;
    other.Add(kInfoType, 1000, "other module");
    EXPECT_STREQ(LoadTextResource(&other, 1000, kInfoType), "other module");
}

TEST(TextResource, MissingResourceIsNotCached) {
    CResourceModule module;
    EXPECT_STREQ(LoadTextResource(&module, 4711, kInfoType), "");
    // Had the empty answer been kept, this late addition would never be seen.
    module.Add(kInfoType, 4711, "found later");
    EXPECT_STREQ(LoadTextResource(&module, 4711, kInfoType), "found later");
}

TEST(TextResource, Keys) {
    // The suffix keeps the number 1000 apart from a resource whose name is "1000".
    EXPECT_EQ(GetResourceKey(1000), "1000_INTRESOURCE");
    EXPECT_EQ(GetResourceKey("NAME"), "NAME");
}

TEST(TextResource, FindAndTrimEndMarker) {
    // The search finds a marker anywhere and returns its index, here 3, whereas TrimEndMarker cuts
    // only one at the end.
    EXPECT_EQ(FindEndMarker("abc##end OF file##def"), 3);
    EXPECT_EQ(FindEndMarker("abc##END OF FILE#"), -1);
    EXPECT_EQ(FindEndMarker(nullptr), -1);
    // A writable array, because the trimming happens in place.
    char buffer[] = "text##End Of File##";
    TrimEndMarker(buffer, static_cast<int>(std::strlen(buffer)));
    EXPECT_STREQ(buffer, "text");
    char middle[] = "a##END OF FILE##b";
    TrimEndMarker(middle, static_cast<int>(std::strlen(middle)));
    EXPECT_STREQ(middle, "a##END OF FILE##b");
}

TEST(TextResource, HtmlResources) {
    CResourceModule module;
    // The count of 15 covers 10 characters of markup, the NUL and "rest"; without it the string
    // would stop at the NUL. The loaded text does end there.
    module.Add(kResourceTypeHtml, "START.HTM", std::string("<p>Hej</p>\0rest", 15));
    CString text;
    EXPECT_STREQ(LoadHtmlResource(&module, "START.HTM", text), "<p>Hej</p>");
    EXPECT_EQ(text, "<p>Hej</p>");
    // A missing page and a null module both give the address of a blank page instead of an empty
    // text.
    EXPECT_STREQ(LoadHtmlResource(&module, "NONE.HTM", text), "about:blank");
    EXPECT_STREQ(LoadHtmlResource(nullptr, "NONE.HTM", text), "about:blank");
}
