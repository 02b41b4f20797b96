// The report text's mark-up: its tokens, the writer of report texts, the
// RTF body the export takes from a text (golden) and a bounded fuzz of the
// reading.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "annualreport/format/ReportMarkup.h"

namespace {

// CR and LF shown as \r and \n, other bytes below 32 as \xNN.
std::string Shown(const CString& text) {
    std::string out;
    for (char c : text.str()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "<CR>";
        } else if (c == '\n') {
            out += "<LF>";
        } else if (u < 32) {
            out += "<" + std::to_string(u) + ">";
        } else {
            out += c;
        }
    }
    return out;
}

TEST(ReportMarkup, TokensOfAReportText) {
    struct TokenCase {
        const char* name;
        const char* text;
        const char* tokens;  // "t:" text, "b i u s n tab" the events, each with the position after it
    };
    const TokenCase cases[] = {
        {"text and codes", "ab@fcd@n", "t:ab@2 b@4 t:cd@6 n@8"},
        {"every code", "@f@k@U@u@n", "b@2 i@4 u@6 s@8 n@10"},
        {"a tab takes two characters with it", "@v12x", "tab@4 t:x@5"},
        {"a tab cut short", "@v1", "tab@3"},
        {"a tab at the end", "x@v", "t:x@1 tab@3"},
        {"a literal @ joins the text", "a@@b@fc", "t:a@b@4 b@6 t:c@7"},
        {"an @ without a code stays", "a@xb", "t:a@xb@4"},
        {"a lone @ at the end", "a@", "t:a@@2"},
        {"RTF's specials escaped", "\\{}", "t:\\\\\\{\\}@3"},
        {"an @ before a backslash", "@\\b", "t:@\\\\b@3"},
        {"letters above 127 as they are", "åÿ", "t:åÿ@2"},
        {"empty", "", ""},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CString text(c.text);
        std::string got;
        int position = 0;
        CFormatToken token;
        while (ReadMarkupToken(text, position, token)) {
            if (!got.empty()) got += " ";
            if (token.IsText())
                got += "t:" + token.text.str();
            else if (token.bold)
                got += "b";
            else if (token.italic)
                got += "i";
            else if (token.underline)
                got += "u";
            else if (token.superscript)
                got += "s";
            else if (token.off)
                got += "n";
            else if (token.tab)
                got += "tab";
            got += "@" + std::to_string(position);
            ASSERT_LE(position, text.GetLength());
        }
        EXPECT_EQ(got, c.tokens);
    }
}

// The RTF body of a text that uses every code, the escapes, letters above
// 127 and a line break.
TEST(ReportMarkup, TheRtfOfEveryCode) {
    const CString text =
        "Före @fFet@k och kursiv@n, @Ustruket@n@uupphöjt@n@v50flik: 5@@ {a}\\b å ÿ\r\nrad två @x @";
    const char* const kRtf =
        "Före \\b Fet\\i  och kursiv\\b0 \\i0 , \\ul struket\\ul0 \\super upphöjt\\nosupersub \\tab "
        "flik: 5@ \\{a\\}\\\\b å ÿ\\r\\n\\par rad två @x @";
    EXPECT_EQ(Shown(MarkupToRtfBody(text)), kRtf);
}

TEST(ReportMarkup, RtfBodyEdgeCases) {
    struct BodyCase {
        const char* name;
        const char* text;
        const char* body;
    };
    const BodyCase cases[] = {
        {"a literal @", "a@@b", "a@b"},
        {"bold and the end of it", "@fFet@n text", "\\b Fet\\b0  text"},
        {"only bold ends of bold and italic", "@f@kx@n@ky", "\\b \\i x\\b0 \\i0 \\i y"},
        {"a tab and its two digits", "a@v12b", "a\\tab b"},
        {"backslash and braces", "a\\{b}", "a\\\\\\{b\\}"},
        {"å as it is", "å", "å"},
        {"a line break", "rad ett\r\nrad två", "rad ett\\r\\n\\par rad två"},
        {"an @ before no code", "a@xb", "a@xb"},
        {"a lone @ at the end", "a@", "a@"},
        {"empty", "", ""},
        {"superscript and its end", "@u2@n", "\\super 2\\nosupersub "},
        {"underline and its end", "@Ux@ny", "\\ul x\\ul0 y"},
        {"an @n with nothing on writes nothing", "a@nb", "ab"},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(MarkupToRtfBody(c.text)), c.body);
    }
}

