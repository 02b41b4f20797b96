// The report text's mark-up and its conversions to and from RTF: the
// tokens, the RTF the writer makes (golden), the reader's grammar, the
// round trip of generated texts and a bounded fuzz of both directions.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "annualreport/format/ReportMarkup.h"
#include "annualreport/format/RtfReader.h"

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

// The writer's RTF of a text that uses every code, the escapes, letters
// above 127 and a line break.
TEST(ReportMarkup, TheRtfOfEveryCode) {
    const CString text =
        "Före @fFet@k och kursiv@n, @Ustruket@n@uupphöjt@n@v50flik: 5@@ {a}\\b å ÿ\r\nrad två @x @";
    const char* const kRtf =
        "{\\rtf1 Före \\b Fet\\i  och kursiv\\b0 \\i0 , \\ul struket\\ul0 \\super upphöjt\\nosupersub \\tab "
        "flik: 5@ \\{a\\}\\\\b å ÿ\\r\\n\\par rad två @x @}";
    EXPECT_EQ(Shown(MarkupToRtf(text)), kRtf);
    // The reader gives back what survives: the attributes (an ending as
    // "@n" and those still on), the tab as five blanks, the '@' doubled; the
    // line break's control words are passed over.
    EXPECT_EQ(Shown(RtfToMarkup(MarkupToRtf(text))),
              "Före @fFet@k och kursiv@n@k@n, @Ustruket@n@uupphöjt@n     flik: 5@@ {a}\\b å ÿrad två @@x @@");
}

TEST(ReportMarkup, ConversionEdgeCases) {
    struct ConversionCase {
        const char* name;
        const char* text;
        const char* body;         // MarkupToRtfBody of the text
        const char* controlRtf;   // RTF as the rich-text control writes it
        const char* backFromRtf;  // RtfToMarkup of that
    };
    const ConversionCase cases[] = {
        {"a literal @", "a@@b", "a@b", "{\\rtf1 a@b}", "a@@b"},
        {"bold and the end of it", "@fFet@n text", "\\b Fet\\b0  text", "{\\rtf1 \\b Fet\\b0  text}",
         "@fFet@n text"},
        {"only bold ends of bold and italic", "@f@kx@n@ky", "\\b \\i x\\b0 \\i0 \\i y",
         "{\\rtf1\\ansi \\b\\i x\\b0 y}", "@f@kx@n@ky"},
        {"a tab and its two digits", "a@v12b", "a\\tab b", "{\\rtf1 a\\tab b}", "a     b"},
        {"backslash and braces", "a\\{b}", "a\\\\\\{b\\}", "{\\rtf1 a\\\\\\{b\\}}", "a\\{b}"},
        {"å as the control writes it", "å", "å", "{\\rtf1 \\'e5}", "å"},
        {"a line break", "rad ett\r\nrad två", "rad ett\\r\\n\\par rad två",
         "{\\rtf1 rad ett\\par\r\nrad tv\\'e5\\par\r\n}", "rad ett<CR><LF>rad två<CR><LF>"},
        {"an @ before no code", "a@xb", "a@xb", "{\\rtf1 a@xb}", "a@@xb"},
        {"a lone @ at the end", "a@", "a@", "{\\rtf1 a@}", "a@@"},
        {"a parameter before text", "x", "x", "{\\rtf1 \\fs20 x}", "x"},
        {"the delimiter is one blank", " x", " x", "{\\rtf1 \\fs20  x}", " x"},
        {"empty", "", "", "{\\rtf1 }", ""},
        {"superscript and its end", "@u2@n", "\\super 2\\nosupersub ", "{\\rtf1 \\super 2\\nosupersub}", "@u2@n"},
        {"underline ends with ulnone", "@Ux@ny", "\\ul x\\ul0 y", "{\\rtf1 \\ul x\\ulnone y}", "@Ux@ny"},
        {"an @n with nothing on writes nothing", "a@nb", "ab", "{\\rtf1 ab}", "ab"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(MarkupToRtfBody(c.text)), c.body);
        EXPECT_EQ(MarkupToRtf(c.text), "{\\rtf1 " + MarkupToRtfBody(c.text) + "}");
        EXPECT_EQ(Shown(RtfToMarkup(c.controlRtf)), c.backFromRtf);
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

// What the reader does with each piece of RTF's grammar.
TEST(ReportMarkup, TheReadersGrammar) {
    struct GrammarCase {
        const char* name;
        const char* rtf;
        const char* text;
    };
    const GrammarCase cases[] = {
        {"words with parameters", "{\\rtf1\\ansi\\ansicpg1252\\deff0\\fs-20 x}", "x"},
        {"a word ends at a non-letter", "{\\rtf1 \\b;x}", "@f;x"},
        {"only one blank delimits", "{\\rtf1 \\b   x}", "@f  x"},
        {"variants are not the attributes", "{\\rtf1 \\b1 a\\ulw b\\sub c\\ul1 d}", "abcd"},
        {"nested groups passed over with their CR LF", "{\\rtf1 {\\fonttbl{\\f0 Arial;}{\\f1 X;}}\r\n{\\colortbl ;}x}",
         "x"},
        {"braces escaped inside a group", "{\\rtf1 {\\*\\g \\} \\{ \\\\}y}", "y"},
        {"text before a group is kept", "{\\rtf1 a{\\*\\g b}c}", "ac"},
        {"a group never closed", "{\\rtf1 a{\\b b", "a"},
        {"a closing brace ends the text", "{\\rtf1 a}b", "a"},
        {"escapes", "{\\rtf1 \\\\\\{\\}}", "\\{}"},
        {"control symbols passed over", "{\\rtf1 a\\~b\\-c\\*d}", "abcd"},
        {"a backslash at the very end", "{\\rtf1 a\\", "a"},
        {"cut short in a word", "{\\rtf1 \\b Fet\\i", "@fFet@k"},
        {"text without the opening brace", "abc", "abc"},
        {"CR and LF are text", "{\\rtf1 a\r\nb}", "a<CR><LF>b"},
        {"hexadecimal in lower and upper case", "{\\rtf1 \\'e5\\'C4\\'Ff}", "åÄÿ"},
        {"a hexadecimal @ doubled", "{\\rtf1 \\'40}", "@@"},
        {"a zero byte passed over, the rest kept", "{\\rtf1 a\\'00b}", "ab"},
        {"an escape without digits", "{\\rtf1 a\\'zzb}", "azzb"},
        {"an escape with one digit", "{\\rtf1 a\\'4xb}", "axb"},
        {"an escape cut short", "{\\rtf1 a\\'e", "a"},
        {"the end marker's byte is a letter", "{\\rtf1 ÿ\\b ÿ}", "ÿ@fÿ"},
        {"a character outside cp1252 is passed over", "{\\rtf1 a\\u8364 b}", "ab"},
        {"only the braces of the first group open", "{{\\rtf1 x}", ""},
    };
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(RtfToMarkup(c.rtf)), c.text);
    }
}

