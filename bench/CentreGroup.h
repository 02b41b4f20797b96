// The print centre's benchmark group: twenty companies on the shipped
// templates with a balance on every row of every company, and, for the
// print centre's printouts, the companies' details and twenty vouchers;
// the print centre's dialogs answered, and the pages of the file it wrote.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ShippedGroupFixture.h"
#include "model/ModelTestSupport.h"
#include "model/documents/VerifPost.h"
#include "printroad/job/PrinterSystem.h"

namespace centregroup {

constexpr int kCompanies = 20;
constexpr int kVouchers = 20;

// The open group "Koncernen AB" of the year 2023: the parent and
// companies - 1 subsidiaries on the shipped rows, every row of every
// company holding a balance.
inline void FillBalancedGroup(CSamtrakData& group, int companies) {
    const std::vector<CRad> rows = shippedgroup::Definitions("RrkTab.mal", "BrTab.mal");
    std::vector<const CRad*> list;
    for (const CRad& rad : rows) list.push_back(&rad);
    group.m_bOpen = 1;
    group.m_nRRTyp = 1;
    group.m_BolagHanterare.SetNamn("Koncernen AB");
    group.m_RakStart.SetText("2023-01-01");
    group.m_RakSlut.SetText("2023-12-31");
    for (int id = 1; id <= companies; ++id)
        shippedgroup::AddCompany(group, id, id == 1 ? CBolag::kModer : CBolag::kDotter,
                                 ("Företag " + std::to_string(id) + " AB").c_str());
    group.m_KolumnHanterare.AddRows(list);
    group.m_KolumnHanterareFg.AddRows(list);
    const int rowCount = group.m_KolumnHanterare.GetRowCount();
    for (int c = 0; c < companies; ++c) {
        CBolag* company = group.m_BolagHanterare.GetAt(c);
        for (int row = 0; row < rowCount; ++row)
            if (const auto cell = company->m_Kolumner.GetSaldoTillTabla(row))
                cell->ParseStored(std::to_string((row % 2 ? -1 : 1) * 1000 * (row + 1) * (c + 1)).c_str());
    }
}

// The balanced group with the period end, every company's organisation
// number and comment, and the vouchers (their ids in worksheetIds).
class CentreGroup {
public:
    CentreGroup() {
        FillBalancedGroup(group, kCompanies);
        group.m_PeriodSlut.SetText("2023-12-31");
        for (int c = 0; c < kCompanies; ++c) {
            CBolag* company = group.m_BolagHanterare.GetAt(c);
            company->m_strOrgNr = ("556000-" + std::to_string(1000 + c + 1)).c_str();
            company->m_strKommentar = "Helägt dotterföretag sedan förvärvet, med verksamhet inom handel.";
        }
        const int rowCount = group.m_KolumnHanterare.GetRowCount();
        for (int v = 0; v < kVouchers; ++v) {
            auto* post = static_cast<CVerifPost*>(group.m_DocHant.Add(std::make_unique<CVerifPost>(false)));
            post->m_strNummer = std::to_string(v + 1).c_str();
            post->m_strText = "Eliminering av interna mellanhavanden";
            const int row = (v * 7) % rowCount;
            for (int side = 0; side < 2; ++side) {
                CVerifRad& rad = post->AddRad();
                rad.m_strRadID = group.m_KolumnHanterare.m_RadId.GetAt(row).GetText();
                rad.m_nBolagID = 1 + (v + side) % kCompanies;
                (side ? rad.m_Kredit : rad.m_Debet).ParseStored("25000");
            }
            worksheetIds.push_back(static_cast<uint32_t>(post->m_nID));
        }
    }
    ~CentreGroup() { group.Clear(); }
    CentreGroup(const CentreGroup&) = delete;
    CentreGroup& operator=(const CentreGroup&) = delete;

    modeltest::TestGroup group;
    std::vector<uint32_t> worksheetIds;
};

// The save dialog answers the file; the question after it, "close".
class CentreBenchUi : public IPrintUi {
public:
    CentreBenchUi() : m_previous(SetPrintUi(this)) {}
    ~CentreBenchUi() override { SetPrintUi(m_previous); }
    bool ShowPrintDialog(PrintDialogData&) override { return true; }
    bool ShowSaveFileDialog(const CString&, const CString&, const CString&, const CString&, CString& path) override {
        path = file;
        return true;
    }
    int AskQuestion(const CString&, const CString&, int, int) override { return 2; }
    CString file;

private:
    IPrintUi* m_previous;
};

// The pages of the PDF file at path as pdfinfo reads them; -1 without it.
inline int PdfPages(const std::string& path) {
    const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    int pages = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        while (fgets(line, sizeof line, pipe))
            if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
        pclose(pipe);
    }
    return pages;
}

}  // namespace centregroup
