/*
 * Pins the behaviour of the text helpers case by case, from printf-style formatting and resource
 * texts through separated fields, searching and wildcards to bounded buffers and width-limited
 * text. Larger groups run through tables of inputs and expected results, and their loops stream
 * part of the row so that a failure names its case. The literals must be single-byte text rather
 * than UTF-8, since ToUpperChar takes 'å' as one char. Two tests touch process-wide state, the
 * numeric locale and the out-of-memory notifier, and reset it before they end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "foundation/TraceCapture.h"
#include "foundation/env/OutOfMemoryNotice.h"
#include "foundation/format/TextUtil.h"

namespace {

constexpr unsigned kIdWithPercent = 613;   // "%s (%s):\r\n%s"
constexpr unsigned kIdPlain = 59401;       // "XELD Samtrak"
constexpr unsigned kIdMissing = 4000000;

// The brackets make empty items and item borders visible: the items a, empty and b give
// "[a][][b]", which a plain join could not tell from two items.
CString Joined(const CStringArray& items) {
    CString out;
    for (const CString& s : items) out += "[" + s + "]";
    return out;
}

}  // namespace

TEST(TextUtil, FormatTextFollowsPrintf) {
    // "%05.1f" pads with zeros to five characters in all, point and decimal included, so 3.14159
    // becomes "003.1".
    EXPECT_EQ(FormatText("%d-%05.1f-%s-%c", 42, 3.14159, "år", 'x'), "42-003.1-år-x");
    EXPECT_EQ(FormatText("%s", ""), "");
    EXPECT_EQ(FormatText(nullptr), "");
    const CString longText(std::string(5000, 'a'));
    EXPECT_EQ(FormatText("<%s>", longText.c_str()).GetLength(), 5002);  // nothing is cut
    // The process locale does not change the decimal point.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The copy is needed because the string setlocale returns may be overwritten by the next call,
    // and the loop of locale names below makes such calls.
    const std::string saved = previous ? previous : "C";
    // Both locales write a decimal comma, which is what gives the check its force. The second is
    // tried if the first is not installed; with neither, the check is skipped and the test still
    // passes.
    if (std::setlocale(LC_NUMERIC, "sv_SE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(FormatText("%.2f", 1.5), "1.50");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TextUtil, FormatTextResFormatsOnlyTextsWithPercent) {
    EXPECT_EQ(FormatTextRes(kIdWithPercent, "a", "b", "c"), "a (b):\r\nc");
    // A text without a percent sign comes back as it stands and the extra arguments are ignored.
    // An unknown id gives an empty text, so callers cannot tell it from a resource that is empty.
    EXPECT_EQ(FormatTextRes(kIdPlain, 1, 2), "XELD Samtrak");
    EXPECT_EQ(FormatTextRes(kIdMissing, 1), "");
    EXPECT_EQ(GetResStringField(kIdPlain, 0), "XELD Samtrak");
    EXPECT_EQ(GetResStringField(kIdPlain, 1), "");
}

TEST(TextUtil, GetField) {
    const struct {
        const char* text;
        // Field numbers start at 0. An empty field and a number out of range both give "", so
        // "a;;b" answers the same for fields 1 and 3; CountFields is what tells them apart.
        int field;
        char separator;
        const char* expected;
    } cases[] = {
        {"a;;b", 0, ';', "a"}, {"a;;b", 1, ';', ""}, {"a;;b", 2, ';', "b"}, {"a;;b", 3, ';', ""},
        {"a;;b", -1, ';', ""}, {"abc", 0, ';', "abc"}, {"abc", 1, ';', ""},  {"a;b;", 2, ';', ""},
        {"x\ty\tz", 2, '\t', "z"}, {"abc", 0, '\0', "abc"}, {"abc", 1, '\0', ""}, {"", 0, ';', ""},
        {"Öl|Å", 1, '|', "Å"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetField(c.text, c.field, c.separator), c.expected) << c.text << " " << c.field;
    EXPECT_EQ(GetField(nullptr, 0, ';'), "");

    EXPECT_EQ(GetFieldStr("a<>b<>c", 1, "<>"), "b");
    EXPECT_EQ(GetFieldStr("a<>b<>c", 2, "<>"), "c");
    EXPECT_EQ(GetFieldStr("a<>b<>c", 3, "<>"), "");
    EXPECT_EQ(GetFieldStr("a<b", 0, "<>"), "a<b");
    // An empty separator string gives nothing even for field 0, unlike GetField, where the
    // separator '\0' makes the whole text field 0.
    EXPECT_EQ(GetFieldStr("a<>b", 0, ""), "");
    EXPECT_EQ(GetFieldStr("a<>b", 0, nullptr), "");
    EXPECT_EQ(GetFieldStr(nullptr, 0, "<>"), "");
}

TEST(TextUtil, GetTabFieldStaysInsideTheBuffer) {
    char buffer[6];
    // The fill leaves no zero byte in the buffer, so a terminator found afterwards must have been
    // written by the call.
    std::memset(buffer, 'Z', sizeof buffer);
    // The size counts the terminator: six bytes hold five characters, so "Belopp i kronor" is cut
    // to "Belop". A cut field still counts as found and returns true.
    EXPECT_TRUE(GetTabField("Konto\tBelopp i kronor\tDatum", 1, buffer, 6));
    EXPECT_STREQ(buffer, "Belop");
    EXPECT_TRUE(GetTabField("Konto\tBelopp i kronor\tDatum", 2, buffer, 6));
    EXPECT_STREQ(buffer, "Datum");
    // The return value separates a field that exists but is empty, true here, from one past the
    // end, false below. Both leave an empty text in the buffer, so old content does not linger.
    EXPECT_TRUE(GetTabField("a\t\tb", 1, buffer, 6));
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "old");
    EXPECT_FALSE(GetTabField("a\tb", 2, buffer, 6));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(GetTabField(nullptr, 0, buffer, 6));
    EXPECT_FALSE(GetTabField("a", -1, buffer, 6));
    EXPECT_FALSE(GetTabField("a", 0, nullptr, 6));
    EXPECT_FALSE(GetTabField("a", 0, buffer, 0));
    // With room for the terminator alone, the field is still found and the result is an empty
    // text.
    char one[1] = {'Z'};
    EXPECT_TRUE(GetTabField("abc", 0, one, 1));
    EXPECT_EQ(one[0], '\0');
    // A buffer as long as the whole text plus its terminator takes any field.
    const char* titles = "Nr\tNamn\tBelopp";
    // Fifteen bytes are the 14 characters of the titles (2 + 1 + 4 + 1 + 6) plus the terminator.
    char whole[15];
    EXPECT_TRUE(GetTabField(titles, 0, whole, sizeof whole));
    EXPECT_STREQ(whole, "Nr");
    EXPECT_TRUE(GetTabField("Belopp", 0, whole, 7));
    EXPECT_STREQ(whole, "Belopp");
}

TEST(TextUtil, CountFields) {
    const struct {
        const char* text;
        // Despite its name, withoutEmpty leaves out just the empty fields at the end. Leading and
        // inner ones count: ";a" gives 2 and "a;;b" gives 3, while "a;;" drops to 1 and ";;" to 0.
        // An empty text has no fields in either mode.
        int withoutEmpty, withEmpty;
    } cases[] = {
        {"a;b;", 2, 3}, {";;", 0, 3}, {";a", 2, 2}, {"", 0, 0}, {"abc", 1, 1}, {"a;;b", 3, 3}, {"a;;", 1, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountFields(c.text, ';', false), c.withoutEmpty) << c.text;
        EXPECT_EQ(CountFields(c.text, ';', true), c.withEmpty) << c.text;
        // Widening each ";" to "::" lets the string version run against the same expected counts.
        const CString wide = ReplaceString(c.text, ";", "::", true);
        EXPECT_EQ(CountFieldsStr(wide, "::", false), c.withoutEmpty) << wide.c_str();
        EXPECT_EQ(CountFieldsStr(wide, "::", true), c.withEmpty) << wide.c_str();
    }
    // Null counts as one field, although an empty text counts as none. A separator that is '\0',
    // empty or null cannot split, so the whole text is one field.
    EXPECT_EQ(CountFields(nullptr, ';', false), 1);
    EXPECT_EQ(CountFields("a;b", '\0', true), 1);
    EXPECT_EQ(CountFieldsStr("a;b", "", true), 1);
    EXPECT_EQ(CountFieldsStr("a;b", nullptr, true), 1);
    EXPECT_EQ(CountFieldsStr(":::", "::", true), 2);  // separators do not overlap
}

TEST(TextUtil, SplitString) {
    CStringArray items{"old"};
    // The list is emptied first, so "old" disappears. The last argument caps the number of items,
    // and what lies beyond it is dropped: "c" is not folded into the second item.
    EXPECT_EQ(SplitString("a;b;c", items, ';', true, 2), 2);
    EXPECT_EQ(Joined(items), "[a][b]");
    // With false the two empty fields at the end are left out; with true they become items. The
    // empty field inside "a;;b" is kept even with false, the same rule CountFields follows.
    EXPECT_EQ(SplitString("a;b;;", items, ';', false), 2);
    EXPECT_EQ(Joined(items), "[a][b]");
    EXPECT_EQ(SplitString("a;b;;", items, ';', true), 4);
    EXPECT_EQ(Joined(items), "[a][b][][]");
    EXPECT_EQ(SplitString("a;;b", items, ';', false), 3);
    EXPECT_EQ(Joined(items), "[a][][b]");
    EXPECT_EQ(SplitString("", items, ';', true), 0);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(SplitString(nullptr, items, ';', true), 0);
    EXPECT_EQ(SplitString("a, b, c", items, ", ", true), 3);
    EXPECT_EQ(Joined(items), "[a][b][c]");
    items = {"x"};
    // An empty separator yields no items at all, where CountFieldsStr would report one field. The
    // list is emptied even so.
    EXPECT_EQ(SplitString("a;b", items, "", true), 0);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(SplitString("a;b", items, ';', true, 0), 0);
    EXPECT_EQ(SplitString("a;b", items, ';', true, -5), 0);
    EXPECT_EQ(SplitResString(kIdPlain, items, ' ', true), 2);
    EXPECT_EQ(Joined(items), "[XELD][Samtrak]");
}

TEST(TextUtil, RemoveAndReplaceField) {
    const struct {
        int field;
        bool ok;
        // Removal takes one neighbouring separator along, so none is left dangling at either end:
        // field 0 of "a;b;c" leaves "b;c" and field 2 leaves "a;b". Replacement keeps the
        // separators. A field number out of range returns false and leaves the text alone.
        const char* removed;
        const char* replaced;  // with "X"
    } cases[] = {
        {0, true, "b;c", "X;b;c"}, {1, true, "a;c", "a;X;c"}, {2, true, "a;b", "a;b;X"},
        {3, false, "a;b;c", "a;b;c"}, {-1, false, "a;b;c", "a;b;c"},
    };
    for (const auto& c : cases) {
        CString text("a;b;c");
        EXPECT_EQ(RemoveField(text, c.field, ';'), c.ok) << c.field;
        EXPECT_EQ(text, c.removed) << c.field;
        text = "a;b;c";
        EXPECT_EQ(ReplaceField(text, c.field, "X", ';'), c.ok) << c.field;
        EXPECT_EQ(text, c.replaced) << c.field;
        // The text-separator overload must agree with the char one, so the expected text is the
        // same table entry with ";" turned into "--".
        text = "a--b--c";
        EXPECT_EQ(RemoveField(text, c.field, "--"), c.ok) << c.field;
        EXPECT_EQ(text, ReplaceString(c.removed, ";", "--", true)) << c.field;
    }
    CString single("only");
    EXPECT_TRUE(RemoveField(single, 0, ';'));
    EXPECT_EQ(single, "");
    single = "only";
    EXPECT_TRUE(ReplaceField(single, 0, "new", ';'));
    EXPECT_EQ(single, "new");
    // The empty field after a trailing separator is a real field and can be filled in, here as
    // field 1.
    CString trailing("a;");
    EXPECT_TRUE(ReplaceField(trailing, 1, "b", ';'));
    EXPECT_EQ(trailing, "a;b");
    CString text("a;b");
    EXPECT_FALSE(RemoveField(text, 0, '\0'));
    EXPECT_EQ(text, "a;b");
}

TEST(TextUtil, FindField) {
    EXPECT_EQ(FindField("Ab;cd", "ab", ';', false), 0);
    EXPECT_EQ(FindField("Ab;cd", "ab", ';', true), -1);
    // The comparison covers whole fields, so "b" is not found inside "Ab".
    EXPECT_EQ(FindField("Ab;cd", "b", ';', false), -1);
    EXPECT_EQ(FindField("Ab;cd", "CD", ';', false), 1);
    // The last argument is the field number to start from, and the result still counts from the
    // beginning of the text: starting at field 1 skips the first "a" and gives 2. Starting at or
    // past the field count, 3 here, finds nothing.
    EXPECT_EQ(FindField("a;b;a", "a", ';', true, 1), 2);
    EXPECT_EQ(FindField("a;b;a", "a", ';', true, 3), -1);
    EXPECT_EQ(FindField("a;b;a", "a", ';', true, 4), -1);
    // An empty search text matches the first empty field, whereas a null one matches nothing.
    EXPECT_EQ(FindField("a;;b", "", ';', true), 1);
    EXPECT_EQ(FindField("a;b", nullptr, ';', true), -1);
    EXPECT_EQ(FindField(nullptr, "a", ';', true), -1);
    EXPECT_EQ(FindField("ett och två", "två", " och ", true), 1);
    EXPECT_EQ(FindField("åsa;Åsa", "ÅSA", ';', false), 0);
}

TEST(TextUtil, SortFields) {
    CString text("Örebro;Arboga;åmål;Borås");
    EXPECT_TRUE(SortFields(text, ';', false));
    // Plain byte order would put the capital Ö before the small å. The expected order ignores case
    // and places å and ö after the other letters.
    EXPECT_EQ(text, "Arboga;Borås;åmål;Örebro");
    EXPECT_TRUE(SortFields(text, ';', true));
    EXPECT_EQ(text, "Örebro;åmål;Borås;Arboga");
    CString one("ensam");
    // False means there was nothing to sort, since a single field has no order; the text stays as
    // it was.
    EXPECT_FALSE(SortFields(one, ';', false));
    EXPECT_EQ(one, "ensam");
    CString withEmpty("b;;a");
    EXPECT_TRUE(SortFields(withEmpty, ';', false));
    // Empty fields are kept and sort first, which leaves a leading separator.
    EXPECT_EQ(withEmpty, ";a;b");
    CString textSeparator("c, b, a");
    EXPECT_TRUE(SortFields(textSeparator, ", ", false));
    EXPECT_EQ(textSeparator, "a, b, c");
}

TEST(TextUtil, OutOfMemoryGoesToTheInstalledNotifier) {
    TraceCapture trace;
    NotifyOutOfMemory();
    // Until a notifier is installed the message goes to the trace. The assertion stops the test
    // here if there is no line, since the next statement indexes into the list.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], "Minnesbrist!");
    int calls = 0;
    SetOutOfMemoryNotifier([&calls] { ++calls; });
    NotifyOutOfMemory();
    // The lambda refers to the local calls, so it must be uninstalled before this function
    // returns. The trace count below stays at 1 because the notifier replaced the trace message
    // instead of adding to it.
    SetOutOfMemoryNotifier({});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(trace.lines.size(), 1u);
}

TEST(TextUtil, Appending) {
    CString target;
    // AppendTo writes the separator between items, so the first item gets none. Empty and null
    // items are skipped together with their separator, which is why "b" follows with a single ";".
    AppendTo(target, ", ", "a");
    AppendTo(target, ", ", "");
    AppendTo(target, ", ", nullptr);
    AppendTo(target, ';', "b");
    EXPECT_EQ(target, "a;b");
    CString list;
    // Here the separator follows the item instead, giving "x|". An empty item adds nothing yet
    // still returns true, and AppendTabField puts its tab in front.
    EXPECT_TRUE(AppendWithSeparator(list, "x", "|"));
    EXPECT_TRUE(AppendWithSeparator(list, "", "|"));
    EXPECT_EQ(list, "x|");
    EXPECT_TRUE(AppendTabField(list, "y"));
    EXPECT_EQ(list, "x|\ty");
}

TEST(TextUtil, FindString) {
    const struct {
        const char* text;
        const char* sub;
        // A negative start counts as 0, and one at or past the end finds nothing. Positions refer
        // to the whole text, so searching for "a" from 2 in "Kassa och Bank" gives 4.
        int start;
        bool caseSensitive;
        int expected;
    } cases[] = {
        {"Kassa och Bank", "bank", 0, false, 10}, {"Kassa och Bank", "bank", 0, true, -1},
        {"Kassa och Bank", "Bank", 11, true, -1}, {"Kassa och Bank", "a", 2, true, 4},
        {"Kassa och Bank", "", 0, true, -1},      {"abc", "c", 2, false, 2},
        {"abc", "c", 3, false, -1},               {"abc", "c", 1000, true, -1},
        {"abc", "a", -5, true, 0},                {"RÄKNING", "äkn", 0, false, 1},
        {"ab", "abc", 0, false, -1},              {"", "a", 0, false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindString(c.text, c.sub, c.start, c.caseSensitive), c.expected)
            << c.text << " / " << c.sub << " @" << c.start;
    }
    EXPECT_EQ(FindString(nullptr, "a", 0, true), -1);
    const char* text = "Moms och MOMS";
    // These return pointers into the caller's text, so the result is valid no longer than that
    // text.
    EXPECT_EQ(FindStringNoCase(text, "och m"), text + 5);
    EXPECT_EQ(FindStringNoCase(text, "xyz"), nullptr);
    EXPECT_TRUE(ContainsNoCase(text, "momS"));
    // An empty text is not contained in anything here, but StartsWith accepts it as a prefix of
    // any text, even an empty one.
    EXPECT_FALSE(ContainsNoCase(text, ""));
    EXPECT_EQ(FindSubstring(text, "MOMS"), text + 9);
    EXPECT_EQ(FindSubstring(nullptr, "a"), nullptr);
}

TEST(TextUtil, PredicatesAndComparisons) {
    EXPECT_TRUE(StartsWith("Bokslut", "bok", false));
    EXPECT_FALSE(StartsWith("Bokslut", "bok", true));
    EXPECT_TRUE(StartsWith("Bokslut", "", true));
    EXPECT_TRUE(StartsWith("", "", true));
    EXPECT_FALSE(StartsWith("", "a", true));
    EXPECT_FALSE(StartsWith("Bo", "Bok", false));
    EXPECT_TRUE(StartsWith("Årsredovisning", "år", false));

    EXPECT_TRUE(EndsWithSlash("a/"));
    EXPECT_FALSE(EndsWithSlash("a"));
    EXPECT_FALSE(EndsWithSlash(""));
    EXPECT_FALSE(EndsWithSlash(nullptr));

    EXPECT_TRUE(StrEqual(nullptr, nullptr));
    EXPECT_FALSE(StrEqual("a", nullptr));
    EXPECT_FALSE(StrEqual("a", "A"));
    EXPECT_TRUE(StrEqualNoCase("Öst", "öST"));
    EXPECT_FALSE(StrEqualNoCase("e", "é"));
    EXPECT_TRUE(StrEqualNoCase(nullptr, nullptr));
    EXPECT_FALSE(StrEqualNoCase(nullptr, ""));
    EXPECT_EQ(StrCompareNoCase(nullptr, nullptr), 0);
    // Null and the empty text are different: null sorts before it, and StrEqualNoCase keeps them
    // apart too.
    EXPECT_EQ(StrCompareNoCase(nullptr, ""), -1);
    EXPECT_EQ(StrCompareNoCase("", nullptr), 1);
    EXPECT_LT(StrCompareNoCase("zebra", "Ärlig"), 0);  // Ä after Z
    EXPECT_EQ(StrCompareNoCase("ABC", "abc"), 0);

    EXPECT_TRUE(IsDigitChar('0'));
    EXPECT_FALSE(IsDigitChar('a'));
    EXPECT_EQ(ToUpperChar('å'), 'Å');
    EXPECT_EQ(ToUpperChar('1'), '1');

    EXPECT_TRUE(IsBlank(" \t\r\n"));
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(nullptr));
    EXPECT_FALSE(IsBlank(" x "));
}

TEST(TextUtil, IsNumberText) {
    const struct {
        const char* text;
        // A value of -1 switches off the digit limit, the minimum or the maximum. An empty text
        // passes whatever the limits are, so a required number needs its own check. With
        // leadingZero false even a lone "0" is refused. The long row of nines does not fit an int,
        // yet it must fail a maximum instead of wrapping round, and pass when there is none.
        int maxDigits;
        bool leadingZero;
        int minimum, maximum;
        bool expected;
    } cases[] = {
        {"007", -1, false, -1, -1, false}, {"007", -1, true, -1, -1, true},  {"", 2, false, 5, 9, true},
        {"0", -1, false, -1, -1, false},   {"12a", -1, true, -1, -1, false}, {"-12", -1, true, -1, -1, false},
        {"123", 2, true, -1, -1, false},   {"12", 2, true, -1, -1, true},    {"12", -1, true, 13, -1, false},
        {"12", -1, true, -1, 11, false},   {"12", -1, true, 12, 12, true},
        {"99999999999999999999999", -1, true, -1, 2147483647, false},
        {"99999999999999999999999", -1, true, -1, -1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumberText(c.text, c.maxDigits, c.leadingZero, c.minimum, c.maximum), c.expected) << c.text;
    }
    EXPECT_TRUE(IsNumberText(nullptr, 1, false, 1, 1));
}

TEST(TextUtil, CaseOfTheFirstLetterAndAmpersands) {
    CString text("åre");
    EXPECT_TRUE(CapitalizeFirst(text));
    EXPECT_EQ(text, "Åre");
    EXPECT_TRUE(LowercaseFirst(text));
    EXPECT_EQ(text, "åre");
    CString empty;
    EXPECT_FALSE(CapitalizeFirst(empty));
    EXPECT_FALSE(LowercaseFirst(empty));

    EXPECT_EQ(StripAmpersands("&Arkiv"), "Arkiv");
    EXPECT_EQ(StripAmpersands("Kassa && bank"), "Kassa & bank");
    // Pairs are taken from the left: the first two ampersands give one, the third and the one at
    // the end stand alone and vanish.
    EXPECT_EQ(StripAmpersands("&&&Spara&"), "&Spara");
    EXPECT_EQ(StripAmpersands(nullptr), "");
}

TEST(TextUtil, SkipLeftAndCutRight) {
    EXPECT_EQ(SkipLeft("abcdef", 2), "cdef");
    // A count at or beyond the length gives an empty text, and a negative one takes nothing away.
    EXPECT_EQ(SkipLeft("abc", 3), "");
    EXPECT_EQ(SkipLeft("abc", 10), "");
    EXPECT_EQ(SkipLeft("abc", -1), "abc");
    EXPECT_EQ(CutRight("abcdef", 2), "abcd");
    EXPECT_EQ(CutRight("abc", 3), "");
    EXPECT_EQ(CutRight("abc", 0), "abc");
    EXPECT_EQ(CutRight(nullptr, 1), "");
}

TEST(TextUtil, SafeCopyAndSafeCat) {
    char buffer[4];
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(SafeCopy(buffer, "abcdef", 4), buffer);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_STREQ(SafeCopy(buffer, nullptr, 4), "");
    EXPECT_EQ(SafeCopy(nullptr, "a", 4), nullptr);
    buffer[0] = 'Q';
    // With size 0 not even the terminator may be written, so the first byte keeps its value.
    SafeCopy(buffer, "a", 0);
    EXPECT_EQ(buffer[0], 'Q');

    char room[8] = "ab";
    // The size is that of the whole buffer, not of the free part: "ab" plus five characters and
    // the terminator fill the eight bytes. The result points to where the added text begins.
    char* at = SafeCat(room, "cdefghij", sizeof room);
    EXPECT_EQ(at, room + 2);
    EXPECT_STREQ(room, "abcdefg");
    // A full buffer gives null and stays unchanged. The same happens below when no terminator lies
    // within the size, since the search for the end must not pass it.
    EXPECT_EQ(SafeCat(room, "x", sizeof room), nullptr);
    EXPECT_STREQ(room, "abcdefg");
    char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(SafeCat(unterminated, "x", 3), nullptr);
    EXPECT_EQ(SafeCat(nullptr, "x", 3), nullptr);
}

TEST(TextUtil, ReplaceString) {
    EXPECT_EQ(ReplaceString("aXbXc", "x", "--", false), "a--b--c");
    // The last argument counts occurrences, not characters. With 2 the first X stays and the
    // second is replaced; with 3 nothing changes, although an X stands at index 3.
    EXPECT_EQ(ReplaceString("aXbXc", "x", "--", false, 2), "aXb--c");
    EXPECT_EQ(ReplaceString("aXbXc", "x", "--", false, 3), "aXbXc");
    EXPECT_EQ(ReplaceString("aXbXc", "x", "--", true), "aXbXc");
    // Replaced text is not searched again, otherwise a replacement containing the search text
    // would never end. "aaaa" holds two separate "aa", each becoming three letters.
    EXPECT_EQ(ReplaceString("aaaa", "aa", "aaa", true), "aaaaaa");
    EXPECT_EQ(ReplaceString("aaaa", "aa", "aaa", true, 2), "aaaaa");
    EXPECT_EQ(ReplaceString("abc", "", "x", true), "abc");
    EXPECT_EQ(ReplaceString("a\tb\tc", "\t", " - ", true), "a - b - c");
    EXPECT_EQ(ReplaceString("abc", "b", nullptr, true), "ac");
    EXPECT_EQ(ReplaceString(nullptr, "b", "x", true), "");
    EXPECT_EQ(ReplaceString("Öl ÖL öl", "öl", "Vin", false), "Vin Vin Vin");
}

TEST(TextUtil, ReplaceAt) {
    EXPECT_EQ(ReplaceAt("abcdef", 2, 2, "XY"), "abXYef");
    // A negative count removes nothing, so the new text is inserted. A count past the end is cut
    // to what is left, and a start outside the text moves to the nearest end.
    EXPECT_EQ(ReplaceAt("abcdef", 2, -1, "XY"), "abXYcdef");
    EXPECT_EQ(ReplaceAt("abcdef", 4, 100, "!"), "abcd!");
    EXPECT_EQ(ReplaceAt("abc", 10, 1, "!"), "abc!");
    EXPECT_EQ(ReplaceAt("abc", -3, 1, "!"), "!bc");
}

TEST(TextUtil, WildcardHelpers) {
    EXPECT_EQ(FindPattern("Konto 1930 Bank", "19?0", 0), 6);
    EXPECT_EQ(FindPattern("Konto 1930 Bank", "19?0", 7), -1);
    EXPECT_EQ(FindPattern("Konto 1930 Bank", "b*K", 0), 11);
    EXPECT_EQ(FindPattern("abc", "c", 100), -1);
    EXPECT_EQ(FindPattern("abc", "", 0), -1);
    EXPECT_TRUE(MatchesWildcard("Årsredovisning.pdf", "*.PDF", false));
    EXPECT_FALSE(MatchesWildcard("Årsredovisning.pdf", "*.PDF", true));
    EXPECT_FALSE(MatchesWildcard("Årsredovisning.pdf.bak", "*.pdf", false));
    EXPECT_TRUE(MatchesWildcard("", "*", false));
    // The star stops at the first colon that completes the match, so each opening goes by itself
    // and "x}c" in between survives.
    EXPECT_EQ(ReplacePattern("a{b:x}c{i:y}", "{*:", ""), "ax}cy}");
    EXPECT_EQ(ReplacePattern("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplacePattern("abc", "", "x"), "abc");
    EXPECT_EQ(ReplacePattern("abcabc", "b?", "-"), "a-a-");
    // A star at the end takes the rest of the text, hence one replacement and not two.
    EXPECT_EQ(ReplacePattern("Ab ab", "a*", "X"), "X");
    const char* literal = "50% av *alla* \\ ?";
    EXPECT_EQ(EscapeWildcards("a*b?c\\"), "a\\*b\\?c\\\\");
    // Escaping must round-trip: the escaped text matches its own source, and the next line shows
    // that its star and question mark no longer stand for other characters.
    EXPECT_TRUE(MatchesWildcard(literal, EscapeWildcards(literal), true));
    EXPECT_FALSE(MatchesWildcard("50% av xallax \\ !", EscapeWildcards(literal), true));
}

TEST(TextUtil, SplitPostCode) {
    const struct {
        const char* line;
        // The code needs exactly five digits, with or without a blank after the third, and is
        // rewritten as three plus two: "12345" becomes "123 45". A letter prefix is kept in its
        // own case, and "S 12345" loses the blank to become "S123 45". When no code is recognised,
        // the whole line goes to the town.
        const char* code;
        const char* town;
    } cases[] = {
        {"SE-123 45 Stockholm", "SE-123 45", "Stockholm"},
        {"12345 Borås", "123 45", "Borås"},
        {"Storgatan 1", "", "Storgatan 1"},
        {"S 12345 Ort", "S123 45", "Ort"},
        {"1234 Ort", "", "1234 Ort"},
        {"1234567", "", "1234567"},
        {"123456 Ort", "", "123456 Ort"},
        {"se-41301 Göteborg", "se-413 01", "Göteborg"},
        {"  123 45   Luleå  ", "123 45", "Luleå"},
        {"DK-1234 Köpenhamn", "", "DK-1234 Köpenhamn"},
        {"12345", "123 45", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // The starting values prove that both outputs are overwritten, even when the result is
        // empty.
        CString code("x"), town("y");
        SplitPostCode(c.line, code, town);
        EXPECT_EQ(code, c.code) << c.line;
        EXPECT_EQ(town, c.town) << c.line;
    }
}

TEST(TextUtil, SplitPair) {
    const struct {
        const char* text;
        bool swap;
        char separator;
        // The split is at the last separator, so "Anna Maria" stays together, and both halves are
        // trimmed. Without text on both sides the whole trimmed text lands in second, as with
        // "Svensson,", which keeps its comma.
        const char* first;
        const char* second;
    } cases[] = {
        {"Anna Maria Svensson", false, ' ', "Anna Maria", "Svensson"},
        {"  Svensson  ", false, ' ', "", "Svensson"},
        {"Svensson, Anna", false, ',', "Svensson", "Anna"},
        {"Svensson, Anna", true, ',', "Anna", "Svensson"},
        {"Anna Svensson", true, ' ', "Svensson", "Anna"},
        {"Svensson,", false, ',', "", "Svensson,"},
        {"utan", false, ';', "", "utan"},
        {"", false, ' ', "", ""},
    };
    for (const auto& c : cases) {
        CString first("x"), second("y");
        SplitPair(first, second, c.text, c.swap, c.separator);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
    }
}

TEST(TextUtil, FitTextEllipsis) {
    int measured = 0;
    const auto tenPerChar = [&measured](const CString& t) {
        ++measured;
        return t.GetLength() * 10;
    };
    EXPECT_EQ(FitTextEllipsis(tenPerChar, "Hej", 50), "Hej");
    // A text that fits is measured once and returned without trying any shorter form.
    EXPECT_EQ(measured, 1);
    // The width must stay below the limit, not reach it: "S..." is 40 wide, while "St..." would be
    // exactly 50. For the same reason "Stockholm", 90 wide, needs a limit of 91.
    EXPECT_EQ(FitTextEllipsis(tenPerChar, "Stockholm", 50), "S...");
    EXPECT_EQ(FitTextEllipsis(tenPerChar, "Stockholm", 91), "Stockholm");
    EXPECT_EQ(FitTextEllipsis(tenPerChar, "Stockholm", 90), "Stock...");
    EXPECT_EQ(FitTextEllipsis(tenPerChar, "Mer...", 50), "M...");
    EXPECT_EQ(FitTextEllipsis(tenPerChar, "Stockholm", 35), "...");
    // The dots alone are 30 wide, so a limit of 30 leaves nothing to show.
    EXPECT_EQ(FitTextEllipsis(tenPerChar, "Stockholm", 30), "");
    EXPECT_EQ(FitTextEllipsis(tenPerChar, "Stockholm", 0), "");
    EXPECT_EQ(FitTextEllipsis(tenPerChar, "", 0), "");
}
