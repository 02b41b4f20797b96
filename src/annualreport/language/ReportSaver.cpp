/*
 * Turns each event of the language into report-language text and passes the bytes on to the sink.
 * An event method writes its keyword first, then its values and attributes through the small
 * helpers, and leaves out attributes that are not given. Keyword, Quoted and TextBlock build their
 * bytes in one shared buffer, so each must hand it to Put before another helper runs. A row is the
 * one event that stays open: its cells join the same line, and the next keyword outside a cell
 * ends it. Events must therefore come in document order, each cell directly after its row or the
 * cell before it.
 */
#include "annualreport/language/ReportSaver.h"

#include "annualreport/language/RepByteStream.h"
#include "annualreport/language/RepFileText.h"
#include "foundation/format/StrUtil.h"

namespace reportsaver {

// The short year forms of the files, by the long form the document holds.
struct YearForm {
    const char* longForm;
    const char* shortForm;
};
// ShortYear compares without regard to case and takes the first match, so "aktuellt" gives "A".
constexpr YearForm kYearForms[] = {
    {"Aktuellt", "A"},   {"Föregående", "F"},       {"FFöregående", "FF"},
    {"FFFöregående", "FFF"}, {"FFFFöregående", "FFFF"},
};

// Null for a year the table does not hold, an empty one included; Column then writes no year word
// at all.
const char* ShortYear(const CString& year) {
    for (const YearForm& form : kYearForms)
        if (year.CompareNoCase(form.longForm) == 0) return form.shortForm;
    return nullptr;
}

// The escapes of a quoted value: a line end, a backslash and a letter for
// one character (RepLex reads them). Old files have no line end inside a
// quoted value, so no older text reads otherwise.
constexpr char kEscapeLineBreak = 'e';
constexpr char kEscapeCr = 'r';
constexpr char kEscapeLf = 'n';
constexpr char kEscapeBackslash = 'b';
constexpr char kEscapeCaret = 'c';
constexpr char kEscapeAt = 'a';

// Adds four characters for one: a marked caret becomes CR, LF, a backslash and "c". Quoted never
// writes a CR LF of the text itself, so the sequence stands out from the content.
void AppendEscape(std::string& out, char code) {
    out += "\r\n\\";
    out += code;
}

// The escape of a character that stands for itself; 0 when it needs none.
char MarkedCode(char marked) {
    // Quoted asks only for characters that follow the 0x01 mark. An unmarked caret or at sign
    // never gets here and is written as it is, which keeps the two meanings apart in the file.
    switch (marked) {
        case '\\': return kEscapeBackslash;
        case '^': return kEscapeCaret;
        case '@': return kEscapeAt;
        default: return 0;
    }
}

bool IsBlockSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Whether the text block reads back as it stands: no marked character but
// 0x01 (which the reader takes as such), every line break CR LF, and no
// white space at its end, which the reader drops.
bool IsPlainTextBlock(const CString& marked) {
    // An empty text counts as plain. "a", CR LF, "b" is plain too, but "a", LF, "b" or "a" with a
    // blank after it sends TextBlock to the escaped form.
    const std::string_view in = marked.view();
    if (!in.empty() && IsBlockSpace(in.back())) return false;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == kRepFileMark) {
            // A mark at the very end has nothing to mark and passes. A doubled mark is stepped
            // over as a pair, so that its second half is not taken for the start of a new one.
            if (i + 1 < in.size() && in[i + 1] != kRepFileMark) return false;
            ++i;
        } else if (in[i] == '\r') {
            // The LF of a pair is skipped here; otherwise the next round would take it for a lone
            // LF and refuse the text.
            if (i + 1 >= in.size() || in[i + 1] != '\n') return false;
            ++i;
        } else if (in[i] == '\n') {
            return false;
        }
    }
    return true;
}

