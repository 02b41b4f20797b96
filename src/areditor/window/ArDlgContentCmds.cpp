// The editor window's content commands: fields, formats, property dialogs,
// table rows and the line break in a cell, and the window's entries of the
// shared context menu.
//
// Every command asks the window before it changes anything
// (OnCtrlQueryChange: write access, the unlock and done questions) and
// needs an editable report. A change to the table or a text's format goes
// into the heading's own copy of the shown alternative: a template
// alternative is copied first, so the template itself is never edited.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepTabellCell.h"
#include "annualreport/document/RepTabellKol.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/format/ArCellFormat.h"
#include "annualreport/format/ReportReadOnly.h"
#include "areditor/format/ArFormatDialogs.h"
#include "areditor/standard/ArFieldDlg.h"
#include "areditor/tree/ArTreeListBox.h"
#include "areditor/window/ArDlg.h"
#include "areditor/window/ArDlgCmdsRules.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

// The result of 800 that transfers a field.
constexpr int kArContentFieldTransfer = CArFieldDlg::IDC_ARF_TRANSFER;

// The selection of a grid cell's editor (a line or a multi-line editor).
struct ArContentEditorSelection {
    int start = 0;
    int end = 0;
    int length = 0;
};

bool ArContentReadSelection(QWidget* editor, ArContentEditorSelection& selection) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        selection.length = static_cast<int>(line->text().size());
        if (line->hasSelectedText()) {
            selection.start = line->selectionStart();
            selection.end = line->selectionEnd();
        } else {
            selection.start = selection.end = line->cursorPosition();
        }
        return true;
    }
    if (auto* multi = qobject_cast<QPlainTextEdit*>(editor)) {
        const QTextCursor cursor = multi->textCursor();
        selection.length = static_cast<int>(multi->document()->characterCount()) - 1;
        selection.start = cursor.selectionStart();
        selection.end = cursor.selectionEnd();
        return true;
    }
    return false;
}

void ArContentRestoreSelection(QWidget* editor, const ArContentEditorSelection& selection) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setSelection(selection.start, selection.end - selection.start);
        if (selection.start == selection.end) line->setCursorPosition(selection.start);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(editor)) {
        QTextCursor cursor = multi->textCursor();
        cursor.setPosition(selection.start);
        cursor.setPosition(selection.end, QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
    }
}

// Puts the text in place of the editor's selection, as typing would, so the
// grid counts the cell as edited.
void ArContentReplaceSelection(QWidget* editor, const CString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->insert(ToQString(text));
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(editor))
        multi->insertPlainText(ToQString(text));
    if (CGridEditorCore* core = GridEditorCore(editor)) core->OnEdited();
}

// The grid's open text editor (the one the grid registered for text
// cells); null when no such editor is open.
QWidget* ArContentTextEditor(CAltGrid* grid) {
    if (!grid) return nullptr;
    CGridControl* control = grid->GetActiveControl();
    if (!control || control->GetId() != kAltGridTextEdit) return nullptr;
    return grid->GetActiveEditor();
}

// A shown template alternative becomes the heading's own copy before a
// change; true when it did.
bool ArContentMakeOwnCopy(CArCtrl& ctrl) {
    if (!ctrl.GetShownAlt() || !ctrl.IsShownTemplateAlt()) return false;
    ctrl.EnsureOwnAlternative();
    return true;
}

int& ArContentAttribute(CReportRub& rub, int attribute) {
    if (attribute == kArAttrBold) return rub.m_nBold;
    if (attribute == kArAttrItalic) return rub.m_nItalic;
    return rub.m_nUnderline;
}

int ArContentResolved(const CArCellFormat& format, int attribute) {
    if (attribute == kArAttrBold) return format.m_nBold;
    if (attribute == kArAttrItalic) return format.m_nItalic;
    return format.m_nUnderline;
}

