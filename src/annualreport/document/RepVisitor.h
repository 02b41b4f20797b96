// The visitors of the annual-report document. Everything that reads a
// whole document (the file writer, the printing, the RTF export, the note
// numbering, the conversions, the checks) derives from CRepVisitorBase and
// overrides the visits it cares about; most derive from CRepVisitorAllData,
// the walk over a data document in print order, and call the inherited
// visit to walk on.
#pragma once

#include "annualreport/document/ReportRub.h"
#include "platform/CString.h"

class CReportAlt;
class CReportCtrl;
class CReportDoc;
class CRepTabell;
class CRepText;

// A position in an ordered array of headings (a document's top-level
// headings or a heading's sub-headings): the index of the next heading to
// visit, 0 when made.
class CRepRubIter {
public:
    explicit CRepRubIter(const CReportRubArray& rubs) : m_pRubs(&rubs) {}
    virtual ~CRepRubIter() = default;

    // The heading at the position; null past the end.
    CReportRub* Current() const;
    void Next() { ++m_nIndex; }
    int GetIndex() const { return m_nIndex; }

private:
    const CReportRubArray* m_pRubs;
    int m_nIndex = 0;
};

// What a visitor asks of the annual-report controller: its data document.
// The report controller implements it beside the group's CReportCtrl.
class CRepDataDocSource {
public:
    virtual ~CRepDataDocSource() = default;
    // Null while the group has no data document.
    virtual CReportDoc* GetDataDoc() const = 0;
};

class CRepVisitorBase {
public:
    CRepVisitorBase() = default;
    CRepVisitorBase(const CRepVisitorBase&) = delete;
    CRepVisitorBase& operator=(const CRepVisitorBase&) = delete;
    virtual ~CRepVisitorBase() = default;

    // Every visit does nothing here.
    virtual void VisitCtrl(CReportCtrl& ctrl) {}
    virtual void VisitDoc(CReportDoc& doc) {}
    virtual void VisitRub(CReportRub& rub) {}
    virtual void VisitAlt(CReportAlt& alt) {}
    virtual void VisitTabell(CRepTabell& tabell) {}
    virtual void VisitText(CRepText& text) {}
};

// The walk over a data document in print order: each heading, its chosen
// alternative's parts in order, then its sub-headings. A heading without a
// current alternative gets its default on the way (a change, when it is
// tracked); template and saved alternatives are not visited.
class CRepVisitorAllData : public CRepVisitorBase {
public:
    // The controller's data document, when it has one.
    void VisitCtrl(CReportCtrl& ctrl) override;
    void VisitDoc(CReportDoc& doc) override;
    void VisitRub(CReportRub& rub) override;
    void VisitAlt(CReportAlt& alt) override;
};

// The note number of the heading with a document id: after the walk, the
// number of the last note in print order whose id equals the sought one
// (letter case not counting), empty when none.
class CRepVisitorGetNotSiffra : public CRepVisitorAllData {
public:
    explicit CRepVisitorGetNotSiffra(const CString& docId) : m_strDocId(docId) {}

    void VisitRub(CReportRub& rub) override;
    const CString& GetResult() const { return m_strResult; }

private:
    CString m_strResult;
    CString m_strDocId;
};