// A text block in the escaped form: the start mark "\." (after the word's
// blank), every backslash doubled, a lone CR as "\r", a lone LF as "\n", a
// marked caret as "\c", CR LF as it is, and "\." after the last character,
// so that white space at the end stays.
std::string EscapedTextBlock(const CString& marked) {
    // For example, a, backslash, b and a lone LF come out as \.a\\b\n\. where the last n is a
    // letter after a backslash, not a line break.
    std::string out = "\\.";
    const std::string_view in = marked.view();
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        // The mark itself is dropped and the character after it decides the form. A mark that ends
        // the text fails this test and is copied by the last branch.
        if (c == kRepFileMark && i + 1 < in.size()) {
            const char m = in[++i];
            if (m == '^') {
                out += "\\c";
            } else if (m == '\\') {
                out += "\\\\";
            } else {
                // Other marked characters, an at sign or 0x01 among them, lose their mark and are
                // written bare.
                out += m;
            }
        } else if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            // An unmarked backslash is doubled just like a marked one, so a single backslash in
            // the output can only start an escape or one of the two marks.
            out += "\\\\";
        } else {
            out += c;
        }
    }
    out += "\\.";
    return out;
}

}  // namespace reportsaver

// The sink is held by reference and must outlive the saver. The buffer is reserved once and reused
// for every piece, so ordinary texts need no new allocation.
CReportSaver::CReportSaver(CRepByteSink& sink) : m_sink(sink) { m_work.reserve(10000); }

void CReportSaver::Put(std::string_view bytes) { m_sink.Write(bytes); }

// Ends an open row before writing the word. The flag is cleared at once, so only the first keyword
// after the row adds the line end; inside a cell the row stays open, since the cell's attributes
// belong on its line.
void CReportSaver::Keyword(unsigned wordId, bool lineEnd) {
    if (m_nRowOpen == 1 && m_nInCell == 0) {
        LineEnd();
        m_nRowOpen = 0;
    }
    m_work.assign("\\");
    m_work.append(m_words.GetWord(wordId).view());
    m_work.append(lineEnd ? "\r\n" : " ");
    Put(m_work);
}

// One pass over the text, with the mark tested first so that a marked character is never read as a
// quote, backslash or line break of its own. The text a"b is written as "a\"b" and an empty text
// as a pair of quotes, so the value keeps its place among the others.
void CReportSaver::Quoted(const CString& text, bool lineEnd) {
    m_work.assign("\"");
    const std::string_view in = text.view();
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == kRepFileMark && i + 1 < in.size()) {
            // A character that stands for itself; 0x01 itself the reader
            // takes as such.
            const char marked = in[++i];
            // Backslash, caret and at sign have a code of their own. Anything else loses the mark,
            // and a marked quote still needs its backslash or it would close the value.
            const char code = reportsaver::MarkedCode(marked);
            if (code) {
                reportsaver::AppendEscape(m_work, code);
            } else {
                if (marked == '"') m_work += '\\';
                m_work += marked;
            }
        } else if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            // The pair becomes one escape, and the LF is skipped so that it does not get a second
            // one as a lone LF.
            reportsaver::AppendEscape(m_work, reportsaver::kEscapeLineBreak);
            ++i;
        } else if (c == '\r' || c == '\n') {
            reportsaver::AppendEscape(m_work, c == '\r' ? reportsaver::kEscapeCr : reportsaver::kEscapeLf);
        } else if (c == '\\' && i + 1 == in.size()) {
            // A last backslash would escape the closing quote.
            reportsaver::AppendEscape(m_work, reportsaver::kEscapeBackslash);
        } else {
            if (c == '"') m_work += '\\';
            // A backslash that is not the last character goes out singly. Rub relies on this for
            // the \n it puts into titles.
            m_work += c;
        }
    }
    m_work += '"';
    m_work.append(lineEnd ? "\r\n" : " ");
    Put(m_work);
}

void CReportSaver::TextAttribute(unsigned wordId, const CString& text) {
    if (text.IsEmpty()) return;
    Keyword(wordId, false);
    Quoted(text);
}

// Only -1 means not given; 0 is written, as "0".
void CReportSaver::NumberAttribute(unsigned wordId, int number) {
    if (number == -1) return;
    Keyword(wordId, false);
    Quoted(FormatString("%d", number));
}

// Three states: -1 writes nothing, 0 writes "Nej" and any other value "Ja".
void CReportSaver::YesNoAttribute(unsigned wordId, int value) {
    if (value == -1) return;
    Keyword(wordId, false);
    Quoted(value != 0 ? "Ja" : "Nej");
}

// There is no written form for "not set"; the word is just absent. The caller chooses the test: a
// field compared with 1 stays out at -1, whereas a test against 0 would write it.
void CReportSaver::Flag(unsigned wordId, bool set) {
    if (set) Keyword(wordId, false);
}

