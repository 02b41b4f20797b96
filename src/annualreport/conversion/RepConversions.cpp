/*
 * Rewrites a report document in place by walking its headings, alternatives and tables with
 * visitors. ConvertArDocumentByVersion picks from the file version which upgrade visitors run, and
 * in which order. The year shift is a visitor of its own: it pairs year columns through
 * FindYearColumn and lets Transfer move or evaluate each cell. Year columns are recognised by the
 * texts of RepYearText, which the upgrade visitors also write or hold in their lists. Visitors
 * keep state between calls, such as remembered columns or the current list, so the order of the
 * walk matters.
 */
#include "annualreport/conversion/RepConversions.h"

#include <vector>

#include "annualreport/document/DocIds.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/values/Placeholders.h"
#include "annualreport/values/ReportExpression.h"
#include "annualreport/values/TableSums.h"
#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/data/AmountUnit.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "taggedtext/SieFile.h"

namespace {

// The number of tab-separated entries of a year list (0 for an empty one).
int ConvListLength(const CString& list) {
    // Needed because the count below starts at one. "\tAktuellt" has two entries, the first of
    // them empty.
    if (list.IsEmpty()) return 0;
    int count = 1;
    for (char c : list.view())
        if (c == '\t') ++count;
    return count;
}

// Entry i of a tab-separated list.
CString ConvListEntry(const CString& list, int index) {
    // Steps past one tab for each entry before the wanted one. For entry 1 of
    // "\tAktuellt\tFöregående", start becomes 1 and end 9, which gives the eight characters
    // "Aktuellt". An index past the last entry gives an empty text, the same as an empty entry
    // does.
    int start = 0;
    for (int i = 0; i < index; ++i) {
        start = list.Find('\t', start);
        if (start < 0) return CString();
        ++start;
    }
    const int end = list.Find('\t', start);
    return end < 0 ? list.Mid(start) : list.Mid(start, end - start);
}

bool ConvReadsAsAmount(const CString& text) {
    // The empty text is ruled out first, so a blank cell never counts as an amount; a parse that
    // succeeds must also leave a valid value.
    CNum6 value;
    return !text.IsEmpty() && value.Parse(text, CNum::kCharProcess, CNum::kCharProcess) && value.IsValid();
}

}  // namespace

// Year columns -----------------------------------------------------------------

CString RepYearText(int yearType) {
    switch (yearType) {
        case 0: return CString("Aktuellt");
        case -1: return CString("Föregående");
        case -2: return CString("FFöregående");
        case -3: return CString("FFFöregående");
        case -4: return CString("FFFFöregående");
        default: return CString();
    }
}

bool IsCurrentYearPlaceholder(const CString& text) {
    for (const char* name : {"#AKTÅR#", "#AKTÅRRR#", "#AKTÅRBR#"})
        if (text.CompareNoCase(name) == 0) return true;
    return false;
}

bool IsPreviousYearPlaceholder(const CString& text) {
    for (const char* name : {"#FGÅR#", "#FGÅRRR#", "#FGÅRBR#"})
        if (text.CompareNoCase(name) == 0) return true;
    return false;
}

int FindYearColumn(const CRepTabell& table, int start, int yearType) {
    const CString year = RepYearText(yearType);
    // Without this, a type outside 0 to -4 would match the columns that have no year text.
    if (year.IsEmpty()) return -1;
    for (int c = start < 0 ? 0 : start; c < table.GetColumnCount(); ++c) {
        CString text = table.GetColumnYear(c);
        text.Trim();
        if (text == year) return c;
    }
    return -1;
}

// The walk over every text ---------------------------------------------------------

void CVirtualRepVisitorAllData::Hand(const CString& text) {
    // The empty test must come first, since the second test reads the first character.
    if (!text.IsEmpty() && text[0] != '#') OnText(text);
}

void CVirtualRepVisitorAllData::VisitRub(CReportRub& rub) {
    Hand(rub.GetName());
    Hand(rub.GetTitleText1());
    CRepVisitorAllData::VisitRub(rub);
}

void CVirtualRepVisitorAllData::VisitAlt(CReportAlt& alt) {
    Hand(alt.GetName());
    CRepVisitorAllData::VisitAlt(alt);
}

void CVirtualRepVisitorAllData::VisitTabell(CRepTabell& tabell) {
    for (int r = 0; r < tabell.GetRowCount(); ++r) {
        const CRepTabellRad* row = tabell.GetRow(r);
        if (!row) continue;
        // A row may hold fewer cells than the table has columns, so each index is checked against
        // the row before its text is read.
        for (int c = 0; c < tabell.GetColumnCount(); ++c)
            if (row->IsValidCellIndex(c)) Hand(row->GetCellText(c));
    }
}

void CVirtualRepVisitorAllData::VisitText(CRepText& text) { Hand(text.GetText1()); }

