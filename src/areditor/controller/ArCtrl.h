// CArCtrl: the controller of the annual-report editor. It knows the
// current document (the tree node selected) and the alternative the window
// shows, and carries out every change of the report's structure that the
// editor makes: choosing an alternative, making a shown template
// alternative the heading's own copy, a new own document, the document
// dialog's parts and columns, moves, deletion, and the table and text
// writes of the grid and the rich-text controls. It never paints: after a
// change it asks its window (CArCtrlWindow) to refresh what it shows.
//
// Headings are always acted on by identity (the heading the node shows),
// never looked up by name, so that of two sibling headings of one name the
// one the user chose is the one deleted, moved or re-parented.
#pragma once

#include <vector>

#include "annualreport/controller/ArRubMan.h"
#include "areditor/controller/ArSTree.h"
#include "platform/CString.h"

class CArReportCtrl;
class CArTreeItem;
class CArTreeItemList;
class CRepTabell;
class CRepText;
class CReportAlt;
class CReportRub;
class CSamtrakData;

// What the controller asks of the editor window after a change.
class CArCtrlWindow {
public:
    virtual ~CArCtrlWindow() = default;
    // The tree rebuilt from the document and refilled.
    virtual void FillTree() = 0;
    // The current heading's title in the heading edit.
    virtual void ShowHeading() = 0;
    virtual void FillAltCombo() = 0;
    virtual void LayoutParts() = 0;
    virtual void ShowHelpText() = 0;
    // The parts area painted again.
    virtual void RepaintParts() = 0;
};

// The document dialog's record of the parts and columns of the shown
// alternative: loaded by LoadDocumentDefinition, edited by the dialog,
// applied by ApplyDocumentDefinition.
struct CArDocDefinition {
    CArDocDefinition() { Reset(); }
    // Every flag 0, the arrays empty, no heading editor.
    void Reset();

    int textBefore = 0;
    int table = 0;
    int textAfter = 0;
    int lineUnderHeading = 0;
    int hadTextBefore = 0;
    int hadTable = 0;
    int hadTextAfter = 0;
    std::vector<CString> headings;  // per column: the first heading text
    std::vector<CString> codes;     // per column: the year designation
    std::vector<unsigned> widths;   // per column: width in per cent
    std::vector<unsigned> types;    // per column: value type
    int changed = 0;                // nothing is applied while 0
    int loadedLineUnderHeading = 0;
    CArRubMan* rubMan = nullptr;    // not owned
};

class CArCtrl {
public:
    CArCtrl();
    virtual ~CArCtrl();
    CArCtrl(const CArCtrl&) = delete;
    CArCtrl& operator=(const CArCtrl&) = delete;

    // Set by the window before its set-up; none of them owned.
    void SetWindow(CArCtrlWindow* window) { m_pWindow = window; }
    void SetReportCtrl(CArReportCtrl* ctrl) { m_pReportCtrl = ctrl; }
    void SetNodeList(CArTreeItemList* list) { m_pNodeList = list; }
    CArReportCtrl* GetReportCtrl() const { return m_pReportCtrl; }
    // The group of the report; null without a report or group.
    CSamtrakData* GetGroup() const;
    CArTreeItemList* GetNodeList() const { return m_pNodeList; }
    CArRubMan& GetRubMan() { return m_RubMan; }
    CArSTree& GetSTree() { return m_STree; }
    CArDocDefinition& GetDefinition() { return m_Definition; }

    CArTreeItem* GetCurrentNode() const { return m_pCurrentNode; }
    // The heading of the current node; null for the root or none.
    CReportRub* GetCurrentRub() const;
    CReportAlt* GetShownAlt() const { return m_pShownAlt; }
    // The shown alternative is one of the heading's template alternatives.
    bool IsShownTemplateAlt() const;

    // Selection and alternatives -----------------------------------------------------
    void SelectNode(CArTreeItem* node, bool force);
    void SelectAlternative(int index, bool fromCombo);
    void EnsureOwnAlternative();
    // Template alternatives, one more with a chosen alternative; 0 without
    // a current heading.
    int GetAltCount() const;
    CString GetAltText(int index) const;
    bool HasChosenAlternative() const;
    bool HasSavedAlternative() const;
    bool IsChosenAlternativeChanged() const;
    void MarkChosenAlternativeChanged();
    void UpdateEmptyTableFlag();
    CString GetHelpText() const;

    // The alternative's marks by combo index: a template index gives the
    // template alternative, the index after the last the chosen one.
    bool IsAltXbrl(int index) const;
    bool IsAltXbrlNoExport(int index) const;
    bool IsAltK2Only(int index) const;
    bool IsAltK3Only(int index) const;
    bool IsAltK3(int index) const;

    // Document structure ---------------------------------------------------------------
    CArDocDefinition& LoadDocumentDefinition(CArRubMan* rubMan, bool isNew);
    void ApplyDocumentDefinition();
    // The heading made or edited; null when the current node has none.
    CReportRub* CommitRubEdit();
    // The node to select after the deletion.
    CArTreeItem* DeleteCurrent();
    // 1 when the node's heading was deleted.
    int RemoveRub(CArTreeItem* node);
    // One place down or up among the siblings; with a target (a sibling)
    // next to it. The current node.
    CArTreeItem* MoveCurrentDown(const CReportRub* target = nullptr);
    CArTreeItem* MoveCurrentUp(const CReportRub* target = nullptr);

    // Parts of the shown alternative ---------------------------------------------------
    int GetPartCount() const;
    int SetPartText(int index, const CString& text);
    CRepText* GetText(int index) const;
    CRepTabell* GetTable(int index) const;
    int GetTableColumnCount(int index) const;
    int GetTableRowCount(int index) const;
    int AppendTableRow(int index);
    int InsertTableRow(int index, int row);
    int DeleteTableRow(int index, int row);
    int SetTableCellText(int index, int column, int row, const CString& text);
    CString GetColumnHeading(int index, int column) const;
    int SetColumnHeadingText(int index, int column, const CString& text, bool first);
    CString GetColumnCode(int index, int column) const;
    int GetColumnWidth(int index, int column) const;
    int GetColumnType(int index, int column) const;
    int GetCellType(int index, int column, int row) const;

private:
    // The alternative behind a combo index; null when none.
    CReportAlt* AltAtComboIndex(int index) const;
    void RefreshAlternative();
    void CollectNotes();
    void AfterMove(CReportRub& rub);
    CArTreeItem* MoveCurrent(const CReportRub* target, bool down);

    CArRubMan m_RubMan;
    CArCtrlWindow* m_pWindow = nullptr;
    CArTreeItemList* m_pNodeList = nullptr;
    CArSTree m_STree;
    CArDocDefinition m_Definition;
    CArReportCtrl* m_pReportCtrl = nullptr;
    CArTreeItem* m_pCurrentNode = nullptr;
    CReportAlt* m_pShownAlt = nullptr;
};
