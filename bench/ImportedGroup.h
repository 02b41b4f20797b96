// The imported shape of the benchmarks' groups: a group as users fill it.
// Every company's accounts come through the SIE import road, as the balance
// import stores them once the user accepts the review: an export-shaped SIE
// 4 file (SieExportShape.h: header, chart, balances, vouchers) of the
// company's own BAS-shaped chart of kImportedAccounts accounts, drawn from
// the base chart the program carries (data/baskontoplan/), is parsed, mapped
// through the program's own mapping component (CBasKontoUppslag::AutoKoppla
// and the company's mapping table, ApplyMappingOnImport), copied into the
// company and summed into its table (CBolag::ImportSaldon). The group's
// rows are the shipped company-table rows (RrkTab.mal and BrTab.mal) in
// both years; the first company is the parent, the others wholly owned
// subsidiaries in kronor; the group is recalculated, as every open ends.
// Each company's amounts come from its own seed, so every run makes the
// same group and, saved, the same bytes.
//
// It needs the import, the mapping component and the shipped templates
// (SAMTRAK_MALL_DIR), and the open group must be this one (the first group
// made in the process). The group lives in a temporary group folder for
// the life of the object, or in a folder given, which it keeps.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ShippedGroupFixture.h"
#include "SieExportShape.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "import/mapping/ImportMapping.h"
#include "import/mapping/MappingFolder.h"
#include "import/sie/ImportSieKonto.h"
#include "mappingcomponent/BaseChart.h"
#include "mappingcomponent/KopplingsKomponent.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"

namespace benchgroup {

// Accounts a company of the imported shape holds: about half of the base
// chart, as a company's own chart uses.
constexpr int kImportedAccounts = 567;
// The bytes of each company's SIE file (its vouchers fill what the chart
// leaves): the import reads them all, as it reads a real export.
constexpr uint64_t kImportedSieBytes = uint64_t{256} << 10;

// A BAS-shaped chart of accounts accounts: that many of the base chart's,
// drawn with a fixed seed, in the chart's order, names in CP437.
inline std::vector<siebench::ExportShapeWriter::ChartAccount> ImportedChart(int accounts) {
    const std::vector<CBaseChartAccount>& base = GetBaseChart();
    std::vector<CBaseChartAccount> drawn;
    std::mt19937 rng(567);
    std::sample(base.begin(), base.end(), std::back_inserter(drawn),
                static_cast<size_t>(std::min<int>(accounts, static_cast<int>(base.size()))), rng);
    std::vector<siebench::ExportShapeWriter::ChartAccount> chart;
    chart.reserve(drawn.size());
    for (const CBaseChartAccount& account : drawn)
        chart.push_back({account.number, codepage::Cp1252ToCp437(account.name.view())});
    return chart;
}

// An organisation number with its check digit: "5566" and the company's
// number in five digits, "NNNNNN-NNNN".
inline std::string ImportedOrgNr(int company) {
    // Room for any int, so that the compiler sees nothing cut.
    char digits[16];
    std::snprintf(digits, sizeof digits, "5566%05d", company % 100000);
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        int d = (digits[i] - '0') * (i % 2 == 0 ? 2 : 1);
        sum += d / 10 + d % 10;
    }
    const int check = (10 - sum % 10) % 10;
    return std::string(digits, 6) + "-" + std::string(digits + 6, 3) + static_cast<char>('0' + check);
}