// The plain form puts the text on the line after the word and the escaped form on the same line.
// An empty text still gives a block, with the end marker straight after the word's line.
void CReportSaver::TextBlock(unsigned wordId, const CString& text) {
    const bool plain = reportsaver::IsPlainTextBlock(text);
    if (plain) {
        Keyword(wordId, true);
    } else {
        // The escaped form: the word, a blank and the start mark.
        Keyword(wordId, false);
    }
    const std::string_view endWord = m_words.GetWord(kRepWordTextSlut).view();
    // Marks are taken away here only for the plain form; EscapedTextBlock has already dealt with
    // its own.
    const std::string body = plain ? UnmarkFileText(text).str() : reportsaver::EscapedTextBlock(text);
    m_work.clear();
    for (size_t i = 0; i < body.size(); ++i) {
        // A backslash and the end word inside the text get a second
        // backslash, which the reader drops again.
        if (body[i] == '\\' && std::string_view(body).substr(i + 1, endWord.size()) == endWord) m_work += '\\';
        m_work += body[i];
    }
    // Concerns the plain form only, since the escaped form ends in a full stop. Without the line
    // end, the text's backslash would stand right before that of the end marker.
    if (!m_work.empty() && m_work.back() == '\\') m_work.append("\r\n");
    m_work += '\\';
    m_work.append(endWord);
    m_work.append("\r\n");
    Put(m_work);
}

// The kind is tested along with the number, so an entry of another kind with the same number is
// passed over. The first match is written; an unknown code leaves the line as it was.
void CReportSaver::ValueTypeKeyword(int code) {
    for (const RepWordInfo& info : GetRepWordTable())
        if (info.kind == kRepTokValueType && info.number == code) {
            Keyword(info.id, false);
            return;
        }
}

// The document name has no place in the text, so nothing is written before the version.
void CReportSaver::Begin(const CString&) {}

void CReportSaver::FormatVersion(const CString& version) {
    Keyword(kRepWordFormatVersion, false);
    Quoted(version, true);
}

// A template carries no customer or closing name, and its two arguments are ignored. A kind other
// than these two writes nothing.
void CReportSaver::FileKind(int kind, const CString& customerNo, const CString& closingName) {
    if (kind == kRepFileKindTemplate) {
        Keyword(kRepWordMallFil, true);
    } else if (kind == kRepFileKindData) {
        Keyword(kRepWordDataFil, false);
        Quoted(customerNo);
        Quoted(closingName, true);
    }
}

void CReportSaver::RegimeK1() {
    // The line before has normally been ended already, so this leaves a blank line above the
    // keyword.
    LineEnd();
    Keyword(kRepWordK1Bokslut, true);
}

void CReportSaver::RegimeK2() {
    LineEnd();
    Keyword(kRepWordK2Bokslut, true);
}

void CReportSaver::RegimeK3() {
    LineEnd();
    Keyword(kRepWordK3Bokslut, true);
}

void CReportSaver::PageFooter(const CString& text) {
    LineEnd();
    TextBlock(kRepWordSidFot, text);
}

void CReportSaver::PageHeader(const CString& text) {
    LineEnd();
    TextBlock(kRepWordSidRubrik, text);
}

void CReportSaver::ContentsHeadings(const CString& left, const CString& right) {
    LineEnd();
    Keyword(kRepWordInhText, false);
    Quoted(left);
    Quoted(right, true);
}

