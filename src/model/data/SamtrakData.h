// CSamtrakData: the one open group, the year-end data object extended with
// everything a set of group accounts holds. Every part of the program
// reaches the group and its members through GetSamtrakData().
//
// This holds the members that the column model, the accounts, the amount
// unit, the companies and the template copies work with: the company list,
// the two group column handlers, the base-account lookup, the four row
// templates, the unit, the currency table, the income-statement form and
// the accounting framework, and the page header of group printouts. The
// group's remaining members and operations (clearing, reading and writing
// the group data file, the company details, the size and lock dialogs) come
// with the group data file.
#pragma once

#include <memory>

#include "model/accounts/BasKontoUppslag.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/BolagHanterare.h"
#include "model/currency/ValutaData.h"
#include "model/data/BaseBokfData.h"
#include "model/data/Enhet.h"
#include "model/services/RowTemplates.h"

class CSamtrakData : public CBaseBokfData {
public:
    // The first group constructed becomes the open group (GetSamtrakData)
    // until it is destroyed.
    CSamtrakData();
    ~CSamtrakData() override;

    // The unit word of the group's unit; the language is not used.
    CString GetEnhetText(bool english) const override { return m_Enhet.GetEnhetOrd(); }
    int GetEnhetDivisor() const override { return DivisorOfIndex(m_Enhet.GetEnhet()); }

    CKolumnHanterare& GetKolumnHanterare(bool kind) { return kind ? m_KolumnHanterareFg : m_KolumnHanterare; }
    CValutaData& GetValutaData() { return m_ValutaData; }

    // The page header of group printouts: the title in bold, page number
    // and date of printing on the right, the name text (the company name
    // when none is given) and the extra text's lines (separated by CR) from
    // the indent, the period and, when asked, the unit.
    using CBaseBokfData::PrintHeader;
    void PrintHeader(CPrintData* data, const CString& title, int page, int indent, const CString& name,
                     const CString& extra, bool showUnit) const;

    // The template copies in the group's "bin" folder, parent pair and group
    // pair: "BrModer.bin" then "RrModer.bin", "BrSamk.bin" then
    // "RrSamk.bin"; the second of a pair only when the first was written.
    bool WriteModerMallar() const;
    bool WriteSamtrakMallar() const;
    // The whole template set with the group table's own rows as one tagged
    // text file; true only when the file was written completely.
    bool ExportMallfiler(const CString& path) const;

    CBolagHanterare m_BolagHanterare;
    CKolumnHanterare m_KolumnHanterare{false};
    CKolumnHanterare m_KolumnHanterareFg{true};
    CBasKontoUppslag m_BasKontoUppslag;
    // The row templates, installed by the group setup: group balance sheet
    // and income statement, parent balance sheet and income statement.
    std::unique_ptr<CBrRrTreeNodePtrList> m_pBrSamtrak;
    std::unique_ptr<CBrRrTreeNodePtrList> m_pRrSamtrak;
    std::unique_ptr<CBrRrTreeNodePtrList> m_pBrModer;
    std::unique_ptr<CBrRrTreeNodePtrList> m_pRrModer;
    CEnhet m_Enhet;
    CValutaData m_ValutaData;
    // 1 by nature of expense, any other value by function; -1 unknown.
    int m_nRRTyp = -1;
    // 3 the K3 framework, 0 none.
    int m_nRegelverk = 0;
};

// The open group; null before it exists.
CSamtrakData* GetSamtrakData();
