// The printout of a trace: the group's page header titled "Spåra
// samtrakverifikation" with the parent company, the column line in bold and
// a rule on every page; then the block of every voucher that passes the
// filters, its lines in the columns of the list. The trace numbers its own
// pages and prints no total.
#pragma once

#include "printroad/print/PrintData.h"

class CTracePrint : public CPrintData {
public:
    CTracePrint(int companyId, const CString& column, const CString& row, const CString& company, bool showAll);

    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;

    int GetCompanyId() const { return m_nCompanyId; }
    const CString& GetColumn() const { return m_strColumn; }
    const CString& GetRow() const { return m_strRow; }
    const CString& GetCompany() const { return m_strCompany; }
    bool IsShowAll() const { return m_bShowAll; }

private:
    // One line: its six fields cut to their columns, the amounts at their
    // columns' right edges, then a new line.
    void PrintTraceLine(const CString& line, bool bold);

    int m_nCompanyId;
    CString m_strColumn;
    CString m_strRow;
    CString m_strCompany;
    bool m_bShowAll;
};

// Lays the trace out in a print job (a page header around the printout)
// and, when there is a page, shows it in the modal print preview, from
// which the user prints.
void PrintTrace(const CString& column, const CString& row, const CString& company, bool showAll, int companyId);

// The print centre's trace printout: its filters and a CTracePrint over
// the filters chosen there.
void InstallTracePrintouts();
