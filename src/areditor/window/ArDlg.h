// CArDlg: the annual-report editor window (819), the dialog the annual-report
// window (CArMDI, ArMDI.h) hosts. On the left the document tree, on the right the current
// document: its title in the heading edit, the alternatives that may be
// chosen in the combo, and the parts of the shown alternative (body text,
// table, body text) stacked in the parts area; in review mode the parts area
// shows the document as the printed pages instead.
//
// The window holds no document data: the report belongs to the report
// controller and every change goes through the editor controller (CArCtrl),
// which calls back the refresh operations of CArCtrlWindow. Edits of the
// controls are stored when the control commits them (or when the window
// goes); before any change the window asks OnCtrlQueryChange, which refuses
// without write access, asks about a done-marked document and about giving
// up an earlier changed alternative.
//
// The content commands (fields, formats, property dialogs, table rows) are
// defined in ArDlgContentCmds.cpp, the document commands (create, change,
// delete, move, done marking, "Uppgifter ÅR") in ArDlgDocCmds.cpp.
#pragma once

#include <vector>

#include <memory>

#include <QFont>
#include <QPointer>
#include <QRect>

#include "areditor/content/AltGrid.h"
#include "areditor/content/RichEditCtrl.h"
#include "areditor/controller/ArCtrl.h"
#include "areditor/window/ArReview.h"
#include "shell/views/BaseMDI.h"
#include "uiframework/tree/PTreeList.h"
#include "platform/CString.h"

class CArCellFormat;
class CArReportCtrl;
class CArTreeListBox;
class CPCombo;
class CPMultiEdit;
class CRepVisitorPrint;
class CReportRub;
class CSamtrakData;

// The dialog template number of the editor window.
inline constexpr int kArEditorTemplateId = 819;
// The private row messages (as the frame sends them; answered with an int).
inline constexpr int PM_AR_DELETEROW = 2325;  // 0x915
inline constexpr int PM_AR_INSERTROW = 2326;  // 0x916

// The attribute the formatting commands toggle.
enum ArTextAttribute : int {
    kArAttrBold = 0,
    kArAttrItalic = 1,
    kArAttrUnderline = 2,
};

class CArDlg : public CMDIDialog, public CFrameCommandHandler, public CArCtrlWindow, public CPTreeListOwner {
    Q_OBJECT
public:
    // The controls of template 819.
    enum ControlId : int {
        IDC_AR_TREE = 9724,
        IDC_AR_HEADING = 9725,
        IDC_AR_HELP = 9719,
        IDC_AR_ALTCOMBO = 1159,
        IDC_AR_TEXT1 = 9828,
        IDC_AR_GRID = 9829,
        IDC_AR_TEXT2 = 9830,
        IDC_AR_PREVIEW = 7008,
        IDC_AR_MOVEDOWN = 9831,
        IDC_AR_MOVEUP = 9832,
        IDC_AR_EXPANDALL = 9835,
        IDC_AR_COLLAPSEALL = 9833,
        IDC_AR_COLLAPSECURRENT = 9834,
        IDC_AR_BRTEMPLATE = 1011,
        IDC_AR_RRTEMPLATE = 2739,
        IDC_AR_APPENDICES = 2740,
        IDC_AR_ACCOUNTS = 2741,
        IDC_AR_PREVIEWBTN = 9840,
        IDC_AR_FIELD = 9836,
        IDC_AR_PARTS = 9841,
        IDC_AR_TITLE = 1411,
        IDC_AR_GOTO = 1012,
        IDC_AR_K2NOTICE = 1013,
        IDC_AR_HIDDEN1014 = 1014,
        IDC_AR_HIDDEN1780 = 1780,
        IDC_AR_PREVIEWENGLISH = 9842,
        // Command-only ids.
        IDC_AR_MODIFYDOC = 9827,
        IDC_AR_NEWDOC = 9710,
    };

    // The editor of the report (not owned; null: none, the window closes
    // at once) in the window host.
    CArDlg(CBaseMDI* host, CArReportCtrl* report);
    ~CArDlg() override;

    // The group of the report the window edits; null without one.
    CSamtrakData* GetGroup() const;
    // The main window the editor's window stands in; null once it is gone.
    CMainFrame* GetFrame() const;