// Before version 74 -------------------------------------------------------------------

void CRepVisitorUpdateVersionAktAR2AR::VisitRub(CReportRub& rub) {
    CRepVisitorAllData::VisitRub(rub);
    // Forgotten only after the base walk, so the tables met during it can share the columns. The
    // end of a nested heading clears them too, so they do not reach tables visited after it.
    m_nCurrentCol = -1;
    m_nPreviousCol = -1;
    m_nColCount = -1;
}

void CRepVisitorUpdateVersionAktAR2AR::VisitTabell(CRepTabell& tabell) {
    const int count = tabell.GetColumnCount();
    // Uses what an earlier table left behind. If a three-column table had "#AKTÅR#" over column 1
    // and "#FGÅR#" over column 2, a following three-column table with no headings gets "Aktuellt"
    // and "Föregående" there; a two-column table gets nothing. One heading with text is enough to
    // rule the table out.
    if ((m_nCurrentCol != -1 || m_nPreviousCol != -1) && count == m_nColCount) {
        bool noHeadings = true;
        for (int c = 0; c < count && noHeadings; ++c) noHeadings = tabell.GetColumnHeading(c, true).IsEmpty();
        if (noHeadings) {
            if (m_nCurrentCol != -1) tabell.SetColumnYear(m_nCurrentCol, RepYearText(0));
            if (m_nPreviousCol != -1) tabell.SetColumnYear(m_nPreviousCol, RepYearText(-1));
        }
    }
    // Runs after the inheriting step, so a table's own placeholders serve the tables after it. The
    // column count is stored along with the position, as a position means nothing in a table of
    // another width.
    for (int c = 0; c < count; ++c) {
        const CString heading = tabell.GetColumnHeading(c, true);
        if (IsCurrentYearPlaceholder(heading)) {
            tabell.SetColumnYear(c, RepYearText(0));
            m_nCurrentCol = c;
            m_nColCount = count;
        } else if (IsPreviousYearPlaceholder(heading)) {
            tabell.SetColumnYear(c, RepYearText(-1));
            m_nPreviousCol = c;
            m_nColCount = count;
        }
    }
}

// Before version 85 -------------------------------------------------------------------

CRepVisitorUpdateVersionAktAR2ARSPECIAL::CRepVisitorUpdateVersionAktAR2ARSPECIAL() {
    // Each list has one entry per table column, and the leading tab makes the first entry empty.
    // The names must equal the alternatives' names exactly, as they are the lookup keys.
    const char* const entries[][2] = {
        {"Ekonomisk översikt", "\tAktuellt\tFöregående\tFFöregående"},
        {"Vinst med VD, samtrak", "\tAktuellt"},
        {"Vinst utan VD, samtrak", "\tAktuellt"},
        {"Förlust med VD, samtrak", "\tAktuellt"},
        {"Förlust utan VD, samtrak", "\tAktuellt"},
        {"Eget kapital för Aktiekap, Bundna reserver, Fritt eget kapital", "\tAktuellt\tAktuellt\tAktuellt"},
        {"Eget kapital med Aktiekap, Reservfond och Fritt eget kapital", "\tAktuellt\tAktuellt\tAktuellt"},
        {"Eget kapital för Aktiekap, Reservf, Fritt eget kapital och uppskr.fond",
         "\tAktuellt\tAktuellt\tAktuellt\tAktuellt"},
        {"Eget kapital med Aktiekap, Reservfond, Balanserad vinst och Årets resultat",
         "\tAktuellt\tAktuellt\tAktuellt\tAktuellt"},
        {"Eget kapital för Aktiekap, Emission under reg, Överkursfond, Uppskr.fond, Reservf, Bal.vinst",
         "\tAktuellt\tAktuellt\tAktuellt"},
        {"Spec av årets kursdifferens i eget kapital", "\tAktuellt"},
        {"Specifikation av ack kursdifferens i eget kapital", "\tAktuellt"},
    };
    for (const auto& entry : entries) m_lists[CString(entry[0])] = std::make_unique<CString>(entry[1]);
}

const CString* CRepVisitorUpdateVersionAktAR2ARSPECIAL::CRepVisitorSpecialLookup(const CString& name) const {
    const auto it = m_lists.find(name);
    return it == m_lists.end() ? nullptr : it->second.get();
}

void CRepVisitorUpdateVersionAktAR2ARSPECIAL::VisitAlt(CReportAlt& alt) {
    const CString* list = CRepVisitorSpecialLookup(alt.GetName());
    // An alternative without a list is not walked at all, so its tables keep their years.
    if (!list) return;
    m_pCurrent = list;
    CRepVisitorAllData::VisitAlt(alt);
    m_pCurrent = nullptr;
}

