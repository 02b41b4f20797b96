/*
 * Asks whether a sub-group's figures come from an exported file or directly from the other
 * program, and whether the annual-report details come along. The radio choice and the two check
 * boxes are bound to members, and both the enabling of controls and the answers are worked out
 * from those members. Every control notification ends in UpdateChecks, so the enabling follows the
 * choice while the dialog is open.
 */
#include "import/dialogs/ImportBokComVilkenDlg.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

#include <iterator>

#include "uiframework/controls/PCheckButton.h"

namespace {

// clang-format off
const DlgItem kVilkenItems[] = {
    {IDC_VILKEN_ICON, DlgItemKind::Static, "", 7, 7, 21, 20, 0},
    {IDC_VILKEN_TEXT, DlgItemKind::Static,
     "Du väljer hur du vill att saldon och uppgifter till årsredovisningen för undersamtraken ska importeras:",
     36, 7, 207, 27, DIS_NOPREFIX},
    {IDC_VILKEN_FILE, DlgItemKind::RadioButton, "Exporterad fil från undersamtrak", 36, 38, 200, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_VILKEN_FILE_DETAILS, DlgItemKind::CheckBox, "Importera även årsredovisningsuppgifter", 48, 50, 190, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_VILKEN_DIRECT, DlgItemKind::RadioButton, "Import direkt från Pelgo Samtrak", 36, 66, 200, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_VILKEN_DIRECT_DETAILS, DlgItemKind::CheckBox, "Importera även årsredovisningsuppgifter", 48, 78, 190, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDOK, DlgItemKind::DefPushButton, "&Nästa >>", 137, 96, 50, 14, DIS_TABSTOP | DIS_GROUP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 193, 96, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kVilkenTemplate{IDD_IMPORT_BOKCOM_VILKEN, "Pelgo Samtrak", 250, 117, 0, kVilkenItems,
                                  static_cast<int>(std::size(kVilkenItems))};

// Both halves of each pair are the control id, so m_choice holds the id of the chosen button and
// can be compared with it directly.
const PRadioPair kVilkenChoices[] = {{IDC_VILKEN_FILE, IDC_VILKEN_FILE}, {IDC_VILKEN_DIRECT, IDC_VILKEN_DIRECT}};

}  // namespace

CImportBokComVilkenDlg::CImportBokComVilkenDlg(QWidget* parent) : CPDialog2(kVilkenTemplate, parent) {}

CImportBokComVilkenDlg::~CImportBokComVilkenDlg() = default;

// Only the box under the current choice counts. With the choice at 1847 and box 1849 cleared the
// answer is false, even if m_fileDetails is still 1.
bool CImportBokComVilkenDlg::GetImportDetails() const {
    return (m_choice == IDC_VILKEN_FILE ? m_fileDetails : m_directDetails) != 0;
}

bool CImportBokComVilkenDlg::OnInitDialog() {
    const bool result = CPDialog2::OnInitDialog();
    if (auto* icon = qobject_cast<QLabel*>(GetDlgItem(IDC_VILKEN_ICON))) {
        // The picture is made as a square of the label's own height, so it follows the size the
        // template gave the control.
        const int side = icon->height();
        icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(side, side));
    }
    (void)BindRadio(m_choice, kVilkenChoices);
    (void)BindCtrl(m_fileDetails, IDC_VILKEN_FILE_DETAILS);
    (void)BindCtrl(m_directDetails, IDC_VILKEN_DIRECT_DETAILS);
    // Sets the enabling for the starting values; the notifications take over from here.
    UpdateChecks();
    return result;
}

// m_bDirectOffered is read here, so it must be set before the dialog opens to show from the start.
// It affects the radio button only and does not change m_choice.
void CImportBokComVilkenDlg::UpdateChecks() {
    EnableCtrl(IDC_VILKEN_DIRECT, m_bDirectOffered);
    EnableCtrl(IDC_VILKEN_FILE_DETAILS, m_choice == IDC_VILKEN_FILE);
    EnableCtrl(IDC_VILKEN_DIRECT_DETAILS, m_choice == IDC_VILKEN_DIRECT);
}

// The base class handles the notification first, so that UpdateChecks works from the state it
// leaves behind.
int CImportBokComVilkenDlg::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CPDialog2::OnCtrlChanged(n);
    UpdateChecks();
    return result;
}

int CImportBokComVilkenDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CPDialog2::OnCtrlCommitted(n);
    UpdateChecks();
    return result;
}

// Both buttons end the dialog here and do not reach the base class, which keeps the results at 1
// and 2. Other commands are passed on.
bool CImportBokComVilkenDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDOK) {
        EndDialog(1);
        return true;
    }
    if (code == BN_CLICKED && id == IDCANCEL) {
        EndDialog(2);
        return true;
    }
    return CPDialog2::OnCmdMsg(id, code);
}
