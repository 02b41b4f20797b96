/*
 * Lays out a small modal chooser with three radio buttons and an OK button and keeps the picked
 * button's id. OnInitDialog ties the buttons into one radio group and preselects the first; a
 * click on OK stores the checked id in m_nChoice, which outlives the window for the caller to
 * read.
 */
#include "areditor/document/NewDocDlg.h"

#include <iterator>
#include "foundation/env/Message.h"
#include "uiframework/dialog/CtrlNotify.h"

namespace {

using NewDocDlgClass = CARNewDokumentDlg;

// clang-format off
const DlgItem kNewDocDlgItems[] = {
    {NewDocDlgClass::IDC_NEWDOC_STANDARD, DlgItemKind::RadioButton, "&Skapa fler standarddokument", 12, 10, 140, 10,
     DIS_TABSTOP | DIS_GROUP},
    {NewDocDlgClass::IDC_NEWDOC_NOTE, DlgItemKind::RadioButton, "Skapa egen not", 12, 24, 140, 10, 0},
    {NewDocDlgClass::IDC_NEWDOC_OWN, DlgItemKind::RadioButton, "Skapa &eget dokument", 12, 38, 140, 10, 0},
    {NewDocDlgClass::IDC_NEWDOC_OK, DlgItemKind::DefPushButton, "&OK", 160, 8, 50, 14, DIS_TABSTOP | DIS_GROUP},
};
// clang-format on
const DlgTemplate kNewDocDlgTemplate{804, "Skapa nytt dokument", 218, 56, 0, kNewDocDlgItems,
                                     static_cast<int>(std::size(kNewDocDlgItems))};

}  // namespace

CARNewDokumentDlg::CARNewDokumentDlg(QWidget* parent) : CBokslutBaseDialog(kNewDocDlgTemplate, parent) {}

CARNewDokumentDlg::~CARNewDokumentDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

bool CARNewDokumentDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    const int ids[] = {IDC_NEWDOC_STANDARD, IDC_NEWDOC_NOTE, IDC_NEWDOC_OWN};
    const int values[] = {IDC_NEWDOC_STANDARD, IDC_NEWDOC_NOTE, IDC_NEWDOC_OWN};
    (void)m_Radio.Attach(this, ids, values);
    (void)m_Radio.SetValue(IDC_NEWDOC_STANDARD);
    // Set again on each opening, so a dialog object shown twice starts from the default and not
    // from the last pick.
    m_nChoice = IDC_NEWDOC_STANDARD;
    return result;
}

bool CARNewDokumentDlg::OnCmdMsg(int id, int code) {
    // The OK button has its own id, so its click is turned into an IDOK result here.
    if (id == IDC_NEWDOC_OK && code == BN_CLICKED) {
        const int checked = m_Radio.GetCheckedId();
        if (checked != -1) m_nChoice = checked;
        (void)EndDialog(IDOK);
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}
