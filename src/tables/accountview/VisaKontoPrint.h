// CVisaKonto: the printout of the account view, "Företagstablå -
// Specifikation": the view's lines for one company, the row lines in bold
// with the accounts under them. The print argument 1 prints every row with
// accounts ("Visa &alla"); any other value only the rows in use.
#pragma once

#include "printroad/print/PrintData.h"

class CBolag;

class CVisaKonto : public CPrintData {
public:
    explicit CVisaKonto(int companyId) : m_nBolagId(companyId) {}

    int PrintPageHeader(void* ptrParam, int pageInSection) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;
    int Print(int param) override;

private:
    CBolag* Company() const;
    void PrintHeaderLines(int pageInSection);
    // The four fields of a line: at 0 %, at 35 %, right at 85 % and right
    // at 100 %.
    void PrintLine(const CString& line);

    int m_nBolagId;
};
