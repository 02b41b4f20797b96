// A small company table for the row dialogs and row operations: a few
// headings, rows with base-account intervals and a sum, in both editions
// of the group table.
#pragma once

#include <vector>

#include "model/columns/KolumnHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/RowTemplates.h"

namespace tablatest {

struct TablaRow {
    const char* id;
    const char* name;
    const char* interval;
    int kind;   // kRadTypRad, kRadTypRubrik, kRadTypSumma
    int level;
};

// Income statement (to "ÅR"), then "T" and the balance sheet.
inline const std::vector<TablaRow>& SmallTable() {
    static const std::vector<TablaRow> rows = {
        {"RR", "Resultaträkning", "", kRadTypRubrik, 0},
        {"RRI", "Nettoomsättning", "3000..3999", kRadTypRad, 1},
        {"RRK", "Rörelsekostnader", "4000..7999", kRadTypRad, 1},
        {"ÅR", "Årets resultat", "", kRadTypSumma, 0},
        {"T", "Tillgångar", "", kRadTypRubrik, 0},
        {"EKB4", "Kassa och bank", "1900..1999", kRadTypRad, 1},
        {"EKB4_1", "Kassa", "1910", kRadTypRad, 1},
        {"EKBR3", "Kortfristiga fordringar", "", kRadTypRubrik, 1},
        {"EKBR3A", "Kundfordringar", "1500..1599", kRadTypRad, 2},
        {"EKFR1", "Fordringar rubrik", "", kRadTypRubrik, 1},
        {"EKoS", "Eget kapital och skulder", "", kRadTypRubrik, 0},
        {"EKS1", "Leverantörsskulder", "2400..2499", kRadTypRad, 1},
    };
    return rows;
}

// Fills both editions of the group table of the group with the rows.
inline void FillTable(CSamtrakData& group, const std::vector<TablaRow>& rows = SmallTable()) {
    std::vector<CRad> definitions;
    for (const TablaRow& row : rows) {
        CRad rad;
        rad.m_strRadId = row.id;
        rad.m_strNamn = row.name;
        rad.m_strIntervall = row.interval;
        rad.m_nTyp = row.kind;
        rad.m_nNiva = row.level;
        definitions.push_back(rad);
    }
    std::vector<const CRad*> list;
    for (const CRad& rad : definitions) list.push_back(&rad);
    for (CKolumnHanterare* table : {&group.m_KolumnHanterare, &group.m_KolumnHanterareFg}) {
        table->AddRows(list);
        table->SetDefaultKursTyp(true);
    }
}

}  // namespace tablatest
