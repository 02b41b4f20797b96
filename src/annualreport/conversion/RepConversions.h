// The conversions of the group's report document: three bring documents
// written by older program versions up to date when the group is opened
// (chosen by the group data file's version), the fourth moves every
// table's figures one year back for a new year's group accounts. Each
// works on the data document in place and records its changes on it, so
// that the next save writes the converted document.
#pragma once

#include <map>
#include <memory>

#include "annualreport/document/RepVisitor.h"
#include "annualreport/values/ReportContext.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"
#include "platform/CString.h"

class CRepTabell;

// The year types of table columns: 0 the current year ("Aktuellt"), -1
// the year before ("Föregående") ... -4 ("FFFFöregående").
// The year text of a type; empty for any other.
CString RepYearText(int yearType);
// "#AKTÅR#", "#AKTÅRRR#", "#AKTÅRBR#" / "#FGÅR#", "#FGÅRRR#", "#FGÅRBR#",
// letter case not counting.
bool IsCurrentYearPlaceholder(const CString& text);
bool IsPreviousYearPlaceholder(const CString& text);
// The first column at or after start (-1: the first column) whose year
// text, trimmed, is the type's; -1 when none.
int FindYearColumn(const CRepTabell& table, int start, int yearType);

// A walk that hands every text of a document to one hook: a heading's
// name and first title, an alternative's name, every cell of a table up to
// its column count and a body text's first text. Only texts that are not
// empty and do not begin with "#" are handed over (placeholders and
// formulas are left alone).
class CVirtualRepVisitorAllData : public CRepVisitorAllData {
public:
    void VisitRub(CReportRub& rub) override;
    void VisitAlt(CReportAlt& alt) override;
    void VisitTabell(CRepTabell& tabell) override;
    void VisitText(CRepText& text) override;
    virtual void OnText(const CString& text) = 0;

private:
    void Hand(const CString& text);
};

// Documents before version 74: columns headed by a year placeholder get
// their year text; a later table of the same column count without column
// headings in the same heading's subtree gets the same year columns.
class CRepVisitorUpdateVersionAktAR2AR : public CRepVisitorAllData {
public:
    void VisitRub(CReportRub& rub) override;
    void VisitTabell(CRepTabell& tabell) override;

private:
    int m_nCurrentCol = -1;
    int m_nPreviousCol = -1;
    int m_nColCount = -1;
};

// Documents before version 85: the year columns of the named standard
// documents, by their alternatives' names.
class CRepVisitorUpdateVersionAktAR2ARSPECIAL : public CRepVisitorAllData {
public:
    CRepVisitorUpdateVersionAktAR2ARSPECIAL();

    void VisitAlt(CReportAlt& alt) override;
    void VisitTabell(CRepTabell& tabell) override;
    // The tab-separated year list of an alternative's name; null when none.
    const CString* CRepVisitorSpecialLookup(const CString& name) const;

private:
    const CString* m_pCurrent = nullptr;
    std::map<CString, std::unique_ptr<CString>> m_lists;
};

// Documents before version 79: document ids for every heading, from the
// conversion table ("#ID id name"); a heading the table does not name and
// that has no id gets a new own-document id.
class CRepVisitorConvertDocId : public CRepVisitorAllData {
public:
    // Reads the table; a file that cannot be opened is told
    // ("Kan ej läsa '%s'.") and leaves the table empty.
    explicit CRepVisitorConvertDocId(const CString& path);

    // Visits the controller's data document, whose own-document ids new ids
    // follow.
    void VisitCtrl(CReportCtrl& ctrl) override;
    // The same over a data document.
    void ConvertDocument(CReportDoc& doc);
    // Headings only: the walk chooses no alternative on the way.
    void VisitRub(CReportRub& rub) override;
    const std::map<CString, CString>& GetIds() const { return m_ids; }

private:
    std::map<CString, CString> m_ids;
    CString m_strPath;
    // The document new ids are counted over; none: no new ids.
    CReportDoc* m_pDoc = nullptr;
};

// The year shift of a new year's report: every heading's status cleared,
// comments of cells resolved, every year column's figures one year back,
// placeholders kept with their last-year value beside them.
class CRepVisitorConvertYear2 : public CRepVisitorAllData {
public:
    // The balances of the open group; the report's fields, refreshed.
    explicit CRepVisitorConvertYear2(const CArReportContext& report);

    void VisitRub(CReportRub& rub) override;
    void VisitTabell(CRepTabell& tabell) override;
    // Moves one column's figures into another (below).
    void Transfer(CRepTabell& tabell, int from, int to);

private:
    CKontoBuf m_KontoBuf;
    CSaldoFromRadID m_RadIds;
    CArReportContext m_report;
};

// The conversions a data document read from a group data file of that
// version needs, in order: below 74, below 79 (with the template folder's
// "ARKONVID.MAL"), below 85. None for -1 (a new group).
void ConvertArDocumentByVersion(CReportDoc& doc, int fileVersion);