uint32_t ArContentEffect(int attribute) {
    if (attribute == kArAttrBold) return CRichTextAdapter::kBold;
    if (attribute == kArAttrItalic) return CRichTextAdapter::kItalic;
    return CRichTextAdapter::kUnderline;
}

}  // namespace

// ---------------------------------------------------------------------------
// Fields

void CArDlg::InsertFieldCmd() {
    // The target: a body text with its selection, or the open editor of a
    // grid cell inside the table with its selection.
    CPRichEditCtrl* rich = m_nLastFocused == IDC_AR_TEXT1   ? m_pRichEdit1
                           : m_nLastFocused == IDC_AR_TEXT2 ? m_pRichEdit2
                                                            : nullptr;
    QTextCursor richSelection;
    if (rich) richSelection = rich->textCursor();
    QWidget* cellEditor = nullptr;
    ArContentEditorSelection cellSelection;
    if (m_nLastFocused == IDC_AR_GRID) {
        CArCellFormat cell;
        if (GetCurrentCellFormat(cell)) {
            cellEditor = ArContentTextEditor(m_pGrid);
            if (!cellEditor && m_pGrid->ActivateCurrentCell()) cellEditor = ArContentTextEditor(m_pGrid);
            if (cellEditor && !ArContentReadSelection(cellEditor, cellSelection)) cellEditor = nullptr;
        }
    }
    QPointer<QWidget> editorGuard(cellEditor);

    CArFieldDlg dialog(m_ctrl, m_bReviewMode != 0, rich != nullptr, GetFrame(), this);
    const int result = dialog.DoModal();
    if (result != IDOK && result != IDCANCEL && !OnCtrlQueryChange(IDC_AR_FIELD, nullptr)) return;

    if (rich) rich->setTextCursor(richSelection);
    if (editorGuard) ArContentRestoreSelection(editorGuard, cellSelection);
    if (result != IDCANCEL)
        if (CArReportCtrl* report = m_ctrl.GetReportCtrl()) report->FillFieldGrid();
    if (result != kArContentFieldTransfer) return;

    CString field = "#";
    field += dialog.GetChosenName();
    field += "#";
    if (field.IsEmpty()) return;
    if (editorGuard) {
        // A wholly selected text is kept: the field goes after it.
        if (cellSelection.length > 0 && cellSelection.start == 0 && cellSelection.end == cellSelection.length)
            ArContentRestoreSelection(editorGuard, {cellSelection.length, cellSelection.length, cellSelection.length});
        ArContentReplaceSelection(editorGuard, field);
    } else if (rich) {
        QTextCursor cursor = rich->textCursor();
        const int length = static_cast<int>(rich->document()->characterCount()) - 1;
        if (length > 0 && cursor.selectionStart() == 0 && cursor.selectionEnd() == length) {
            cursor.clearSelection();
            cursor.movePosition(QTextCursor::End);
            rich->setTextCursor(cursor);
        }
        rich->textCursor().insertText(ToQString(field));
    } else {
        return;
    }
    m_bTextDirty = 1;
    if (!m_ctrl.IsChosenAlternativeChanged()) {
        CommitRichTexts();
        m_bTextDirty = 0;
        FillAltCombo();
    }
}

// ---------------------------------------------------------------------------
// Formats

void CArDlg::BoldCmd() { ToggleAttributeCmd(kArAttrBold); }

void CArDlg::ItalicCmd() { ToggleAttributeCmd(kArAttrItalic); }

void CArDlg::UnderlineCmd() { ToggleAttributeCmd(kArAttrUnderline); }

// Bold, italic or underline on what the user works in: the heading, the
// grid's current cell or the format target's selection.
void CArDlg::ToggleAttributeCmd(int attribute) {
    if (!OnCtrlQueryChange(m_nLastFocused, nullptr) || !IsEditable()) return;
    if (m_nLastFocused == IDC_AR_HEADING)
        ToggleHeadingAttribute(attribute);
    else if (m_nLastFocused == IDC_AR_GRID)
        ToggleCellAttribute(attribute);
    else if (CRichTextAdapter* adapter = AdapterOf(m_nFormatTarget))
        adapter->ToggleEffect(ArContentEffect(attribute), ArContentEffect(attribute));
}

