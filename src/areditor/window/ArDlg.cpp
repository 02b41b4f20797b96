/*
 * Runs the report editor's window: a tree of documents on the left and, on the right, a heading, a
 * combo of alternatives and a parts area showing either editable texts and a table or a rendered
 * review. A choice in the tree goes to the controller m_ctrl, which holds the current document,
 * and edits are written back through it or straight to that document. OnInitDialog makes the
 * controls and hands the tree's item list to the controller before the tree, heading, combo and
 * parts are filled. Edits raise dirty flags that the commit methods clear, and CloseEditor stores
 * what is left before the window goes. m_bReviewMode decides what LayoutParts shows. On a resize
 * the tree first gives up width in a narrow window, then the layout table is applied, and last the
 * parts and the heading row follow the parts area.
 */
#include "areditor/window/ArDlg.h"

#include <algorithm>

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/format/ArCellFormat.h"
#include "annualreport/format/ReportReadOnly.h"
#include "areditor/window/ArMDI.h"
#include "annualreport/print/RepVisitorPrint.h"
#include "areditor/standard/ArSDlg.h"
#include "areditor/tree/ArTreeListBox.h"
#include "areditor/window/ArHelpDlg.h"
#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "model/services/ArFormatSettings.h"
#include "platform/ScopedValue.h"
#include "platform/CharCase.h"
#include "shell/frame/FrameCommands.h"
#include "shell/group/PrintEntry.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/QtText.h"

namespace {

using Id = CArDlg::ControlId;

// clang-format off
const DlgItem kArDlgItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "{b:&Dokument}", 7, 5, 150, 9, 0},
    {Id::IDC_AR_TREE, DlgItemKind::ListBox, "", 7, 16, 172, 210, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STATIC, DlgItemKind::Static, "{b:R&ubrik:}", 186, 5, 80, 9, 0},
    {Id::IDC_AR_HEADING, DlgItemKind::Edit, "", 186, 16, 300, 14, DIS_TABSTOP | DIS_MULTILINE},
    {Id::IDC_AR_HELP, DlgItemKind::PushButton, "Information&sbank ...", 490, 4, 79, 12, DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {IDC_STATIC, DlgItemKind::Static, "{b:Fler al&ternativ:}", 186, 34, 80, 9, 0},
    {Id::IDC_AR_ALTCOMBO, DlgItemKind::ComboBox, "", 186, 45, 300, 120, DIS_TABSTOP},
    {Id::IDC_AR_TEXT1, DlgItemKind::Static, "", 186, 64, 383, 52, DIS_TABSTOP | DIS_HIDDEN},
    {Id::IDC_AR_GRID, DlgItemKind::Static, "GRID", 186, 118, 383, 52, DIS_TABSTOP | DIS_HIDDEN},
    {Id::IDC_AR_TEXT2, DlgItemKind::Static, "", 186, 172, 383, 52, DIS_TABSTOP | DIS_HIDDEN},
    {Id::IDC_AR_PREVIEW, DlgItemKind::ListBox, "", 186, 64, 383, 160, DIS_TABSTOP},
    {Id::IDC_AR_MOVEDOWN, DlgItemKind::PushButton, "b_CC_DOWNARROW|DOWNARROWDIS:", 7, 230, 14, 14, DIS_TABSTOP},
    {Id::IDC_AR_MOVEUP, DlgItemKind::PushButton, "b_CC_UPARROW|UPARROWDIS:", 23, 230, 14, 14, DIS_TABSTOP},
    {Id::IDC_AR_EXPANDALL, DlgItemKind::Static, "{PB:Expandera a&lla}", 42, 233, 62, 10, 0},
    {Id::IDC_AR_COLLAPSEALL, DlgItemKind::Static, "{PB:K&omprimera alla}", 106, 233, 73, 10, 0},
    {Id::IDC_AR_BRTEMPLATE, DlgItemKind::PushButton, "BR-&mallen", 186, 230, 50, 14, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_RRTEMPLATE, DlgItemKind::PushButton, "&RR-mallen", 238, 230, 50, 14, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_APPENDICES, DlgItemKind::PushButton, "B&ilagor", 290, 230, 50, 14, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_ACCOUNTS, DlgItemKind::PushButton, "Ko&ntosammanst\xe4llning", 342, 230, 70, 14, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_PREVIEWENGLISH, DlgItemKind::PushButton, "b_lC_PREVIEWBTN:F&\xf6rhandsgranska engelsk...", 380, 230, 96, 14, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_PREVIEWBTN, DlgItemKind::PushButton, "b_lC_PREVIEWBTN:F&\xf6rhandsgranska...", 479, 230, 90, 14, DIS_TABSTOP},
    {Id::IDC_AR_FIELD, DlgItemKind::PushButton, "F&\xe4lt ...", 186, 230, 50, 14, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_PARTS, DlgItemKind::Static, "#", 186, 64, 383, 160, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_TITLE, DlgItemKind::Static, "\xc5rsredovisning", 300, 5, 80, 9, DIS_HIDDEN},
    {Id::IDC_AR_GOTO, DlgItemKind::Static, "{b:G\xe5 till:}", 186, 246, 40, 8, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_K2NOTICE, DlgItemKind::Static, "{cR:Rubrik och uppst\xe4llning kan inte \xe4ndras f\xf6r detta dokument enligt K2-reglerna.}", 320, 34, 249, 9, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_HIDDEN1014, DlgItemKind::Static, "#", 230, 246, 40, 8, DIS_HIDDEN | DIS_DISABLED},
    {Id::IDC_AR_HIDDEN1780, DlgItemKind::Static, "####", 186, 64, 383, 160, DIS_HIDDEN},
};
// clang-format on

const DlgTemplate kArDlgTemplate{kArEditorTemplateId, "", 576, 252, DS_NOCAPTION, kArDlgItems,
                                 static_cast<int>(std::size(kArDlgItems))};

// The two numbers are the horizontal and the vertical mode as ArSmallestRect reads them: 1 grows
// with the window, -1 moves with the far edge, 0 stays. The row with id -1 ends the loop in
// OnInitDialog. The heading, the combo, the texts and the grid have no row: FitHeadingRow and
// PlaceParts derive their places from the parts area.
const PLayoutEntry kArDlgLayout[] = {
    {Id::IDC_AR_TREE, 0, 1},
    {Id::IDC_AR_HELP, -1, 0},
    {Id::IDC_AR_K2NOTICE, -1, 0},
    {Id::IDC_AR_PARTS, 1, 1},
    {Id::IDC_AR_PREVIEW, 1, 1},
    {Id::IDC_AR_HIDDEN1780, 1, 1},
    {Id::IDC_AR_MOVEDOWN, 0, -1},
    {Id::IDC_AR_MOVEUP, 0, -1},
    {Id::IDC_AR_COLLAPSEALL, 0, -1},
    {Id::IDC_AR_EXPANDALL, 0, -1},
    {Id::IDC_AR_FIELD, 0, -1},
    {Id::IDC_AR_GOTO, 0, -1},
    {Id::IDC_AR_HIDDEN1014, 0, -1},
    {Id::IDC_AR_BRTEMPLATE, 0, -1},
    {Id::IDC_AR_RRTEMPLATE, 0, -1},
    {Id::IDC_AR_APPENDICES, 0, -1},
    {Id::IDC_AR_ACCOUNTS, 0, -1},
    {Id::IDC_AR_PREVIEWBTN, -1, -1},
    {Id::IDC_AR_PREVIEWENGLISH, -1, -1},
    {-1, 0, 0},
};

// The smallest window the layout keeps without scrolling (dialog units):
// the tree's column, a parts area 80 wide and 24 high under the heading
// row and the combo, and the buttons below. A window tiled beside others
// or on a small screen shrinks the tree and the parts area down to it.
constexpr int kArDlgSmallestCx = 273;
// Checked against the template: its parts area is 383 by 160 in a window of 576 by 252, so 273
// leaves 383 - (576 - 273) = 80 units of width and 116 leaves 160 - (252 - 116) = 24 of height. A
// change to the template's places must be carried over here.
constexpr int kArDlgSmallestCy = 116;
// The width (dialog units) the parts area keeps while the tree can give way:
// the review's page shows its title and its rows' labels ("Moderbolaget",
// "556600-1234"), not a strip of their first letters. A window narrower
// than the one in which the parts area has this width takes it from the
// tree first.
constexpr int kArDlgReadablePartsCx = 180;
// The window in which the parts area, standing where the template puts it
// (from 186, 7 from the right edge), has its readable width.
constexpr int kArDlgReadableCx = 186 + kArDlgReadablePartsCx + 7;
// The tree gives up width down to this (dialog units), as wide as
// "Komprimera alla": the two text buttons then stand on rows of their own
// above the arrows.
constexpr int kArDlgTreeLeastCx = 74;
// Such a row's height (dialog units).
constexpr int kArDlgLinkRowCy = 12;