TEST(ReportMarkup, TheControlWordsKept) {
    struct WordCase {
        const char* word;
        int code;
    };
    const WordCase cases[] = {
        {"\\b", 1},      {"\\i", 2},          {"\\ul", 3},     {"\\b0", 4},     {"\\i0", 5},   {"\\ul0", 6},
        {"\\ulnone", 6}, {"\\tab", 7},        {"\\super", 8},  {"\\nosupersub", 9},
        {"\\b1", -1},    {"\\ulw", -1},       {"\\sub", -1},   {"b", -1},       {"\\B", -1},   {"", -1},
        {"\\par", -1},   {"\\u8364", -1},
    };
    for (const WordCase& c : cases) EXPECT_EQ(CRtfWordMap::Lookup(c.word), c.code) << c.word;
}

// The raw tokens of a reader, with the position after each.
std::string RawTokens(const CString& rtf, bool doubled) {
    CRtfReader reader;
    reader.SetText(rtf, 0);
    std::string out;
    CString token;
    for (int guard = 0; guard < 100; ++guard) {
        const CRtfReader::Token kind = doubled ? reader.ReadToken(token) : reader.ReadRawToken(token);
        const char* const names[] = {"end", "text", "word", "skip"};
        out += std::string(names[static_cast<int>(kind)]);
        if (!token.IsEmpty()) out += ":" + token.str();
        out += "@" + std::to_string(reader.GetPosition());
        if (kind == CRtfReader::Token::kEnd) break;
        out += " ";
    }
    return out;
}

TEST(ReportMarkup, TheReadersTokens) {
    const CString rtf = "{\\rtf1\\ansi a@b\\'41\\~{\\*\\g x}\r\nc\\\\d}e";
    EXPECT_EQ(RawTokens(rtf, false),
              "skip@1 word:\\rtf1@6 word:\\ansi@12 text:a@b@15 text:A@19 skip@21 text:c\\d@35 end@35");
    EXPECT_EQ(RawTokens(rtf, true),
              "skip@1 word:\\rtf1@6 word:\\ansi@12 text:a@@b@15 text:A@19 skip@21 text:c\\d@35 end@35");
    // A group alone is passed over; the opening brace is too.
    EXPECT_EQ(RawTokens("{\\rtf1 {\\*\\g}}", false), "skip@1 word:\\rtf1@7 skip@13 end@13");
}

TEST(ReportMarkup, SkippingAGroup) {
    struct SkipCase {
        const char* rtf;
        int from;
        int after;
    };
    const SkipCase cases[] = {
        {"{a{b}c}\r\nx", 0, 9},  // past the CR LF
        {"{a{b}c}\rx", 0, 7},    // a CR alone stays
        {"{a\\}b}x", 0, 6},      // an escaped brace does not close
        {"{a{b}", 0, 5},         // never closed: the end
        {"x{a}y", 1, 4},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.rtf);
        CRtfReader reader;
        reader.SetText(c.rtf, c.from);
        reader.SkipGroup();
        EXPECT_EQ(reader.GetPosition(), c.after);
    }
}

