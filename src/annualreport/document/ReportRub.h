// A heading of the annual report, a chapter of level 1 to 5: sub-headings,
// the template's alternatives, and in a data document the chosen
// alternative as the user's copy plus, after another choice while that copy
// was changed, the changed copy kept aside. Its note definition makes it a
// note.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportElement.h"
#include "annualreport/document/RepNotDef.h"
#include "model/data/Status.h"

class CReportRub;
class CRepRubIter;
using CReportRubArray = std::vector<std::unique_ptr<CReportRub>>;
// Document ids, as the conversions and the comparison pass them.
using CRepDocIdMap = std::map<CString, CString>;

class CReportRub : public CReportItem {
public:
    explicit CReportRub(const CString& name);
    // Item fields, level, titles, note mark and number, format, status, page
    // settings, document id, links, K marks and source number; the note
    // definition built again from the source's reference text; copies of
    // the current, saved and template alternatives; with deep also copies of
    // every sub-heading.
    CReportRub(const CReportRub& source, bool deep);
    ~CReportRub() override;

    void Accept(CRepVisitorBase& visitor);

    // Tracking on for the heading, its current alternative and, at every
    // depth, its sub-headings.
    void Mark();
    // The data mark on the heading and every sub-heading at any depth.
    void MarkAll();
    // The heading, its alternatives and its sub-headings belong to the
    // report.
    void Bind(CReportOwner* owner) override;

    // Titles ----------------------------------------------------------------------
    // Both variants from the joined text; records a change.
    void SetTitleTexts(const CString& joinedText);
    void SetTitleText1(const CString& text);
    void SetTitleText2(const CString& text);
    const CString& GetTitleText1() const { return m_strTitleText1; }
    const CString& GetTitleText2() const { return m_strTitleText2; }
    CString GetTitleTexts() const;
    // With forNote exactly 1 for a note: "Not %d %s" with the note number
    // and the name without a leading "NOT " (any case); otherwise the name.
    CString GetTitle(int forNote);
    // Records a change.
    void SetLevel(int level);
    int GetLevel() const { return m_nLevel; }
    // Sets the six format fields; records a change. 1.
    int SetFormat(const CString& font, int size, int bold, int italic, int underline, const CString& placement);

    // Status and note ------------------------------------------------------------
    CStatus& GetStatus() { return m_Status; }
    // "Klar" for 1, "Ändrad" for 2, else empty.
    CString GetStatusText() const;
    bool HasStatusText() const;
    // 1 from 0 or 2, 0 from 1; records a change.
    void ToggleStatus();
    // The note definition, pointed at this heading first.
    CRepNotDef& GetNotDef();
    // The document id "S0040" or "S0042" (any case), or failing that the
    // name "Innehållsförteckning årsbokslut" (any case).
    bool IsTableOfContents() const;
    // A table of contents whose current alternative's name holds
    // "automatisk" (any case).
    bool IsAutomaticTableOfContents();

    // Sub-headings ----------------------------------------------------------------
    int GetSubRubCount() const { return static_cast<int>(m_subRubs.size()); }
    // Records a change, then appends; the index, -1 for no heading.
    int AddSubRub(std::unique_ptr<CReportRub> rub);
    // At the index (0 to count); records a change. 1, 0 for an invalid
    // index or no heading.
    int InsertSubRub(int index, std::unique_ptr<CReportRub> rub);
    // Removes and deletes the sub-heading (by identity); records a change.
    int RemoveSubRub(const CReportRub* rub);
    int DeleteSubRub(int index);
    // Removes without deleting; records a change.
    std::unique_ptr<CReportRub> DetachSubRub(int index);
    CReportRub* GetSubRub(int index) const;
    int IndexOfSubRub(const CReportRub* rub) const;
    // The first direct sub-heading of that name (not deeper).
    int FindSubRubIndex(const CString& name) const;
    CReportRub* FindSubRub(const CString& name) const;
    // The first direct sub-heading whose document id is a key of the map.
    int FindSubRubByIds(const CRepDocIdMap& ids) const;
    // One place down or up; a found name records a change (also when it
    // cannot move) and gives 1, an unknown one 0.
    int MoveSubRubDown(const CString& name);
    int MoveSubRubUp(const CString& name);
    CRepRubIter GetSubRubIter() const;