// "Årsredovisning", the root node's text.
constexpr unsigned kArDlgRootTextId = 63037;

// The two re-entry guards of the process.
bool g_arDlgComboCommitRunning = false;

// Raises a flag for the length of a block and puts the old value back on every way out, a break or
// a return included. Since the old value is restored, not false, an inner scope on the same flag
// does not lower it for the outer one. Copying is barred because a copy would restore the flag a
// second time.
class CArDlgFlagScope {
public:
    explicit CArDlgFlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~CArDlgFlagScope() { m_flag = m_old; }
    CArDlgFlagScope(const CArDlgFlagScope&) = delete;
    CArDlgFlagScope& operator=(const CArDlgFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// Walks the list in order and gives the first document whose title or name matches, ignoring case.
// The index is written in both outcomes: the position found, or -1 together with a null result.
CReportRub* ArDlgFindByTitle(CArTreeItemList& list, const CString& text, int& index) {
    for (int i = 0; i < list.GetCount(); ++i) {
        CArTreeItem* item = list.ItemAt(i);
        // The closing check names a note by its document name; the user
        // knows it by its title.
        const CReportRub* rub = item && item->IsRub() ? item->GetRub() : nullptr;
        if (rub && (cp1252::CompareNoCase(rub->GetTitleText1().str(), text.str()) == 0 ||
                    cp1252::CompareNoCase(rub->GetName().str(), text.str()) == 0)) {
            index = i;
            return item->GetRub();
        }
    }
    index = -1;
    return nullptr;
}

}  // namespace

// Just ties the controller to this window and to the report. The controls are made in
// OnInitDialog, so methods that can run earlier test their control pointers.
CArDlg::CArDlg(CBaseMDI* host, CArReportCtrl* report) : CMDIDialog(kArDlgTemplate, host) {
    m_ctrl.SetWindow(this);
    m_ctrl.SetReportCtrl(report);
    m_strRootText = LoadResString(kArDlgRootTextId);
}

CSamtrakData* CArDlg::GetGroup() const { return m_ctrl.GetGroup(); }

// Null when the host is another kind of window than CArMDI, so a caller that uses the result must
// test it.
CMainFrame* CArDlg::GetFrame() const {
    const auto* window = dynamic_cast<const CArMDI*>(GetHost());
    return window ? window->GetFrame() : nullptr;
}

// Reads the state as it stands, without calling QueryUnlock as IsEditable does.
bool CArDlg::HasWriteAccess() const { return GetGroup() && !IsReportReadOnly(GetGroup()); }

const DlgTemplate& CArDlg::GetEditorTemplate() const { return kArDlgTemplate; }

bool CArDlg::OnFrameCommand(int id) {
    auto* frame = dynamic_cast<CArMDI*>(GetHost());
    return frame && frame->OnCommand(id);
}

bool CArDlg::OnUpdateFrameCommand(CCmdUI& ui) {
    auto* frame = dynamic_cast<CArMDI*>(GetHost());
    return frame && frame->OnUpdateCommand(ui);
}

// The window is destroyed while the controller and the text adapters are still alive, because
// OnNcDestroy commits pending edits through them. The controller drops its pointer to this object
// last.
CArDlg::~CArDlg() {
    if (IsWindowCreated()) DestroyWindow();
    delete m_gridGuard.data();
    m_ctrl.SetWindow(nullptr);
}

// ---------------------------------------------------------------------------
// Set-up

bool CArDlg::OnInitDialog() {
    // The base class's answer is what both ways out return, also the one where the window is about
    // to close for want of a document.
    const bool result = CMDIDialog::OnInitDialog();
    // The job is made before the preview control because the control is given the address of the
    // job's page store. Replacing m_pReviewJob later would leave the control pointing at the old
    // store.
    m_pReviewJob = std::make_unique<CPrintHandlerClick>();
    m_pReviewJob->m_previewMode = 1;
    m_pReviewJob->m_showPrintDialog = 0;
    m_pPreview = new CPreviewCtrlMetaClick(this, this);
    SubclassCtrl(IDC_AR_PREVIEW, m_pPreview, true);
    m_pPreview->SetPageStore(&m_pReviewJob->m_pageStore);

    // The window deletes its controls with itself.
    m_pTree = new CArTreeListBox(this);
    SubclassCtrl(IDC_AR_TREE, m_pTree, true);
    (void)m_pTree->Attach(this, IDC_AR_TREE);
    m_pTree->SetOwner(this);
    m_pTree->SetFrame(GetFrame());
    m_pAltCombo = new CPCombo(this);
    SubclassCtrl(IDC_AR_ALTCOMBO, m_pAltCombo, true);
    (void)m_pAltCombo->Attach(this, IDC_AR_ALTCOMBO, 1025);
    m_pHeadingEdit = new CPMultiEdit(this);
    m_pHeadingEdit->SetAutoDelete(true);
    (void)m_pHeadingEdit->Attach(this, IDC_AR_HEADING, PEF_EDITABLE | PEF_TEXT);
    m_pHeadingEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pRichEdit1 = new CPRichEditCtrl(this);
    m_pRichEdit1->SetReportGroup(GetGroup());
    SubclassCtrl(IDC_AR_TEXT1, m_pRichEdit1, true);
    (void)m_pRichEdit1->Attach(this, IDC_AR_TEXT1);
    m_pRichEdit2 = new CPRichEditCtrl(this);
    m_pRichEdit2->SetReportGroup(GetGroup());
    SubclassCtrl(IDC_AR_TEXT2, m_pRichEdit2, true);
    (void)m_pRichEdit2->Attach(this, IDC_AR_TEXT2);
    // The adapters work on the edit controls made above. LayoutParts and CommitRichTexts reach the
    // report's text through them, so they must exist before the first LayoutParts.
    m_pTextAdapter1 = std::make_unique<CRichTextAdapter>(m_pRichEdit1);
    m_pTextAdapter2 = std::make_unique<CRichTextAdapter>(m_pRichEdit2);
    m_pTextAdapter1->SetDefaultFont();
    m_pTextAdapter2->SetDefaultFont();

    // The controller works on the tree's own item list, given by address, not on a list of its
    // own. This has to be done before a node is selected.
    m_ctrl.SetNodeList(&m_pTree->GetItemList());
    HideAndDisable(IDC_AR_PARTS);
    m_pRichEdit1->hide();
    m_pRichEdit2->hide();
    m_bText1Visible = m_bText2Visible = m_bTableVisible = 0;
    m_gridData.SetController(&m_ctrl);
    // Index -1 stands for no table, as in LayoutParts when the document has none.
    m_gridData.SetItemIndex(-1);
    // Should the set-up run again, the earlier grid goes before a new one takes the same control
    // id. The first time the guard holds null and delete does nothing.
    delete m_gridGuard.data();
    m_pGrid = new CAltGrid(this);
    m_gridGuard = m_pGrid;
    (void)m_pGrid->Attach(this, IDC_AR_GRID, &m_gridData);
    m_pGrid->hide();

    // The standard documents were offered before the window was made
    // (ArOfferStandardDocuments).
    CArReportCtrl* report = m_ctrl.GetReportCtrl();
    // This way out leaves the rest of the set-up undone, and m_bInitDone is not set on it, so
    // OnSize stays with the base class's work.
    if (!report || !report->HasDocument()) {
        // Without a document there is nothing to edit: the window goes.
        QPointer<CBaseMDI> host = GetHost();
        // The close is posted so that it runs from the event loop after this method has returned;
        // closing here would take the window down in the middle of its own set-up. The QPointer
        // turns null if the host is deleted before the call is delivered.
        QMetaObject::invokeMethod(
            qApp, [host] { if (host) host->close(); }, Qt::QueuedConnection);
        return result;
    }

    FillTree();
    ShowHeading();
    FillAltCombo();
    LayoutParts();
    m_bReviewMode = 1;
    CArTreeItemList& list = m_pTree->GetItemList();
    // Item 0 is the root that FillTree puts in, so the first document is item 1. The root is
    // chosen when it stands alone.
    CArTreeItem* first = list.GetCount() > 1 ? list.ItemAt(1) : list.ItemAt(0);
    if (first) {
        m_pTree->SelectNode(first);
        m_ctrl.SelectNode(first, false);
    }

    // Filling the controls may have raised these flags. They are cleared so that the set-up does
    // not count as an edit to be stored.
    m_bTextDirty = m_bHeadingDirty = m_bComboChanged = 0;
    // The layout is measured with every control where it stands in the
    // smallest window: a control never shrinks below, nor moves before, its
    // measured place, so the template's places would make the template's
    // size the least the window could show without scrolling.
    const DlgUnits units(font());
    // In dialog units the shrink is 576 - 273 = 303 across and 252 - 116 = 136 down. Both sizes
    // are converted to pixels with the dialog's font first, since the controls' geometry is in
    // pixels.
    const QSize smallest(units.ToPixelsX(kArDlgSmallestCx), units.ToPixelsY(kArDlgSmallestCy));
    const QSize shrink = QSize(units.ToPixelsX(kArDlgTemplate.cx), units.ToPixelsY(kArDlgTemplate.cy)) - smallest;
    for (const PLayoutEntry* row = kArDlgLayout; row->id != -1; ++row) {
        QWidget* ctrl = GetDlgItem(row->id);
        if (!ctrl) continue;
        const QRect r = ArSmallestRect(ctrl->geometry(), row->hMode, row->vMode, shrink);
        const QPoint before = ctrl->pos();
        ctrl->setGeometry(r);
        // A text's link buttons do not follow from setGeometry alone; they are moved by the same
        // offset as the text they belong to.
        if (auto* text = dynamic_cast<CPText*>(ctrl)) text->MoveLinkButtons(ctrl->pos() - before);
    }
    // The heading row follows the parts area.
    FitHeadingRow();
    SetLayoutTable(kArDlgLayout, smallest.width(), smallest.height());
    // What stands right of the tree moves left with its edge when the tree
    // gives up width.
    m_contentColumn.clear();
    // The column holds what starts right of the tree at the smallest layout. The preview button is
    // not in it: moved 303 units left it starts at about 176, inside the tree's right edge at
    // about 179, and StackTreeLinks handles it instead.
    m_treeShift = 0;
    const int treeRight = GetCtrlRect(IDC_AR_TREE).right();
    for (QWidget* ctrl : GetCtrls())
        if (ctrl->geometry().left() > treeRight) m_contentColumn.push_back(ctrl);
    // The extent the set-up measured at the template's places goes: the
    // window scrolls only when it is smaller than the smallest layout.
    UpdateSizeAndScrollRange();
    for (int id : {IDC_AR_HIDDEN1014, IDC_AR_GOTO, IDC_AR_BRTEMPLATE, IDC_AR_RRTEMPLATE, IDC_AR_APPENDICES,
                   IDC_AR_ACCOUNTS, IDC_AR_PREVIEWENGLISH})
        HideAndDisable(id);
    SetModeCaption();
    m_pHeadingEdit->SetFlags(PEF_EDITABLE | PEF_TEXT);
    FitHeadingRow();
    ShowCtrl(IDC_AR_HIDDEN1780, false);
    // From here OnSize does the full pass. The flag has to wait for the layout table and
    // m_contentColumn, which ShareWidthWithTree reads.
    m_bInitDone = true;
    // ShareWidthWithTree rewrites rows of the layout table, so it comes before ApplyLayout. The
    // heading row and the parts come after, because they read the place ApplyLayout gives the
    // parts area.
    ShareWidthWithTree(GetLayoutClientSize().width());
    ApplyLayout();
    FitHeadingRow();
    PlaceParts();
    return result;
}

// Focus is moved away first, so the keyboard is not left in a control the user can no longer see.
// An id without a control is ignored.
void CArDlg::HideAndDisable(int id) {
    QWidget* ctrl = GetDlgItem(id);
    if (!ctrl) return;
    if (ctrl->hasFocus()) MoveFocus(false);
    ShowCtrl(id, false);
    EnableCtrl(id, false);
}

// The leading :: picks the free function; without it the member of the same name would hide it.
bool CArDlg::OpenStandardDocuments() { return ::OpenStandardDocuments(this, m_ctrl); }

// Does nothing when the report already has a document, so it can be called each time the editor is
// about to open. A read-only group is asked to unlock, and an answer other than 1 ends the offer;
// a writable group is not asked.
void ArOfferStandardDocuments(QWidget* parent, CArReportCtrl* report) {
    if (!report || report->HasDocument()) return;
    CSamtrakData* group = report->GetSamtrakGroup();
    if (!group || (IsReportReadOnly(group) && group->QueryUnlock(true) != 1)) return;
    // A controller of its own: the list marks the report's documents to
    // create, no window is told.
    CArCtrl ctrl;
    ctrl.SetReportCtrl(report);
    (void)::OpenStandardDocuments(parent, ctrl);
}

// ---------------------------------------------------------------------------
// Refresh

void CArDlg::FillTree() {
    // The root is added just to an empty list, so a refresh does not give a second one. Rebuild
    // brings the items in line with the report and FillList then shows them, in that order.
    // Without a report the items are shown as they stand.
    if (!m_pTree) return;
    CArTreeItemList& list = m_pTree->GetItemList();
    if (list.IsEmpty()) list.AddTail(std::make_unique<CArTreeItem>(m_strRootText));
    if (CArReportCtrl* report = m_ctrl.GetReportCtrl()) list.Rebuild(*report);
    m_pTree->FillList();
}

// Shows the current document's name in its resolved format. Without a current document the field
// is emptied and disabled, and the font stays as it was.
void CArDlg::ShowHeading() {
    if (!m_pHeadingEdit) return;
    CReportRub* rub = m_ctrl.GetCurrentRub();
    m_strHeadingTitle = rub ? rub->GetName() : CString();
    m_pHeadingEdit->SetText(m_strHeadingTitle);
    m_pHeadingEdit->setEnabled(rub != nullptr);
    // New text loses the old selection, so a focused field that selects its text on focus gets it
    // selected again.
    if (m_pHeadingEdit->hasFocus() && m_pHeadingEdit->GetFocusSelectMode()) m_pHeadingEdit->selectAll();
    CArCellFormat format;
    if (GetHeadingFormat(format)) CreateHeadingFont(format.m_nBold, format.m_nItalic, format.m_nUnderline);
}

// Clears the format before the test, so a caller that gets false holds an empty format and not the
// previous document's.
bool CArDlg::GetHeadingFormat(CArCellFormat& format) const {
    CReportRub* rub = m_ctrl.GetCurrentRub();
    format.Clear();
    if (!rub) return false;
    ResolveRub(GetArFormatSettings(), format, rub);
    return true;
}

// The format's values are numbers, not booleans: 1 turns a style on and any other value leaves it
// off. The size is fixed at 8 points, whatever the dialog's font has.
void CArDlg::CreateHeadingFont(int bold, int italic, int underline) {
    QFont heading = font();
    heading.setPointSize(8);
    heading.setBold(bold == 1);
    heading.setItalic(italic == 1);
    heading.setUnderline(underline == 1);
    m_headingFont = heading;
    if (m_pHeadingEdit) m_pHeadingEdit->setFont(m_headingFont);
}

// Each row carries the alternative's own index as its key, since alternatives that are not offered
// leave gaps. With four alternatives and number 1 left out, rows 0, 1 and 2 have the keys 0, 2 and
// 3. OnCtrlCommitted must therefore read the key, not the row. Signals are blocked so that the
// refill is not taken for a choice by the user.
void CArDlg::FillAltCombo() {
    if (!m_pAltCombo) return;
    const QSignalBlocker blocker(m_pAltCombo);
    m_pAltCombo->ResetContent(false);
    CReportRub* rub = m_ctrl.GetCurrentRub();
    if (!rub) {
        m_pAltCombo->SetText(CString());
        m_pAltCombo->setEnabled(false);
        return;
    }
    int n = m_ctrl.GetAltCount();
    CReportAlt* chosen = rub->PeekCurrentAlt();
    // The last index is the changed alternative, the one OnCtrlQueryChange selects on request. It
    // is left out of the list while the chosen alternative is unchanged and the document has no
    // saved one.
    if (chosen && !chosen->IsChanged() && rub->GetAltCount() > 0 && !rub->HasSavedAlt()) --n;
    const CSamtrakData* group = GetGroup();
    // Without a group the rule set counts as 0, which takes the general branch in ArAltOffered.
    const int ruleSet = group ? static_cast<int>(group->m_nRegelverk) : 0;
    for (int i = 0; i < n; ++i) {
        if (!ArAltOffered(ruleSet, m_ctrl.IsAltXbrl(i), m_ctrl.IsAltXbrlNoExport(i), m_ctrl.IsAltK2Only(i),
                          m_ctrl.IsAltK3Only(i), m_ctrl.IsAltK3(i)))
            continue;
        (void)m_pAltCombo->AddStringKey(m_ctrl.GetAltText(i), i);
    }
    // The row is found by its text, and of several equal texts the last one wins. If the shown
    // alternative was left out above, no row is selected and the field is blank.
    CReportAlt* shown = m_ctrl.GetShownAlt();
    const CString shownText = shown ? shown->GetDisplayText(true) : CString();
    int selection = -1;
    for (int i = 0; i < m_pAltCombo->count(); ++i)
        if (m_pAltCombo->itemText(i) == ToQString(shownText)) selection = i;
    m_pAltCombo->setCurrentIndex(selection);
    m_pAltCombo->SetText(selection >= 0 ? shownText : CString());
    m_pAltCombo->setEnabled(true);
}

// Deals the document's first three parts out to the controls: the first two texts to the rich
// edits, the first table to the grid. The part indexes are kept for PlaceParts and
// CommitRichTexts. For table, text, text the result is m_nTableIndex 0, m_nText1Index 1 and
// m_nText2Index 2. The controls are loaded in review mode too, but stay hidden there.
void CArDlg::LayoutParts() {
    if (!m_pPreview) return;
    m_pPreview->setVisible(m_bReviewMode != 0);
    m_nPartCount = std::min(3, m_ctrl.GetPartCount());
    m_nText1Index = m_nText2Index = m_nTableIndex = -1;
    int texts = 0;
    bool table = false;
    for (int i = 0; i < m_nPartCount; ++i) {
        if (CRepText* text = m_ctrl.GetText(i)) {
            if (texts >= 2) continue;  // a third text is not shown
            CRichTextAdapter* adapter = texts == 0 ? m_pTextAdapter1.get() : m_pTextAdapter2.get();
            CPRichEditCtrl* control = adapter->GetControl();
            // Loading text moves the cursor, so anchor and position are noted and set back, cut to
            // the new length. Qt counts the closing paragraph mark as a character: a text of 25
            // characters gives a count of 26 and end 25, so an anchor at 40 becomes 25.
            QTextCursor cursor = control->textCursor();
            const int anchor = cursor.anchor();
            const int position = cursor.position();
            adapter->SetReportText(text->GetTexts());
            cursor = control->textCursor();
            const int end = static_cast<int>(control->document()->characterCount()) - 1;
            cursor.setPosition(std::min(anchor, end));
            cursor.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
            control->setTextCursor(cursor);
            (texts == 0 ? m_nText1Index : m_nText2Index) = i;
            ++texts;
        } else if (m_ctrl.GetTable(i) && !table) {
            table = true;
            m_nTableIndex = i;
            // The index tells the grid's data which part to read, so it is set before the widths
            // and the grid are refreshed from it.
            m_gridData.SetItemIndex(i);
            m_gridData.RebuildColumnWidths();
            if (m_pGrid) {
                m_pGrid->UpdateFromData(&m_gridData);
                m_gridData.FillNoteCombo();
            }
        }
    }
    if (!table) m_gridData.SetItemIndex(-1);
    const bool edit = m_bReviewMode == 0;
    m_pRichEdit1->setVisible(texts >= 1 && edit);
    m_pRichEdit2->setVisible(texts >= 2 && edit);
    if (m_pGrid) m_pGrid->setVisible(table && edit);
    // isVisibleTo asks whether the control would show if the dialog did. isVisible would answer no
    // while the dialog itself is still hidden, as it can be during the set-up, and PlaceParts
    // would then give the control no place.
    m_bText1Visible = m_pRichEdit1->isVisibleTo(this) ? 1 : 0;
    m_bText2Visible = m_pRichEdit2->isVisibleTo(this) ? 1 : 0;
    m_bTableVisible = m_pGrid && m_pGrid->isVisibleTo(this) ? 1 : 0;
    if (m_bReviewMode) RenderReview(false);
    PlaceParts();
    FitHeadingRow();
    // Done again now that PlaceParts has given the grid its geometry.
    m_gridData.RebuildColumnWidths();
}

// Gives a control's place in a window smaller by shrink, with the modes of the layout table. With
// a shrink of 303 by 136, a 383 by 160 area with modes 1, 1 becomes 80 by 24, and a button at 479,
// 230 with modes -1, -1 goes to 176, 94. Sizes stop at 0.
QRect ArSmallestRect(const QRect& rect, int hMode, int vMode, const QSize& shrink) {
    QRect r = rect;
    if (hMode > 0) r.setWidth(std::max(r.width() - shrink.width(), 0));
    if (hMode < 0) r.translate(-shrink.width(), 0);
    if (vMode > 0) r.setHeight(std::max(r.height() - shrink.height(), 0));
    if (vMode < 0) r.translate(0, -shrink.height());
    return r;
}

// Cuts the area into equal bands, one for each part, and gives them to the visible parts from the
// top. A hidden part takes no band but still counts in the division: with a height of 160, three
// parts and a hidden table, the bands are 53 high, the second text starts 53 down and the last 54
// stay empty. A part without a band keeps an empty rectangle. The early return also avoids
// dividing by zero.
ArPartRects ArPlaceParts(const QRect& area, int partCount, int text1Index, int tableIndex, int text2Index,
                         bool text1Visible, bool tableVisible, bool text2Visible) {
    ArPartRects rects;
    if (partCount <= 0) return rects;
    const int band = area.height() / partCount;
    int top = area.top();
    for (int i = 0; i < partCount; ++i) {
        QRect* taker = nullptr;
        if (i == text1Index && text1Visible)
            taker = &rects.text1;
        else if (i == tableIndex && tableVisible)
            taker = &rects.table;
        else if (i == text2Index && text2Visible)
            taker = &rects.text2;
        if (!taker) continue;
        *taker = QRect(area.left(), top, area.width(), band);
        top += band;
    }
    return rects;
}

// Rule set 3 looks at kindK3 alone and ignores the other marks. Under other rule sets an XBRL
// alternative is offered just when it is also marked as not exported, and one marked for K2 only
// or K3 only is left out.
bool ArAltOffered(int ruleSet, bool xbrl, bool xbrlNoExport, bool k2Only, bool k3Only, bool kindK3) {
    if (ruleSet == 3) return kindK3;
    return !(xbrl && !xbrlNoExport) && !k2Only && !k3Only;
}

// Moves the controls to the bands from ArPlaceParts. An empty rectangle leaves its control where
// it is, which is harmless for the layout since the control is hidden. The preview is repainted
// before the early return, so a document without parts gets it too.
void CArDlg::PlaceParts() {
    if (m_pPreview) m_pPreview->viewport()->update();
    if (m_nPartCount == 0) return;
    const ArPartRects rects = ArPlaceParts(GetCtrlRect(IDC_AR_PARTS), m_nPartCount, m_nText1Index, m_nTableIndex,
                                           m_nText2Index, m_bText1Visible != 0, m_bTableVisible != 0,
                                           m_bText2Visible != 0);
    if (!rects.text1.isEmpty()) m_pRichEdit1->setGeometry(rects.text1);
    if (!rects.table.isEmpty() && m_pGrid) m_pGrid->setGeometry(rects.table);
    if (!rects.text2.isEmpty()) m_pRichEdit2->setGeometry(rects.text2);
}

// Stretches the heading and the combo to 4 units short of the parts area's right edge; setRight
// keeps the left edge and changes the width. The two have no row in the layout table, so this must
// follow whatever moves the parts area.
void CArDlg::FitHeadingRow() {
    const QRect area = GetCtrlRect(IDC_AR_PARTS);
    const int right = area.right() - DlgUnits(font()).ToPixelsX(4);
    for (QWidget* ctrl : {static_cast<QWidget*>(m_pHeadingEdit), static_cast<QWidget*>(m_pAltCombo)}) {
        if (!ctrl) continue;
        QRect r = ctrl->geometry();
        r.setRight(right);
        ctrl->setGeometry(r);
    }
    HideAndDisable(IDC_AR_K2NOTICE);
}

// Joins the document's help text and the shown alternative's with a blank line between them when
// both have something. An empty result is passed on as well, so the pane is not left with the
// previous document's text.
void CArDlg::ShowHelpText() {
    CString text = m_ctrl.GetHelpText();
    const CReportAlt* shown = m_ctrl.GetShownAlt();
    const CString altText = shown ? shown->GetHelpText() : CString();
    if (!text.IsEmpty() && !altText.IsEmpty())
        text = text + "\r\n\r\n" + altText;
    else if (text.IsEmpty())
        text = altText;
    (void)SetHelpPaneText(text);
}

void CArDlg::RepaintParts() {
    for (QWidget* ctrl : {static_cast<QWidget*>(m_pRichEdit1), static_cast<QWidget*>(m_pRichEdit2),
                          static_cast<QWidget*>(m_pGrid), static_cast<QWidget*>(m_pPreview)})
        if (ctrl) ctrl->update();
    update();
}

// Tells how much width the tree gives up: what the window lacks, but no more than the tree can
// spare. In units, with 373 readable and a tree of 172 that keeps 74, a window of 340 gives 33,
// one of 273 gives 98 instead of 100, and one of 400 gives 0. The inner max keeps the upper bound
// from falling below 0, which std::clamp does not allow.
int ArTreeShift(int clientWidth, int readableWidth, int treeWidth, int treeLeast) {
    return std::clamp(readableWidth - clientWidth, 0, std::max(treeWidth - treeLeast, 0));
}

// Brings the tree and the content column to the shift this window width calls for, moving them by
// the difference from the last one. The tree's row already has the last shift taken off, so
// m_treeShift is added back to get its full width.
void CArDlg::ShareWidthWithTree(int clientWidth) {
    const DlgUnits units(font());
    int right = 0;
    int bottom = 0;
    QRect tree;
    if (!GetLayoutEntry(IDC_AR_TREE, right, bottom, tree)) return;
    const int shift = ArTreeShift(clientWidth, units.ToPixelsX(kArDlgReadableCx), tree.width() + m_treeShift,
                                  units.ToPixelsX(kArDlgTreeLeastCx));
    if (shift == m_treeShift) return;
    // The text buttons change place just when the shift goes from none to some or back, not while
    // it varies in between. StackTreeLinks relies on this alternation, because it saves places on
    // the way in and restores them on the way out.
    if ((shift > 0) != (m_treeShift > 0)) StackTreeLinks(shift > 0);
    const int dx = shift - m_treeShift;
    m_treeShift = shift;
    // The tree narrower (its table row keeps its width as it stands).
    if (GetLayoutEntry(IDC_AR_TREE, right, bottom, tree)) {
        // The row was read again after StackTreeLinks, which may have changed its height; writing
        // back the first copy would undo that. A negative dx widens the tree.
        tree.setWidth(tree.width() - dx);
        (void)SetLayoutEntry(IDC_AR_TREE, right, bottom, &tree, false);
    }
    // The control is changed along with its row, so the two agree also before the next layout
    // pass.
    if (QWidget* list = GetDlgItem(IDC_AR_TREE)) list->resize(list->width() - dx, list->height());
    MoveContentColumn(-dx);
}

// Moves the controls right of the tree by dx pixels, negative to the left, so they keep their
// distance to its edge.
void CArDlg::MoveContentColumn(int dx) {
    for (QWidget* ctrl : m_contentColumn) {
        if (!ctrl) continue;
        // An id alone does not tell which control this is: the labels share IDC_STATIC. Comparing
        // with GetDlgItem makes sure a row is shifted for the control it belongs to.
        const int id = GetCtrlIdOf(ctrl);
        int right = 0;
        int bottom = 0;
        QRect measured;
        // A table row stands where its entry says; the others are moved.
        if (id > 0 && GetDlgItem(id) == ctrl && GetLayoutEntry(id, right, bottom, measured)) {
            measured.translate(dx, 0);
            (void)SetLayoutEntry(id, right, bottom, &measured, false);
        }
        // The live control moves as well as its row. For a control without a row, this move is
        // what keeps it beside the tree.
        ctrl->move(ctrl->pos() + QPoint(dx, 0));
        if (auto* text = dynamic_cast<CPText*>(ctrl)) text->MoveLinkButtons(QPoint(dx, 0));
    }
}

// Moves the two text buttons above the arrows, or back beside them, and adjusts the tree and the
// preview button to match. The old places are saved when stacking and read when unstacking, so a
// call with false must follow one with true; ShareWidthWithTree starts from shift 0 and sees to
// that.
void CArDlg::StackTreeLinks(bool stacked) {
    // "Expandera alla" and "Komprimera alla" go onto rows of their own
    // above the arrows, which the tree leaves free.
    const DlgUnits units(font());
    const int row = units.ToPixelsY(kArDlgLinkRowCy);
    // Two rows of 12 units: the tree loses 24 in height when the buttons are stacked and gets the
    // same 24 back afterwards. Its row's bottom value changes the opposite way, so height and
    // bottom together stay the same.
    const int rise = 2 * row * (stacked ? 1 : -1);
    int right = 0;
    int bottom = 0;
    QRect tree;
    if (GetLayoutEntry(IDC_AR_TREE, right, bottom, tree)) {
        tree.setHeight(tree.height() - rise);
        (void)SetLayoutEntry(IDC_AR_TREE, right, bottom + rise, &tree, false);
        if (QWidget* list = GetDlgItem(IDC_AR_TREE)) list->resize(list->width(), list->height() - rise);
    }
    QRect down;
    QRect arrows;
    if (!GetLayoutEntry(IDC_AR_MOVEDOWN, right, bottom, down) || !GetLayoutEntry(IDC_AR_MOVEUP, right, bottom, arrows))
        return;
    // The preview button may then follow the right edge into the row the
    // text buttons left, up to the arrows.
    QRect preview;
    if (GetLayoutEntry(IDC_AR_PREVIEWBTN, right, bottom, preview)) {
        if (stacked) {
            // The place is kept for the way back, since std::min may discard it. In the smallest
            // layout the arrows end at 37 units, so the button's left edge goes from about 176 to
            // 42. moveLeft keeps the width, and a button already further left stays.
            m_previewBeside = preview;
            preview.moveLeft(std::min(preview.left(), arrows.right() + 1 + units.ToPixelsX(5)));
        } else {
            preview = m_previewBeside;
        }
        (void)SetLayoutEntry(IDC_AR_PREVIEWBTN, right, bottom, &preview, false);
    }
    const int ids[] = {IDC_AR_EXPANDALL, IDC_AR_COLLAPSEALL};
    for (int i = 0; i < 2; ++i) {
        QRect entry;
        if (!GetLayoutEntry(ids[i], right, bottom, entry)) continue;
        const QRect before = entry;
        if (stacked) {
            m_linksBeside[i] = entry;
            m_linksBesideBottom[i] = bottom;
            // The first button lands just above the arrows and the second above that. In the
            // smallest layout the arrows start at 94 units, which gives tops of 82 and 70. The
            // bottom value grows by the distance moved up, here 97 - 82 = 15 for the first button.
            const int top = down.top() - (i + 1) * row;
            bottom += entry.top() - top;
            entry.moveTopLeft(QPoint(down.left(), top));
        } else {
            entry = m_linksBeside[i];
            bottom = m_linksBesideBottom[i];
        }
        (void)SetLayoutEntry(ids[i], right, bottom, &entry, false);
        if (QWidget* text = GetDlgItem(ids[i])) {
            // The control may stand elsewhere than its row says, so it is moved by the row's
            // offset and not put at the row's place.
            const QPoint moved = entry.topLeft() - before.topLeft();
            text->move(text->pos() + moved);
            if (auto* links = dynamic_cast<CPText*>(text)) links->MoveLinkButtons(moved);
        }
    }
}

// Until the set-up is done this is the base class's pass alone. Afterwards the parts and the
// heading row are placed once the base class has moved the parts area they are measured from.
void CArDlg::OnSize(int type, int cx, int cy) {
    // The tree's share of a narrow window first, then the layout pass.
    if (m_bInitDone) ShareWidthWithTree(GetLayoutClientSize().width());
    CMDIDialog::OnSize(type, cx, cy);
    if (!m_bInitDone) return;
    PlaceParts();
    if (GetDlgItem(IDC_AR_K2NOTICE)) FitHeadingRow();
}

// ---------------------------------------------------------------------------
// Selection

void CArDlg::SelectTreeNode(int force) {
    // The focus is noted first because showing another document can hide or refill the control
    // that has it. It is given back at the end if it moved and the control is still visible.
    QWidget* focus = QApplication::focusWidget();
    m_nLastFocused = -1;
    // A pending combo choice belongs to the document being left, so it is settled before
    // SelectNode makes another one current.
    if (m_bComboCommitPending) {
        m_bComboCommitPending = 0;
        if (m_ctrl.IsShownTemplateAlt()) m_ctrl.EnsureOwnAlternative();
    }
    CArTreeItem* node = m_pTree ? CArTreeItemList::AsItem(m_pTree->GetSelectedNode()) : nullptr;
    m_ctrl.SelectNode(node, force != 0);
    if (m_pGrid && m_nTableIndex >= 0) (void)m_pGrid->SetCurrentDataCell(1, 1);
    m_gridData.RebuildColumnWidths();
    if (focus && QApplication::focusWidget() != focus && focus->isVisible()) focus->setFocus();
}

// Selects the document in the tree and in the controller, so the two do not drift apart. A null
// document or one that is not in the list leaves the selection alone.
void CArDlg::SelectRub(CReportRub* rub) {
    if (!rub || !m_pTree) return;
    CArTreeItem* node = m_pTree->GetItemList().FindRubNode(rub);
    if (!node) return;
    m_pTree->SelectNode(node);
    m_ctrl.SelectNode(node, false);
}

void CArDlg::SelectByNoteName(const CString& text) {
    if (!m_pTree) return;
    CArTreeItemList& list = m_pTree->GetItemList();
    int index = -1;
    if (!ArDlgFindByTitle(list, text, index)) return;
    CArTreeItem* node = list.ItemAt(index);
    // A match can lie in a folded branch. Its parents are unfolded all the way up, and the list is
    // filled again before the node is selected, because the fill is what turns the expanded marks
    // into rows.
    for (CArTreeItem* parent = list.GetParentItemOf(node); parent; parent = list.GetParentItemOf(parent))
        parent->expanded = 1;
    m_pTree->FillList();
    m_pTree->SelectNode(node);
    m_ctrl.SelectNode(node, false);
}

// Works on the rows the tree shows, and does not wrap round at the ends. With five rows and none
// selected (-1), first and next go to row 0, last goes to row 4 and previous does nothing.
void CArDlg::GoToDocument(int command) {
    if (!m_pTree) return;
    const int count = m_pTree->count();
    const int selection = m_pTree->GetCurSel();
    int target = -1;
    switch (command) {
    case ID_FIRST_DOCUMENT:
        if (count > 0 && selection != 0) target = 0;
        break;
    case ID_PREVIOUS_DOCUMENT:
        if (selection > 0) target = selection - 1;
        break;
    case ID_NEXT_DOCUMENT:
        if (count > 0 && selection < count - 1) target = selection + 1;
        break;
    case ID_LAST_DOCUMENT:
        if (count > 0 && selection != count - 1) target = count - 1;
        break;
    default: break;
    }
    if (target < 0) return;
    if (m_pTree->isVisible() && m_pTree->isEnabled()) m_pTree->setFocus();
    // SelectTreeNode reads the selected node back from the tree, so the row is set first.
    m_pTree->SetCurSel(target);
    SelectTreeNode(0);
    m_pHeadingEdit->SetFlags(PEF_EDITABLE | PEF_TEXT);
}

int CArDlg::GetDocumentCount() const { return m_pTree ? m_pTree->count() : 0; }

// Gives -1 without a tree, the value GoToDocument also treats as no selection.
int CArDlg::GetDocumentSelection() const { return m_pTree ? m_pTree->GetCurSel() : -1; }

// ---------------------------------------------------------------------------
// Questions and commits

bool CArDlg::IsEditable() const {
    // The answer must be exactly 1 here, while OnCtrlQueryChange refuses at 0 and then tests the
    // read-only state itself.
    CSamtrakData* group = GetGroup();
    return group && group->QueryUnlock(true) == 1;
}

int CArDlg::OnCtrlQueryChange(const PCtrlNotify& n) { return OnCtrlQueryChange(n.id, n.wnd); }

// Asked before a control is changed: 1 lets the change through, 0 stops it. A document marked as
// done first needs the user's consent to remove the mark, unless m_bSkipDoneQuestion is set. A
// change to the texts or the table then needs consent to overwrite an earlier changed alternative.
int CArDlg::OnCtrlQueryChange(int id, QWidget* window) {
    CSamtrakData* group = GetGroup();
    if (!group || group->QueryUnlock(true) == 0 || IsReportReadOnly(group)) return 0;
    if (!m_bSkipDoneQuestion) {
        CReportRub* rub = m_ctrl.GetCurrentRub();
        if (rub && rub->GetStatus().m_nStatus == CStatus::kKlar) {
            const int answer = PQuestionBox(
                "Dokumentet \xe4r klarmarkerat. Vill du ta bort klarmarkeringen och forts\xe4tta \xe4ndra dokumentet?",
                "OK;Avbryt", 1, 2, 0);
            if (answer != 1) return 0;
            ToggleDoneMark(rub, 0);
            if (m_pTree) m_pTree->viewport()->update();
            update();
        }
    }
    // The window can be a cell editor inside the grid with an id of its own; it counts as the
    // grid, so the question below is asked for it too.
    if (m_pGrid && window && m_pGrid->isAncestorOf(window)) id = IDC_AR_GRID;
    if (id != IDC_AR_MODIFYDOC && id != IDC_AR_TEXT1 && id != IDC_AR_GRID && id != IDC_AR_TEXT2 && id != IDC_AR_FIELD)
        return 1;
    CReportRub* rub = m_ctrl.GetCurrentRub();
    // The saved alternative is what CommitRichTexts discards, hence the question before the first
    // change gets that far.
    if (!rub || !rub->HasSavedAlt()) return 1;
    CPRichEditCtrl* rich = id == IDC_AR_TEXT1 ? m_pRichEdit1 : id == IDC_AR_TEXT2 ? m_pRichEdit2 : nullptr;
    // The question box takes the focus from the text. The cursor is noted before it and set back
    // after, so typing goes on at the same place.
    QTextCursor noted;
    if (rich) noted = rich->textCursor();
    const int answer = PQuestionBox(
        "Det finns redan ett \xe4ndrat alternativ.\n\nVill du forts\xe4tta \xe4ndringen och \xf6verge det tidigare "
        "\xe4ndrade alternativet?",
        "&Forts\xe4tt;&V\xe4lj \xe4ndrat alt.;Avbryt", 3, 3, 0);
    // The user chose the changed alternative instead: the last index is selected, 3 when there are
    // four. The answer is still 0, because the change was meant for the alternative just left.
    if (answer == 2) {
        if (m_ctrl.HasChosenAlternative()) m_ctrl.SelectAlternative(m_ctrl.GetAltCount() - 1, true);
        return 0;
    }
    if (answer != 1) return 0;
    if (rich) {
        rich->setTextCursor(noted);
        rich->ensureCursorVisible();
    }
    return 1;
}

// Raises the dirty flag for the control that changed. Notices that come while the program itself
// loads rich text are dropped, or showing a document would mark it as edited.
int CArDlg::OnCtrlChanged(const PCtrlNotify& n) {
    if (IsArRichTextLoading()) return 0;
    switch (n.id) {
    case IDC_AR_ALTCOMBO: m_bComboChanged = 1; break;
    case IDC_AR_HEADING: m_bHeadingDirty = 1; break;
    case IDC_AR_TEXT1:
    case IDC_AR_GRID:
    case IDC_AR_TEXT2:
        m_bTextDirty = 1;
        // The first change to an unchanged alternative is stored at once, and the combo is
        // refilled because the changed alternative now belongs in it. Later changes just leave
        // m_bTextDirty set until OnCtrlCommitted stores them.
        if (m_ctrl.IsChosenAlternativeChanged()) break;
        m_ctrl.MarkChosenAlternativeChanged();
        CommitRichTexts();
        m_bTextDirty = 0;
        FillAltCombo();
        break;
    default: return CMDIDialog::OnCtrlChanged(n);
    }
    return 0;
}

int CArDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    switch (n.id) {
    case IDC_AR_ALTCOMBO: {
        // Selecting an alternative can lead to another commit from the same combo. The guard ends
        // that inner call at once; it is shared by all editor windows in the process.
        if (g_arDlgComboCommitRunning || !m_pAltCombo) break;
        const CArDlgFlagScope running(g_arDlgComboCommitRunning);
        int index = -1;
        // A negative answer means that no row is selected, for instance when the field is blank,
        // and the alternative stays as it is.
        if (m_pAltCombo->GetSelKey(index) < 0) break;
        m_ctrl.SelectAlternative(index, true);
        m_bComboCommitPending = 1;
        CommitAlternative();
        m_bComboCommitPending = 0;
        // The chosen alternative can have other parts, so the controls are dealt out again once it
        // has been settled.
        LayoutParts();
        if (m_bComboChanged) m_ctrl.UpdateEmptyTableFlag();
        m_bComboChanged = 0;
        break;
    }
    case IDC_AR_HEADING:
        if (m_bHeadingDirty) {
            CommitHeading();
            m_bHeadingDirty = 0;
            LayoutParts();
        }
        break;
    case IDC_AR_TEXT1:
    case IDC_AR_GRID:
    case IDC_AR_TEXT2:
        if (m_bTextDirty) {
            CommitRichTexts();
            m_bTextDirty = 0;
        }
        // A choice still pending from the combo is settled together with the text it was made for.
        if (m_bComboCommitPending) {
            CommitAlternative();
            m_bComboCommitPending = 0;
        }
        break;
    default: return CMDIDialog::OnCtrlCommitted(n);
    }
    return 0;
}

