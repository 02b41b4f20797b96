/*
 * Prints one company's account lines in four columns under a repeated page heading. The object
 * keeps just the company id and looks the company up anew for each heading and for the body, so a
 * company that no longer exists prints nothing. Print builds the lines from current data and
 * splits each at its tabs.
 */
#include "tables/accountview/VisaKontoPrint.h"

#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "tables/accountview/VisaKontoLines.h"

namespace {

// Counts fields from 0. In "Kassa", tab, "1910", tab, tab, "500", tab, field 2 is empty and field
// 3 is "500". A line with too few tabs gives an empty text.
CString VisaKontoField(const CString& line, int n) {
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int tab = line.Find('\t', start);
        if (tab < 0) return CString();
        start = tab + 1;
    }
    const int tab = line.Find('\t', start);
    return tab < 0 ? line.Mid(start) : line.Mid(start, tab - start);
}

}  // namespace

CBolag* CVisaKonto::Company() const {
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.FindBolag(m_nBolagId) : nullptr;
}

void CVisaKonto::PrintHeaderLines(int pageInSection) {
    CBolag* company = Company();
    const CSamtrakData* group = GetSamtrakData();
    if (!company || !group) return;
    group->PrintHeader(this, "Företagstablå - Specifikation", pageInSection, 0, company->m_strNamn,
                       company->m_strOrgNr, false);
    NewLine(200);
    SetTextStyle(1);
    PrintText(0, "Rad/Konto", 0);
    PrintText(35, "Baskontointervall", 0);
    PrintTextRight(85, "Debet", 0);
    PrintTextRight(100, "Kredit", 0);
    NewLine(100);
    DrawLine(0, 100, 0, 0);
    // Back to style 0, so the heading's style does not carry over to the lines below.
    SetTextStyle(0);
}

int CVisaKonto::PrintPageHeader(void*, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

int CVisaKonto::PrintPageHeaderInt(int, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

// The four positions are the same as in PrintHeaderLines; change both together or the figures
// leave their headings.
void CVisaKonto::PrintLine(const CString& line) {
    PrintText(0, VisaKontoField(line, 0), 0);
    PrintText(35, VisaKontoField(line, 1), 0);
    PrintTextRight(85, VisaKontoField(line, 2), 0);
    PrintTextRight(100, VisaKontoField(line, 3), 0);
    NewLine(100);
}

int CVisaKonto::Print(int param) {
    CBolag* company = Company();
    if (!company) return 1;
    KeepLines(100);
    SetFont("Arial", 0, 7, false, false, false, false);
    // Any argument but 1 asks for used rows only. Paper has no selected line, so no landing row is
    // asked for.
    const std::vector<CVisaKontoLine> lines = BuildVisaKontoLines(*company, param != 1, CString(), nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rowLine) {
            SetFont("Arial", 0, 7, true, false, false, false);
            KeepLines(4);
            PrintLine(lines[i].text);
            // Only the row line is bold; the plain font is set again before its accounts.
            SetFont("Arial", 0, 7, false, false, false, false);
        } else {
            PrintLine(lines[i].text);
            // After the last account of a row, an empty line.
            if (i + 1 == lines.size() || lines[i + 1].rowLine) NewLine(100);
        }
    }
    return 1;
}