void CRepVisitorUpdateVersionAktAR2ARSPECIAL::VisitTabell(CRepTabell& tabell) {
    // A table whose width differs from the list is left alone: "\tAktuellt" applies to two-column
    // tables only.
    if (!m_pCurrent || ConvListLength(*m_pCurrent) != tabell.GetColumnCount()) return;
    for (int c = 0; c < tabell.GetColumnCount(); ++c) {
        const CString year = ConvListEntry(*m_pCurrent, c);
        // An empty entry leaves the column's year as it was instead of clearing it.
        if (!year.IsEmpty()) tabell.SetColumnYear(c, year);
    }
}

// Before version 79 -------------------------------------------------------------------

CRepVisitorConvertDocId::CRepVisitorConvertDocId(const CString& path) : m_strPath(path) {
    CSieFile file(true);
    if (!file.OpenRead(path)) {
        (void)PWarningBox(FormatString("Kan ej läsa '%s'.", path).c_str(), "OK", 1, 1, 0);
        // With the table empty, a later ConvertDocument still runs, and then gives own-document
        // ids to named headings that lack an id.
        return;
    }
    CString line;
    while (file.ReadLine(line)) {
        if (GetSieKeywordIndex(line, "ID") != 0) continue;
        const CSieFields fields(line.view());
        const CString id = fields.Text(1);
        CString name = fields.Text(2);
        name.Trim();
        // Names are trimmed here and in VisitRub, so surrounding blanks do not prevent a match.
        // When a name occurs twice, the later line wins.
        if (!id.IsEmpty() && !name.IsEmpty()) m_ids[name] = id;
    }
    file.CloseFile();
}

void CRepVisitorConvertDocId::VisitCtrl(CReportCtrl& ctrl) {
    const auto* source = dynamic_cast<const CRepDataDocSource*>(&ctrl);
    if (CReportDoc* doc = source ? source->GetDataDoc() : nullptr) ConvertDocument(*doc);
}

void CRepVisitorConvertDocId::ConvertDocument(CReportDoc& doc) {
    // Held only during the walk. VisitRub called outside it still applies the table, but hands out
    // no new ids.
    m_pDoc = &doc;
    VisitDoc(doc);
    m_pDoc = nullptr;
}

void CRepVisitorConvertDocId::VisitRub(CReportRub& rub) {
    CString name = rub.GetName();
    name.Trim();
    if (!name.IsEmpty()) {
        const auto it = m_ids.find(name);
        if (it != m_ids.end()) {
            // The table's id replaces any id the heading already has, and the heading is marked
            // modified only when the id really changes.
            if (rub.m_strDocId != it->second) {
                rub.m_strDocId = it->second;
                rub.SetModified();
            }
        } else if (rub.m_strDocId.IsEmpty() && m_pDoc) {
            // The number is found by scanning the document again each time, so ids given earlier
            // in this walk count: with "E7" the highest, the next two headings get "E8" and "E9".
            AssignNewDocId(m_pDoc, rub);
            rub.SetModified();
        }
    }
    for (CRepRubIter it = rub.GetSubRubIter(); CReportRub* sub = it.Current(); it.Next()) VisitRub(*sub);
}

// The year shift ------------------------------------------------------------------------

CRepVisitorConvertYear2::CRepVisitorConvertYear2(const CArReportContext& report)
    : m_KontoBuf(report.group), m_report(report) {
    m_RadIds.BuildRadMaps(report.group);
    (void)m_report.RefreshFields();
}

void CRepVisitorConvertYear2::VisitRub(CReportRub& rub) {
    // Tested first so that a heading whose status is already clear is not marked modified for
    // that.
    if (rub.GetStatus().m_nStatus != CStatus::kIngen) {
        rub.GetStatus().SetIngen();
        rub.SetModified();
    }
    CRepVisitorAllData::VisitRub(rub);
}

