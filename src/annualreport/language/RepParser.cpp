// The grammar of the annual-report language: CRepLex::Parse and its rules.
//
// Where the input may end: the end of the input is the end of the file only
// where a rule accepts it, which the rules mark by giving the end code 3
// (some of them after sending what they had read). Everywhere else it
// stays 0 and the parse fails. A rule accepts the end between two whole
// pieces: where it looks for its next keyword (TestToken), after the page
// texts and after every attribute, so that every file the saver writes -
// a heading's last mark, a table without columns, an alternative without
// parts, a report without headings - reads back whole. An end right after
// a keyword whose value has not come cuts a piece short and fails.
#include <climits>

#include "annualreport/language/RepByteStream.h"
#include "annualreport/language/RepLex.h"
#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "printroad/device/FontPoints.h"
#include "foundation/format/TextUtil.h"

namespace repparser {

constexpr unsigned kIdsUnnamedRub = 63060;  // "Rubrik %d"
constexpr unsigned kIdsUnnamedAlt = 63059;  // "Alternativ %d"

constexpr const char* kUnexpectedEnd = "Oväntat slut på datafil";

// A number as the C library reads one: white space, a sign and the digits
// after it; no digits give 0. The value is held to the int range.
int ReadNumber(const CString& text) {
    const std::string_view s = text.view();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// "Ja" 1, "Nej" 0 (letter case not counting), anything else -1.
int ReadYesNo(const CString& text) {
    if (text.CompareNoCase("Ja") == 0) return 1;
    if (text.CompareNoCase("Nej") == 0) return 0;
    return -1;
}

// A column's width in percent of its table's: 0 (none, the table gives it
// one) below 1, 100 above 100.
constexpr int kMaxColumnWidth = 100;
int ReadColumnWidth(int width) { return width < 1 ? 0 : (width > kMaxColumnWidth ? kMaxColumnWidth : width); }

// A font size a page can be printed with; a size below 1 point is none
// (-1, the level below decides), one above the largest a page's line can
// take is held to it (printroad/device/FontPoints.h).
int ReadFontSize(int size) {
    if (size < kMinFontPoints) return -1;
    return size > kMaxPageFontPoints ? kMaxPageFontPoints : size;
}

// The year of a column in its long form.
CString LongYear(const CString& year) {
    if (year == "A") return "Aktuellt";
    if (year == "F") return "Föregående";
    if (year == "FF") return "FFöregående";
    if (year == "FFF") return "FFFöregående";
    if (year == "FFFF") return "FFFFöregående";
    return year;
}

// The last blank-separated word; the whole text when it has no blank.
CString LastWord(const CString& text) {
    const int blank = text.ReverseFind(' ');
    return blank < 0 ? text : text.Mid(blank + 1);
}

}  // namespace repparser

// What a heading collects besides its event's parameters.
class CRepLex::CRubState {
public:
    // Left out: a heading for K2 only, or for K3 only outside K3.
    bool IsLeftOut(bool k3) const { return k2Only || (k3Only && !k3); }