int CArDlg::OnCtrlSetFocus(const PCtrlNotify& n) {
    const int id = n.id;
    if (id != m_nLastFocused) {
        const bool lastRich = m_nLastFocused == IDC_AR_TEXT1 || m_nLastFocused == IDC_AR_TEXT2;
        const bool formatButton = id == 1009 || id == 1010 || id == 1011;
        // A format button takes the focus when clicked, so the text the user came from is
        // remembered as its target. From the first text to button 1009 the target is that text;
        // going on to 1010 leaves it, since no branch applies; moving to the heading resets it to
        // -1.
        if (lastRich && formatButton)
            m_nFormatTarget = m_nLastFocused;
        else if (id == IDC_AR_TEXT1 || id == IDC_AR_TEXT2)
            m_nFormatTarget = id;
        else if (!formatButton)
            m_nFormatTarget = -1;
        if (n.wnd && (qobject_cast<QLineEdit*>(n.wnd) || qobject_cast<QComboBox*>(n.wnd) ||
                      qobject_cast<QPlainTextEdit*>(n.wnd)))
            n.wnd->update();
        // The field button is not recorded, so m_nLastFocused still names the control the user was
        // in before pressing it.
        if (id != IDC_AR_FIELD) m_nLastFocused = id;
    }
    return CMDIDialog::OnCtrlSetFocus(n);
}

