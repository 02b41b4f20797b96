// The root of the annual-report document tree: every element knows whether
// it belongs to a template or a data document (the data mark) and whether
// change tracking is on for it. A change to a tracked element sets one of
// two process-wide modified flags, the template's or the data document's,
// and marks the element changed; an untracked element records nothing.
// CReportItem adds the name, help text and default condition that
// documents, headings and alternatives share.
//
// Texts are cp1252 CStrings; names are compared exactly and an element
// whose name is empty never matches a search.
#pragma once

#include "platform/CString.h"

// The one record of whether the template document or the data document
// must be saved; the controller reads and clears the data document's flag
// through any of its elements.
struct ReportModifiedFlags {
    int templateModified = 0;
    int dataModified = 0;
};
ReportModifiedFlags& GetReportModifiedFlags();

class CReportElement {
public:
    CReportElement() = default;
    // A copy takes the data mark, the marker and the changed mark but never
    // tracking: a copy starts untracked.
    CReportElement(const CReportElement& source);
    CReportElement& operator=(const CReportElement&) = delete;
    virtual ~CReportElement() = default;

    // The changed mark (an alternative and a table also look inside).
    virtual bool IsChanged();
    // The modified flag of the element's document kind.
    virtual int IsDocModified() const;
    virtual void ClearDocModified();
    // On a tracked element: the document kind's modified flag set and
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

protected:
    // Takes the four element fields of another element, tracking included
    // when asked.
    void CopyElementFields(const CReportElement& source, bool withTracked);

    int m_bTracked = 0;
    int m_bDataMark = 0;
    // Shown as "%s¤"; copied and cleared by every recorded change, but set
    // by nothing in the program.
    int m_bMarker = 0;
    int m_bChanged = 0;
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
