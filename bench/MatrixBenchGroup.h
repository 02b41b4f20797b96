// What the data-matrix benchmarks share: the group's two currencies, the
// matrix companies holding a value on every field, and the rows of a report
// table naming the fields.
#pragma once

#include <memory>
#include <string>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepTabellRad.h"
#include "model/company/Bolag.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/currency/Valuta.h"
#include "model/data/SamtrakData.h"

namespace matrixbench {

// A currency with one rate for the opening, closing and average.
inline std::unique_ptr<CValuta> Valuta(const char* code, const char* antal, const char* rate) {
    auto valuta = std::make_unique<CValuta>();
    valuta->m_strKod = code;
    valuta->m_strNamn = code;
    valuta->SetFileField(CValuta::kAntal, antal);
    valuta->SetFileField(CValuta::kIngBK, rate);
    valuta->SetFileField(CValuta::kUtgBK, rate);
    valuta->SetFileField(CValuta::kGK, rate);
    return valuta;
}

// The group's currencies SEK and DKK (quoted per 100), then companies:
// "Bolag 0" the parent in SEK, the rest its subsidiaries in DKK. Each holds
// on every field fieldId(t, f) of tables × fieldsPerTable a value and a
// foreign amount for both years, and the adjustment when one is given.
template <class FieldId>
void AddCompanies(CSamtrakData& group, int companies, int tables, int fieldsPerTable, FieldId fieldId,
                  const char* adjustment = nullptr) {
    const CValuta& sek = *group.GetValutaData().Add(Valuta("SEK", "1", "1"));
    const CValuta& dkk = *group.GetValutaData().Add(Valuta("DKK", "100", "146.25"));
    int parentId = 0;
    for (int k = 0; k < companies; ++k) {
        auto company = std::make_unique<CBolag>();
        company->m_strNamn = ("Bolag " + std::to_string(k)).c_str();
        company->m_nRoll = k == 0 ? CBolag::kModer : CBolag::kDotter;
        company->m_nModerID = parentId;
        company->m_strValuta = k == 0 ? "SEK" : "DKK";
        company->m_Valuta = k == 0 ? sek : dkk;
        CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
        if (k == 0) parentId = added.m_nID;
        CMatrixIDDictionary& values = *AsMatrixIDDictionary(added.GetMatrixIDDictionary());
        for (int t = 0; t < tables; ++t) {
            for (int f = 0; f < fieldsPerTable; ++f) {
                CArRefPost& post = values.GetOrAdd(fieldId(t, f));
                post.m_strValBelopp = std::to_string(1000 + 7 * f + k).c_str();
                post.m_strBelopp = std::to_string(1460 + 9 * f + k).c_str();
                if (adjustment) post.m_strJustering = adjustment;
                post.m_strFgBelopp = "1000";
                post.m_strFgValBelopp = "1000";
            }
        }
    }
}

// A row of a two-column table: its text and its amount cell.
inline void AddRow(CRepTabell& table, const char* text, const char* cell) {
    table.AppendNewRow();
    CRepTabellRad& row = *table.GetRow(table.GetRowCount() - 1);
    row.SetCellText(0, text);
    row.SetCellText(1, cell);
}

}  // namespace matrixbench