// Each character of a report text with the attributes on where it stands
// (bold, italic, underline, superscript as "bius" or "-").
std::string CharactersWithAttributes(const CString& text) {
    std::string out;
    bool on[4] = {};
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '@' && i + 1 < n) {
            const char d = text[i + 1];
            const std::string codes = "fkUu";
            if (d == '@') {
                ++i;
            } else if (codes.find(d) != std::string::npos) {
                on[codes.find(d)] = true;
                ++i;
                continue;
            } else if (d == 'n') {
                on[0] = on[1] = on[2] = on[3] = false;
                ++i;
                continue;
            }
        }
        out += c;
        for (int a = 0; a < 4; ++a) out += on[a] ? "bius"[a] : '-';
        out += ' ';
    }
    return out;
}

// A report text of the generator's alphabet: letters, blanks, the RTF
// specials, letters above 127 ('ÿ' among them) and codes, no line break
// and no tab.
CString GeneratedReportText(std::mt19937& random) {
    static const char* const kPieces[] = {"a", "B", "z", " ", "1", "\\", "{", "}", "@@", "@f", "@k", "@U", "@u",
                                          "@n", "@", "@x", "å", "Ä", "ÿ", "é", ";", "'", "\x01", "\x7f", "\x80"};
    CString text;
    const int length = static_cast<int>(random() % 30);
    for (int i = 0; i < length; ++i) text += kPieces[random() % std::size(kPieces)];
    return text;
}

TEST(ReportMarkup, ATextComesBackWithItsCharactersAndAttributes) {
    std::mt19937 random(79122);
    for (int round = 0; round < 5000; ++round) {
        const CString text = GeneratedReportText(random);
        const CString back = RtfToMarkup(MarkupToRtf(text));
        ASSERT_EQ(CharactersWithAttributes(back), CharactersWithAttributes(text))
            << "text '" << Shown(text) << "' rtf '" << Shown(MarkupToRtf(text)) << "' back '" << Shown(back) << "'";
    }
}

// A report text the reader made holds text and the codes f, k, U, u, n
// and a doubled '@' only.
bool HoldsOnlyKnownCodes(const CString& text) {
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        if (text[i] != '@') continue;
        if (i + 1 >= n) return false;
        const char d = text[i + 1];
        if (d != 'f' && d != 'k' && d != 'U' && d != 'u' && d != 'n' && d != '@') return false;
        ++i;
    }
    return true;
}

// Random and mutated RTF and report texts: the reader moves on with every
// token it reads, stays inside the text and ends; the conversions make
// texts of the known codes only. ASan and UBSan watch the reads.
TEST(ReportMarkup, FuzzedInputEndsAndStaysInside) {
    std::mt19937 random(7979);
    const char kRtfBytes[] = "{}\\\\''@abu0123456789efABEF -;\r\n\xe5\xff";
    std::vector<CString> seeds = {MarkupToRtf("@fFet@n och @kkursiv@n @v12x\r\nrad å"),
                                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n\\b x\\b0\\par\r\n}",
                                  "{\\rtf1 \\'e5\\'00\\u8364 \\~}"};
    for (int round = 0; round < 4000; ++round) {
        CString rtf;
        if (round % 2 == 0) {
            const int length = static_cast<int>(random() % 64);
            for (int i = 0; i < length; ++i) {
                // Half of the bytes from RTF's own alphabet, the rest any byte.
                const char c = random() % 2 ? kRtfBytes[random() % (sizeof(kRtfBytes) - 1)]
                                            : static_cast<char>(random() % 256);
                rtf += c;
            }
        } else {
            rtf = seeds[random() % seeds.size()];
            for (int edits = 1 + static_cast<int>(random() % 4); edits > 0 && !rtf.IsEmpty(); --edits) {
                const int at = static_cast<int>(random() % static_cast<unsigned>(rtf.GetLength()));
                switch (random() % 3) {
                    case 0: rtf.Delete(at, 1 + static_cast<int>(random() % 4)); break;
                    case 1: rtf.Insert(at, kRtfBytes[random() % (sizeof(kRtfBytes) - 1)]); break;
                    default: rtf = rtf.Left(at); break;
                }
            }
        }
        SCOPED_TRACE(Shown(rtf));

        CRtfReader reader;
        reader.SetText(rtf, 0);
        CString token;
        int tokens = 0;
        for (;;) {
            const int before = reader.GetPosition();
            if (reader.ReadRawToken(token) == CRtfReader::Token::kEnd) break;
            ASSERT_GT(reader.GetPosition(), before);
            ASSERT_LE(reader.GetPosition(), rtf.GetLength());
            ASSERT_LE(++tokens, rtf.GetLength());
        }

        const CString markup = RtfToMarkup(rtf);
        EXPECT_TRUE(HoldsOnlyKnownCodes(markup)) << Shown(markup);
        // The bytes read as a report text convert too, and come back with
        // known codes only.
        EXPECT_TRUE(HoldsOnlyKnownCodes(RtfToMarkup(MarkupToRtf(rtf))));
    }
}

}  // namespace