class ImportedGroupBench {
public:
    // In a temporary folder, or in folder (kept) when given.
    explicit ImportedGroupBench(int companies, const std::string& folder = std::string(),
                                int accounts = kImportedAccounts)
        : m_keep(!folder.empty()), m_companies(companies), m_accounts(accounts) {
        if (m_keep) {
            m_folder = folder;
        } else {
            std::string pattern = (std::filesystem::temp_directory_path() / "samtrak-imported-XXXXXX").string();
            if (mkdtemp(pattern.data())) m_folder = pattern;
        }
        std::filesystem::create_directories(m_folder + "/grupp/bin");
        std::filesystem::create_directories(m_folder + "/Kopplingstabell");
        ShellServices().groupFolder = codepage::Utf8ToCp1252(m_folder + "/grupp/");
        ShellServices().programDataFolder = codepage::Utf8ToCp1252(m_folder + "/program/");
        RegisterMappingComponent();
        const CString tables = codepage::Utf8ToCp1252(m_folder + "/Kopplingstabell/");
        m_previousTables = SetMappingFolderSource([tables](const CBolag*) { return tables; });
        Build();
    }
    ~ImportedGroupBench() {
        m_group.reset();
        SetMappingFolderSource(m_previousTables);
        if (m_keep) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    ImportedGroupBench(const ImportedGroupBench&) = delete;
    ImportedGroupBench& operator=(const ImportedGroupBench&) = delete;

    CSamtrakData& Group() { return *m_group; }
    std::string DataFile() const { return m_folder + "/grupp/bin/SamkData.bin"; }
    // False when a company's file was not imported (or the group is not
    // the open one).
    bool IsBuilt() const { return m_built; }

private:
    void Build() {
        m_group = std::make_unique<CSamtrakData>();
        CSamtrakData& group = *m_group;
        if (GetSamtrakData() != &group) return;
        // Open as the shell opens it: the group is written only through the
        // folder its lock holds.
        (void)group.Lock();
        const std::vector<CRad> rows = shippedgroup::Definitions("RrkTab.mal", "BrTab.mal");
        std::vector<const CRad*> list;
        for (const CRad& rad : rows) list.push_back(&rad);
        group.m_bOpen = 1;
        group.m_nRRTyp = 1;
        group.m_nRegelverk = 2;
        group.m_bStorlekSatt = 1;
        group.m_Enhet.Set(CEnhet::kKronor, "SEK");
        auto sek = std::make_unique<CValuta>();
        sek->m_strNamn = "Svenska kronor";
        sek->m_strKod = "SEK";
        for (int field : {CValuta::kAntal, CValuta::kIngBK, CValuta::kUtgBK, CValuta::kGK, CValuta::kEK})
            sek->SetFileField(field, "1");
        group.GetValutaData().Add(std::move(sek));
        group.m_BolagHanterare.SetNamn("Koncernen AB");
        // The companies before the rows: adding the rows gives every
        // company its table columns, as a group's structure is set up
        // before its tables are filled.
        for (int c = 1; c <= m_companies; ++c) {
            const std::string name = "Bolag " + std::to_string(c) + " AB";
            CBolag& company = shippedgroup::AddCompany(group, c, c == 1 ? CBolag::kModer : CBolag::kDotter,
                                                       name.c_str());
            company.m_strOrgNr = ImportedOrgNr(c).c_str();
        }
        group.m_RakStart.SetText("2024-01-01");
        group.m_RakSlut.SetText("2024-12-31");
        group.m_PeriodSlut.SetText("2024-12-31");
        group.m_FgPeriodStart.SetText("2023-01-01");
        group.m_FgPeriodSlut.SetText("2023-12-31");
        group.m_FgRakSlut.SetText("2023-12-31");
        for (CKolumnHanterare* table : {&group.m_KolumnHanterare, &group.m_KolumnHanterareFg}) {
            table->AddRows(list);
            table->SetDefaultKursTyp(true);
        }
        const std::vector<siebench::ExportShapeWriter::ChartAccount> chart = ImportedChart(m_accounts);
        const std::string sie = m_folder + "/company.se";
        m_built = true;
        for (int c = 1; c <= m_companies && m_built; ++c) {
            const std::string name = "Bolag " + std::to_string(c) + " AB";
            CBolag& company = *group.m_BolagHanterare.GetAt(c - 1);
            if (std::FILE* out = std::fopen(sie.c_str(), "wb")) {
                siebench::ExportShapeWriter(out, chart, 20240101u + static_cast<uint32_t>(c), name, ImportedOrgNr(c))
                    .Write(kImportedSieBytes);
                std::fclose(out);
            }
            m_built = Import(company, sie);
        }
        std::filesystem::remove(sie);
        group.m_KolumnHanterare.RecalcAll(false, nullptr);
    }

    // The import road of one company without its dialogs: the review
    // accepted as read, the previous year's values not taken.
    bool Import(CBolag& company, const std::string& path) {
        CSamtrakData& group = *m_group;
        CKontoHanterare list;
        CImportSIEKonto parser(&list);
        CString years;
        int type = 0;
        if (!parser.ParseSieFile(&company, codepage::Utf8ToCp1252(path), years, type)) return false;
        (void)group.m_BasKontoUppslag.AutoKoppla(list);
        ApplyMappingOnImport(&company, &list);
        company.m_KontoHanterare.Copy(list);
        company.m_KontoHanterare.m_bKopplingsOption = false;
        bool rounding = false;
        company.ImportSaldon(rounding, false, CBolag::kFgArIngen, false);
        return true;
    }

    bool m_keep;
    int m_companies;
    int m_accounts;
    std::string m_folder;
    bool m_built = false;
    // Questions of the import are answered by their default; none is expected.
    CScriptedMessageOutput m_messages;
    MappingFolderSource m_previousTables;
    std::unique_ptr<CSamtrakData> m_group;
};

}  // namespace benchgroup
