/*
 * Keeps no state between calls: the functions work on the headings, text, menu and table they are
 * handed. Done marks spread in two directions, down by recursion when a heading becomes done and
 * up through a list of ancestors when it stops being done. Menu entries are first built as plain
 * data and then passed to the menu in a second step.
 */
#include "areditor/window/ArDlgCmdsRules.h"

#include <algorithm>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/format/ArCellFormat.h"
#include "uiframework/menus/RButtonMenu.h"

void ToggleDoneMark(CReportRub* rub, int propagate) {
    if (!rub) return;
    CStatus& status = rub->GetStatus();
    if (propagate)
        status.SetKlar();
    else if (status.m_nStatus == CStatus::kKlar)
        status.SetIngen();
    else
        status.SetKlar();
    // Tests the status after the change, so clearing a mark leaves the sub-headings as they were.
    if (status.m_nStatus == CStatus::kKlar)
        for (int i = 0; i < rub->GetSubRubCount(); ++i) ToggleDoneMark(rub->GetSubRub(i), 1);
    rub->SetModified();
}

namespace {

// The path from a heading of the subtree down to the heading; true when
// the subtree holds it.
bool ArDoneCmdsPathTo(CReportRub& from, const CReportRub* rub, std::vector<CReportRub*>& path) {
    for (int i = 0; i < from.GetSubRubCount(); ++i) {
        CReportRub* sub = from.GetSubRub(i);
        if (!sub) continue;
        if (sub == rub || ArDoneCmdsPathTo(*sub, rub, path)) {
            // Added while the recursion unwinds, which gives the nearest-first order: for A > B >
            // C, a search for C adds B, then A. A failed search adds nothing.
            path.push_back(&from);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CReportRub*> ArDoneAncestors(const CReportDoc& doc, const CReportRub* rub) {
    std::vector<CReportRub*> ancestors;
    if (!rub) return ancestors;
    for (int i = 0; i < doc.GetRubCount(); ++i) {
        CReportRub* top = doc.GetRub(i);
        if (!top || top == rub) continue;
        if (ArDoneCmdsPathTo(*top, rub, ancestors)) break;
    }
    return ancestors;
}

void ArToggleDoneWithAncestors(CReportDoc* doc, CReportRub* rub) {
    if (!rub) return;
    ToggleDoneMark(rub, 0);
    // Must follow the toggle, since the new status tells whether the mark was removed.
    if (rub->GetStatus().m_nStatus == CStatus::kKlar || !doc) return;
    // An ancestor that is done gets cleared, and clearing does not spread down, so the heading's
    // siblings keep their marks.
    for (CReportRub* ancestor : ArDoneAncestors(*doc, rub))
        if (ancestor->GetStatus().m_nStatus == CStatus::kKlar) ToggleDoneMark(ancestor, 0);
}

CString ArSplitAtSelection(const CString& text, int selStart, int selEnd) {
    const int length = text.GetLength();
    // With "abcdef" and ends 4 and 2, start is 2 and end 4, giving "ab", CR LF, "ef". Equal ends
    // replace nothing.
    const int start = std::clamp(std::min(selStart, selEnd), 0, length);
    const int end = std::clamp(std::max(selStart, selEnd), 0, length);
    CString result = text.Left(start);
    result += "\r\n";
    result += text.Mid(end);
    return result;
}

std::vector<ArMenuEntry> ArEditorMenuEntries(ArMenuFocus focus, bool hasSelection) {
    std::vector<ArMenuEntry> entries = {{"Hämta grunduppgifter ...", 45017, true}};
    if (focus == ArMenuFocus::RichEdit) {
        entries.push_back({nullptr, 0, true});
        entries.push_back({"Egenskaper text ...\tAlt+Enter", 45005, true});
    }
    if (focus == ArMenuFocus::HeadingEdit) {
        entries.push_back({nullptr, 0, true});
        entries.push_back({"Egenskaper rubrik ...\tAlt+Enter", 45006, true});
    }
    if (focus == ArMenuFocus::RichEdit) {
        entries.push_back({nullptr, 0, true});
        entries.push_back({"Fet text\tCtrl+B", 45010, hasSelection});
        entries.push_back({"Kursiv text\tCtrl+E", 45011, hasSelection});
        entries.push_back({"Understruken\tCtrl+U", 45016, hasSelection});
        entries.push_back({"Upphöjd text\t", 45012, hasSelection});
    }
    return entries;
}

void ArAddEditorMenuEntries(CRButtonMenu& menu, ArMenuFocus focus, bool hasSelection, QWidget* target) {
    for (const ArMenuEntry& entry : ArEditorMenuEntries(focus, hasSelection)) {
        // Separators carry a null text, so the command is tested before the text is used.
        if (entry.command == 0)
            menu.AddSeparator();
        else
            menu.AddCommand(entry.text, entry.command, entry.enabled, target);
    }
}

bool ArLocateGridCell(const CRepTabell* table, int gridRow, int gridColumn, CArCellFormat& record) {
    if (!table || gridRow < 0 || gridColumn < 0 || gridColumn >= table->GetColumnCount()) return false;
    const int row = gridRow - 1;
    // For three table rows, grid rows 0 to 3 pass as -1 to 2, while grid row 4 gives 3 and is
    // refused. The heading row passes even in an empty table.
    if (row >= table->GetRowCount()) return false;
    record.m_pTable = table;
    record.m_nRow = row;
    record.m_nCell = gridColumn;
    record.m_nKind = row == kArHeadingRow ? kArKindTableHeadingRow : GetTableRowKind(table, row);
    return true;
}
