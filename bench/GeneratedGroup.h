// The large generated group of the benchmarks: 200 companies, a group table
// of 2 000 rows (both years) with the row "T" in the middle, every
// company's closing amounts filled in both column sets, two accounts a
// company, and vouchers in both worksheet stores. It is a group as the
// program itself holds and writes it: the rows have their rate types, as a
// new group's rows get them, the size is set, and the company columns the
// recalculation fills are computed, as the program computes them whenever
// an amount is typed or imported (and every open ends with). It lives in a temporary group folder for the
// life of the process, or in a folder given, which it keeps.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"

namespace benchgroup {

constexpr int kCompanies = 200;
constexpr int kRows = 2000;
constexpr int kVouchers = 100;
constexpr int kVoucherRows = 20;

class GroupBench {
public:
    // In a temporary folder, or in folder (kept) when given; companies and
    // rows as given. Without computed, the recalculation is left out: the
    // columns it fills stay empty, a state the program never writes, kept
    // to show what the first open and save of such a file adds.
    explicit GroupBench(const std::string& folder = std::string(), bool computed = true, int companies = kCompanies,
                        int rows = kRows)
        : m_keep(!folder.empty()), m_computed(computed), m_companies(companies), m_rows(rows) {
        if (m_keep) {
            m_folder = folder;
        } else {
            std::string pattern = (std::filesystem::temp_directory_path() / "samtrak-bench-XXXXXX").string();
            if (mkdtemp(pattern.data())) m_folder = pattern;
        }
        std::filesystem::create_directories(m_folder + "/grupp/bin");
        ShellServices().groupFolder = codepage::Utf8ToCp1252(m_folder + "/grupp/");
        ShellServices().programDataFolder = codepage::Utf8ToCp1252(m_folder + "/program/");
        Build();
    }
    ~GroupBench() {
        m_group.reset();
        if (m_keep) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    CSamtrakData& Group() { return *m_group; }
    std::string DataFile() const { return m_folder + "/grupp/bin/SamkData.bin"; }

private:
    void Build() {
        m_group = std::make_unique<CSamtrakData>();
        CSamtrakData& group = *m_group;
        group.m_bOpen = 1;
        // Open as the shell opens it: the group is written only through the
        // folder its lock holds.
        (void)group.Lock();
        auto valuta = std::make_unique<CValuta>();
        valuta->m_strNamn = "Svenska kronor";
        valuta->m_strKod = "SEK";
        group.m_ValutaData.Add(std::move(valuta));
        group.m_bStorlekSatt = 1;
        for (int c = 1; c <= m_companies; ++c) {
            auto company = std::make_unique<CBolag>();
            company->m_nID = c;
            company->m_nRoll = c == 1 ? CBolag::kModer : CBolag::kDotter;
            company->m_nModerID = c == 1 ? 0 : 1;
            company->m_strNamn = ("Bolag " + std::to_string(c) + " AB").c_str();
            CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
            for (int nr : {1510, 3010}) {
                CKonto konto(nr);
                konto.SetNamn("Konto");
                CNum2E saldo;
                saldo.ParseStored(std::to_string(nr * c).c_str());
                konto.SetSaldo(saldo);
                added.m_KontoHanterare.AddKonto(konto);
            }
        }
        for (bool previous : {false, true}) {
            CKolumnHanterare& table = group.GetKolumnHanterare(previous);
            for (int r = 0; r < m_rows; ++r) {
                CRad rad;
                rad.m_strRadId = r == m_rows / 2 ? CString("T") : CString(("R" + std::to_string(r)).c_str());
                rad.m_strNamn = ("Rad " + std::to_string(r)).c_str();
                rad.m_nNiva = 2;
                table.AddRow(&rad);
            }
            table.SetDefaultKursTyp(false);
            for (int c = 0; c < m_companies; ++c) {
                CBolagKolumnHanterare& columns = group.m_BolagHanterare.GetAt(c)->GetKolumnHanterare(previous);
                for (int r = 0; r < m_rows; ++r)
                    columns.m_SaldoBokslut.GetAt(r).SetFileText(std::to_string((r + 1) * (c + 7)).c_str());
            }
        }
        if (m_computed) group.m_KolumnHanterare.RecalcAll(false, nullptr);
        for (bool previous : {false, true}) {
            CDocHant& store = group.GetDocHant(previous);
            for (int v = 0; v < kVouchers; ++v) {
                auto* post = static_cast<CVerifPost*>(store.Add(std::make_unique<CVerifPost>(v % 2 == 1)));
                post->m_strNummer = std::to_string(v + 1).c_str();
                post->m_nElimTyp = 201;
                for (int r = 0; r < kVoucherRows; ++r) {
                    CVerifRad& row = post->AddRad();
                    row.m_strRadID = ("R" + std::to_string(r * 7)).c_str();
                    row.m_Debet.ParseStored(std::to_string(100 + r).c_str());
                    row.m_nBolagID = r % m_companies + 1;
                }
            }
        }
    }

    bool m_keep;
    bool m_computed;
    int m_companies;
    int m_rows;
    std::string m_folder;
    std::unique_ptr<CSamtrakData> m_group;
};

inline GroupBench& Bench() {
    static GroupBench bench;
    return bench;
}

}  // namespace benchgroup
