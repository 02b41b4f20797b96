// The printout of a template as a balance sheet or an income statement.
#include <algorithm>
#include <vector>

#include "annualreport/print/ReportCompounds.h"
#include "foundation/format/TextUtil.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/data/SamtrakData.h"
#include "model/services/ArFormatSettings.h"
#include "setup/BrRrMall.h"
#include "setup/print/BrRrPrintRules.h"
#include "setup/print/BrRrRadEgenskap.h"
#include "setup/print/BrRrReportLink.h"

namespace {

// Column positions in percent of the line.
constexpr int kYearPosTwoColumns = 81;
// The right edge of the last amount column: the previous year's with two columns, the year's own
// when it stands alone.
constexpr int kAmountPosLast = 98;
constexpr int kNotePos = 60;
// The room of a note number and of an amount, left of their right edges: a
// label ends before them.
constexpr int kNoteWidth = 6;
constexpr int kAmountWidth = 16;
// The lines a balance sheet's section heading keeps with it: the heading,
// the heading below it and the first rows. More would break a page that
// still has room for the section's start, and leave its lower part empty.
constexpr int kBrSectionKeepLines = 5;

// The rows whose print level is one deeper in a balance sheet.
bool IsEgetKapitalNamn(const CString& name) {
    // The whole name must match, letter case aside; a name with an added word keeps its ordinary
    // level.
    for (const char* special : {"Eget kapital", "Bundet eget kapital", "Fritt eget kapital", "Ansamlad förlust"}) {
        if (name.CompareNoCase(special) == 0) return true;
    }
    return false;
}

// An amount without a valid value counts as zero, so it does not keep a hide-when-zero row on the
// page.
bool IsZeroAmount(const CNum2& amount) { return !amount.IsValid() || amount.m_Value == 0; }

// The font of one printed row.
struct BrRrRowFormat {
    CString face;
    int size = 10;
    bool bold = false;
    bool italic = false;
    int height = 100;  // percent of a line
    int printLevel = 0;
};

// The format the row's place gives it, before its own values.
BrRrRowFormat RowDefaultFormat(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row, int flags) {
    // Turns the row's place into a print level and the level into size, bold and italic. RowFormat
    // and PrepareBrRrRadEgenskap both start from this, so a change here moves the printout and the
    // defaults shown for a row together.
    const CArFormatSettings& settings = GetArFormatSettings();
    const bool rr = (flags & kMallResultat) != 0;
    const bool sum = row.GetTyp() == kBrRrSumma;
    BrRrRowFormat format;
    format.face = settings.m_strFontBody.IsEmpty() ? CString("Arial") : settings.m_strFontBody;
    const int body = settings.m_nSizeBody;
    int level = 0;
    if (!rr) {
        // In a balance sheet a row of level 1 prints at 2, but "Eget kapital" on the same level at
        // 3, thus bold and italic. A print level above 4 matches no branch below and stays in
        // plain body type.
        level = sum ? 4 : row.GetNiva() + 1;
        if (IsEgetKapitalNamn(row.GetNamn())) ++level;
    } else {
        // In an income statement levels 0, 1 and 2 print at 2, 3 and 4, and deeper rows stay at 4.
        level = std::min(row.GetNiva() + 2, 4);
    }
    format.printLevel = level;
    const bool alwaysShown = tree.IsAlwaysShown(&row);
    // Only an income statement with kMallNarrowBold limits the bold: there just sums and rows that
    // are always shown keep it.
    const bool marked = !rr || !(flags & kMallNarrowBold) || alwaysShown || sum;
    format.size = body;
    if (level == 1 || level == 2) {
        // Halfway between body and heading size in whole points, rounded down: 10 and 13 give 11.
        format.size = (body + settings.m_nSizeRubrik1) / 2;
        format.bold = marked;
    } else if (level == 3) {
        format.bold = rr ? marked : true;
        format.italic = rr ? alwaysShown : true;
    } else if (level == 4) {
        format.bold = sum && (rr || row.GetNiva() <= 2);
        format.italic = tree.HasAccountRowBelow(&row);
    }
    return format;
}

BrRrRowFormat RowFormat(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row, int flags) {
    BrRrRowFormat format = RowDefaultFormat(tree, row, flags);
    // In the row's own values -1 means not set. Each one replaces its default separately, and 0
    // for bold or italic is a real choice that turns it off.
    if (row.m_nFontStorlek != -1) format.size = row.m_nFontStorlek;
    if (row.m_nFet != -1) format.bold = row.m_nFet != 0;
    if (row.m_nKursiv != -1) format.italic = row.m_nKursiv != 0;
    if (row.m_nRadHojd != -1) format.height = row.m_nRadHojd;
    return format;
}

}  // namespace

