// A small report for the formatting tests: a table of a text and an
// amount column with an ordinary row, a sum row and a row that decides its
// own format, a body text and a heading of level 2; and settings whose
// groups differ in every value.
#pragma once

#include <memory>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportRub.h"
#include "model/services/ArFormatSettings.h"

namespace arformattest {

inline CArFormatSettings Settings() {
    CArFormatSettings s;
    s.m_strFontRubrik = "Rubrikfont";
    s.m_nSizeRubrik1 = 21, s.m_nBoldRubrik1 = 1, s.m_nItalicRubrik1 = 0;
    s.m_nSizeRubrik2 = 22, s.m_nBoldRubrik2 = 0, s.m_nItalicRubrik2 = 1;
    s.m_nSizeRubrik3 = 23, s.m_nBoldRubrik3 = 1, s.m_nItalicRubrik3 = 1;
    s.m_strFontBody = "Brödfont";
    s.m_nSizeBody = 9, s.m_nBoldBody = 1, s.m_nItalicBody = 0;
    s.m_strFontTabell = "Tabellfont";
    s.m_nSizeTabell = 8, s.m_nBoldTabell = 0, s.m_nItalicTabell = 0;
    s.m_nBoldRubrikRadTabell = 1, s.m_nItalicRubrikRadTabell = 0;
    s.m_nBoldDelSumTabell = 0, s.m_nItalicDelSumTabell = 1;
    s.m_nBoldSumTabell = 1, s.m_nItalicSumTabell = 1;
    s.m_nRadAvstandBody = 130;
    s.m_nRadAvstandTabell = 120;
    return s;
}

struct Report {
    std::unique_ptr<CRepTabell> table = std::make_unique<CRepTabell>(1);
    CRepText text;
    CReportRub rub{"Förvaltningsberättelse"};

    Report() {
        table->AppendNewColumn("Post", kRepTypText, 0, "");
        table->AppendNewColumn("Belopp", kRepTypBelopp, 0, "Aktuellt");
        for (int r = 0; r < 3; ++r) table->AppendNewRow();
        (void)table->SetCellText(0, 1, "#sum#");
        CRepTabellRad& own = *table->GetRow(2);
        own.m_strFont = "Tabellfont";  // equal to the inherited font, decided by the row
        own.m_nSize = 14;
        own.m_strPlacement = "Höger";
        own.m_nNotInSum = 1;
        CRepTabellCell& cell = *table->GetRow(2)->GetCell(1);
        cell.m_nSize = 16;
        cell.m_nReconcile = 1;
        cell.m_nValueType = kRepTypTal0;
        rub.SetLevel(2);
        rub.m_strFont = "Rubrikegen";
        text.m_strPlacement = "Centrerad";
        table->Mark();  // tracked, so a write shows as a change
    }
};

}  // namespace arformattest
