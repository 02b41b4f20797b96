// Shared set-up of the matrix tests: the open group with the registered
// value dictionaries and the annual-report controller, and the group of the
// hand-worked fixture: a parent in SEK, a subsidiary in DKK quoted per 100,
// a subsidiary with an empty currency code (euro rates), an associated
// company and a subsidiary's subsidiary (the last two outside the matrix);
// a report with documents on three levels, two tables and a body text.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabellRad.h"
#include "areditor/matrix/MatrixData.h"
#include "areditor/matrix/RadIDValutaDefault.h"
#include "model/company/Bolag.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/services/ReportCtrl.h"

namespace matrixtest {

// The value dictionaries are registered before the group is made, so that
// the group's and the companies' records are dictionaries.
class MatrixRecordsScope {
public:
    MatrixRecordsScope() { InstallMatrixValueRecords(); }
    ~MatrixRecordsScope() { UninstallMatrixValueRecords(); }
    MatrixRecordsScope(const MatrixRecordsScope&) = delete;
    MatrixRecordsScope& operator=(const MatrixRecordsScope&) = delete;
};

// A table row: its cells' texts and the two attributes the rows use.
struct MatrixTableRow {
    std::vector<const char*> cells;
    bool subHeading = false;  // printed even without an amount
    bool notInSum = false;
};

inline std::unique_ptr<CRepTabell> MatrixTable(const std::vector<MatrixTableRow>& rows) {
    auto table = std::make_unique<CRepTabell>(1);
    table->AppendNewColumn("Text", kRepTypText, 40, "");
    table->AppendNewColumn("Belopp", kRepTypBelopp, 20, "Aktuellt");
    for (const MatrixTableRow& row : rows) {
        table->AppendNewRow();
        CRepTabellRad& added = *table->GetRow(table->GetRowCount() - 1);
        added.EnsureCells(static_cast<int>(row.cells.size()));
        for (size_t c = 0; c < row.cells.size(); ++c) added.SetCellText(static_cast<int>(c), row.cells[c]);
        if (row.subHeading) added.m_nSubHeading = 1;
        if (row.notInSum) added.m_nNotInSum = 1;
    }
    return table;
}

inline std::unique_ptr<CRepText> MatrixText(const char* text) {
    auto part = std::make_unique<CRepText>();
    part->SetTexts(text);
    return part;
}

// A heading of the level with one alternative holding the parts.
inline std::unique_ptr<CReportRub> MatrixRub(const char* name, int level, const char* docId) {
    auto rub = std::make_unique<CReportRub>(CString(name));
    rub->SetLevel(level);
    rub->m_strDocId = docId;
    rub->AddAlt(std::make_unique<CReportAlt>(CString("Alt")));
    return rub;
}

inline CReportAlt& MatrixAlt(CReportRub& rub) { return *rub.GetAlt(0); }

class MatrixTest : private MatrixRecordsScope, public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        m_previousFactory = SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
        group.ResetReportCtrl();
        ClearRadIDValutaDefaults();
        // No template file unless a test writes one.
        ShellServices().programDataFolder = folder.File("program").c_str();
    }
    void TearDown() override {
        group.ResetReportCtrl();
        SetReportCtrlFactory(m_previousFactory);
        ClearRadIDValutaDefaults();
        ReportTest::TearDown();
    }

    CArReportCtrl& Ctrl() { return *GetArReportCtrl(); }

    // A company of the group; the currency record by its code in the
    // currency table (none for an empty code: then the record given).
    CBolag& AddCompany(const char* name, int roll, int parentId, const char* code, const char* rateCode = nullptr) {
        auto company = std::make_unique<CBolag>();
        company->m_strNamn = name;
        company->m_nRoll = roll;
        company->m_nModerID = parentId;
        company->m_strValuta = code;
        const int index = group.GetValutaData().FindValuta(rateCode ? rateCode : code);
        if (index >= 0) company->m_Valuta = *group.GetValutaData().GetAt(index);
        return *group.m_BolagHanterare.Add(std::move(company));
    }

    // The fixture's companies: Moder (SEK), Dotter DK (DKK per 100), Dotter
    // Tom (no code, euro rates), Intresse (associated), Dotterdotter (the
    // subsidiary's own subsidiary).
    void BuildCompanies() {
        modeltest::AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
        // Count, opening, closing, average rate.
        modeltest::AddValuta(group, "Danska kronor", "DKK", "100", "145.5", "146.4", "146");
        modeltest::AddValuta(group, "Euro", "EUR", "1", "10.85", "11.1", "10.95");
        CBolag& moder = AddCompany("Moder AB", CBolag::kModer, 0, "SEK");
        CBolag& dk = AddCompany("Dotter DK", CBolag::kDotter, moder.m_nID, "DKK");
        AddCompany("Intresse AB", CBolag::kIntresse, moder.m_nID, "SEK");
        AddCompany("Dotter Tom", CBolag::kDotter, moder.m_nID, "", "EUR");
        AddCompany("Dotterdotter", CBolag::kDotter, dk.m_nID, "SEK");
    }

    // The fixture's report: "Noter" (level 1) over "Anlaggningar" (level 2:
    // a body text and a table with a part sum, a row printed without
    // amounts, a row not counted in the sum and a sum) over "Maskiner"
    // (level 3: one field named twice and a sum); then "Tom rubrik", whose
    // table names no field.
    void BuildReport() {
        auto doc = std::make_unique<CReportDoc>(CString("Data"));
        auto noter = MatrixRub("Noter", 1, "S0010");
        auto anl = MatrixRub("Anlaggningar", 2, "S0020");
        MatrixAlt(*anl).AddText(MatrixText("Antal anstallda #K.ANST#, fg ar #KF.ANST#."));
        MatrixAlt(*anl).AddTabell(MatrixTable({
            {{"Ingaende", "#K.IB#"}},
            {{"Inkop", "#K.INK#"}},
            {{"Summa ing", "#DELSUM#"}},
            {{"Forsaljningar", ""}, true},
            {{"Salda maskiner", "#K.SALD#"}},
            {{"Ej i summa", "#K.EXTRA#"}, false, true},
            {{"Summa", "#SUM#"}},
        }));
        auto mask = MatrixRub("Maskiner", 3, "E12");
        MatrixAlt(*mask).AddTabell(MatrixTable({
            {{"Maskiner", "#M.MASK#"}},
            {{"Maskiner igen", "#D.MASK#"}},
            {{"Summa", "#SUM#"}},
        }));
        anl->AddSubRub(std::move(mask));
        noter->AddSubRub(std::move(anl));
        doc->InsertRub(0, std::move(noter));
        auto tom = MatrixRub("Tom rubrik", 1, "S0090");
        MatrixAlt(*tom).AddTabell(MatrixTable({{{"Rad", "123"}}, {{"Summa", "#SUM#"}}}));
        doc->InsertRub(1, std::move(tom));
        doc->MarkAll();
        ASSERT_TRUE(Ctrl().AdoptData(std::move(doc)));
    }

    // A report of one level-1 heading whose alternative holds one table of
    // the rows.
    void BuildOneTableReport(const std::vector<MatrixTableRow>& rows) {
        auto doc = std::make_unique<CReportDoc>(CString("Data"));
        auto rub = MatrixRub("Not", 1, "S0001");
        MatrixAlt(*rub).AddTabell(MatrixTable(rows));
        doc->InsertRub(0, std::move(rub));
        doc->MarkAll();
        ASSERT_TRUE(Ctrl().AdoptData(std::move(doc)));
    }

    static CMatrixIDDictionary& Stored(CBolagDelPost& record) { return *AsMatrixIDDictionary(record); }

    // Every shown cell of the grid, a row a line, cells joined by '|'.
    static std::vector<std::string> Grid(CMatrixData& matrix) {
        std::vector<std::string> lines;
        for (int r = 0; r < matrix.GetRowCount(); ++r) {
            std::string line;
            for (int c = 0; c < matrix.GetColumnCount(); ++c) line += (c ? "|" : "") + matrix.GetCellText(r, c).str();
            lines.push_back(line);
        }
        return lines;
    }

    // The lines of a section "[name]" of a data file beside this header.
    static std::vector<std::string> DataSection(const char* file, const char* section) {
        const std::string here = __FILE__;
        std::ifstream in(here.substr(0, here.rfind('/')) + "/data/" + file);
        EXPECT_TRUE(in.good()) << file;
        std::vector<std::string> lines;
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] == '[') {
                inside = line == std::string("[") + section + "]";
                continue;
            }
            if (inside && !line.empty() && line[0] != ';') lines.push_back(line == "-" ? std::string() : line);
        }
        EXPECT_FALSE(lines.empty()) << section;
        return lines;
    }

    CReportCtrlFactory m_previousFactory;
    modeltest::SwedishSeparators separators;
};

}  // namespace matrixtest
