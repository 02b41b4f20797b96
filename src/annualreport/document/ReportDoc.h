// An annual-report document: its top-level headings in order, its field
// table and its page texts. The same class carries the template document,
// whose headings offer every alternative, and the data document, the
// group's own report.
#pragma once

#include <memory>

#include "annualreport/document/ReportRub.h"
#include "annualreport/document/RepFieldTab.h"

class CReportDoc : public CReportItem {
public:
    explicit CReportDoc(const CString& name);
    // The texts and the field table (tracked and data-marked) of the
    // source, but no heading: a document made from the template starts
    // empty.
    CReportDoc(const CReportDoc& source);
    ~CReportDoc() override;

    void Accept(CRepVisitorBase& visitor);

    // Tracking on for the document, its field table and every heading
    // (CReportRub::Mark).
    void Mark();
    // The data mark on the document, its field table and every heading at
    // any depth (not on alternatives).
    void MarkAll();
    // The document, its field table and every heading belong to the report.
    void Bind(CReportOwner* owner) override;

    // Sets both table-of-contents headings; records a change.
    void SetTocHeadings(const CString& left, const CString& right);

    int GetRubCount() const { return static_cast<int>(m_rubs.size()); }
    CReportRub* GetRub(int index) const;
    // At the index (0 to count); records a change. 1, 0 for an invalid
    // index or no heading.
    int InsertRub(int index, std::unique_ptr<CReportRub> rub);
    // Removes and deletes the heading (by identity); records a change.
    int RemoveRub(const CReportRub* rub);
    int DeleteRub(int index);
    // Removes without deleting; records a change.
    std::unique_ptr<CReportRub> DetachRub(int index);
    int IndexOfRub(const CReportRub* rub) const;
    // The first top-level heading of that name.
    int FindRubIndex(const CString& name) const;
    CReportRub* GetRubByName(const CString& name) const;
    // The first top-level heading whose document id is a key of the map.
    int FindRubByIds(const CRepDocIdMap& ids) const;
    // With an empty target one place down or up; with a target directly
    // above it (down) or below it (up), a neighbour swapping places. A found
    // heading (and target) records a change and gives 1; the last heading
    // does not move down nor the first up.
    int MoveRubDown(const CString& name, const CString& target);
    int MoveRubUp(const CString& name, const CString& target);
    CRepRubIter GetRubIter() const;

    CRepFieldTab& GetFieldTab() { return m_FieldTab; }
    const CRepFieldTab& GetFieldTab() const { return m_FieldTab; }

    CString m_strFormatVersion;  // "FORMATVERSION"
    CString m_strCustomerNo;     // first text of a data file's "DATAFIL"
    CString m_strClosingName;    // second text of "DATAFIL"
    CString m_strPageFooter;     // "SIDFOT"
    CString m_strPageHeader;     // "SIDRUBRIK"
    CString m_strTocLeft;        // "INHTEXT"
    CString m_strTocRight;

private:
    int MoveRub(const CString& name, const CString& target, bool down);

    CReportRubArray m_rubs;
    CRepFieldTab m_FieldTab;
};
