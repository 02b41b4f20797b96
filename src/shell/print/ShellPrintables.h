// The printouts of the print centre that belong to the shell: the general
// ledger, the group structure, the company details, a company's notes and
// an attached document. Each lays itself out through the line printer of
// the job it is added to; the job owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "printroad/print/PrintData.h"

class CBolagHanterare;

// The general ledger: every row of the group table that carries amounts,
// with each company's balance and the vouchers booked on it, their sums
// and the group's balance.
class CPrintHuvudbok : public CPrintData {
public:
    int Print(int param) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;

private:
    // One line of the five columns; the sum lines over the amounts first
    // when asked.
    void PrintLedgerLine(const CString& row, const CString& company, const CString& text, const CString& debit,
                         const CString& credit, bool bold, bool sumLines);
};

// The group structure in landscape: one line per company.
class CPrintSamkStrukt : public CPrintData {
public:
    explicit CPrintSamkStrukt(const CBolagHanterare* companies) : m_companies(companies) {}
    int Print(int param) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;

private:
    const CBolagHanterare* m_companies;
};

// The company details of the listed companies.
class CPrintForetagsInfo : public CPrintData {
public:
    explicit CPrintForetagsInfo(std::vector<uint32_t> companyIds) : m_companyIds(std::move(companyIds)) {}
    // True when the list named a company of the group.
    int Print(int param) override;
    int PrintPageHeaderInt(int param, int pageInSection) override;

private:
    // The label in bold at the label position, then the value wrapped from
    // the value position to the right edge ("-" for an empty value).
    void PrintDetail(const CString& label, const CString& value);

    std::vector<uint32_t> m_companyIds;
    int m_labelPosition = 0;
    int m_valuePosition = 38;
    int m_gap = 20;
};

// A company table's notes: "Anteckningar:" and the text across the width.
class CPrintAnt : public CPrintData {
public:
    explicit CPrintAnt(const CString& text) : m_text(text) {}
    int Print(int param) override;

private:
    CString m_text;
};

// An attached document of this year's attachments, drawn by the
// attachment store.
class CPrintOLEBilaga : public CPrintData {
public:
    explicit CPrintOLEBilaga(int id) : m_id(id) {}
    int Print(int param) override;

private:
    int m_id;
};
