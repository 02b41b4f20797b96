/*
 * Checks the printf-like engine behind FormatString, FormatResString and FormatPieces by comparing
 * whole results. A refused conversion shows up as "###" in the result, and some conversions also
 * write a numbered trace entry, which TraceCapture collects. Echo and Amountish stand in for
 * values that format themselves and so show what the engine passes on and what it leaves to the
 * value. The XML modifier mode and the numeric locale outlive a call, so the tests that change
 * them put them back before they end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <string>

#include "foundation/TraceCapture.h"
#include "foundation/format/StrUtil.h"

namespace {

// A value that prints its spec back, so the tests see exactly what the
// engine hands to a value's own formatting.
class Echo : public CPFormatBaseClass {
public:
    // The length counts the whole spec from '%' to the letter, so "%12.2mN" gives 7, and the
    // modifier is a space when the spec has none.
    CString GetFormattedString(const char* spec, int length, char letter, char modifier) const override {
        // This runs while an outer FormatString is still at work, so the engine has to allow
        // nested calls. The percent sign in spec survives because it is inserted text.
        return FormatString("[%s|%d|%c|%c]", spec, length, letter, modifier);
    }
};

// A value whose class takes only "N", like an amount.
class Amountish : public CPFormatBaseClass {
public:
    CString GetFormattedString(const char* spec, int, char letter, char) const override {
        // The number signs for other letters come from the value here, not from the engine.
        return letter == 'N' ? CString("12,50") : CString("###");
    }
};

CString TraceEntry(int number, const char* message) {
    return CString("StrUtil (") + FormatString("%d", number) + ", CPFContainer::GetFormattedLength):\r\n" + message;
}

}  // namespace

// When the arguments run out, a '%' is dropped and what follows it stays as plain text, which is
// why the second "%d" leaves "d". Surplus arguments are ignored.
TEST(FormatCore, LiteralsPercentsAndMissingArguments) {
    EXPECT_EQ(FormatString("100%", 1), "100");
    EXPECT_EQ(FormatString("%%", 1), "%");
    EXPECT_EQ(FormatString("%d of %d", 5), "5 of d");
    EXPECT_EQ(FormatString("%s: %d", "Konto", 12), "Konto: 12");
    EXPECT_EQ(FormatString("utan procent", 1, "x"), "utan procent");
    EXPECT_EQ(FormatString("%s", "50%"), "50%");  // inserted texts are never scanned
    EXPECT_EQ(FormatString("%d %d", 1, 2, 3), "1 2");
}

struct SpecCase {
    const char* format;
    // Each case has one argument, already wrapped, so its C++ type picks the conversion rules: 42
    // and static_cast<short>(42) are different cases.
    CPFContainer arg;
    const char* expected;
    int traceNumber;  // 0: no trace entry
};

TEST(FormatCore, EdgeCasesOfTheConversionRules) {
    // The argument's type decides which letters and prefixes are accepted. A trace entry does not
    // imply a refusal: a short under "%d" prints 7 and traces 235, while "%5s" gives "###" without
    // a trace. The modifier 'm' makes the width count for nothing, so "%5md" prints 42 unpadded.
    // The byte 0xE9 prints as 233 when unsigned and as 233 - 256 = -23 when signed.
    const SpecCase cases[] = {
        {"%s", CPFContainer("text"), "text", 0},
        {"%5s", CPFContainer("text"), "###", 0},
        {"%-5s", CPFContainer("text"), "###", 0},
        {"%-20ls", CPFContainer("text"), "text", 0},
        {"%S", CPFContainer(CString("abc")), "abc", 0},
        {"%05d", CPFContainer(42), "00042", 0},
        {"%ld", CPFContainer(42), "42", 0},
        {"%Ld", CPFContainer(42), "42", 0},
        {"%hd", CPFContainer(42), "###", 217},
        {"%md", CPFContainer(42), "42", 0},
        {"%5md", CPFContainer(42), "42", 0},
        {"%mx", CPFContainer(42), "###", 217},
        {"%x", CPFContainer(255), "ff", 0},
        {"%X", CPFContainer(255), "FF", 0},
        {"%o", CPFContainer(8), "10", 0},
        {"%u", CPFContainer(-1), "4294967295", 0},
        {"%d", CPFContainer(0xFFFFFFFFu), "-1", 0},
        {"%lu", CPFContainer(4000000000u), "4000000000", 0},
        {"%d", CPFContainer(static_cast<short>(7)), "7", 235},
        {"%hd", CPFContainer(static_cast<short>(-7)), "-7", 0},
        {"%hx", CPFContainer(static_cast<short>(-1)), "ffff", 0},
        {"%c", CPFContainer('A'), "A", 0},
        {"%3c", CPFContainer('A'), "###", 0},
        {"%3hc", CPFContainer('A'), "A", 0},
        {"%x", CPFContainer('A'), "41", 198},
        {"%d", CPFContainer(static_cast<char>(0xE9)), "-23", 198},
        {"%d", CPFContainer(static_cast<unsigned char>(0xE9)), "233", 198},
        {"%c", CPFContainer('\0'), "", 0},
        {"%mc", CPFContainer('<'), "&lt;", 0},
        {"%s", CPFContainer('A'), "###", 0},
        {"%d", CPFContainer("text"), "###", 0},
        {"%I64d", CPFContainer(5), "###", 137},
        {"%-I64d", CPFContainer(5), "5", 0},
        {"%qd", CPFContainer(5), "###", 0},
        {"%qs", CPFContainer("x"), "###", 0},
        {"%5%", CPFContainer(5), "###", 130},
        {"%ms", CPFContainer("  a<b  "), "a&lt;b", 0},
        {"%ms", CPFContainer(" 'x' "), "&#x27;x&#x27;", 0},
        {"%s", CPFContainer(static_cast<const char*>(nullptr)), "", 0},
        {"%.2f", CPFContainer(3.14159), "3.14", 0},
        {"%e", CPFContainer(1500.0), "1.500000e+03", 0},
        {"%d", CPFContainer(2.5), "###", 0},
        {"%f", CPFContainer(5), "###", 0},
        {"%ld", CPFContainer(5000000000L), "5000000000", 0},
        {"%*d", CPFContainer(5), "5", 0},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps entries of earlier cases out of the count.
        TraceCapture trace;
        EXPECT_EQ(FormatString(c.format, c.arg), c.expected) << c.format;
        if (c.traceNumber == 0) {
            EXPECT_TRUE(trace.lines.empty()) << c.format;
        } else {
            // An assertion rather than an expectation, because the next check indexes the first
            // line.
            ASSERT_EQ(trace.lines.size(), 1u) << c.format;
            // Only the heading before the colon is compared, for example "StrUtil (217,
            // CPFContainer::GetFormattedLength)"; the message texts have their own test below.
            EXPECT_EQ(trace.lines[0].Left(trace.lines[0].Find(":\r\n")),
                      FormatString("StrUtil (%d, CPFContainer::GetFormattedLength)", c.traceNumber))
                << c.format;
        }
    }
}

TEST(FormatCore, TraceEntryTextsAreExact) {
    struct Entry { const char* format; CPFContainer arg; int number; const char* message; };
    const Entry entries[] = {
        {"%5%", CPFContainer(1), 130, "Felaktig formatangivelse."},
        {"%I64d", CPFContainer(1), 137, "Typprefixet I64 stöds ej."},
        {"%x", CPFContainer('A'), 198,
         "Tecken kommer att skrivas ut som tal! För att slippa varning gör en explicit cast till int."},
        {"%hd", CPFContainer(1), 217, "Felktigt typprefix vid datatyperna int/long."},
        {"%d", CPFContainer(static_cast<short>(1)), 235, "Typprefixet 'h' saknas vid datatypen short."},
    };
    for (const auto& e : entries) {
        TraceCapture trace;
        // The result is dropped because only the trace entry matters here.
        FormatString(e.format, e.arg);
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_EQ(trace.lines[0], TraceEntry(e.number, e.message));
    }
}

TEST(FormatCore, ValuesGetTheWholeSpecAndModifier) {
    const Echo echo;
    EXPECT_EQ(FormatString("%N", echo), "[%N|2|N| ]");
    EXPECT_EQ(FormatString("%12.2mN", echo), "[%12.2mN|7|N|m]");
    EXPECT_EQ(FormatString("%lD", echo), "[%lD|3|D|l]");
    EXPECT_EQ(FormatString("%qN", echo), "###");  // 'q' never reaches a value
    const Amountish amount;
    // The only argument is used up by the first spec, so the second leaves just its letter.
    EXPECT_EQ(FormatString("%N / %N", amount), "12,50 / N");
    EXPECT_EQ(FormatString("%D", amount), "###");
}

TEST(FormatCore, OverlongSpecRepeatsNumberSignsPerArgument) {
    // '%' + 27 characters without a letter + 'd' = 29 characters.
    const std::string spec = "%" + std::string(27, '1') + "d";
    const CString result = FormatString(spec.c_str(), 1, 2, 3);
    // The overlong spec is met once for each of the three arguments, giving 3 x 3 number signs.
    // With no argument left, its '%' is dropped and the other 28 characters follow as text.
    EXPECT_EQ(result, CString("#########") + spec.substr(1).c_str());
    // 28 characters is still a spec.
    const std::string longest = "%" + std::string(26, '-') + "d";
    // Dashes fill the spec up to 28 characters without setting a width, so the number comes out
    // unpadded.
    EXPECT_EQ(FormatString(longest.c_str(), 1), "1");
}

TEST(FormatCore, SpecRunningToTheEndTakesTheRest) {
    // The unfinished spec still uses up the argument and is refused, while a lone '%' at the end
    // adds nothing.
    EXPECT_EQ(FormatString("a %5", 1), "a ###");
    EXPECT_EQ(FormatString("a %", 1), "a ");
}

TEST(FormatCore, ExchangeServerModeTrimsWithoutEscaping) {
    // The mode stays set for later calls, so it must be switched back below or the "&lt;" cases of
    // other tests would fail. The checks between are expectations, which let the test run on to
    // that point.
    SetFormatXmlModifierMode(FormatXmlModifierMode::kTrimOnly);
    EXPECT_EQ(FormatString("%ms", "  a<b  "), "a<b");
    EXPECT_EQ(FormatString("%mc", '<'), "<");
    SetFormatXmlModifierMode(FormatXmlModifierMode::kTrimAndEscape);
    EXPECT_EQ(FormatString("%ms", "  a<b  "), "a&lt;b");
}

TEST(FormatCore, DecimalPointIsAlwaysAFullStop) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = old ? old : "C";
    // Both locales write a decimal comma. Where neither is installed, this part is passed over.
    if (std::setlocale(LC_NUMERIC, "sv_SE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(FormatString("%.1f", 2.5), "2.5");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(FormatString("%.1f", 2.5), "2.5");
}

TEST(FormatEntry, ResStringAndPieces) {
    // The text with id 613 is "%s (%s):\r\n%s"; an unknown id gives an empty result.
    EXPECT_EQ(FormatResString(613, "a", "b", "c"), "a (b):\r\nc");
    EXPECT_EQ(FormatResString(4000000000u, "a"), "");
    // Format pieces and arguments alternate, and the pieces act as one format: the second case
    // reads as "%d och %d" with 5 and 6. A null piece counts as empty.
    EXPECT_EQ(FormatPieces("Summa: %d", 5, " kr"), "Summa: 5 kr");
    EXPECT_EQ(FormatPieces("%", 5, "d och %", 6, "d"), "5 och 6");  // specs split across pieces
    EXPECT_EQ(FormatPieces("%d-", 1, "%d", 2), "1-2");               // no piece after the last
    EXPECT_EQ(FormatPieces("x%d", 1, static_cast<const char*>(nullptr)), "x1");
}

TEST(FormatRobustness, RandomFormatsNeverCrash) {
    // The fixed seed gives the same formats on every run, so a failing round can be repeated.
    std::mt19937 rng(12345);
    const char alphabet[] = "%%%%dsScCxXuoiEefgGNDTOqhlLmI64-+ #0123456789.*abc\x80\xE5";
    const Echo echo;
    for (int round = 0; round < 20000; ++round) {
        std::string format;
        const int length = static_cast<int>(rng() % 40);
        // The size less one keeps the terminating NUL out of the draw.
        for (int i = 0; i < length; ++i) format += alphabet[rng() % (sizeof alphabet - 1)];
        TraceCapture trace;
        const CString out = FormatString(format.c_str(), 7, "tx", static_cast<short>(3), 'c', 2.5, echo,
                                         static_cast<unsigned char>(200), 123456789012LL);
        // A coarse ceiling of 168,000 characters that catches runaway widths or precisions; the
        // text itself is not checked.
        EXPECT_LE(out.GetLength(), 40 * 4200);
    }
}