    // The template's alternatives (record nothing) -------------------------------
    int GetAltCount() const { return static_cast<int>(m_alts.size()); }
    // Appends; the index, -1 for no alternative.
    int AddAlt(std::unique_ptr<CReportAlt> alt);
    int InsertAlt(int index, std::unique_ptr<CReportAlt> alt);
    int DeleteAlt(int index);
    // The first alternative whose name equals the name; here an empty name
    // matches an empty name.
    bool DeleteAltByName(const CString& name);
    CReportAlt* GetAlt(int index) const;
    bool IsValidAltIndex(int index) const { return index >= 0 && index < GetAltCount(); }
    CString GetAltName(int index) const;
    CString GetAltCondition(int index) const;
    // When the heading's report's group keeps its books under K3 the first
    // K3 alternative of the name, otherwise the first of the name; an empty
    // name never matches.
    CReportAlt* FindAltByName(const CString& name) const;
    // The first alternative that is offered by default for the heading's
    // report's group (its rule set and company kinds); 0 when none, and for
    // a heading of no report or no group.
    int GetChosenAltIndex() const;

    // The chosen alternative ----------------------------------------------------
    // The current alternative; without one the default is chosen first.
    CReportAlt* GetCurrentAlt();
    // The heading's current alternative as it stands, without a choice.
    CReportAlt* PeekCurrentAlt() const { return m_pCurrentAlt.get(); }
    // A copy of the template alternative at the index made current; records
    // a change. 1, 0 for an invalid index.
    int SelectAlt(int index);
    int SelectAltByName(const CString& name);
    // The alternative becomes current (data mark set, marked when the
    // heading is tracked); a current one that reports changed is kept as
    // the saved alternative first. Records a change. Nothing for none.
    void SetCurrentAlt(std::unique_ptr<CReportAlt> alt);
    // The saved alternative becomes current again; nothing without one.
    void RestoreAlt();
    // A copy of the source becomes the saved alternative; that copy.
    CReportAlt* SetSavedAlt(const CReportAlt& source);
    bool HasSavedAlt() const { return m_pSavedAlt != nullptr; }
    CReportAlt* GetSavedAlt() const { return m_pSavedAlt.get(); }
    void DiscardSavedAlt();
    void MarkCurrentAltChanged();
    bool IsCurrentAltChanged();

    // The alternatives' marks -------------------------------------------------------
    bool HasXbrlAlt() const;
    // At least one alternative, each XBRL and none "XBRLNOEXPORT".
    bool AllAltsXbrl() const;
    bool HasK2Alt() const;
    bool HasK3Alt() const;
    // At least one alternative, each K2-only or K3-only.
    bool AllAltsRegimeOnly() const;

    // Fields the language reads and writes --------------------------------------
    int m_nNoteMark = 0;     // "NOTDEF": the heading is a note
    int m_nNoteNumber = 0;   // given by the note numbering
    int m_nPageBreak = 0;    // "FF"
    CString m_strFont;
    int m_nSize = -1;
    int m_nBold = -1;
    int m_nItalic = -1;
    int m_nUnderline = -1;
    CString m_strPlacement;
    int m_nShowPageHeader = -1;     // level-1 headings only
    int m_nShowPageNumber = -1;
    int m_nStartPageNumbering = -1;
    CString m_strDocId;             // "S0040", "E12", ...
    int m_nLinkedAltIndex = -1;     // "KOPPLINGALTIX"
    int m_nLinkedRowLevel = 1;      // "KOPPLINGRADNIVA"
    uint8_t m_bK2Default = 0;
    uint8_t m_bK3Default = 0;
    uint8_t m_bK2Oblig = 0;
    uint8_t m_bK2Locked = 0;
    // Passed by the parser with the heading clause; kept and copied, read by
    // nothing.
    int m_nSourceNumber = 0;
    // Set by the editor when the chosen alternative's first table has no
    // cell with text (or there is no table); cleared otherwise.
    int m_nEmptyTable = 0;

private:
    int MoveSubRub(const CString& name, bool down);

    CReportRubArray m_subRubs;
    std::vector<std::unique_ptr<CReportAlt>> m_alts;
    std::unique_ptr<CReportAlt> m_pCurrentAlt;
    std::unique_ptr<CReportAlt> m_pSavedAlt;
    CString m_strTitleText1;
    CString m_strTitleText2;
    CString m_strNoteTitle;
    int m_nLevel = 0;
    CStatus m_Status;
    CRepNotDef m_NotDef;
};