void CReportSaver::Rub(const CRepRubArgs& args) {
    Put(args.level == 1 ? "\r\n\r\n\r\n" : "\r\n\r\n");
    // A level outside 1 to 5 is written as 5. The word is found by counting from the first heading
    // word, level 3 being kRepWordRub1 + 2, so the five ids must stay consecutive and in order.
    const int level = args.level >= 1 && args.level <= 5 ? args.level : 5;
    Keyword(kRepWordRub1 + static_cast<unsigned>(level - 1), false);
    Quoted(args.name);
    CString title = args.title;
    // Must come before Quoted, which would turn the CR LF into its own line-break escape. Here it
    // becomes a backslash and the letter n, which Quoted copies unchanged.
    title.Replace("\r\n", "\\n");
    Quoted(title);
    // The note text is written even when empty, because the mark alone says that the heading has a
    // note.
    if (args.noteMark) {
        Keyword(kRepWordNotDef, false);
        Quoted(args.noteText);
    }
    TextAttribute(kRepWordTypsnitt, args.font);
    NumberAttribute(kRepWordStorlek, args.size);
    YesNoAttribute(kRepWordFet, args.bold);
    YesNoAttribute(kRepWordKursiv, args.italic);
    Flag(kRepWordUnderstruken, args.underline == 1);
    TextAttribute(kRepWordTextPlacering, args.placement);
    Flag(kRepWordFF, args.pageBreak != 0);
    // The page settings are written for top headings only; at other levels the values given are
    // dropped.
    if (args.level == 1) {
        YesNoAttribute(kRepWordVisaSidHuvud, args.showPageHeader);
        YesNoAttribute(kRepWordVisaSidNum, args.showPageNumber);
        YesNoAttribute(kRepWordPaborjaSidNum, args.startPageNumbering);
    }
    TextAttribute(kRepWordDocId, args.docId);
    NumberAttribute(kRepWordKopplingAltIx, args.linkedAltIndex);
    YesNoAttribute(kRepWordKopplingRadNiva, args.linkedRowLevel);
    // A status of -1 would be dropped as "not given"; every other value is
    // written, 0 too.
    NumberAttribute(kRepWordStatus, args.status);
    // The obligatory word takes the place of the default word, so a heading with both flags gets
    // only kRepWordK2Oblig.
    Flag(kRepWordK2Default, args.k2Default && !args.k2Oblig);
    Flag(kRepWordK3Default, args.k3Default != 0);
    Flag(kRepWordK2Oblig, args.k2Oblig != 0);
    Flag(kRepWordK2Locked, args.k2Locked != 0);
    LineEnd();
}

void CReportSaver::Alt(const CRepAltArgs& args) {
    LineEnd();
    // The changed state has no flag of its own; it is carried by the choice of the opening word.
    Keyword(args.changed ? kRepWordAltChanged : kRepWordAlt, false);
    Quoted(args.name);
    Flag(kRepWordXbrlAlt, args.xbrlAlt != 0);
    Flag(kRepWordXbrlNoExport, args.xbrlNoExport != 0);
    // A regime other than 2 or 3 writes neither word.
    Flag(kRepWordK2Alt, args.regime == 2);
    Flag(kRepWordK3Alt, args.regime == 3);
    Flag(kRepWordK2NoDefault, args.k2NoDefault != 0);
    Flag(kRepWordK3NoDefault, args.k3NoDefault != 0);
    Flag(kRepWordK2Only, args.k2Only != 0);
    Flag(kRepWordK3Only, args.k3Only != 0);
    Flag(kRepWordInaktiv, args.inactive == 1);
    NumberAttribute(kRepWordVersionAlt, args.version);
    LineEnd();
}

void CReportSaver::HelpText(const CString& text) {
    // Unlike the page texts and the body text, an empty help text leaves no block behind.
    if (!text.IsEmpty()) TextBlock(kRepWordHjalpText, text);
}

void CReportSaver::BodyText(const CRepBodyTextArgs& args) {
    // The block comes first and ends its own line, so the attributes follow the end marker. No
    // line end is written after them.
    TextBlock(kRepWordBrodText, args.content);
    TextAttribute(kRepWordTypsnitt, args.font);
    TextAttribute(kRepWordXbrlTax, args.xbrlName);
    Flag(kRepWordXbrlInstant, args.xbrlInstant != 0);
    NumberAttribute(kRepWordStorlek, args.size);
    YesNoAttribute(kRepWordFet, args.bold);
    YesNoAttribute(kRepWordKursiv, args.italic);
    Flag(kRepWordUnderstruken, args.underline == 1);
    TextAttribute(kRepWordTextPlacering, args.placement);
}

void CReportSaver::Table(const CRepTableArgs& args) {
    // Only 0 turns the lines off; -1, not given, is written like a table with lines.
    if (args.gridLines == 0) {
        Keyword(kRepWordTabell, false);
        Keyword(kRepWordIngenLinje, true);
    } else {
        Keyword(kRepWordTabell, true);
    }
    TextAttribute(kRepWordXbrlTuple, args.xbrlTuple);
    TextAttribute(kRepWordXbrlPeriod, args.xbrlPeriod);
}