void CArDlg::SuperscriptCmd() {
    CRichTextAdapter* adapter = AdapterOf(m_nFormatTarget);
    // Like the other format commands it asks first: a done-marked text is
    // not changed without the question.
    if (!adapter || !OnCtrlQueryChange(m_nFormatTarget, nullptr) || !IsEditable()) return;
    adapter->ToggleEffect(CRichTextAdapter::kSuperSubMask, CRichTextAdapter::kSuperscript);
}

void CArDlg::ToggleHeadingAttribute(int attribute) {
    CArCellFormat format;
    const bool found = GetHeadingFormat(format);
    CReportRub* rub = m_ctrl.GetCurrentRub();
    if (!found || !rub) return;
    ArContentAttribute(*rub, attribute) = ArContentResolved(format, attribute) != 1 ? 1 : 0;
    rub->SetModified();
    CArCellFormat shown;
    if (GetHeadingFormat(shown)) CreateHeadingFont(shown.m_nBold, shown.m_nItalic, shown.m_nUnderline);
    LayoutParts();
}

bool CArDlg::GetCellAttributes(CArCellFormat& resolved) {
    CArCellFormat cell;
    if (!GetCurrentCellFormat(cell)) return false;
    return m_gridData.GetCellFormat(resolved, cell.m_nRow, cell.m_nCell, false);
}

void CArDlg::ToggleCellAttribute(int attribute) {
    if (IsReportReadOnly(GetGroup())) return;
    CArCellFormat cell;
    if (!GetCurrentCellFormat(cell)) return;
    const bool copied = ArContentMakeOwnCopy(m_ctrl);
    CArCellFormat resolved;
    CRepTabell* table = m_ctrl.GetTable(m_nTableIndex);
    if (!table || !GetCellAttributes(resolved)) return;
    const int value = ArContentResolved(resolved, attribute) == 1 ? 0 : 1;
    const auto pick = [&](int current, int which) { return attribute == which ? value : current; };
    if (cell.m_nRow == kArHeadingRow) {
        CRepTabellKol* column = table->GetColumn(cell.m_nCell);
        if (!column) return;
        column->SetAttributes(*table, column->m_strFont, column->m_nSize, pick(column->m_nBold, kArAttrBold),
                              pick(column->m_nItalic, kArAttrItalic), pick(column->m_nUnderline, kArAttrUnderline),
                              column->m_strPlacement, column->m_nEditorAttribute);
    } else {
        CRepTabellCell* element = table->GetCell(cell.m_nCell, cell.m_nRow);
        if (!element) return;
        element->SetFormat(*table, element->m_strFont, element->m_nSize, pick(element->m_nBold, kArAttrBold),
                           pick(element->m_nItalic, kArAttrItalic), pick(element->m_nUnderline, kArAttrUnderline),
                           element->m_strPlacement, element->m_nReconcile, element->m_nReconcilePrevious,
                           element->m_nReconcileGroup, element->m_nReconcileGroupPrevious,
                           element->m_nRoundingDifference, element->m_nValueType);
    }
    m_pGrid->ReselectCurrentCell();
    m_pGrid->Redraw();
    if (copied) FillAltCombo();
}

