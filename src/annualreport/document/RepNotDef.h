// The note definition of a heading: the balance-sheet and income-statement
// rows (of the four row templates of the heading's report's group) that
// the heading, as a note, refers to. Templates and exports name the rows by
// their reference texts ("@..."), the group's own data file by the rows'
// unique ids; each setter brings the other form in line through the
// templates. A heading of no report or no group finds no row.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

class CReportElement;
class CSamtrakData;

// One row a note refers to.
class CRepNotReference {
public:
    // From a definition text: trimmed; a text that begins with "@" is
    // looked up (letter case not counting) among the reference texts of the
    // group's templates, the group's own (groupSide) or the parent
    // company's balance sheet, then the same side's income statement, the
    // first row found giving its unique id (none, or no group: -1); any
    // other text is read as a decimal id. The display text is the trimmed
    // text.
    void SetFromText(const CString& text, bool groupSide, const CSamtrakData* group);
    // From a row id in decimal: the id text is the trimmed text; the display
    // text the reference text of the row with that id (the group's parent
    // company's balance sheet and income statement, then the group's own),
    // or the id in decimal when no row has the id or the row has no
    // reference text.
    void SetFromIdText(const CString& text, const CSamtrakData* group);
    // As SetFromIdText with the id in decimal.
    void SetId(int id, const CSamtrakData* group);

    const CString& GetDisplayText() const { return m_strDisplayText; }
    const CString& GetIdText() const { return m_strIdText; }
    int GetId() const { return m_nId; }

private:
    CString m_strDisplayText;
    CString m_strIdText;
    int m_nId = -1;
};

class CRepNotDef {
public:
    explicit CRepNotDef(CReportElement* owner = nullptr) : m_pOwner(owner) {}
    CRepNotDef(const CRepNotDef&) = delete;
    CRepNotDef& operator=(const CRepNotDef&) = delete;

    // The heading told of every change; not owned.
    void SetOwner(CReportElement* owner) { m_pOwner = owner; }
    CReportElement* GetOwner() const { return m_pOwner; }

    // The template side: the references made anew from the rows the text
    // names, the id text from them.
    void SetReferenceText(const CString& text);
    // The data side: the references made anew from the ids, the reference
    // text from them.
    void SetIdText(const CString& text);
    const CString& GetReferenceText() const { return m_strReferenceText; }
    const CString& GetIdText() const { return m_strIdText; }

    bool HasReference(int id) const;
    // Appends a reference to the row unless one refers to it already (then
    // nothing changes); both texts made from the references.
    void AddReference(int id);
    // Removes the first reference to the row; nothing when there is none.
    void RemoveReference(int id);
    int GetReferenceCount() const { return static_cast<int>(m_references.size()); }
    // The id, -1 outside the array; the display text, empty outside it.
    int GetReferenceId(int index) const;
    CString GetReferenceText(int index) const;
    // No references, both texts empty, every mark cleared.
    void Clear();
    // The two reference texts are equal exactly.
    bool SameReferenceText(const CRepNotDef& other) const;

private:
    // The group of the heading's report, whose templates name the rows;
    // null for a heading of no report or no group.
    const CSamtrakData* Group() const;
    // Brings the texts and the references in line after the change the
    // marks tell; the id text is read only when readIdText.
    void Rebuild(bool readIdText);
    void RebuildTextsFromReferences();
    void RebuildFromReferenceText();
    void RebuildFromIdText();

    std::vector<std::unique_ptr<CRepNotReference>> m_references;
    CString m_strReferenceText;
    CString m_strIdText;
    bool m_bReferencesChanged = false;
    bool m_bReferenceTextChanged = false;
    bool m_bIdTextChanged = false;
    CReportElement* m_pOwner;
};

// A definition text cut at its commas, the parts trimmed, empty parts and
// repeats (letter case not counting) left out, joined by ", ".
CString NormalizeNoteDefinitionText(const CString& text);
// A row id in decimal: digits only (after trimming) within the int range;
// false for any other text, which counts as no number.
bool ParseNoteRowId(const CString& text, int& id);