// The report text of runs as the editor's document hands them over. A step
// script: "[bius]" sets the attributes of what follows (bold, italic,
// underline, superscript; "[]" none), '|' is a line break, anything else
// is text.
TEST(ReportMarkup, TheWriterOfReportTexts) {
    struct WriterCase {
        const char* name;
        const char* steps;
        const char* text;
    };
    const WriterCase cases[] = {
        {"plain", "abc", "abc"},
        {"a bold run", "[b]Fet[] text", "@fFet@n text"},
        {"every attribute starts in order", "[suib]x", "@f@k@U@ux"},
        {"one of two ends", "[bi]A[i]B", "@f@kA@n@kB"},
        {"both end, one at a time", "[bi]A[]B", "@f@kA@n@k@nB"},
        {"all four end", "[bius]x[]y", "@f@k@U@ux@n@k@U@u@n@U@u@n@u@ny"},
        {"endings first, then what starts", "[bu]x[is]y", "@f@Ux@n@U@n@k@uy"},
        {"the same attributes write nothing", "[b]a[b]b[]", "@fab@n"},
        {"codes stand where they are set", "[b]a|[]b", "@fa<CR><LF>@nb"},
        {"an @ doubled, a tab five blanks", "a@b\tc", "a@@b     c"},
        {"a line break", "a|b|", "a<CR><LF>b<CR><LF>"},
        {"bytes as they are", "\xe5\\{}\x01\xff", "\xe5\\{}<1>\xff"},
        {"codes with no text after them", "[i]", "@k"},
        {"nothing", "", ""},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        CReportTextWriter writer;
        for (const char* p = c.steps; *p; ++p) {
            if (*p == '|') {
                writer.AppendLineBreak();
            } else if (*p == '[') {
                MarkupAttributes next;
                for (++p; *p != ']'; ++p) {
                    next.bold = next.bold || *p == 'b';
                    next.italic = next.italic || *p == 'i';
                    next.underline = next.underline || *p == 'u';
                    next.superscript = next.superscript || *p == 's';
                }
                writer.SetAttributes(next);
            } else {
                writer.AppendText(CString(*p));
            }
        }
        EXPECT_EQ(Shown(writer.GetText()), c.text);
    }
}

// Random texts, half of their bytes from the mark-up's and RTF's own: each
// token moves the position on and stays inside the text, and the RTF body
// the export writes holds no CR LF and no brace that is not escaped, so it
// cannot open or close a group of the file it goes into. ASan and UBSan
// watch the reads.
TEST(ReportMarkup, FuzzedTextsReadToTheEndAndMakeAClosedRtfBody) {
    std::mt19937 random(7979);
    const char kBytes[] = "{}\\@@fkUunv0123 ;\r\n\xe5\xff";
    for (int round = 0; round < 4000; ++round) {
        CString text;
        const int length = static_cast<int>(random() % 64);
        for (int i = 0; i < length; ++i) {
            const char c = random() % 2 ? kBytes[random() % (sizeof(kBytes) - 1)] : static_cast<char>(random() % 256);
            text += c;
        }
        SCOPED_TRACE(Shown(text));

        int position = 0;
        int tokens = 0;
        CFormatToken token;
        for (;;) {
            const int before = position;
            if (!ReadMarkupToken(text, position, token)) break;
            ASSERT_GT(position, before);
            ASSERT_LE(position, text.GetLength());
            ASSERT_LE(++tokens, text.GetLength());
        }
        EXPECT_EQ(position, text.GetLength());

        const CString body = MarkupToRtfBody(text);
        EXPECT_EQ(body.Find("\r\n"), -1) << Shown(body);
        for (int i = 0; i < body.GetLength(); ++i) {
            if (body[i] == '\\') {
                ++i;  // an escape or a control word: the next byte is its own
                continue;
            }
            ASSERT_TRUE(body[i] != '{' && body[i] != '}') << Shown(body) << " at " << i;
        }
    }
}

}  // namespace
