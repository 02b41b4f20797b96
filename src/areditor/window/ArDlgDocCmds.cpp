// The editor window's document commands: create, change, delete, move,
// done marking and "Uppgifter ÅR". The structural changes go through the
// editor controller; the window selects the document they leave current.
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/controller/RepDiffDoc.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "areditor/document/ModifyDocDlg.h"
#include "areditor/document/NewDocDlg.h"
#include "areditor/matrix/MatrixData.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/tree/ArTreeListBox.h"
#include "areditor/window/ArDlg.h"
#include "areditor/window/ArDlgCmdsRules.h"
#include "foundation/format/ResString.h"
#include "model/data/SamtrakData.h"
#include "uiframework/text/MarkupText.h"

namespace {

// Sets a flag of the window for a scope and puts the old value back.
class ArDocCmdsFlagScope {
public:
    explicit ArDocCmdsFlagScope(int& flag) : m_flag(flag), m_old(flag) { m_flag = 1; }
    ~ArDocCmdsFlagScope() { m_flag = m_old; }
    ArDocCmdsFlagScope(const ArDocCmdsFlagScope&) = delete;
    ArDocCmdsFlagScope& operator=(const ArDocCmdsFlagScope&) = delete;

private:
    int& m_flag;
    int m_old;
};

}  // namespace

// ---------------------------------------------------------------------------
// Creating and changing documents

void CArDlg::NewDocumentCmd() {
    CARNewDokumentDlg dialog(this);
    if (dialog.DoModal() == IDOK) {
        switch (dialog.GetChoice()) {
        case CARNewDokumentDlg::IDC_NEWDOC_NOTE: (void)RunDocumentDialog(1, 1, 0); break;
        case CARNewDokumentDlg::IDC_NEWDOC_STANDARD: CreateStandardDocuments(); break;
        case CARNewDokumentDlg::IDC_NEWDOC_OWN: (void)RunDocumentDialog(1, 0, 0); break;
        default: break;
        }
        // The grid's current cell is set afresh, so the cell shows the
        // table as it is now.
        int r = 0;
        int c = 0;
        if (m_pGrid && m_pGrid->GetCurrentCell(r, c)) {
            (void)m_pGrid->SetCurrentDataCell(r == 0 ? 1 : 0, 0);
            (void)m_pGrid->SetCurrentDataCell(r, c);
        }
        m_gridData.RebuildColumnWidths();
        RepaintParts();
    }
    // The companies' "Uppgifter ÅR" follow the documents there are now.
    if (CSamtrakData* group = GetGroup()) UpdateMatrixForCompanies(*group);
}

int CArDlg::RunDocumentDialog(int isNew, int ownNote, int extra) {
    // Changing a done-marked document through the dialog asks no done
    // question.
    const ArDocCmdsFlagScope skipDone(m_bSkipDoneQuestion);
    CArTreeItem* node = m_ctrl.GetCurrentNode();
    if (!isNew && !m_ctrl.GetCurrentRub()) return 0;
    if (!OnCtrlQueryChange(IDC_AR_FIELD, nullptr) || !node) return 0;
    CArTreeItemList* list = m_ctrl.GetNodeList();
    CArRubMan& editor = m_ctrl.GetRubMan();
    editor.NewRub();
    editor.SetCtrl(m_ctrl.GetReportCtrl());
    editor.SetTree(list);
    editor.SetCurrentItem(node);
    editor.SetNew(isNew != 0);
    editor.Load();
    if (RunModifyDocDlg(list, &m_ctrl, isNew != 0, ownNote != 0, extra, this) != IDOK) return 0;

    SelectRub(m_ctrl.CommitRubEdit());
    int r = 0;
    int c = 0;
    const bool hadCell = m_pGrid && m_pGrid->GetCurrentCell(r, c);
    if (hadCell) (void)m_pGrid->SetCurrentDataCellQuiet(0, 0);
    m_ctrl.ApplyDocumentDefinition();
    m_bTextDirty = 1;
    CommitRichTexts();
    m_bTextDirty = 0;
    if (hadCell) (void)m_pGrid->SetCurrentDataCell(r, c);
    FillAltCombo();
    return 1;
}

void CArDlg::ModifyDocumentCmd() {
    if (RunDocumentDialog(0, 0, 0) != 1) return;
    SelectRub(m_ctrl.CommitRubEdit());
}

void CArDlg::ChangeDetailsCmd() { ModifyDocumentCmd(); }

void CArDlg::CreateStandardDocuments() {
    CArReportCtrl* report = m_ctrl.GetReportCtrl();
    if (!report) return;
    CRepDiffDoc& diff = report->GetDiffDoc();
    diff.ClearLastInsertedRub();
    bool created = false;
    {
        // Deeper documents only below those this run creates.
        const CRepRestrictedUpdateScope restricted(diff);
        created = OpenStandardDocuments();
    }
    if (created) {
        ExpandAllCmd();
        SelectRub(diff.GetLastInsertedRub());
    }
    diff.ClearLastInsertedRub();
}

// ---------------------------------------------------------------------------
// Deleting and moving

void CArDlg::DeleteDocument() {
    CReportRub* rub = m_ctrl.GetCurrentRub();
    if (!rub || !m_pTree) return;
    CString question;
    if (rub->GetName().IsEmpty()) {
        question = LoadResString(kArDlgCmdsDeleteRowText);
    } else {
        question = LoadResString(kArDlgCmdsDeleteDocText);
        question.Replace("%1", NeutralizeMarkup(rub->GetName()));
    }
    if (PQuestionBox(question, "&Ja;&Nej", 2, 2, 0) != 1) return;
    CArTreeItem* node = m_ctrl.DeleteCurrent();
    if (node) m_pTree->SelectNode(node);
    SelectTreeNode(1);
}

void CArDlg::MoveDown() {
    if (!m_pTree || !m_ctrl.GetCurrentRub() || !IsEditable()) return;
    // The list first, so the nodes keep their expanded state in the new
    // order; the document then.
    if (!m_pTree->MoveSelectedDown()) return;
    CArTreeItem* node = m_ctrl.MoveCurrentDown(nullptr);
    if (node) m_pTree->SelectNode(node);
    m_ctrl.SelectNode(node, false);
}

void CArDlg::MoveUp() {
    if (!m_pTree || !m_ctrl.GetCurrentRub() || !IsEditable()) return;
    if (!m_pTree->MoveSelectedUp()) return;
    CArTreeItem* node = m_ctrl.MoveCurrentUp(nullptr);
    if (node) m_pTree->SelectNode(node);
    m_ctrl.SelectNode(node, false);
}

// ---------------------------------------------------------------------------
// Done marking

void CArDlg::ToggleDoneCmd() {
    CReportRub* rub = m_ctrl.GetCurrentRub();
    // The marking is a change of the report: it needs write access and an
    // unlocked report (the unlock question), but asks no done question.
    if (!rub || !IsEditable()) return;
    CArReportCtrl* report = m_ctrl.GetReportCtrl();
    ArToggleDoneWithAncestors(report ? report->GetDataDoc() : nullptr, rub);
    if (m_pTree) m_pTree->viewport()->update();
    RepaintParts();
}

// ---------------------------------------------------------------------------
// "Uppgifter ÅR"

void CArDlg::OpenMatrixCmd() { OpenMatrix(); }

void CArDlg::OpenMatrix() {
    // Without a report the matrix says so and opens nothing.
    (void)RunMatrixDialog(GetGroup(), m_ctrl.GetCurrentRub(), GetFrame());
}