// A template's alternative is replaced by one of the document's own, so later edits do not go into
// the template. When the document already shows its own, just the flag is cleared.
void CArDlg::CommitAlternative() {
    m_bComboCommitPending = 0;
    if (m_ctrl.IsShownTemplateAlt()) m_ctrl.EnsureOwnAlternative();
}

void CArDlg::CommitHeading() {
    const CString text = m_pHeadingEdit ? m_pHeadingEdit->GetText() : CString();
    if (CReportRub* rub = m_ctrl.GetCurrentRub()) {
        // The title the tree shows, and the Swedish title the report
        // prints: the user renamed the document.
        rub->m_strName = text;
        rub->SetTitleText1(text);
        rub->SetModified();
        if (CArTreeItem* node = m_ctrl.GetCurrentNode(); node && m_pTree) {
            // The tree's node keeps its own copy of the title, so it is refreshed here; otherwise
            // the tree would show the old name until the next rebuild.
            node->text = rub->GetTitle(1);
            m_pTree->viewport()->update();
        }
    }
    m_bHeadingDirty = 0;
}

// Stores the two texts in the document's own alternative; the table is not written here. The order
// matters: the earlier saved alternative is dropped, a template's alternative is replaced by an
// own one, and then the texts are written, so that they do not land in the template. An index of
// -1 means the document lacks that text.
void CArDlg::CommitRichTexts() {
    if (CReportRub* rub = m_ctrl.GetCurrentRub()) rub->DiscardSavedAlt();
    if (m_ctrl.IsShownTemplateAlt()) {
        m_bComboCommitPending = 0;
        m_ctrl.EnsureOwnAlternative();
    }
    if (m_ctrl.GetShownAlt() && !m_ctrl.IsShownTemplateAlt()) {
        if (m_nText1Index != -1 && m_pTextAdapter1 && m_pTextAdapter1->GetControl())
            (void)m_ctrl.SetPartText(m_nText1Index, m_pTextAdapter1->GetReportText());
        if (m_nText2Index != -1 && m_pTextAdapter2 && m_pTextAdapter2->GetControl())
            (void)m_ctrl.SetPartText(m_nText2Index, m_pTextAdapter2->GetReportText());
    }
    m_bTextDirty = 0;
}