    CString lastDefaultWord;
    bool k2Only = false;
    bool k3Only = false;
    // Among the first six attributes the end is taken even inside a value.
    bool endTakesValues = false;
};

int CRepLex::Parse(CRepByteSource& source) {
    SetSource(source);
    m_pOut = &m_builder;
    m_builder.Begin(source.GetName());
    try {
        RuleFileHeader();
        RuleRegime();
        RulePageTexts();
        RuleFrontPage();
        while (RuleRub()) {
        }
        while (RuleFieldDef()) {
        }
        Raise("Något hittades efter fältdefinitionerna,filslut förväntades.\n");
    } catch (const CRepEndOfToken& end) {
        // After a lexer error the file was cut where it stood: its tail is
        // missing whatever rule took the end, and the error was shown.
        if (m_bLexError) return 0;
        // A quoted value or text block that runs to the end of the file
        // lost the rest of the file too.
        if (EndedInsideValue()) {
            Report(FormatErrorMessage(repparser::kUnexpectedEnd, m_nOpenValueLine));
            return 0;
        }
        if (end.m_nCode == 3) return 1;
        const int line = m_token.GetLine() >= 0 ? m_token.GetLine() : m_buff.GetLineCount();
        Report(FormatErrorMessage(repparser::kUnexpectedEnd, line));
        return 0;
    } catch (const CRepParseError& error) {
        if (!m_bLexError) Report(error.m_strMessage);
        return 0;
    }
}

// Errors -----------------------------------------------------------------------------

CString CRepLex::FormatErrorMessage(const CString& errorText, int line) const {
    const CString& word = m_token.GetWord();
    if (m_token.HasText())
        return FormatString("Parse fel på rad %d.\n%s\nSenaste token: <%s>, Värde: <%s>\n", line, errorText, word,
                            NeutralizeMarkup(m_token.GetText()));
    if (m_token.HasNumber())
        return FormatString("Parse fel på rad %d.\n%s\nSenaste token: <%s>, Värde: <%d>\n", line, errorText, word,
                            m_token.GetNumber());
    return FormatString("Parse fel på rad %d.\n%s\nSenaste token: %s\n", line, errorText, word);
}

void CRepLex::Raise(const char* errorText) { RaiseFormatted(errorText); }

void CRepLex::RaiseFormatted(const CString& errorText) {
    throw CRepParseError(FormatErrorMessage(errorText, m_token.GetLine()));
}

void CRepLex::Report(const CString& message) const { PWarningBox(message, "OK", 1, -1, 0); }

// Token helpers ------------------------------------------------------------------------

const CRepToken& CRepLex::TestToken() {
    try {
        return GetToken();
    } catch (CRepEndOfToken& end) {
        end.m_bAtTest = true;
        throw;
    }
}

const CRepToken* CRepLex::Optional(int kind) {
    const CRepToken& token = TestToken();
    if (token.GetKind() == kind) return &token;
    UngetToken();
    return nullptr;
}

bool CRepLex::OptionalString(CString& value) {
    const CRepToken& token = GetToken();
    if (token.GetKind() != kRepTokString) {
        UngetToken();
        return false;
    }
    value = token.GetText();
    return true;
}

// A keyword whose value does not follow counts as not given.
bool CRepLex::OptionalText(int kind, CString& value) {
    if (!Optional(kind)) return false;
    return OptionalString(value);
}

bool CRepLex::OptionalNumber(int kind, int& value) {
    CString text;
    if (!OptionalText(kind, text)) return false;
    value = repparser::ReadNumber(text);
    return true;
}

bool CRepLex::OptionalYesNo(int kind, int& value) {
    CString text;
    if (!OptionalText(kind, text)) return false;
    value = repparser::ReadYesNo(text);
    return true;
}

bool CRepLex::OptionalFlag(int kind) { return Optional(kind) != nullptr; }

bool CRepLex::OptionalFlagOrEnd(int kind) {
    try {
        return OptionalFlag(kind);
    } catch (CRepEndOfToken& end) {
        end.m_nCode = 3;
        throw;
    }
}

CString CRepLex::RequiredString(const char* errorText) {
    const CRepToken& token = GetToken();
    if (token.GetKind() != kRepTokString) Raise(errorText);
    return token.GetText();
}

CString CRepLex::TextBlockAfterKeyword() {
    const CRepToken& token = GetToken();
    if (token.GetKind() == kRepTokTextBlock) return token.GetText();
    UngetToken();
    return CString();
}

// Rules 1 to 4: the file's header -------------------------------------------------------

void CRepLex::RuleFileHeader() {
    if (GetToken().GetKind() != kRepTokFormatVersion) Raise("Formatversion förväntades.");
    const CString version = RequiredString("Sträng med versionsangivelse förväntades.");
    m_builder.FormatVersion(version);
    const int kind = GetToken().GetKind();
    if (kind == kRepTokMallFil) {
        m_builder.FileKind(kRepFileKindTemplate, CString(), CString());
    } else if (kind == kRepTokDataFil) {
        const CString customerNo = RequiredString("Sträng med kundnr förväntades.");
        const CString closingName = RequiredString("Sträng med bokslutsnamn förväntades.");
        m_builder.FileKind(kRepFileKindData, customerNo, closingName);
    } else {
        Raise("Angivelse av filtyp förväntades");
    }
}

void CRepLex::RuleRegime() {
    switch (GetToken().GetKind()) {
        case kRepTokK1Bokslut: m_builder.RegimeK1(); break;
        case kRepTokK2Bokslut: m_builder.RegimeK2(); break;
        case kRepTokK3Bokslut: m_builder.RegimeK3(); break;
        default: UngetToken(); break;
    }
}

void CRepLex::RulePageTexts() {
    if (OptionalFlag(kRepTokSidFot)) m_builder.PageFooter(TextBlockAfterKeyword());
    if (OptionalFlag(kRepTokSidRubrik)) m_builder.PageHeader(TextBlockAfterKeyword());
}

// The front page's texts are read and dropped: nothing in the program uses
// them any longer. A report without headings and field definitions ends
// where the front page is looked for.
void CRepLex::RuleFrontPage() {
    if (!OptionalFlagOrEnd(kRepTokForsida)) return;
    (void)RequiredString("Ledtext till försättsblad förväntades.");
    bool company = false;
    bool orgNo = false;
    bool title = false;
    for (bool more = true; more;) {
        switch (GetToken().GetKind()) {
            case kRepTokAllmText: (void)RequiredString("Allmän text i försättsblad förväntades"); break;
            case kRepTokForetagsText:
                if (company) Raise("Företagsnamnet redan angivet i försättsblad");
                company = true;
                (void)RequiredString("Företagsnamn i försättsblad förväntades");
                break;
            case kRepTokOrgNrText:
                if (orgNo) Raise("Orgnr i försättsblad redan angivet");
                orgNo = true;
                (void)RequiredString("Text med organisationsnummer förväntades");
                break;
            case kRepTokTitelText:
                if (title) Raise("Titeltext i försättsblad redan angivet");
                title = true;
                (void)RequiredString("Titeltext till försättsblad förväntades");
                break;
            default:
                UngetToken();
                more = false;
                break;
        }
    }
    if (!OptionalFlag(kRepTokInhText)) Raise("Innehållsförteckningen till försättsblad förväntades");
    const CString left = RequiredString("Vänster rubrik till innehållsförteckningen förväntades");
    const CString right = RequiredString("Höger rubrik till innehållsförteckningen förväntades");
    m_builder.ContentsHeadings(left, right);
}

// Rule 5: a heading ---------------------------------------------------------------------

bool CRepLex::RuleRub() {
    int level = 0;
    try {
        const CRepToken& token = GetToken();
        if (token.GetKind() != kRepTokRub) {
            UngetToken();
            return false;
        }
        level = token.GetNumber();
    } catch (CRepEndOfToken& end) {
        end.m_nCode = 3;
        throw;
    }
    CRepRubArgs args;
    args.level = level;
    args.name = RequiredString("Ledtext till kapitel förväntades");
    if (args.name.IsEmpty()) {
        m_strRubName = FormatResString(repparser::kIdsUnnamedRub, ++m_nRubCounter);
        args.name = m_strRubName;
    }
    CRubState state;
    try {
        // The title is looked for as a keyword is: a file cut after the
        // heading's name keeps the heading.
        const CRepToken& title = TestToken();
        if (title.GetKind() == kRepTokString)
            args.title = title.GetText();
        else
            UngetToken();
        if (OptionalFlag(kRepTokNotDef) && OptionalString(args.noteText)) args.noteMark = 1;
        RuleRubAttributes(args, state);
    } catch (CRepEndOfToken& end) {
        // The heading ends the file where its next attribute was looked for
        // (or anywhere among the first six); the end inside a value cut it.
        if (!end.m_bAtTest && !state.endTakesValues) throw;
        FinishRubDefault(args, state);
        if (!state.IsLeftOut(m_bK3)) m_pOut->Rub(args);
        end.m_nCode = 3;
        throw;
    }
    if (state.IsLeftOut(m_bK3))
        m_pOut = &m_nullBuilder;
    else
        m_pOut->Rub(args);
    RuleHelpText();
    while (RuleAlt()) {
    }
    m_nAltCounter = 0;
    m_pOut = &m_builder;
    return true;
}

void CRepLex::FinishRubDefault(CRepRubArgs& args, const CRubState& state) const {
    if (m_bK3 && !args.defaultCondition.IsEmpty())
        args.defaultCondition = FormatString("%s %s", args.defaultCondition, state.lastDefaultWord);
}

// An end of the input among the attributes is handled by RuleRub.
void CRepLex::RuleRubAttributes(CRepRubArgs& args, CRubState& state) {
    state.endTakesValues = true;
    (void)OptionalText(kRepTokTypsnitt, args.font);
    if (OptionalNumber(kRepTokStorlek, args.size)) args.size = repparser::ReadFontSize(args.size);
    (void)OptionalYesNo(kRepTokFet, args.bold);
    (void)OptionalYesNo(kRepTokKursiv, args.italic);
    if (OptionalFlag(kRepTokUnderstruken)) args.underline = 1;
    (void)OptionalText(kRepTokTextPlacering, args.placement);
    state.endTakesValues = false;
    if (OptionalFlag(kRepTokFF)) args.pageBreak = 1;
    CString defaultText;
    if (OptionalFlag(kRepTokDefault) && OptionalString(defaultText)) {
        if (m_bK3) {
            state.lastDefaultWord = repparser::LastWord(defaultText);
            args.k3Default = 1;
            args.defaultCondition = "KTRE";
        } else {
            args.defaultCondition = defaultText;
            args.defaultMark = 1;
        }
    }
    (void)OptionalYesNo(kRepTokVisaSidHuvud, args.showPageHeader);
    (void)OptionalYesNo(kRepTokVisaSidNum, args.showPageNumber);
    (void)OptionalYesNo(kRepTokPaborjaSidNum, args.startPageNumbering);
    (void)OptionalText(kRepTokDocId, args.docId);
    (void)OptionalNumber(kRepTokKopplingAltIx, args.linkedAltIndex);
    // The saver leaves out a value that is neither "Ja" nor "Nej" (-1, not
    // given) and such a file reads back the absent default: the heading
    // reads it as that default from the start, so that a save and a reopen
    // keep the value. The same for a status of -1.
    int rowLevel = -1;
    if (OptionalYesNo(kRepTokKopplingRadNiva, rowLevel) && rowLevel != -1) args.linkedRowLevel = rowLevel;
    CString dropped;
    (void)OptionalText(kRepTokKopplingAltIx, dropped);
    int status = -1;
    if (OptionalNumber(kRepTokStatus, status) && status != -1) args.status = status;
    (void)OptionalFlag(kRepTokK2Default);
    if (OptionalFlag(kRepTokK3Default) && m_bK3) {
        args.k3Default = 1;
        args.defaultCondition = "KTRE";
    }
    (void)OptionalFlag(kRepTokK2Oblig);
    (void)OptionalFlag(kRepTokK2Locked);
    if (OptionalFlag(kRepTokK2Rub)) {
        CString name;
        CString title;
        if (OptionalString(name)) (void)OptionalString(title);
    }
    if (OptionalFlag(kRepTokK3Rub)) {
        CString name;
        CString title;
        if (OptionalString(name)) (void)OptionalString(title);
        if (m_bK3) {
            args.k3Name = name;
            args.k3Title = title;
        }
    }
    state.k2Only = OptionalFlag(kRepTokK2Only);
    const CRepToken& token = TestToken();
    args.sourceNumber = token.GetLine();
    if (token.GetKind() == kRepTokK3Only)
        state.k3Only = true;
    else
        UngetToken();
    FinishRubDefault(args, state);
}

// Rule 6: a help text -------------------------------------------------------------------

void CRepLex::RuleHelpText() {
    if (!OptionalFlagOrEnd(kRepTokHjalpText)) return;
    if (GetToken().GetKind() != kRepTokTextBlock) Raise("Hjälptext förväntades");
    m_pOut->HelpText(m_token.GetText());
}

// Rule 7: an alternative ----------------------------------------------------------------

bool CRepLex::RuleAlt() {
    CRepAltArgs args;
    try {
        const int kind = GetToken().GetKind();
        if (kind != kRepTokAlt && kind != kRepTokAltChanged) {
            UngetToken();
            return false;
        }
        args.changed = kind == kRepTokAltChanged ? 1 : 0;
    } catch (CRepEndOfToken& end) {
        end.m_nCode = 3;
        throw;
    }
    args.name = RequiredString("Sträng med ledtext förväntades");
    try {
        RuleAltAttributes(args);
    } catch (CRepEndOfToken& end) {
        // The alternative ends the file where its next attribute was looked
        // for: the last alternative of a file may have marks and no part.
        if (!end.m_bAtTest) throw;
        NameUnnamedAlt(args);
        m_pOut->Alt(args);
        end.m_nCode = 3;
        throw;
    }
    NameUnnamedAlt(args);
    m_pOut->Alt(args);
    RuleHelpText();
    RuleAltParts();
    return true;
}

void CRepLex::NameUnnamedAlt(CRepAltArgs& args) {
    if (!args.name.IsEmpty()) return;
    m_strAltName = FormatResString(repparser::kIdsUnnamedAlt, ++m_nAltCounter);
    args.name = m_strAltName;
}

// The attributes come in passes over the tests in a fixed order; the list is
// over when a pass meets tokens of the same kind at its first and at its
// last test.
void CRepLex::RuleAltAttributes(CRepAltArgs& args) {
    for (;;) {
        const int firstKind = TestToken().GetKind();
        CString text;
        if (firstKind != kRepTokDefault)
            UngetToken();
        else if (OptionalString(text)) {
            args.defaultCondition = text;
            args.defaultMark = 1;
        }
        if (OptionalFlag(kRepTokXbrlAlt)) args.xbrlAlt = 1;
        if (OptionalFlag(kRepTokInaktiv)) args.inactive = 1;
        if (OptionalFlag(kRepTokXbrlNoExport)) args.xbrlNoExport = 1;
        (void)OptionalFlag(kRepTokK2Alt);
        if (OptionalFlag(kRepTokK3Alt) && m_bK3) {
            args.regime = 3;
            args.defaultCondition =
                args.defaultCondition.IsEmpty() ? CString("KTRE") : FormatString("KTRE %s", args.defaultCondition);
        }
        (void)OptionalFlag(kRepTokK2NoDefault);
        if (OptionalFlag(kRepTokK3NoDefault) && m_bK3) {
            args.regime = 3;
            args.k3NoDefault = 1;
        }
        if (OptionalFlag(kRepTokK2Only)) args.k2Only = 1;
        if (OptionalFlag(kRepTokK3Only)) args.k3Only = 1;
        const int lastKind = TestToken().GetKind();
        if (lastKind != kRepTokVersionAlt) {
            UngetToken();
        } else {
            // -1 is the version the saver leaves out; read as the absent
            // 0, it keeps its value through a save.
            int version = 0;
            if (OptionalNumberValue(version)) args.version = version == -1 ? 0 : version;
        }
        if (firstKind == lastKind) break;
    }
}

bool CRepLex::OptionalNumberValue(int& value) {
    CString text;
    if (!OptionalString(text)) return false;
    value = repparser::ReadNumber(text);
    return true;
}

void CRepLex::RuleAltParts() {
    int tables = 0;
    int texts = 0;
    for (;;) {
        const bool table = RuleTable(tables);
        const bool text = RuleBodyText(texts);
        if (!table && !text) break;
    }
}

// Rule 8: a body text -------------------------------------------------------------------

bool CRepLex::RuleBodyText(int& texts) {
    if (!OptionalFlagOrEnd(kRepTokBrodText)) return false;
    if (texts >= 2)
        RaiseFormatted(FormatString("Kan ej läsa in brödtext. \nMax antal texter (%d st) har redan parsats", 3));
    ++texts;
    CRepBodyTextArgs args;
    args.content = TextBlockAfterKeyword();
    bool help = false;
    try {
        (void)OptionalText(kRepTokTypsnitt, args.font);
        (void)OptionalText(kRepTokXbrlTax, args.xbrlName);
        if (OptionalFlag(kRepTokXbrlInstant)) args.xbrlInstant = 1;
        if (OptionalNumber(kRepTokStorlek, args.size)) args.size = repparser::ReadFontSize(args.size);
        (void)OptionalYesNo(kRepTokFet, args.bold);
        (void)OptionalYesNo(kRepTokKursiv, args.italic);
        if (OptionalFlag(kRepTokUnderstruken)) args.underline = 1;
        (void)OptionalText(kRepTokTextPlacering, args.placement);
        help = OptionalFlag(kRepTokHjalpText);
    } catch (CRepEndOfToken& end) {
        m_pOut->BodyText(args);
        end.m_nCode = 3;
        throw;
    }
    if (help) {
        if (GetToken().GetKind() != kRepTokTextBlock) Raise("Hjälptext förväntades");
        m_pOut->HelpText(m_token.GetText());
    }
    m_pOut->BodyText(args);
    return true;
}

// Rules 9 to 12: a table ----------------------------------------------------------------

bool CRepLex::RuleTable(int& tables) {
    if (!OptionalFlagOrEnd(kRepTokTabell)) return false;
    if (tables >= 1)
        RaiseFormatted(
            FormatString("Kan ej läsa in tabell def. \nMax antal tabeller (%d st) har redan parsats", 2));
    ++tables;
    CRepTableArgs args;
    try {
        if (OptionalFlag(kRepTokIngenLinje)) args.gridLines = 0;
        if (OptionalFlag(kRepTokXbrlTuple)) (void)OptionalString(args.xbrlTuple);
        (void)OptionalText(kRepTokXbrlPeriod, args.xbrlPeriod);
    } catch (CRepEndOfToken& end) {
        // A table without columns and rows (the editor's new table) may be
        // the file's last part; an end inside a value cut it.
        if (!end.m_bAtTest) throw;
        m_pOut->Table(args);
        end.m_nCode = 3;
        throw;
    }
    m_pOut->Table(args);
    int columns = 0;
    while (RuleColumn()) ++columns;
    while (RuleRow(columns)) {
    }
    return true;
}

bool CRepLex::RuleColumn() {
    if (!OptionalFlagOrEnd(kRepTokKolumn)) return false;
    CRepColumnArgs args;
    const CRepToken& type = GetToken();
    if (type.GetKind() != kRepTokValueType) Raise("En kolumntyp förväntades.");
    args.type = type.GetNumber();
    args.heading = RequiredString("Sträng med kolumnrubrik förväntades");
    try {
        (void)OptionalText(kRepTokTypsnitt, args.font);
        if (OptionalNumber(kRepTokStorlek, args.size)) args.size = repparser::ReadFontSize(args.size);
        (void)OptionalYesNo(kRepTokFet, args.bold);
        (void)OptionalYesNo(kRepTokKursiv, args.italic);
        if (OptionalFlag(kRepTokUnderstruken)) args.underline = 1;
        (void)OptionalText(kRepTokTextPlacering, args.placement);
        // -1 is a width the saver leaves out; read as the absent 0, it
        // keeps its value through a save. A width is a share of the table's
        // width: one below none is none, one above the whole is the whole,
        // so that no sum of widths overflows.
        int width = 0;
        if (OptionalNumber(kRepTokKolumnBredd, width)) args.width = repparser::ReadColumnWidth(width);
        CString dropped;
        (void)OptionalText(kRepTokSkrivUtHeader, dropped);
        (void)OptionalText(kRepTokXbrlTax, args.xbrlName);
        if (OptionalFlag(kRepTokXbrlInstant)) args.xbrlInstant = 1;
        if (OptionalFlag(kRepTokXbrlAndelar)) args.xbrlShares = 1;
        if (OptionalFlag(kRepTokXbrlProcent)) args.xbrlPercent = 1;
        if (OptionalFlag(kRepTokXbrlCredit)) args.xbrlCredit = 1;
        (void)OptionalText(kRepTokXbrlKolumnElementName, args.xbrlColumnElementName);
        (void)OptionalText(kRepTokArInfo, args.year);
    } catch (CRepEndOfToken& end) {
        args.year = repparser::LongYear(args.year);
        m_pOut->Column(args);
        end.m_nCode = 3;
        throw;
    }
    args.year = repparser::LongYear(args.year);
    m_pOut->Column(args);
    return true;
}

bool CRepLex::RuleRow(int columns) {
    if (!OptionalFlagOrEnd(kRepTokRad)) return false;
    CRepRowArgs args;
    bool k3Only = false;
    try {
        for (;;) {
            const int firstKind = TestToken().GetKind();
            UngetToken();
            (void)OptionalText(kRepTokTypsnitt, args.font);
            if (OptionalNumber(kRepTokStorlek, args.size)) args.size = repparser::ReadFontSize(args.size);
            (void)OptionalYesNo(kRepTokFet, args.bold);
            (void)OptionalYesNo(kRepTokKursiv, args.italic);
            (void)OptionalText(kRepTokTextPlacering, args.placement);
            (void)OptionalNumber(kRepTokRadAvstand, args.lineSpacing);
            if (OptionalFlag(kRepTokIngarEjISumma)) args.notInSum = 1;
            if (OptionalFlag(kRepTokDelRubrik)) args.subHeading = 1;
            if (OptionalFlag(kRepTokNySumma)) args.newSum = 1;
            (void)OptionalText(kRepTokKopplingsRef, args.linkRef);
            (void)OptionalText(kRepTokXbrlTax, args.xbrlName);
            if (OptionalFlag(kRepTokXbrlInstant)) args.xbrlInstant = 1;
            if (OptionalFlag(kRepTokXbrlCredit)) args.xbrlCredit = 1;
            if (OptionalFlag(kRepTokXbrlTeckenVand)) args.xbrlSignReversed = 1;
            if (OptionalFlag(kRepTokXbrlIngaende)) args.xbrlOpeningBalance = 1;
            if (OptionalFlag(kRepTokXbrlText)) args.xbrlText = 1;
            if (OptionalFlag(kRepTokXbrlProcent)) args.xbrlPercent = 1;
            if (OptionalFlag(kRepTokXbrlAndelar)) args.xbrlShares = 1;
            if (OptionalFlag(kRepTokK2RowsLocked)) args.k2RowsLocked = 1;
            const int lastKind = TestToken().GetKind();
            if (lastKind == kRepTokK3RadOnly)
                k3Only = true;
            else
                UngetToken();
            if (firstKind == lastKind) break;
        }
    } catch (CRepEndOfToken& end) {
        if (!k3Only || m_bK3) m_pOut->Row(args);
        end.m_nCode = 3;
        throw;
    }
    // A K3 row outside K3 is read and left out with its cells.
    CRepAbstractBuilder* const out = m_pOut;
    if (k3Only && !m_bK3) m_pOut = &m_nullBuilder;
    m_pOut->Row(args);
    int cells = 0;
    while (RuleCell(cells, columns)) {
    }
    SendMissingCells(cells, columns);
    m_pOut = out;
    return true;
}

bool CRepLex::RuleCell(int& cells, int columns) {
    CRepCellArgs args;
    try {
        const CRepToken& token = GetToken();
        if (token.GetKind() != kRepTokString) {
            UngetToken();
            return false;
        }
        args.text = token.GetText();
    } catch (CRepEndOfToken& end) {
        SendMissingCells(cells, columns);
        end.m_nCode = 3;
        throw;
    }
    try {
        (void)OptionalText(kRepTokTypsnitt, args.font);
        if (OptionalNumber(kRepTokStorlek, args.size)) args.size = repparser::ReadFontSize(args.size);
        (void)OptionalYesNo(kRepTokFet, args.bold);
        (void)OptionalYesNo(kRepTokKursiv, args.italic);
        if (OptionalFlag(kRepTokUnderstruken)) args.underline = 1;
        (void)OptionalText(kRepTokTextPlacering, args.placement);
        if (OptionalFlag(kRepTokStamAvNot)) args.reconcile = 1;
        if (OptionalFlag(kRepTokFgStamAvNot)) args.reconcilePrevious = 1;
        if (OptionalFlag(kRepTokSamtrakStamAvNot)) args.reconcileGroup = 1;
        if (OptionalFlag(kRepTokSamtrakFgStamAvNot)) args.reconcileGroupPrevious = 1;
        if (OptionalFlag(kRepTokCellAvrundDiff)) args.roundingDifference = 1;
        (void)OptionalText(kRepTokKopplingsRadRef, args.linkedRowRef);
        if (const CRepToken* type = Optional(kRepTokValueType)) args.valueType = type->GetNumber();
    } catch (CRepEndOfToken& end) {
        // The cell counts among its row's cells: the row read last keeps as
        // many cells as it was written with.
        m_pOut->Cell(args);
        SendMissingCells(cells + 1, columns);
        end.m_nCode = 3;
        throw;
    }
    m_pOut->Cell(args);
    ++cells;
    return true;
}

void CRepLex::SendMissingCells(int cells, int columns) {
    for (int i = cells; i < columns; ++i) m_pOut->Cell(CRepCellArgs());
}

// Rule 13: a field definition -----------------------------------------------------------

bool CRepLex::RuleFieldDef() {
    if (!OptionalFlagOrEnd(kRepTokFaltDef)) return false;
    const CString key = RequiredString("Ett nyckelnamn till en fältdefinition förväntades");
    const CString value = RequiredString("Ett värdefält till en fältdefinition förväntades");
    m_builder.FieldDef(key, value);
    return true;
}
