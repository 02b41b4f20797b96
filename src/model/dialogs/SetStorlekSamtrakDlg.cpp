/*
 * Carries one choice of report type and group size through a modal dialog and back. AskStorlek
 * turns the caller's Choice into two button ids, OnInitDialog checks those buttons, and
 * OnOKDefault reads the checked ids back for the conversion to a Choice. Any result other than
 * IDOK leaves the caller's Choice as it was.
 */
#include "model/dialogs/SetStorlekSamtrakDlg.h"

namespace {

// The report kinds on the left, the size of the group indented under the
// annual accounts it applies to; the buttons on the right.
// clang-format off
const DlgItem kStorlekItems[] = {
    {IDC_STORLEK_ARSREDOVISNING, DlgItemKind::RadioButton, "Årsr&edovisning", 10, 9, 100, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_STORLEK_DELARSRAPPORT, DlgItemKind::RadioButton, "De&lårsrapport", 10, 55, 100, 10, 0},
    {IDC_STORLEK_STOR, DlgItemKind::RadioButton, "&Stor samtrak", 24, 23, 86, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_STORLEK_LITEN, DlgItemKind::RadioButton, "&Liten samtrak", 24, 37, 86, 10, 0},
    {IDC_DLG_OK, DlgItemKind::DefPushButton, "&OK", 123, 7, 50, 14, DIS_TABSTOP | DIS_GROUP},
    {IDCANCEL, DlgItemKind::PushButton, "&Avbryt", 123, 25, 50, 14, DIS_TABSTOP},
    {IDC_DLG_HELP, DlgItemKind::PushButton, "&Hjälp", 123, 43, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kStorlekTemplate{163, "Välj rapporttyp", 180, 72, 0, kStorlekItems,
                                   static_cast<int>(std::size(kStorlekItems))};

const int kStorlekIds[] = {IDC_STORLEK_STOR, IDC_STORLEK_LITEN};
const int kRapportIds[] = {IDC_STORLEK_ARSREDOVISNING, IDC_STORLEK_DELARSRAPPORT};

}  // namespace

CSetStorlekSamtrakDlg::CSetStorlekSamtrakDlg(const StorlekRadios& radios, QWidget* parent)
    : CModelDialog(kStorlekTemplate, parent), m_radios(radios) {}

CSetStorlekSamtrakDlg::~CSetStorlekSamtrakDlg() = default;

bool CSetStorlekSamtrakDlg::OnInitDialog() {
    CModelDialog::OnInitDialog();
    // Each id array is passed twice, so the number SetValue takes and the one GetCheckedId returns
    // are the same control id.
    m_storlek.Attach(this, kStorlekIds, kStorlekIds);
    m_rapport.Attach(this, kRapportIds, kRapportIds);
    m_storlek.SetValue(m_radios.size);
    m_rapport.SetValue(m_radios.report);
    return true;
}

void CSetStorlekSamtrakDlg::OnOKDefault() {
    // Only OK writes m_radios; after a cancel GetRadios still gives the ids the dialog was opened
    // with.
    m_radios.size = m_storlek.GetCheckedId();
    m_radios.report = m_rapport.GetCheckedId();
    EndDialog(IDOK);
}

bool CStorlekDialog::AskStorlek(void* parentWindow, Choice& choice) {
    // parentWindow must be a QWidget pointer or null, since the cast from void* checks nothing.
    CSetStorlekSamtrakDlg dialog(RadiosOfChoice(choice), static_cast<QWidget*>(parentWindow));
    if (dialog.DoModal() != IDOK) return false;
    choice = ChoiceOfRadios(dialog.GetRadios());
    return true;
}

void InstallGroupDialogs() {
    // Static, because only its address is handed over and the object has to outlive this call.
    static CStorlekDialog storlek;
    SetStorlekDialogUi(&storlek);
}
