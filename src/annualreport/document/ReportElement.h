// The root of the annual-report document tree: every element knows whether
// it belongs to a template or a data document (the data mark), whether
// change tracking is on for it, and the report it belongs to (its owner).
// A change to a tracked element sets one of the owner's two modified
// flags, the template's or the data document's, and marks the element
// changed; an untracked element records nothing, and nor does one that
// belongs to no report. CReportItem adds the name, help text and default
// condition that documents, headings and alternatives share.
//
// Texts are cp1252 CStrings; names are compared exactly and an element
// whose name is empty never matches a search.
#pragma once

#include "platform/CString.h"

class CSamtrakData;

// Whether the template document or the data document of a report must be
// saved; the controller reads and clears the data document's flag through
// any of its elements.
struct ReportModifiedFlags {
    int templateModified = 0;
    int dataModified = 0;
};

// The report a document's elements belong to: where a change to a tracked
// element is recorded, and the group whose rules choose a heading's
// alternatives (its rule set and company kinds), whose statement templates
// the note definitions name rows of and whose named values the field table
// mirrors. The report's controller holds one for its two documents and
// binds them to it; a document read or made for no report belongs to none:
// its changes are recorded nowhere and it is read as for no group (not K3,
// no company kind met, no template row found).
struct CReportOwner {
    ReportModifiedFlags modified;
    // Null: no group.
    CSamtrakData* group = nullptr;
};

// Whether the group keeps its books under the K3 rules (rule set 3); false
// for no group.
bool IsK3Group(const CSamtrakData* group);
// The same of the report's group; false for no report.
bool IsK3ReportGroup(const CReportOwner* owner);

class CReportElement {
public:
    CReportElement() = default;
    // A copy takes the data mark, the marker and the changed mark but never
    // tracking: a copy starts untracked. It belongs to the source's report.
    CReportElement(const CReportElement& source);
    CReportElement& operator=(const CReportElement&) = delete;
    virtual ~CReportElement() = default;

    // The changed mark (an alternative and a table also look inside).
    virtual bool IsChanged();
    // The owner's modified flag of the element's document kind; 0 for an
    // element of no report.
    virtual int IsDocModified() const;
    virtual void ClearDocModified();
    // On a tracked element: the owner's flag of the document kind set and
    // OnModified; nothing on an untracked one.
    virtual void SetModified();
    // On a tracked element: changed set and the marker cleared.
    virtual void OnModified();

    bool IsTracked() const { return m_bTracked != 0; }
    void SetTracked() { m_bTracked = 1; }
    bool HasDataMark() const { return m_bDataMark != 0; }
    void SetDataMark() { m_bDataMark = 1; }
    void ClearDataMark() { m_bDataMark = 0; }
    bool HasMarker() const { return m_bMarker != 0; }

    // The report the element belongs to; null: none.
    CReportOwner* GetOwner() const { return m_pOwner; }
    // The element and every element it holds belong to the report from now
    // on (null: to none). An element put into another takes the holder's
    // report.
    virtual void Bind(CReportOwner* owner) { m_pOwner = owner; }

protected:
    // Takes the four element fields of another element, tracking included
    // when asked (and then its report too).
    void CopyElementFields(const CReportElement& source, bool withTracked);
    // An element put into this one takes this one's report, when it belongs
    // to one.
    void Hold(CReportElement& element) const {
        if (m_pOwner) element.Bind(m_pOwner);
    }

    int m_bTracked = 0;
    int m_bDataMark = 0;
    // Shown as "%s¤"; copied and cleared by every recorded change, but set
    // by nothing in the program.
    int m_bMarker = 0;
    int m_bChanged = 0;
    CReportOwner* m_pOwner = nullptr;
};

class CReportItem : public CReportElement {
public:
    explicit CReportItem(const CString& name);
    // The name is the string-table text of the id.
    explicit CReportItem(unsigned nameId);
    CReportItem(const CReportItem& source) = default;

    const CString& GetName() const { return m_strName; }
    // The name equals the text exactly; false for an empty own name.
    bool HasName(const CString& name) const;
    const CString& GetHelpText() const { return m_strHelpText; }
    const CString& GetCondition() const { return m_strCondition; }
    bool HasCondition() const { return m_bHasCondition != 0; }
    // Sets the default condition and marks it set.
    void SetCondition(const CString& condition);
    // The name; decorated, with "%s¤" for the marker and then "%s*" for the
    // changed mark, kept in the display-text cache.
    CString GetDisplayText(bool decorate);

    // The element's name (the heading text of a heading, the alternative's
    // name) and its explanatory text, set by those who build the tree.
    CString m_strName;
    CString m_strHelpText;

protected:
    CString m_strDisplayText;
    CString m_strCondition;
    int m_bHasCondition = 0;
};