bool PrepareBrRrRadEgenskap(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row, bool br,
                            CBrRrRadEgenskap& properties) {
    // Looks for the row by address, so an equal copy is not found. For a row outside the tree the
    // properties are left untouched.
    bool found = false;
    for (const CBrRrMallNodeInfo* node = tree.First(); node && !found; node = tree.Next(node)) found = node == &row;
    if (!found) return false;
    const BrRrRowFormat defaults = RowDefaultFormat(tree, row, br ? 0 : kMallResultat);
    properties.font = defaults.face;
    properties.defaultSize = defaults.size;
    properties.defaultBold = defaults.bold ? 1 : 0;
    properties.defaultItalic = defaults.italic ? 1 : 0;
    properties.defaultHeight = defaults.height;
    // Default marks and effective values are kept side by side, so a row set to the same value as
    // its default can still be told from one that follows the default.
    properties.sizeIsDefault = row.m_nFontStorlek == -1;
    properties.boldIsDefault = row.m_nFet == -1;
    properties.italicIsDefault = row.m_nKursiv == -1;
    properties.heightIsDefault = row.m_nRadHojd == -1;
    properties.size = properties.sizeIsDefault ? defaults.size : row.m_nFontStorlek;
    properties.bold = properties.boldIsDefault ? properties.defaultBold : (row.m_nFet != 0 ? 1 : 0);
    properties.italic = properties.italicIsDefault ? properties.defaultItalic : (row.m_nKursiv != 0 ? 1 : 0);
    properties.height = properties.heightIsDefault ? defaults.height : row.m_nRadHojd;
    properties.subHeading = row.m_nDelrubrik;
    properties.boldSum = row.m_nFetSumma;
    properties.hideZero = row.m_nGomSaldo0;
    properties.headingRow = row.m_nRubrikRad;
    return true;
}

BrRrRowPropertiesRunner& BrRrRowPropertiesDialog() {
    // One runner for the whole program, created on the first call and handed out by reference, so
    // that a caller can install its own by assigning to the result.
    static BrRrRowPropertiesRunner runner;
    return runner;
}

namespace {

void SetRowFont(CPrintData& data, const CString& face, int size, bool bold, bool italic) {
    data.SetFont(face.c_str(), 0, size, bold, italic, false, false);
}

}  // namespace

bool CBrRrTreeNodePtrList::HasPreviousYearColumn(int flags) const {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return false;
    // Both ends of the earlier period must be set: the group's for a group template, the parent
    // company's otherwise. PrintTemplate lays out its columns by this answer.
    if (flags & kMallSamtrak) return group->m_FgPeriodStart.IsSet() && group->m_FgPeriodSlut.IsSet();
    return group->m_ModerFgPeriodStart.IsSet() && group->m_ModerFgPeriodSlut.IsSet();
}

CBrRrReportLink& CBrRrTreeNodePtrList::ReportLink() const {
    // A link set on this template goes before the shared one.
    return m_pReportLink ? *m_pReportLink : GetBrRrReportLink();
}

int CBrRrTreeNodePtrList::Print(int flags) {
    CRadIDHasKontoInfo kontoInfo;
    const CRadIDHasKontoInfo* previous = nullptr;
    const bool parent = (flags & kMallSamtrak) == 0;
    // The parent company's balances are computed with a fresh account info made active. It lives
    // on the stack, so the previous one must be active again before any return, also when the
    // update fails.
    if (parent) previous = SetActiveKontoInfo(&kontoInfo);
    const bool filled = UpdateBalances(flags);
    if (parent) SetActiveKontoInfo(previous);
    if (!filled) return 0;
    PrintTemplate(flags);
    return 1;
}

int CBrRrTreeNodePtrList::PrintPageHeaderInt(int flags, int pageInSection) {
    // The notes printout gets the group's header with m_title, which must therefore be set before
    // the pages start, and the amount heading on each page. Otherwise the page gets only the plain
    // statement name.
    if (flags & kMallNotes) {
        if (const CSamtrakData* group = GetSamtrakData()) group->PrintHeader(this, m_title, pageInSection);
        ReportLink().PrintAmountHeading(*this, flags);
        return 1;
    }
    SetFont(nullptr, 0, 14, true, false, false, false);
    PrintText(0, (flags & kMallResultat) ? "Resultaträkning" : "Balansräkning", 1);
    NewLine(100);
    return 1;
}