    const DlgTemplate& GetEditorTemplate() const;

    // What the window (CArMDI) asks ---------------------------------------------------
    // The main window's commands reach the window's handlers, which call the
    // operations below and the editor's own commands (GoToDocument,
    // OpenRowDialog, OpenCellDialog, SelectByNoteName).
    bool OnFrameCommand(int id) final;
    bool OnUpdateFrameCommand(CCmdUI& ui) final;
    // A command by number, as the dialog's own controls would send it.
    void OnEditorCommand(int id);
    void OnEditProperties();
    void EditTextProperties();
    void EditHeadingProperties();
    // "Uppgifter ÅR".
    void OpenMatrix();
    // The private messages 2325 and 2326 and their answer.
    int OnTableRowMessage(int message);
    // The document list's entries and the selected one (-1 none).
    int GetDocumentCount() const;
    int GetDocumentSelection() const;
    // Ends any editing in progress, so the document stands as saved.
    void CloseEditor();
    int QueryClose() override { return GetCloseAnswer(); }

    // The controller's window ---------------------------------------------------------
    void FillTree() override;
    void ShowHeading() override;
    void FillAltCombo() override;
    void LayoutParts() override;
    void ShowHelpText() override;
    void RepaintParts() override;

    // Dialog hooks --------------------------------------------------------------------
    bool OnInitDialog() override;
    void OnBeforeContextMenu() override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlSetFocus(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    void OnRButtonDown(int flags, const QPoint& point) override;
    void OnSize(int type, int cx, int cy) override;
    void OnNcDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    // A double click on a document of the tree toggles the mode.
    void OnTreeOpenDocument(CPTreeList* list, int row) override;
    // The text buttons 9833 (collapse all) and 9835 (expand all).
    void OnTextAction(int textId, int number) override;

    // The question before a change of control id (the window's own commands
    // ask with their ids too); 1 allows, 0 refuses.
    int OnCtrlQueryChange(int id, QWidget* window);
    // 7: the frame closes without asking.
    int GetCloseAnswer() const { return kQueryCloseDiscard; }
    // Whether the report may be changed now (QueryUnlock of the annual
    // report, which asks about a locked report).
    bool IsEditable() const;
    // The report has a group and may be written (the launch data and the
    // report's lock allow it).
    bool HasWriteAccess() const;

    // Refresh -----------------------------------------------------------------------
    void PlaceParts();
    void FitHeadingRow();
    // Format kind 0 for level 1, 1 for level 2, 2 deeper, resolved for the
    // current heading; false without one.
    bool GetHeadingFormat(CArCellFormat& format) const;
    void CreateHeadingFont(int bold, int italic, int underline);

    // Selection ---------------------------------------------------------------------
    void SelectTreeNode(int force);
    void SelectRub(CReportRub* rub);
    void SelectByNoteName(const CString& text);
    // 40806 first, 40807 previous, 40808 next, 40809 last.
    void GoToDocument(int command);

    // Storing ------------------------------------------------------------------------
    void CommitAlternative();
    void CommitHeading();
    void CommitRichTexts();

    // Modes ---------------------------------------------------------------------------
    void ToggleModeCmd();
    void RefreshReviewCmd();
    // The group's figures or details changed: in review mode the pages are
    // laid out anew from them, once the events of the change are through
    // (a burst of changes lays them out once), at the place shown. Nothing
    // in edit mode, which shows no figure; the review is laid out when the
    // mode changes.
    void OnGroupFiguresChanged();
    void ExpandAllCmd();
    void CollapseAllCmd();
    void CollapseCurrentCmd();
    void ShowHelpPaneCmd();
    bool IsReviewMode() const { return m_bReviewMode != 0; }
    // "Redigera" in review mode, "Granska" in edit mode.
    CString GetModeCaption() const;

    // Standard documents: dialog 808; true when documents were created.
    bool OpenStandardDocuments();

    // Review and printing -------------------------------------------------------------
    std::unique_ptr<CRepVisitorPrint> CreateContentsPrinter();
    void PrintCurrentDocument(int languageFlag);
    void PreviewCmd() { PrintCurrentDocument(1); }
    void PreviewEnglishCmd() { PrintCurrentDocument(0); }

    // Content commands (ArDlgContentCmds.cpp) ---------------------------------------
    void InsertFieldCmd();
    void BoldCmd();
    void ItalicCmd();
    void UnderlineCmd();
    void ToggleAttributeCmd(int attribute);
    void SuperscriptCmd();
    void OpenRowDialog();
    void OpenCellDialog();
    // When the window is visible, PM_AR_DELETEROW / PM_AR_INSERTROW to itself.
    void DeleteTableRowCmd();
    void InsertTableRowCmd();
    int OnDeleteRow();
    int OnInsertRow();
    void StoreTableRowChange();
    void StoreContentChange();
    void InsertLineBreakCmd();
    void ToggleHeadingAttribute(int attribute);
    void ToggleCellAttribute(int attribute);
    // The resolved format of the grid's current cell (the column's heading
    // cell on the first grid row, else the data row's cell); false when the
    // current cell lies outside the table.
    bool GetCellAttributes(CArCellFormat& resolved);
    // 1 when the grid is visible, the table exists and the current cell lies
    // inside it: the record names the table, the row (-1 heading row) and
    // the column, with the row's format kind.
    int GetCurrentCellFormat(CArCellFormat& record);

    // Document commands (ArDlgDocCmds.cpp) ------------------------------------------
    void NewDocumentCmd();
    void ChangeDetailsCmd();
    void ModifyDocumentCmd();
    // 1 when the dialog was confirmed and applied.
    int RunDocumentDialog(int isNew, int ownNote, int extra);
    void DeleteDocument();
    void MoveDown();
    void MoveUp();
    void ToggleDoneCmd();
    void OpenMatrixCmd();
    void CreateStandardDocuments();

    // Access for tests and the commands ----------------------------------------------
    CArCtrl& GetController() { return m_ctrl; }
    CArTreeListBox* GetTree() const { return m_pTree; }
    CPCombo* GetAltCombo() const { return m_pAltCombo; }
    CPMultiEdit* GetHeadingEdit() const { return m_pHeadingEdit; }
    CPRichEditCtrl* GetRichEdit1() const { return m_pRichEdit1; }
    CPRichEditCtrl* GetRichEdit2() const { return m_pRichEdit2; }
    CAltGrid* GetGrid() const { return m_pGrid; }
    CAltGridData& GetGridData() { return m_gridData; }
    CPreviewCtrlMetaClick* GetPreview() const { return m_pPreview; }
    CPrintHandlerClick& GetReviewJob() { return *m_pReviewJob; }
    int GetPartCount() const { return m_nPartCount; }
    int GetText1Index() const { return m_nText1Index; }
    int GetText2Index() const { return m_nText2Index; }
    int GetTableIndex() const { return m_nTableIndex; }
    bool IsTextDirty() const { return m_bTextDirty != 0; }
    bool IsHeadingDirty() const { return m_bHeadingDirty != 0; }
    bool IsComboCommitPending() const { return m_bComboCommitPending != 0; }
    int GetFormatTarget() const { return m_nFormatTarget; }
    int GetLastFocused() const { return m_nLastFocused; }

protected:
    // The members the commands work on, as the window keeps them.
    CArCtrl m_ctrl;
    CArTreeListBox* m_pTree = nullptr;       // owned by the window
    CPCombo* m_pAltCombo = nullptr;          // owned by the window
    CPMultiEdit* m_pHeadingEdit = nullptr;   // owned by the window
    CPRichEditCtrl* m_pRichEdit1 = nullptr;  // owned by the window
    CPRichEditCtrl* m_pRichEdit2 = nullptr;  // owned by the window
    std::unique_ptr<CRichTextAdapter> m_pTextAdapter1;
    std::unique_ptr<CRichTextAdapter> m_pTextAdapter2;
    CAltGridData m_gridData;
    CAltGrid* m_pGrid = nullptr;  // owned by the window
    CString m_strRootText;
    CPreviewCtrlMetaClick* m_pPreview = nullptr;  // owned by the window
    std::unique_ptr<CPrintHandlerClick> m_pReviewJob;
    std::unique_ptr<CRepVisitorPrint> m_pReviewPrinter;
    CString m_strHeadingTitle;
    QFont m_headingFont;
    int m_bReviewMode = 0;
    int m_nPartCount = 0;
    int m_nText1Index = -1;
    int m_nText2Index = -1;
    int m_nTableIndex = -1;
    int m_bText1Visible = 0;
    int m_bText2Visible = 0;
    int m_bTableVisible = 0;
    int m_bComboCommitPending = 0;
    int m_bTextDirty = 0;
    int m_bHeadingDirty = 0;
    int m_bComboChanged = 0;
    int m_nLastFocused = -1;
    int m_nFormatTarget = -1;
    int m_bSkipDoneQuestion = 0;

    // The text adapter of a rich-edit id (9828, 9830); null otherwise.
    CRichTextAdapter* AdapterOf(int id) const;

private:
    void SetModeCaption();
    void HideAndDisable(int id);
    void RunCommand(int id);
    // A command of the window by number; false when it is none of its own.
    bool RunCommandId(int id);
    // Lays the current document (the whole report at the root) out into
    // the review; keepPlace keeps the scrolled place, else the first page
    // shows.
    void RenderReview(bool keepPlace);
    void RenderStaleReview();
    bool m_bInitDone = false;
    // A change of the group's figures waits for its layout; the review is
    // being laid out (a change told meanwhile is in what it lays out).
    bool m_bReviewStale = false;
    bool m_bRenderingReview = false;
    // The width the tree gives up in a narrow window and what moves with
    // it (ShareWidthWithTree).
    void ShareWidthWithTree(int clientWidth);
    void MoveContentColumn(int dx);
    void StackTreeLinks(bool stacked);
    std::vector<QPointer<QWidget>> m_contentColumn;
    int m_treeShift = 0;
    QRect m_linksBeside[2];  // the two text buttons beside the arrows
    int m_linksBesideBottom[2] = {};
    QRect m_previewBeside;   // the preview button's least left beside them
    // The grid is only released when the window goes; the window deletes it.
    QPointer<CAltGrid> m_gridGuard;
};

// A report without a document yet is offered the standard documents (the
// group size "Välj rapporttyp" first for a report without data, then the
// list, dialog 808) over the parent, when the group may be written or the
// user unlocks its report. The annual-report window asks before it is
// made: the questions stand over a laid-out window or none, never over one
// half made.
void ArOfferStandardDocuments(QWidget* parent, CArReportCtrl* report);

// Where the parts go in the parts area: part-count bands of equal height
// (height / part count) from the top, taken in part order by the shown
// controls (a part whose control is hidden takes no band, and the next
// one moves up). The three rectangles of body text 1, the table and body
// text 2; empty for a control that takes no band.
struct ArPartRects {
    QRect text1;
    QRect table;
    QRect text2;
};
ArPartRects ArPlaceParts(const QRect& area, int partCount, int text1Index, int tableIndex, int text2Index,
                         bool text1Visible, bool tableVisible, bool text2Visible);

// Where a control of the layout table stands in a window smaller by shrink
// than the template: one that follows an edge (mode < 0) moves back by it,
// one that stretches (mode > 0) is narrower or lower by it.
QRect ArSmallestRect(const QRect& rect, int hMode, int vMode, const QSize& shrink);

// How many pixels the tree column gives up in a window this wide: none
// while the window is at least readableWidth wide (the parts area then has
// its readable width beside the whole tree); below it, what the window
// lacks, down to the tree's least width at most, so that a window tiled
// beside others shows the tree and a readable page of the document.
int ArTreeShift(int clientWidth, int readableWidth, int treeWidth, int treeLeast);

// Whether the combo offers an alternative: under the K3 rule set (3) only
// those of K-kind 3; under any other, all but XBRL alternatives that are
// not also exported, K2ONLY and K3ONLY ones.
bool ArAltOffered(int ruleSet, bool xbrl, bool xbrlNoExport, bool k2Only, bool k3Only, bool kindK3);

// Done marking: the heading's status 0 or 2 becomes 1 ("Klar"), 1 becomes 0
// (on the top call, propagate 0); a heading then done gives every heading
// below it status 1. The heading is marked modified.
void ToggleDoneMark(CReportRub* rub, int propagate = 0);

