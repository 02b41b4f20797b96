/*
 * Collects lines in sort key order and prints them as a table with headings for company and note.
 * Print compares each line only with the one before it, so the lines of a company must lie
 * together, which depends on the keys given to Add. The page header and the lines share column
 * positions and table font, so that titles stand over their values. Without a line printer both
 * print nothing and still answer 1.
 */
#include "import/arimport/ArImportErrorList.h"

#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/app/ReportSettings.h"

namespace {

// Column positions, per cent of the printable width.
constexpr int kArErrBolagPos = 0;
constexpr int kArErrNotPos = 2;
constexpr int kArErrRadPos = 4;
constexpr int kArErrIdPos = 60;
constexpr int kArErrSaldoPos = 85;
constexpr int kArErrFgSaldoPos = 100;

// A company with more lines than this keeps only five together.
constexpr int kArErrMaxKeep = 11;
constexpr int kArErrKeepLong = 5;

// Scales the default size by 10/14 in whole numbers: 14 gives 10 and 12 gives 8.
int DefaultTableFontSize() { return ShellServices().defaultPrintFontSize * 10 / 14; }

CString CompanyName(int id) {
    const CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.GetBolagNamn(id) : CString();
}

}  // namespace

void CImportBokslutErrorList::Add(std::unique_ptr<CImportBokslutMissingRef> ref) {
    // Stepping past equal keys as well is what keeps lines with the same key in the order they
    // came.
    auto at = m_Refs.begin();
    while (at != m_Refs.end() && (*at)->m_nSortKey <= ref->m_nSortKey) ++at;
    m_Refs.insert(at, std::move(ref));
}

int CImportBokslutErrorList::KeepLinesFor(int index) const {
    // The index must be that of an existing line; counting runs from there to the end of the list.
    int same = 0;
    for (size_t i = static_cast<size_t>(index); i < m_Refs.size(); ++i)
        if (m_Refs[i]->m_nBolagID == m_Refs[static_cast<size_t>(index)]->m_nBolagID) ++same;
    // The extra one is the heading. Nine lines give 10 and stay together; ten lines give 11, which
    // is too many, so only five are kept.
    return same + 1 < kArErrMaxKeep ? same + 1 : kArErrKeepLong;
}

int CImportBokslutErrorList::PrintPageHeaderInt(int, int pageInSection) {
    if (!GetLinePrint()) return 1;
    if (const CSamtrakData* group = GetSamtrakData()) {
        // Without a parent company the header is printed with an empty name and number.
        const CBolag* parent = group->m_BolagHanterare.GetModerBolag();
        group->PrintHeader(this, kTitle, pageInSection, 0, parent ? parent->m_strNamn : CString(),
                           parent ? parent->m_strOrgNr : CString(), false);
    }
    NewLine(100);
    const CString font = ReportSettings().tableFont;
    SetFont(font.c_str(), 0, DefaultTableFontSize(), true, false, false, false);
    PrintText(kArErrBolagPos, "Bolag/notrad", 0);
    PrintText(kArErrIdPos, "Id", 0);
    PrintTextRight(kArErrSaldoPos, "Saldo", 0);
    PrintTextRight(kArErrFgSaldoPos, "Saldo FG", 1);
    DrawLine(0, 100, 0, 0);
    return 1;
}

int CImportBokslutErrorList::Print(int) {
    if (!GetLinePrint()) return 1;
    const CString font = ReportSettings().tableFont;
    bool first = true;
    int32_t lastCompany = 0;
    CString lastNote;
    for (size_t i = 0; i < m_Refs.size(); ++i) {
        const CImportBokslutMissingRef& ref = *m_Refs[i];
        bool heading = false;
        // The separate flag is needed because a first line with company id 0 would equal the
        // initial lastCompany and get no heading.
        if (first || ref.m_nBolagID != lastCompany) {
            KeepLines(KeepLinesFor(static_cast<int>(i)));
            SetFont(font.c_str(), 0, 12, true, false, false, false);
            PrintText(kArErrBolagPos, CompanyName(ref.m_nBolagID), 1);
            heading = true;
        }
        // A new company repeats the note name even when it equals the last one printed under the
        // company before.
        if (heading || ref.m_strNotNamn.CompareNoCase(lastNote) != 0) {
            SetFont(font.c_str(), 0, 10, true, false, false, false);
            PrintText(kArErrNotPos, ref.m_strNotNamn, 1);
            lastNote = ref.m_strNotNamn;
        }
        // Set again for every line, since the headings above may have left a bold font of another
        // size.
        SetFont(font.c_str(), 0, DefaultTableFontSize(), false, false, false, false);
        PrintText(kArErrRadPos, ref.m_strRadNamn, 0);
        PrintText(kArErrIdPos, ref.m_strID, 0);
        PrintTextRight(kArErrSaldoPos, ref.m_strBelopp, 0);
        PrintTextRight(kArErrFgSaldoPos, ref.m_strFgBelopp, 1);
        first = false;
        lastCompany = ref.m_nBolagID;
    }
    return 1;
}
