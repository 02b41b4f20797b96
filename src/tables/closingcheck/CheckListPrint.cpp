/*
 * Lays out a list of findings as lines of text, with positions given in per cent of the printable
 * width. Both page header callbacks go through PrintHeaderLines and so give the same column line.
 * Print makes one pass over the list and follows each item's chain through m_pNext. The font is
 * state of the print object, so Print goes to bold for a message and back to regular type before
 * the details.
 */
#include "tables/closingcheck/CheckListPrint.h"

#include "gridprint/grid/TableFont.h"
#include "model/data/SamtrakData.h"
#include "shell/group/PrintEntry.h"
#include "tables/closingcheck/Check.h"

namespace {

// Text positions, per cent of the printable width.
constexpr int kCheckTextColumn = 18;
constexpr int kCheckDetailIndent = 4;

// A text without a TAB counts wholly as the first part: "abc" gives "abc" here and nothing from
// CheckAfterTab, while "a\tb" gives "a" and "b".
CString CheckBeforeTab(const CString& text) {
    const int tab = text.Find('\t');
    return tab < 0 ? text : text.Left(tab);
}

CString CheckAfterTab(const CString& text) {
    const int tab = text.Find('\t');
    return tab < 0 ? CString() : text.Mid(tab + 1);
}

}  // namespace

void CCheckListPrint::NormalFont(bool bold, int percentOfSize) {
    const CString face = GetReportTableFontName();
    // The size is multiplied before the division, since 120 / 100 alone would be 1 in whole
    // numbers and headings would not grow.
    SetFont(face.c_str(), 0, GetReportTableFontSize() * percentOfSize / 100, bold, false, false, false);
}

void CCheckListPrint::PrintHeaderLines(int pageInSection) {
    if (const CSamtrakData* group = GetSamtrakData())
        group->PrintHeader(this, "Bokslutskontroll", pageInSection, 0, CString(), CString(), false);
    NewLine(100);
    NormalFont(true);
    PrintText(0, "Referens", 0);
    PrintText(kCheckTextColumn, "Text", 1);
    DrawLine(0, 100, 0, 0);
}

int CCheckListPrint::PrintPageHeader(void*, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

int CCheckListPrint::PrintPageHeaderInt(int, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

int CCheckListPrint::Print(int) {
    NormalFont(false);
    for (const CCheck* item : m_List.Items()) {
        const CString message = item->GetMessage();
        if (!message.IsEmpty()) {
            if (item->IsHeader()) {
                NewLine(100);
                NormalFont(true, 120);
                PrintText(0, FitText(CheckBeforeTab(message), 0, 100, 0), 1);
            } else {
                NewLine(30);
                NormalFont(true);
                PrintText(0, item->IsError() ? "Typ: Fel" : "Typ: Varning", 1);
                // A finding's text stands after the TAB of its message; a message without one
                // would give an empty text here.
                PrintText(0, FitText(CheckAfterTab(message), 0, 100, 0), 1);
            }
            NormalFont(false);
        }
        for (const CCheck* finding = item; finding; finding = finding->m_pNext.get()) {
            const CString detail = finding->GetDetail();
            // An empty detail is passed over and the chain goes on, unlike in GetFindingsEntry,
            // which stops there.
            if (detail.IsEmpty()) continue;
            PrintText(kCheckDetailIndent, FitText(CheckBeforeTab(detail), kCheckDetailIndent, 100, 0), 0);
            const CString rest = CheckAfterTab(detail);
            if (!rest.IsEmpty()) {
                PrintWrappedText(rest, kCheckTextColumn, 100, 0);
            } else {
                NewLine(100);
            }
        }
    }
    return 1;
}

void PreviewCheckList(const CCheckList& list) {
    CCheckListPrint print(list);
    PrintOrPreview(print, kDestinationPreview, 0);
}