void CBrRrTreeNodePtrList::PrintAmountHeading(const CString& title, int flags) {
    // Kept in the template because PrintPageHeaderInt reads it for later pages.
    m_title = title;
    ReportLink().PrintAmountHeading(*this, flags);
}

void CBrRrTreeNodePtrList::PrintAmount(int position, const CNum2& amount, const CBrRrMallNodeInfo* row, int flags) {
    CString text;
    // A zero is left blank only in the notes printout; elsewhere it is printed as a figure.
    if (!((flags & kMallNotes) && amount.IsValid() && amount.m_Value == 0))
        text = amount.Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess);
    PrintTextRight(position, text, 0);
}

void CBrRrTreeNodePtrList::PrintTemplate(int flags) {
    const bool rr = (flags & kMallResultat) != 0;
    const bool twoColumns = HasPreviousYearColumn(flags);
    const int yearPos = twoColumns ? kYearPosTwoColumns : kAmountPosLast;
    const CArFormatSettings& settings = GetArFormatSettings();
    const CString bodyFace = settings.m_strFontBody.IsEmpty() ? CString("Arial") : settings.m_strFontBody;

    // In the notes printout neither the page numbering is restarted nor the last page ended here,
    // so both stay with the caller.
    if (!(flags & kMallNotes)) RestartPageNumbering();
    const CBrRrMallNodeInfo* row = First();
    // The income statement's title row is the printout's heading.
    if (rr && row && row->GetTyp() != kBrRrSlut && row->GetNiva() == 0) row = Next(row);

    // Follows only rows that reached the paper; the choice of the next row depends on it, so each
    // branch that prints must update it before going on.
    const CBrRrMallNodeInfo* lastPrinted = nullptr;
    // Set by text rows alone. Rules, blank rows and page breaks do not count, so a sum with only
    // those above it is dropped.
    bool anyPrinted = false;
    for (row = NextBrRrRowToPrint(*this, row, lastPrinted); row && row->GetTyp() != kBrRrSlut;
         row = NextBrRrRowToPrint(*this, Next(row), lastPrinted)) {
        const int type = row->GetTyp();
        // A flagged row is left out unless it is a heading row, which has no amount to be zero.
        if (row->m_nNollFlagga && !row->m_nRubrikRad) continue;
        // With two columns both years must be zero: 0 this year and 500 the year before still
        // prints.
        if (row->m_nGomSaldo0 && IsZeroAmount(row->m_Saldo) && (!twoColumns || IsZeroAmount(row->m_FgSaldo)))
            continue;
        if (type == kBrRrLinje) {
            NewLine(15);
            DrawLine(0, 100, 0, PRGB(0, 0, 0));
            NewLine(100);
            lastPrinted = row;
            continue;
        }
        if (type == kBrRrTomRad) {
            NewLine(100);
            lastPrinted = row;
            continue;
        }
        if (type == kBrRrSidbryt) {
            // The break is made by asking for 80 lines of room together, not by ending the page
            // outright.
            KeepLines(80);
            lastPrinted = row;
            continue;
        }
        if (type != kBrRrTopRubrik && type != kBrRrRubrik && type != kBrRrSumma) continue;
        if (type == kBrRrSumma && !anyPrinted) continue;

        const BrRrRowFormat format = RowFormat(*this, *row, flags);
        const int level = row->GetNiva();
        // Room and keeping before the row.
        if (!rr) {
            // Half a line of air above the main sections and the sums of level 2.
            if (level == 1 || (type == kBrRrSumma && level == 2)) NewLine(50);
            // A heading keeps its section's first lines with it; a sum ends
            // its section and stays with the rows above it when it fits.
            if (level == 1 && type != kBrRrSumma) KeepLines(kBrSectionKeepLines);
        } else if (type == kBrRrTopRubrik) {
            KeepLines((flags & kMallNarrowBold) ? 2 : 4);
        }

        bool bold = format.bold;
        bool aretsResultat = false;
        // The rules over the sum's amounts must be drawn before its text, as printing moves down
        // the page: 66 to 81 and 83 to 98 percent with two columns, 85 to 98 with one.
        if (type == kBrRrSumma) {
            if (twoColumns) {
                DrawLine(66, kYearPosTwoColumns, 0, PRGB(0, 0, 0));
                DrawLine(83, kAmountPosLast, 0, PRGB(0, 0, 0));
            } else {
                DrawLine(85, kAmountPosLast, 0, PRGB(0, 0, 0));
            }
            // Reached only by rows that are not sums; a sum of the same name gets the ordinary sum
            // rules above.
            NewLine(15);
        } else if (rr && row->GetNamn().CompareNoCase("Årets resultat") == 0) {
            NewLine(70);
            DrawLine(70, kYearPosTwoColumns, 0, PRGB(0, 0, 0));
            DrawLine(twoColumns ? 87 : 86, kAmountPosLast, 0, PRGB(0, 0, 0));
            NewLine(15);
            // Overrides even a row setting that turns bold off.
            bold = true;
            aretsResultat = true;
        }

        // The name, each line of it broken where the label's room ends
        // (before the note column, or before the first amount), so that no
        // label runs into a note number or a figure; those stand beside its
        // last line, which stays on the page with the lines above it.
        SetRowFont(*this, format.face, format.size, bold, format.italic);
        CString name(row->GetNamn());
        // Reduces line ends to one character, so that splitting at it leaves no carriage return in
        // the text.
        name.Replace("\r\n", "\n");
        // With notes the label ends at 60 - 6 = 54 percent. Without them it ends at 81 - 16 = 65
        // with two amount columns and at 98 - 16 = 82 with one.
        const int labelEnd = (flags & kMallNotes) ? kNotePos - kNoteWidth : yearPos - kAmountWidth;
        std::vector<CString> nameLines;
        const int lines = CountFields(name, '\n', true);
        for (int i = 0; i < lines; ++i) {
            for (const CString& line : WrapTextLines(GetField(name, i, '\n'), 0, labelEnd, format.face.c_str(),
                                                     format.size, bold, format.italic, false, &ReportWordBreaks()))
                nameLines.push_back(line);
        }
        if (nameLines.size() > 1) KeepLines(static_cast<int>(nameLines.size()));
        for (size_t i = 0; i < nameLines.size(); ++i) {
            // The line is advanced between the parts and not after the last, which leaves the
            // position where the note number and amounts belong.
            if (i) NewLine(100);
            PrintText(0, nameLines[i], 0);
        }
        if (flags & kMallNotes) {
            const CString notes = ReportLink().GetNoteNumbers(*this, *row);
            if (!notes.IsEmpty()) {
                // One point smaller than the label, but a size of 7 or less is kept: 10 gives 9, 7
                // stays 7.
                SetRowFont(*this, format.face, format.size > 7 ? format.size - 1 : format.size, false, true);
                PrintTextRight(kNotePos, notes, 0);
            }
        }
        // A heading whose rows print below it shows no amount: its section's
        // sum row shows their total.
        const bool sectionHeading = type != kBrRrSumma && HasAccountRowBelow(row);
        if (!row->m_nRubrikRad && !sectionHeading) {
            // Amounts keep the body face and size whatever the label has, and their bold comes
            // from the row's bold-sum setting, not from the label's bold.
            SetRowFont(*this, bodyFace, settings.m_nSizeBody, row->m_nFetSumma != 0 || aretsResultat, false);
            // Copies, so that rounding a sum to whole units for the page leaves the template's
            // balance exact. Other rows go to PrintAmount unrounded.
            CNum2 year = row->m_Saldo;
            CNum2 previous = row->m_FgSaldo;
            if (type == kBrRrSumma) {
                year.Round(0);
                previous.Round(0);
            }
            PrintAmount(yearPos, year, row, flags);
            if (twoColumns) PrintAmount(kAmountPosLast, previous, row, flags);
        }
        if (type == kBrRrSumma) NewLine(15);

        // The row's own height sets the step to the next row, in percent of a line; a sum has
        // already moved 15 percent.
        NewLine(format.height);
        // Half a line more after what closes or opens a block: level 0 and sums of levels 1 and 2
        // in an income statement, level 1 and sums of levels 2 and 3 in a balance sheet.
        const bool extra = rr ? (level == 0 || (type == kBrRrSumma && (level == 1 || level == 2)))
                              : (level == 1 || (type == kBrRrSumma && (level == 2 || level == 3)));
        if (extra) NewLine(50);
        lastPrinted = row;
        anyPrinted = true;
    }
    if (!(flags & kMallNotes)) NewPage();
}
