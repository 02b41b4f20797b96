// The walk over the report's data document that gives the matrix its rows:
// a row per heading whose section names a matrix field, the table rows that
// name fields (with the sub-headings above them and the sum and part-sum
// rows after them), a row per field a body text names (editable, never
// printed), separators after sections of level 2 and 3; and the document
// list with the rows at which running sums restart.
#pragma once

#include <cstdint>

#include "annualreport/document/RepVisitor.h"
#include "platform/CString.h"

class CMatrixData;

// A table row held back as a sub-heading until a field row follows it.
class CMatrixDelRubrik {
public:
    CString m_strText;
    int32_t m_nLevel = 0;
    uint8_t m_bNoSum = 0;
};

class CRepVisitorMatrix : public CRepVisitorAllData {
public:
    explicit CRepVisitorMatrix(CMatrixData& matrix) : m_matrix(matrix) {}
    ~CRepVisitorMatrix() override = default;

    void VisitRub(CReportRub& rub) override;
    void VisitTabell(CRepTabell& tabell) override;
    void VisitText(CRepText& text) override;

private:
    CMatrixData& m_matrix;
    // The level of the heading visited last.
    int m_nLastLevel = 0;
};