void CArDlg::CloseEditor() {
    // Whatever is being edited is stored, so the document stands as shown.
    if (m_bHeadingDirty) CommitHeading();
    // Comes before the texts, so that the chosen alternative is settled when they are written into
    // it.
    if (m_bComboCommitPending) CommitAlternative();
    if (m_bTextDirty) CommitRichTexts();
}

// The edits are stored before the base class goes on, because the commit methods read the text out
// of the controls.
void CArDlg::OnNcDestroy() {
    CloseEditor();
    CMDIDialog::OnNcDestroy();
}

// The grid and other ids have no adapter and give null.
CRichTextAdapter* CArDlg::AdapterOf(int id) const {
    if (id == IDC_AR_TEXT1) return m_pTextAdapter1.get();
    if (id == IDC_AR_TEXT2) return m_pTextAdapter2.get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Modes

CString CArDlg::GetModeCaption() const { return m_bReviewMode ? CString("Redigera") : CString("Granska"); }

void CArDlg::SetModeCaption() {
    // The toolbar's button takes the text in the command-update pass.
    if (CMainFrame* frame = GetFrame()) frame->UpdateToolBarsCommandUI();
}

// Text still being edited is stored before the switch. LayoutParts reloads the controls from the
// document and renders the review from it, so unstored text would be missing in both.
void CArDlg::ToggleModeCmd() {
    if (!m_bReviewMode && m_bTextDirty) {
        CommitRichTexts();
        m_bTextDirty = 0;
    }
    m_bReviewMode = m_bReviewMode ? 0 : 1;
    LayoutParts();
    SetModeCaption();
}

// From edit mode this switches to the review, which lays it out afresh in any case.
void CArDlg::RefreshReviewCmd() {
    if (m_bReviewMode)
        LayoutParts();
    else
        ToggleModeCmd();
}

// Lays out the current document's pages in the preview. keepPlace returns to the scroll position
// from before, used when the same document is rendered again; LayoutParts passes false, since it
// may be showing another one. On the root or without a node the document passed on is null.
void CArDlg::RenderReview(bool keepPlace) {
    if (!m_pPreview || !m_pReviewJob) return;
    const ScopedValue rendering(m_bRenderingReview, true);
    // Cleared here so that a rendering already posted by OnGroupFiguresChanged finds nothing left
    // to do.
    m_bReviewStale = false;
    const CPoint place = m_pPreview->GetScrollPosition();
    CArTreeItem* node = m_ctrl.GetCurrentNode();
    CReportRub* rub = node && node->IsRub() ? node->GetRub() : nullptr;
    (void)ArRenderReview(*m_pReviewJob, *m_pPreview, m_pReviewPrinter, rub, m_ctrl.GetReportCtrl());
    if (keepPlace) m_pPreview->ScrollToPosition(place);
}

void CArDlg::OnGroupFiguresChanged() {
    // A change told while the review is laid out is in those pages.
    if (m_bRenderingReview || !m_bReviewMode || m_bReviewStale) return;
    // The flag gathers a burst into one rendering: of five changes in a row the first posts the
    // call and the other four return at the test above.
    m_bReviewStale = true;
    // Posted: the change's own work (the tables' rebuild, the next
    // recalculation of a burst) ends first.
    QPointer<CArDlg> self(this);
    QMetaObject::invokeMethod(
        this, [self] { if (self) self->RenderStaleReview(); }, Qt::QueuedConnection);
}

void CArDlg::RenderStaleReview() {
    // Both tests are made again because time has passed since the call was posted: LayoutParts may
    // have rendered the review meanwhile, or the user may have gone over to editing.
    if (!m_bReviewStale) return;
    m_bReviewStale = false;
    if (!m_bInitDone || !m_bReviewMode) return;
    RenderReview(true);
}

// Review mode is off while the tree is rebuilt, so a LayoutParts on the way does not render pages
// that are soon replaced. It is set back at the end, followed by one layout.
void CArDlg::ExpandAllCmd() {
    const int wasReview = m_bReviewMode;
    m_bReviewMode = 0;
    // The controller lets go of its node before FillTree rebuilds the items the node is one of.
    m_ctrl.SelectNode(nullptr, false);
    CNodeInfo* selected = m_pTree->GetSelectedNode();
    m_pTree->FillList();
    if (selected) (void)m_pTree->EnsureNodeVisible(selected);
    FillTree();
    m_pTree->ExpandAll();
    m_pTree->FillList();
    m_ctrl.SelectNode(CArTreeItemList::AsItem(m_pTree->GetSelectedNode()), false);
    CArTreeItemList& list = m_pTree->GetItemList();
    // The selection ends on the first document. With the root alone in the list it stays where the
    // tree has it.
    if (CArTreeItem* first = list.GetCount() > 1 ? list.ItemAt(1) : nullptr) {
        m_pTree->SelectNode(first);
        m_ctrl.SelectNode(first, false);
    }
    if (wasReview) {
        m_bReviewMode = 1;
        LayoutParts();
    }
    SetModeCaption();
}

void CArDlg::CollapseAllCmd() {
    m_pTree->ExpandAll();
    m_pTree->CollapseAll();
    m_pTree->CollapseToTopLevel();
    CArTreeItemList& list = m_pTree->GetItemList();
    // The document that was selected may now be inside a folded branch, so the selection moves to
    // the first document, or to the root when there is no other item.
    if (CArTreeItem* first = list.GetCount() > 1 ? list.ItemAt(1) : list.ItemAt(0)) {
        m_pTree->SelectNode(first);
        m_ctrl.SelectNode(first, false);
    }
}

// Folds the current branch and then selects the first document, not the branch that was folded.
void CArDlg::CollapseCurrentCmd() {
    m_pTree->CollapseBranch();
    CArTreeItemList& list = m_pTree->GetItemList();
    if (CArTreeItem* first = list.GetCount() > 1 ? list.ItemAt(1) : list.ItemAt(0)) {
        m_pTree->SelectNode(first);
        m_ctrl.SelectNode(first, false);
    }
}

void CArDlg::OnTreeOpenDocument(CPTreeList*, int) { ToggleModeCmd(); }

void CArDlg::ShowHelpPaneCmd() { ShowHelpPane(GetGroup(), 1); }

// The two tree commands are texts with a link button, not push buttons, so their clicks arrive
// here as a text action. They lead to the same methods as their ids in RunCommandId.
void CArDlg::OnTextAction(int textId, int number) {
    if (textId == IDC_AR_COLLAPSEALL)
        CollapseAllCmd();
    else if (textId == IDC_AR_EXPANDALL)
        ExpandAllCmd();
    else
        CMDIDialog::OnTextAction(textId, number);
}

// ---------------------------------------------------------------------------
// Review and printing

std::unique_ptr<CRepVisitorPrint> CArDlg::CreateContentsPrinter() {
    return ArCreateContentsPrinter(m_ctrl.GetCurrentRub(), m_ctrl.GetReportCtrl());
}

void CArDlg::PrintCurrentDocument(int languageFlag) {
    // Settles the alternative first, as CommitAlternative does, so that what is printed is the
    // document's own.
    m_bComboCommitPending = 0;
    if (m_ctrl.IsShownTemplateAlt()) m_ctrl.EnsureOwnAlternative();
    // Declared before the printer and so destroyed after it; the printer is given a bare pointer
    // to it.
    const std::unique_ptr<CRepVisitorPrint> contents = CreateContentsPrinter();
    CReportRub* top = m_pTree ? ArTopLevelDocument(m_pTree->GetItemList(), m_ctrl.GetCurrentNode()) : nullptr;
    std::unique_ptr<CRepVisitorPrint> printer = ArMakeReportPrinter(top, m_ctrl.GetReportCtrl(), contents.get());
    // A language flag of 0 turns Swedish off; any other value keeps it on.
    printer->SetSwedish(languageFlag != 0);
    // A PDF file of it is proposed under the document's name.
    PrintOrPreview(*printer, kDestinationPreview, 0, top ? top->GetName() : m_strRootText);
}

void CArDlg::OnRButtonDown(int flags, const QPoint& point) {
    if (m_pPreview && m_pPreview->isVisible() && m_pPreview->geometry().contains(point)) {
        // The click comes in the dialog's coordinates, while the hit test works in the preview's
        // viewport, so the point is converted first.
        const QPoint inView = m_pPreview->viewport()->mapFrom(this, point);
        const CPrintClickItem* hit = m_pPreview->HitTest(m_pReviewJob->m_pageItems, inView);
        if (hit && hit->m_pRub) {
            // A right click on a printed item opens the document it came from for editing. The
            // document is selected and review mode turned off before LayoutParts, which shows the
            // edit controls for the current document.
            SelectRub(hit->m_pRub);
            m_bReviewMode = 0;
            SetModeCaption();
            LayoutParts();
        }
        // A click in the preview that hits no document ends here as well and is not passed to the
        // base class.
        return;
    }
    CMDIDialog::OnRButtonDown(flags, point);
}

// ---------------------------------------------------------------------------
// Commands

void CArDlg::OnEditorCommand(int id) { RunCommand(id); }

int CArDlg::OnTableRowMessage(int message) {
    if (message == PM_AR_DELETEROW) return OnDeleteRow();
    if (message == PM_AR_INSERTROW) return OnInsertRow();
    return 0;
}

// Notices from the tree are reported as handled whatever their code. For other ids a click is
// tried as a command first, and the base class gets what RunCommandId does not know.
bool CArDlg::OnCmdMsg(int id, int code) {
    switch (id) {
    case IDC_AR_TREE:
        if (code == LBN_SELCHANGE) {
            SelectTreeNode(0);
            m_pHeadingEdit->SetFlags(PEF_EDITABLE | PEF_TEXT);
        } else if (code == LBN_DBLCLK) {
            ToggleModeCmd();
        }
        return true;
    default: break;
    }
    if (code != BN_CLICKED) return CMDIDialog::OnCmdMsg(id, code);
    return RunCommandId(id) || CMDIDialog::OnCmdMsg(id, code);
}

void CArDlg::RunCommand(int id) { (void)RunCommandId(id); }

// Maps an id to its command; several ids from menus, buttons and the tree can share one. True
// means that the id is known, not that something was done: a command refused by IsEditable still
// gives true, so the base class does not try it again.
bool CArDlg::RunCommandId(int id) {
    switch (id) {
    case IDC_AR_MOVEDOWN: MoveDown(); return true;
    case IDC_AR_MOVEUP: MoveUp(); return true;
    case IDC_AR_COLLAPSEALL: CollapseAllCmd(); return true;
    case IDC_AR_EXPANDALL: ExpandAllCmd(); return true;
    case IDC_AR_COLLAPSECURRENT: CollapseCurrentCmd(); return true;
    case IDC_AR_HELP:
    case ID_AR_DESCRIPTION: ShowHelpPaneCmd(); return true;
    case IDC_AR_FIELD:
    case kArCmdBaseData:
    case 45015: InsertFieldCmd(); return true;
    case IDC_AR_NEWDOC: NewDocumentCmd(); return true;
    case kArCmdCreate:
    case kArDlgCreate:
        if (IsEditable()) NewDocumentCmd();
        return true;
    case kArCmdChange: ChangeDetailsCmd(); return true;
    case IDC_AR_MODIFYDOC:
    case kArTreeModifyDocCommand: ModifyDocumentCmd(); return true;
    case kArDlgChange:
        if (IsEditable()) (void)RunDocumentDialog(0, 0, 0);
        return true;
    case kArCmdDelete:
        // Sent on under the dialog's own id so that it passes the IsEditable test there.
        RunCommand(kArDlgDelete);
        return true;
    case kArDlgDelete:
        if (IsEditable()) DeleteDocument();
        return true;
    case kArDlgDone:
    case kArCmdDone: ToggleDoneCmd(); return true;
    // Reported as handled without doing anything, which keeps the id from reaching the base class.
    case 33202: return true;
    case kArCmdFirst:
    case kArCmdPrevious:
    case kArCmdNext:
    case kArCmdLast: GoToDocument(id); return true;
    case kArCmdReview: ToggleModeCmd(); return true;
    case 45024: RefreshReviewCmd(); return true;
    case kArCmdProperties: OnEditProperties(); return true;
    case kArCmdRowProperties: OpenRowDialog(); return true;
    case kArCmdCellProperties: OpenCellDialog(); return true;
    case kArCmdTextProperties: EditTextProperties(); return true;
    case kArCmdHeadingProperties: EditHeadingProperties(); return true;
    case kArTreeMatrixCommand: OpenMatrixCmd(); return true;
    case kArCmdBold:
    case 1009: BoldCmd(); return true;
    case kArCmdItalic:
    case 1010: ItalicCmd(); return true;
    case kArCmdUnderline:
    case IDC_AR_BRTEMPLATE: UnderlineCmd(); return true;
    case kArCmdSuperscript: SuperscriptCmd(); return true;
    case kArCmdDeleteRow: DeleteTableRowCmd(); return true;
    case kArCmdInsertRow: InsertTableRowCmd(); return true;
    case 45014: InsertLineBreakCmd(); return true;
    case IDC_AR_PREVIEWBTN: PreviewCmd(); return true;
    case IDC_AR_PREVIEWENGLISH: PreviewEnglishCmd(); return true;
    default: return false;
    }
}

// Sets the state of menu items and toolbar buttons. An id handled here gives true; others are left
// to the base class.
bool CArDlg::OnUpdateCmdUI(CCmdUI& ui) {
    const int id = ui.GetId();
    switch (id) {
    // The content commands run from their keys too; each asks what it needs.
    case kArCmdBold:
    case kArCmdItalic:
    case kArCmdUnderline:
    case kArCmdSuperscript:
    case kArCmdBaseData:
    case kArCmdProperties:
    case kArCmdRowProperties:
    case kArCmdCellProperties:
    case kArCmdTextProperties:
    case kArCmdHeadingProperties:
    case 45014:
        ui.Enable(true);
        return true;
    case IDC_AR_MOVEDOWN:
    case IDC_AR_MOVEUP:
    case kArCmdCreate:
    case kArCmdChange:
    case kArDlgDone:
    case kArCmdDone:
        ui.Enable(true);
        ui.SetCheck(0);
        return true;
    case kArCmdDelete:
        // The root is no document, so there is nothing to delete while it is selected.
        ui.Enable(m_ctrl.GetCurrentRub() != nullptr);
        ui.SetCheck(0);
        return true;
    case kArCmdFirst:
    case kArCmdPrevious:
    case kArCmdNext:
    case kArCmdLast: {
        const int count = GetDocumentCount();
        const int selection = GetDocumentSelection();
        const bool up = id == kArCmdFirst || id == kArCmdPrevious;
        // Uses the same ends as GoToDocument: with five rows and row 4 selected, next and last are
        // off while first and previous are on. An empty list turns all four off.
        ui.Enable(up ? count > 0 && selection != 0 : count > 0 && selection != count - 1);
        ui.SetCheck(0);
        return true;
    }
    case kArCmdReview:
        ui.Enable(true);
        // The text names the mode a click leads to, not the current one: in the review the button
        // says "Redigera".
        ui.SetText(GetModeCaption());
        return true;
    default: return CMDIDialog::OnUpdateCmdUI(ui);
    }
}