void CReportSaver::Column(const CRepColumnArgs& args) {
    Keyword(kRepWordKolumn, false);
    ValueTypeKeyword(args.type);
    // The heading ends the line, and the attributes stand on the next one, which LineEnd closes
    // even when none was written.
    Quoted(args.heading, true);
    TextAttribute(kRepWordTypsnitt, args.font);
    NumberAttribute(kRepWordStorlek, args.size);
    YesNoAttribute(kRepWordFet, args.bold);
    YesNoAttribute(kRepWordKursiv, args.italic);
    Flag(kRepWordUnderstruken, args.underline == 1);
    TextAttribute(kRepWordTextPlacering, args.placement);
    // A width of 0 is left out here, and -1 by NumberAttribute.
    if (args.width != 0) NumberAttribute(kRepWordKolumnBredd, args.width);
    TextAttribute(kRepWordXbrlTax, args.xbrlName);
    Flag(kRepWordXbrlInstant, args.xbrlInstant != 0);
    Flag(kRepWordXbrlAndelar, args.xbrlShares != 0);
    Flag(kRepWordXbrlProcent, args.xbrlPercent != 0);
    Flag(kRepWordXbrlCredit, args.xbrlCredit != 0);
    TextAttribute(kRepWordXbrlKolumnElementName, args.xbrlColumnElementName);
    if (const char* year = reportsaver::ShortYear(args.year)) TextAttribute(kRepWordArInfo, year);
    LineEnd();
}

void CReportSaver::Row(const CRepRowArgs& args) {
    Keyword(kRepWordRad, false);
    TextAttribute(kRepWordTypsnitt, args.font);
    NumberAttribute(kRepWordStorlek, args.size);
    YesNoAttribute(kRepWordFet, args.bold);
    YesNoAttribute(kRepWordKursiv, args.italic);
    TextAttribute(kRepWordTextPlacering, args.placement);
    NumberAttribute(kRepWordRadAvstand, args.lineSpacing);
    Flag(kRepWordIngarEjISumma, args.notInSum == 1);
    Flag(kRepWordDelRubrik, args.subHeading == 1);
    Flag(kRepWordNySumma, args.newSum == 1);
    TextAttribute(kRepWordKopplingsRef, args.linkRef);
    TextAttribute(kRepWordXbrlTax, args.xbrlName);
    Flag(kRepWordXbrlInstant, args.xbrlInstant != 0);
    Flag(kRepWordXbrlCredit, args.xbrlCredit != 0);
    Flag(kRepWordXbrlTeckenVand, args.xbrlSignReversed != 0);
    Flag(kRepWordXbrlIngaende, args.xbrlOpeningBalance != 0);
    Flag(kRepWordXbrlText, args.xbrlText != 0);
    Flag(kRepWordXbrlProcent, args.xbrlPercent != 0);
    Flag(kRepWordXbrlAndelar, args.xbrlShares != 0);
    Flag(kRepWordK2RowsLocked, args.k2RowsLocked != 0);
    // Set last: the row's own attributes go through Keyword, and with the flag already set the
    // first of them would break the line.
    m_nRowOpen = 1;
}

void CReportSaver::Cell(const CRepCellArgs& args) {
    // Held until the cell's last keyword is out, so that Keyword does not take an attribute such
    // as the font for the end of the row.
    m_nInCell = 1;
    // Written for an empty cell too; without the empty quotes the cells after it would move one
    // column to the left.
    Quoted(args.text);
    TextAttribute(kRepWordTypsnitt, args.font);
    NumberAttribute(kRepWordStorlek, args.size);
    YesNoAttribute(kRepWordFet, args.bold);
    YesNoAttribute(kRepWordKursiv, args.italic);
    Flag(kRepWordUnderstruken, args.underline == 1);
    TextAttribute(kRepWordTextPlacering, args.placement);
    Flag(kRepWordStamAvNot, args.reconcile == 1);
    Flag(kRepWordFgStamAvNot, args.reconcilePrevious == 1);
    Flag(kRepWordSamtrakStamAvNot, args.reconcileGroup == 1);
    Flag(kRepWordSamtrakFgStamAvNot, args.reconcileGroupPrevious == 1);
    Flag(kRepWordCellAvrundDiff, args.roundingDifference == 1);
    TextAttribute(kRepWordKopplingsRadRef, args.linkedRowRef);
    ValueTypeKeyword(args.valueType);
    // From here the next keyword ends the row, be it another row or something else; a further cell
    // starts with a quoted value and stays on the line.
    m_nInCell = 0;
}

void CReportSaver::FieldDef(const CString& key, const CString& value) {
    Keyword(kRepWordFaltDef, false);
    Quoted(key);
    Quoted(value, true);
}