void CRepVisitorConvertYear2::VisitTabell(CRepTabell& tabell) {
    // A cell's comment is what it holds for the new year.
    for (int r = 0; r < tabell.GetRowCount(); ++r) {
        const CRepTabellRad* row = tabell.GetRow(r);
        if (!row) continue;
        for (int c = 0; c < row->GetCellCount(); ++c) {
            const CString text = row->GetCellText(c);
            const int comment = FindReportCommentStart(text);
            if (comment < 0) continue;
            // Skips the two characters that open the comment. A comment with nothing after them
            // leaves the cell unchanged. This step precedes the shift, which therefore works on
            // the replaced text.
            CString rest = text.Mid(comment + 2);
            rest.TrimLeft();
            if (!rest.IsEmpty()) tabell.SetCellText(c, r, rest);
        }
    }
    // Oldest first, so that no figure is moved twice.
    for (int year = -3; year <= 0; ++year) {
        // With 100, 90 and 80 in the columns for 0, -1 and -2, and no older column, 80 has nowhere
        // to go and is overwritten by 90, then 100 moves to -1. Newest first would carry 100 on
        // into -2.
        int from = FindYearColumn(tabell, -1, year);
        int to = FindYearColumn(tabell, -1, year - 1);
        while (from != -1 && to != -1) {
            Transfer(tabell, from, to);
            // Columns pair up in order of appearance: with years 0, -1, 0, -1 across the table,
            // column 0 goes to 1 and column 2 to 3. A column left without a partner is not moved.
            from = FindYearColumn(tabell, from + 1, year);
            to = FindYearColumn(tabell, to + 1, year - 1);
        }
    }
    // With no column for either of the two years before, the old figures have no place to go. They
    // are emptied, while cells containing "#" stay to be filled for the new year.
    if (FindYearColumn(tabell, -1, 0) != -1 && FindYearColumn(tabell, -1, -1) == -1 &&
        FindYearColumn(tabell, -1, -2) == -1) {
        for (int c = FindYearColumn(tabell, -1, 0); c != -1; c = FindYearColumn(tabell, c + 1, 0)) {
            for (int r = 0; r < tabell.GetRowCount(); ++r) {
                const CString text = tabell.GetCellText(c, r);
                if (!text.IsEmpty() && text.Find('#') < 0) tabell.SetCellText(c, r, CString());
            }
        }
    }
    if (tabell.m_strXbrlPeriod == "0" || tabell.m_strXbrlPeriod == "-1") {
        for (int r = 0; r < tabell.GetRowCount(); ++r) {
            const CRepTabellRad* row = tabell.GetRow(r);
            if (!row) continue;
            // Starts at the second column, so a number in the first is kept. It sees the cells as
            // the shift left them, and texts that do not read as amounts remain.
            for (int c = 1; c < row->GetCellCount(); ++c)
                if (ConvReadsAsAmount(row->GetCellText(c))) tabell.SetCellText(c, r, CString());
        }
    }
}

void CRepVisitorConvertYear2::Transfer(CRepTabell& tabell, int from, int to) {
    // Equal columns must stop here: a plain figure would be written to its own cell and then
    // emptied.
    if (from == -1 || to == -1 || from == to) return;
    for (int r = 0; r < tabell.GetRowCount(); ++r) {
        const CString source = tabell.GetCellText(from, r);
        const CString target = tabell.GetCellText(to, r);
        if (source.IsEmpty() && target.IsEmpty()) continue;
        // A target with its own placeholder or formula is kept, and the source cell then stays
        // untouched as well.
        if (target.Find('#') >= 0) continue;
        if (source.Find('#') < 0) {
            // An empty source also lands here and empties the target, so no older figure lingers
            // in it.
            tabell.SetCellText(to, r, source);
            tabell.SetCellText(from, r, CString());
            continue;
        }
        // A placeholder or formula stays; last year gets its value.
        CString value = source;
        (void)ExpandPlaceholders(m_RadIds, m_KontoBuf, &m_report, value, false);
        const int type = tabell.GetCellType(from, r);
        if ((type == kRepTypBelopp || type == kRepTypBeloppSumma) && ConvReadsAsAmount(value)) {
            CNum0 amount;
            (void)amount.Parse(value, CNum::kCharProcess, CNum::kCharProcess);
            // A nonzero amount is scaled to the group's amount unit. A zero written exactly "0"
            // becomes the zero balance text, while any other zero becomes "0", which the last test
            // empties if it is still "0" by then.
            if (amount.m_Value != 0)
                value = ScaleFromAmountUnit0(amount, m_report.group).Format(CNum::kStyleGrouped, CNum::kCharProcess,
                                                            CNum::kCharProcess);
            else
                value = value == "0" ? GetReportZeroBalanceText() : CString("0");
        }
        // The two text types are stored as expanded, without being calculated.
        if (type != kRepTypText && type != kRepTypTalText) value = EvaluateExpressionText(value);
        if (value == "0") value.Empty();
        tabell.SetCellText(to, r, value);
    }
}

// By the group file's version -------------------------------------------------------------

void ConvertArDocumentByVersion(CReportDoc& doc, int fileVersion) {
    // A negative version would otherwise pass all three tests below and run every conversion.
    if (fileVersion < 0) return;
    // The tests are cumulative: version 70 runs all three, 80 only the last. That one comes after
    // the placeholder step, so its lists decide where both set a column's year.
    if (fileVersion < 74) {
        CRepVisitorUpdateVersionAktAR2AR visitor;
        visitor.VisitDoc(doc);
    }
    if (fileVersion < 79) {
        CRepVisitorConvertDocId visitor(GetTemplateFilePath("ARKONVID.MAL"));
        visitor.ConvertDocument(doc);
    }
    if (fileVersion < 85) {
        CRepVisitorUpdateVersionAktAR2ARSPECIAL visitor;
        visitor.VisitDoc(doc);
    }
}
