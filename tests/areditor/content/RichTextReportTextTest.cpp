// The report text the editor writes straight from its document, over
// generated texts loaded into the control and then edited through the
// document's cursor (formats the editor's own commands never set, typed
// characters, removals). Each text is checked against a small model of the
// document's characters that knows the mark-up on its own.
#include <optional>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include "areditor/content/ContentTestSupport.h"
#include "annualreport/ReportTestSupport.h"
#include "areditor/content/RichEditCtrl.h"
#include "uiframework/text/QtText.h"

namespace {

// CR, LF and the other bytes below 32 shown by their numbers.
std::string ReadBackShown(const CString& text) {
    std::string out;
    for (const char c : text.view()) {
        const auto u = static_cast<unsigned char>(c);
        out += u < 32 ? "<" + std::to_string(u) + ">" : std::string(1, c);
    }
    return out;
}

// One position of the document: a paragraph break, or a character with the
// format values that decide its attributes.
struct ReadBackChar {
    bool paragraph = false;
    char16_t unicode = 0;
    char byte = 0;  // its cp1252 byte; '?' when it has none
    int weight = QFont::Normal;
    bool italic = false;
    int underline = QTextCharFormat::NoUnderline;
    int align = QTextCharFormat::AlignNormal;
};

// The characters a report text loads as, read by the mark-up's rules.
std::vector<ReadBackChar> ReadBackLoaded(const CString& text) {
    std::vector<ReadBackChar> out;
    bool bold = false, italic = false, underline = false, superscript = false;
    const auto add = [&](char byte) {
        ReadBackChar c;
        c.byte = byte;
        c.unicode = ToQString(CString(byte))[0].unicode();
        c.weight = bold ? QFont::Bold : QFont::Normal;
        c.italic = italic;
        c.underline = underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
        c.align = superscript ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        out.push_back(c);
    };
    const std::string_view t = text.view();
    const size_t n = t.size();
    for (size_t i = 0; i < n;) {
        const char c = t[i];
        if (c == '\r' || c == '\n') {
            ReadBackChar brk;
            brk.paragraph = true;
            out.push_back(brk);
            i += c == '\r' && i + 1 < n && t[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (c != '@' || i + 1 == n) {
            add(c);
            ++i;
            continue;
        }
        switch (t[i + 1]) {
            case '@': add('@'); break;
            case 'f': bold = true; break;
            case 'k': italic = true; break;
            case 'U': underline = true; break;
            case 'u': superscript = true; break;
            case 'n': bold = italic = underline = superscript = false; break;
            case 'v':
                // The tab's two position characters go with it, whatever they are.
                add('\t');
                i = std::min(i + 4, n);
                continue;
            default:
                // No code: the '@' is a character, what follows is read on.
                add('@');
                ++i;
                continue;
        }
        i += 2;
    }
    return out;
}

// The report text the document's characters stand for: the codes where the
// attributes change (an ending as "@n" and the codes of those still on, one
// ending at a time), '@' doubled, a tab as five blanks, a paragraph break
// and a line break inside a paragraph as CR LF, an object as nothing.
std::string ReadBackExpected(const std::vector<ReadBackChar>& chars) {
    static const char* const kCodes[] = {"@f", "@k", "@U", "@u"};
    std::string out;
    bool on[4] = {};
    for (const ReadBackChar& c : chars) {
        if (c.paragraph) {
            out += "\r\n";
            continue;
        }
        const bool wanted[4] = {c.weight >= QFont::Bold, c.italic, c.underline == QTextCharFormat::SingleUnderline,
                                c.align == QTextCharFormat::AlignSuperScript};
        for (int a = 0; a < 4; ++a) {
            if (!on[a] || wanted[a]) continue;
            on[a] = false;
            out += "@n";
            for (int b = 0; b < 4; ++b)
                if (on[b]) out += kCodes[b];
        }
        for (int a = 0; a < 4; ++a) {
            if (on[a] || !wanted[a]) continue;
            on[a] = true;
            out += kCodes[a];
        }
        if (c.unicode == QChar::LineSeparator) {
            out += "\r\n";
        } else if (c.unicode == QChar::ObjectReplacementCharacter) {
        } else if (c.byte == '@') {
            out += "@@";
        } else if (c.byte == '\t') {
            out += "     ";
        } else {
            out += c.byte;
        }
    }
    return out;
}

// A character format made up for an edit: each value is set or left out.
struct ReadBackFormat {
    std::optional<int> weight;
    std::optional<bool> italic;
    std::optional<int> underline;
    std::optional<int> align;
    // Values that split the document's runs but are nothing of the text.
    std::optional<int> points;
    bool family = false;
    bool strikeOut = false;

    QTextCharFormat ToQt() const {
        QTextCharFormat f;
        if (weight) f.setFontWeight(*weight);
        if (italic) f.setFontItalic(*italic);
        if (underline) f.setUnderlineStyle(static_cast<QTextCharFormat::UnderlineStyle>(*underline));
        if (align) f.setVerticalAlignment(static_cast<QTextCharFormat::VerticalAlignment>(*align));
        if (points) f.setFontPointSize(*points);
        if (family) f.setFontFamilies({QStringLiteral("Times New Roman")});
        if (strikeOut) f.setFontStrikeOut(true);
        return f;
    }
    // Merged: the values set replace those of the character.
    void MergeInto(ReadBackChar& c) const {
        if (weight) c.weight = *weight;
        if (italic) c.italic = *italic;
        if (underline) c.underline = *underline;
        if (align) c.align = *align;
    }
    // Set: the character has this format alone.
    void SetInto(ReadBackChar& c) const {
        c.weight = weight.value_or(QFont::Normal);
        c.italic = italic.value_or(false);
        c.underline = underline.value_or(QTextCharFormat::NoUnderline);
        c.align = align.value_or(QTextCharFormat::AlignNormal);
    }
    std::string Shown() const {
        std::string s;
        if (weight) s += "w" + std::to_string(*weight);
        if (italic) s += *italic ? "i" : "-i";
        if (underline) s += "u" + std::to_string(*underline);
        if (align) s += "a" + std::to_string(*align);
        if (points) s += "p";
        if (family) s += "F";
        if (strikeOut) s += "s";
        return s.empty() ? "{}" : "{" + s + "}";
    }
};

ReadBackFormat ReadBackRandomFormat(std::mt19937& random) {
    static const int kWeights[] = {QFont::Thin, QFont::Light, QFont::Normal, QFont::DemiBold,
                                   QFont::Bold, QFont::ExtraBold, QFont::Black};
    static const int kUnderlines[] = {QTextCharFormat::NoUnderline, QTextCharFormat::SingleUnderline,
                                      QTextCharFormat::DashUnderline, QTextCharFormat::DotLine,
                                      QTextCharFormat::WaveUnderline, QTextCharFormat::SpellCheckUnderline};
    static const int kAligns[] = {QTextCharFormat::AlignNormal, QTextCharFormat::AlignSuperScript,
                                  QTextCharFormat::AlignSubScript, QTextCharFormat::AlignMiddle,
                                  QTextCharFormat::AlignTop, QTextCharFormat::AlignBottom,
                                  QTextCharFormat::AlignBaseline};
    ReadBackFormat f;
    if (random() % 2) f.weight = kWeights[random() % std::size(kWeights)];
    if (random() % 2) f.italic = random() % 2 == 0;
    if (random() % 2) f.underline = kUnderlines[random() % std::size(kUnderlines)];
    if (random() % 2) f.align = kAligns[random() % std::size(kAligns)];
    if (random() % 3 == 0) f.points = 6 + static_cast<int>(random() % 20);
    f.family = random() % 4 == 0;
    f.strikeOut = random() % 5 == 0;
    return f;
}

// A report text of every code, runs, tabs, line breaks, '@' alone and
// doubled, RTF's specials, control bytes and bytes above 127; now and then
// empty or ending in a code.
CString ReadBackGeneratedText(std::mt19937& random, int round) {
    static const char* const kPieces[] = {
        "a",  "Bc",  "text ", " ",  "7",    "@f", "@k",  "@U",   "@u",     "@n",   "@v50",     "@v",  "@v1",
        "@@", "@",   "@x",    "@ ", "@F12", "\t", "\r\n", "\r",  "\n",     "\\",   "{",        "}",   "\\b ",
        "\\'e5", "{\\rtf1 x}", ";", "\x01", "\x1f", "\x7f", "\xff", "\xe5", "\x80", "\x81"};
    static const char* const kEndings[] = {"@f", "@k", "@U", "@u", "@n", "@v", "@v1", "@", "@@", "\r\n"};
    if (round % 50 == 0) return CString();
    CString text;
    const int pieces = static_cast<int>(random() % 24);
    for (int i = 0; i < pieces; ++i) {
        if (random() % 6 == 0) {
            text += static_cast<char>(0x80 + random() % 0x80);
        } else {
            text += kPieces[random() % std::size(kPieces)];
        }
    }
    if (round % 5 == 0) text += kEndings[random() % std::size(kEndings)];
    return text;
}

// The characters an edit types: each with its cp1252 byte ('?' when there
// is none; a paragraph break for LF).
struct ReadBackTyped {
    char16_t unicode;
    char byte;
};
constexpr ReadBackTyped kReadBackTyped[] = {
    {u'a', 'a'},   {u'Z', 'Z'},         {u' ', ' '},          {u'@', '@'},     {u'\t', '\t'}, {u'\\', '\\'},
    {u'{', '{'},   {u'}', '}'},         {u'\u00e5', '\xe5'},  {u'\u00ff', '\xff'}, {u'\u20ac', '\x80'},
    {u'\u0081', '\x81'}, {u'\u03a9', '?'}, {u'\u2028', 0},   {u'\ufffc', 0},  {u'\n', 0},
};

class RichTextReportTextTest : public reporttest::ReportTest {
public:
    void SetUp() override {
        ReportTest::SetUp();
        edit = new CPRichEditCtrl(&host);
        adapter = CRichTextAdapter(edit);
        adapter.SetDefaultFont();
    }

    contenttest::ProtocolHost host;
    CPRichEditCtrl* edit = nullptr;
    CRichTextAdapter adapter{nullptr};
};

TEST_F(RichTextReportTextTest, GeneratedTextsAndEditsReadBackAsTheModelSays) {
    constexpr int kTexts = 3000;
    std::mt19937 random(1002005);
    int compared = 0, edited = 0, empty = 0, endingOneOfSeveral = 0;
    for (int round = 0; round < kTexts; ++round) {
        const CString text = ReadBackGeneratedText(random, round);
        std::string trace = "text '" + ReadBackShown(text) + "'";
        adapter.SetReportText(text);
        std::vector<ReadBackChar> model = ReadBackLoaded(text);
        QTextDocument* document = edit->document();
        ASSERT_EQ(document->characterCount() - 1, static_cast<int>(model.size())) << trace;

        const int edits = static_cast<int>(random() % 5);
        for (int e = 0; e < edits; ++e) {
            const int size = static_cast<int>(model.size());
            int from = static_cast<int>(random() % static_cast<unsigned>(size + 1));
            int to = static_cast<int>(random() % static_cast<unsigned>(size + 1));
            if (from > to) std::swap(from, to);
            const ReadBackFormat format = ReadBackRandomFormat(random);
            QTextCursor cursor(document);
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            switch (random() % 5) {
                case 0:
                case 1:
                    trace += " merge " + std::to_string(from) + "-" + std::to_string(to) + format.Shown();
                    cursor.mergeCharFormat(format.ToQt());
                    for (int i = from; i < to; ++i) format.MergeInto(model[i]);
                    break;
                case 2:
                    trace += " set " + std::to_string(from) + "-" + std::to_string(to) + format.Shown();
                    cursor.setCharFormat(format.ToQt());
                    for (int i = from; i < to; ++i) format.SetInto(model[i]);
                    break;
                case 3: {
                    QString typed;
                    std::vector<ReadBackChar> chars;
                    for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
                        const ReadBackTyped& t = kReadBackTyped[random() % std::size(kReadBackTyped)];
                        typed += QChar(t.unicode);
                        ReadBackChar c;
                        c.paragraph = t.unicode == u'\n';
                        c.unicode = t.unicode;
                        c.byte = t.byte;
                        format.SetInto(c);
                        chars.push_back(c);
                    }
                    trace += " type " + std::to_string(from) + " '" + ReadBackShown(FromQString(typed)) + "'" +
                             format.Shown();
                    cursor.setPosition(from);
                    cursor.insertText(typed, format.ToQt());
                    model.insert(model.begin() + from, chars.begin(), chars.end());
                    break;
                }
                default:
                    trace += " remove " + std::to_string(from) + "-" + std::to_string(to);
                    cursor.removeSelectedText();
                    model.erase(model.begin() + from, model.begin() + to);
                    break;
            }
            ASSERT_EQ(document->characterCount() - 1, static_cast<int>(model.size())) << trace;
        }
        host.Take();

        const CString written = adapter.GetReportText();
        ASSERT_EQ(ReadBackShown(CString(ReadBackExpected(model))), ReadBackShown(written)) << trace;
        ++compared;
        if (edits > 0) ++edited;
        if (text.IsEmpty()) ++empty;
        if (written.Find("@n@") >= 0) ++endingOneOfSeveral;
    }
    EXPECT_EQ(kTexts, compared);
    // The generator reaches what it is for.
    EXPECT_GT(edited, kTexts / 2);
    EXPECT_GT(empty, 0);
    EXPECT_GT(endingOneOfSeveral, 0);
}

}  // namespace