int CArDlg::GetCurrentCellFormat(CArCellFormat& record) {
    if (!m_pGrid || !m_pGrid->isVisibleTo(this)) return 0;
    const CRepTabell* table = m_ctrl.GetTable(m_nTableIndex);
    int r = 0;
    int c = 0;
    if (!table || !m_pGrid->GetCurrentCell(r, c)) return 0;
    return ArLocateGridCell(table, r, c, record) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Properties

void CArDlg::OnEditProperties() {
    QWidget* focus = QApplication::focusWidget();
    int id = m_nLastFocused;
    if (focus && isAncestorOf(focus)) {
        if (focus == m_pRichEdit1)
            id = IDC_AR_TEXT1;
        else if (focus == m_pRichEdit2)
            id = IDC_AR_TEXT2;
        else if (m_pGrid && (focus == m_pGrid || m_pGrid->isAncestorOf(focus)))
            id = IDC_AR_GRID;
        else if (focus == m_pHeadingEdit)
            id = IDC_AR_HEADING;
        else if (m_pTree && (focus == m_pTree || m_pTree->isAncestorOf(focus)))
            id = IDC_AR_TREE;
        else
            id = -1;
    }
    switch (id) {
    case IDC_AR_TEXT1:
    case IDC_AR_TEXT2: EditTextProperties(); break;
    case IDC_AR_GRID: OpenCellDialog(); break;
    case IDC_AR_HEADING: EditHeadingProperties(); break;
    case IDC_AR_TREE: ModifyDocumentCmd(); break;
    default: break;
    }
}

void CArDlg::OpenCellDialog() {
    CArCellFormat cell;
    if (!GetCurrentCellFormat(cell) || !OnCtrlQueryChange(IDC_AR_GRID, nullptr)) return;
    (void)ArContentMakeOwnCopy(m_ctrl);
    CRepTabell* table = m_ctrl.GetTable(m_nTableIndex);
    if (!table || !RunCellFormatDialog(table, cell.m_nRow, cell.m_nCell, this)) return;
    RepaintParts();
    StoreContentChange();
}

void CArDlg::OpenRowDialog() {
    CArCellFormat cell;
    if (!GetCurrentCellFormat(cell) || cell.m_nRow < 0 || !OnCtrlQueryChange(IDC_AR_GRID, nullptr)) return;
    (void)ArContentMakeOwnCopy(m_ctrl);
    CRepTabell* table = m_ctrl.GetTable(m_nTableIndex);
    if (!table || !RunRowFormatDialog(table, cell.m_nRow, this)) return;
    RepaintParts();
    StoreContentChange();
}

void CArDlg::EditTextProperties() {
    // The body text of the focused control (or of the one last focused).
    QWidget* focus = QApplication::focusWidget();
    int id = m_nLastFocused;
    if (focus == m_pRichEdit1) id = IDC_AR_TEXT1;
    if (focus == m_pRichEdit2) id = IDC_AR_TEXT2;
    const int index = id == IDC_AR_TEXT1 ? m_nText1Index : id == IDC_AR_TEXT2 ? m_nText2Index : -1;
    if (index < 0 || !m_ctrl.GetText(index)) return;
    if (!OnCtrlQueryChange(id, nullptr) || !IsEditable()) return;
    (void)ArContentMakeOwnCopy(m_ctrl);
    if (CRepText* text = m_ctrl.GetText(index)) (void)RunTextFormatDialog(text, this);
}

void CArDlg::EditHeadingProperties() {
    CReportRub* rub = m_ctrl.GetCurrentRub();
    if (!rub || !OnCtrlQueryChange(IDC_AR_HEADING, nullptr) || !IsEditable()) return;
    if (!RunRubFormatDialog(rub, this)) return;
    CommitHeading();
    LayoutParts();
    CArCellFormat format;
    if (GetHeadingFormat(format)) CreateHeadingFont(format.m_nBold, format.m_nItalic, format.m_nUnderline);
}

// ---------------------------------------------------------------------------
// Table rows

void CArDlg::DeleteTableRowCmd() {
    if (isVisible()) (void)OnTableRowMessage(PM_AR_DELETEROW);
}

void CArDlg::InsertTableRowCmd() {
    if (isVisible()) (void)OnTableRowMessage(PM_AR_INSERTROW);
}

int CArDlg::OnDeleteRow() {
    // Only a row of the table is deleted: not the heading row, not the
    // empty row that appends.
    CArCellFormat cell;
    if (!GetCurrentCellFormat(cell) || cell.m_nRow < 0) return 0;
    if (!OnCtrlQueryChange(IDC_AR_GRID, nullptr) || !IsEditable()) return 0;
    if (PQuestionBox(LoadResString(kArDlgCmdsDeleteRowText), "&Ja;&Nej", 1, 2, 0) != 1) return 0;
    int r = 0;
    int c = 0;
    (void)m_pGrid->GetCurrentCell(r, c);
    (void)ArContentMakeOwnCopy(m_ctrl);
    if (m_gridData.DeleteCurrentRow()) {
        m_pGrid->ResetCells();
        (void)m_pGrid->SetCurrentDataCell(r, c);
    }
    StoreTableRowChange();
    return 1;
}

int CArDlg::OnInsertRow() {
    int r = 0;
    int c = 0;
    if (!m_pGrid || !m_pGrid->isVisibleTo(this) || !m_ctrl.GetTable(m_nTableIndex)) return 0;
    const bool hadCell = m_pGrid->GetCurrentCell(r, c);
    if (!OnCtrlQueryChange(IDC_AR_GRID, nullptr) || !IsEditable()) return 0;
    (void)ArContentMakeOwnCopy(m_ctrl);
    if (m_gridData.InsertRowAtCurrent()) {
        m_pGrid->ResetCells();
        if (hadCell) (void)m_pGrid->SetCurrentDataCell(r, c);
    }
    StoreTableRowChange();
    return 1;
}

// A row added or taken away: the columns laid out and the grid drawn anew,
// then stored as any content change.
void CArDlg::StoreTableRowChange() {
    m_gridData.RebuildColumnWidths();
    m_pGrid->Redraw();
    StoreContentChange();
}

// A change made to the shown alternative's parts outside the text
// controls: stored with the texts, and the combo shows the alternative as
// changed.
void CArDlg::StoreContentChange() {
    m_bTextDirty = 1;
    CommitRichTexts();
    m_bTextDirty = 0;
    FillAltCombo();
}

void CArDlg::InsertLineBreakCmd() {
    QWidget* editor = ArContentTextEditor(m_pGrid);
    ArContentEditorSelection selection;
    if (!editor || !ArContentReadSelection(editor, selection)) return;
    // The text as the editor holds it, typed characters included.
    const CGridEditorCore* core = GridEditorCore(editor);
    const CString text = core ? core->Text() : CString();
    CArCellFormat cell;
    if (!GetCurrentCellFormat(cell) || !OnCtrlQueryChange(IDC_AR_GRID, editor) || !IsEditable()) return;
    int r = 0;
    int c = 0;
    if (!m_pGrid->GetCurrentCell(r, c)) return;
    (void)ArContentMakeOwnCopy(m_ctrl);
    (void)m_pGrid->ReselectCurrentCell();
    // Stored through the grid's own change handling: its source checks the
    // value, and the window hears of the change as of any edit of the table.
    if (!m_pGrid->StoreStyleRowCol(r + 1, c + 1, ArSplitAtSelection(text, selection.start, selection.end))) return;
    m_pGrid->DeactivateCurrentCell();
    m_pGrid->ResetCells();
    (void)m_pGrid->SetCurrentDataCell(r, c);
    m_pGrid->Redraw();
}

// ---------------------------------------------------------------------------
// The context menu

void CArDlg::OnBeforeContextMenu() {
    CMDIDialog::OnBeforeContextMenu();
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    QWidget* focus = QApplication::focusWidget();
    ArMenuFocus where = ArMenuFocus::Other;
    bool selection = false;
    if (focus && (focus == m_pRichEdit1 || focus == m_pRichEdit2)) {
        where = ArMenuFocus::RichEdit;
        selection = static_cast<CPRichEditCtrl*>(focus)->textCursor().hasSelection();
    } else if (focus && focus == m_pHeadingEdit) {
        where = ArMenuFocus::HeadingEdit;
    }
    ArAddEditorMenuEntries(*menu, where, selection, this);
}
