/*
 * Asks where balances are to be imported from and keeps the answer in m_choice as the id of the
 * selected radio button. The constructor finds out whether the direct source can be used,
 * OnInitDialog binds the controls to the members, and each later change runs UpdateChecks so that
 * a details box is enabled only under its own source. After the dialog has ended with 1, the
 * caller reads m_choice and GetImportDetails.
 */
#include "import/sie/ImportSieDlg.h"

#include <iterator>
#include <memory>

#include "import/automation/AutomationObject.h"
#include "platform/ComponentRegistry.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

// clang-format off
const DlgItem kImportSieItems[] = {
    {IDC_IMPORT_SIE_TEXT, DlgItemKind::Static,
     "Du kan nu välja hur du vill att kontoplanen och saldon och uppgifter till årsredovisningen för aktuellt "
     "företag ska läsas in:", 7, 7, 236, 27, DIS_NOPREFIX},
    {IDC_IMPORT_SIE_FILE, DlgItemKind::RadioButton, "Import från &SIE-fil", 20, 40, 200, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_IMPORT_SIE_XML, DlgItemKind::RadioButton, "Import &XML-fil från Pelgo Saldex", 20, 56, 200, 10, 0},
    {IDC_IMPORT_SIE_XML_DETAILS, DlgItemKind::CheckBox, "Importera även årsredovisningsuppgifter", 32, 68, 200, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_IMPORT_SIE_DIRECT, DlgItemKind::RadioButton, "Import &direkt från Pelgo Saldex", 20, 84, 200, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_IMPORT_SIE_DIRECT_DETAILS, DlgItemKind::CheckBox, "Importera även årsredovisningsuppgifter", 32, 96, 200,
     10, DIS_TABSTOP | DIS_GROUP},
    {IDOK, DlgItemKind::DefPushButton, "&Nästa >>", 83, 116, 50, 14, DIS_TABSTOP | DIS_GROUP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 138, 116, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 193, 116, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kImportSieTemplate{IDD_IMPORT_SIE, "Import - Välj källa", 250, 137, 0, kImportSieItems,
                                     static_cast<int>(std::size(kImportSieItems))};

// Each button's value is its own control id, so m_choice can be compared directly with the IDC
// constants.
const PRadioPair kImportSieChoices[] = {{IDC_IMPORT_SIE_FILE, IDC_IMPORT_SIE_FILE},
                                       {IDC_IMPORT_SIE_XML, IDC_IMPORT_SIE_XML},
                                       {IDC_IMPORT_SIE_DIRECT, IDC_IMPORT_SIE_DIRECT}};

// Tests availability by really creating the component; the instance is released again on return.
// Success without an object counts as not available.
bool YearEndProgramAvailable() {
    std::unique_ptr<IComponent> instance;
    return SUCCEEDED(CreateComponentInstance(kYearEndProgId, instance)) && instance != nullptr;
}

}  // namespace

CImportSieDlg::CImportSieDlg(QWidget* parent)
    : CBokslutBaseDialog(kImportSieTemplate, parent), m_bDirect(YearEndProgramAvailable()) {}

CImportSieDlg::~CImportSieDlg() {
    // Done while the members bound to the controls still exist, since they are gone by the time
    // the base class destructor runs.
    if (IsWindowCreated()) DestroyWindow();
}

// A tick counts only for the selected source. With the direct box ticked but XML selected and its
// box empty, the result is false.
bool CImportSieDlg::GetImportDetails() const {
    if (m_choice == IDC_IMPORT_SIE_XML) return m_xmlDetails != 0;
    if (m_choice == IDC_IMPORT_SIE_DIRECT) return m_directDetails != 0;
    return false;
}

bool CImportSieDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    // Set before the binding, so the dialog opens with the SIE file selected; UpdateChecks below
    // then disables both details boxes.
    m_choice = IDC_IMPORT_SIE_FILE;
    (void)BindRadio(m_choice, kImportSieChoices);
    (void)BindCtrl(m_xmlDetails, IDC_IMPORT_SIE_XML_DETAILS);
    (void)BindCtrl(m_directDetails, IDC_IMPORT_SIE_DIRECT_DETAILS);
    // Without the year-end program the direct source cannot be selected.
    EnableCtrl(IDC_IMPORT_SIE_DIRECT, m_bDirect);
    UpdateChecks();
    return result;
}

void CImportSieDlg::UpdateChecks() {
    EnableCtrl(IDC_IMPORT_SIE_XML_DETAILS, m_choice == IDC_IMPORT_SIE_XML);
    EnableCtrl(IDC_IMPORT_SIE_DIRECT_DETAILS, m_choice == IDC_IMPORT_SIE_DIRECT);
}

int CImportSieDlg::OnCtrlChanged(const PCtrlNotify& n) {
    // The base class handles the change first, because UpdateChecks goes by the value in m_choice.
    const int result = CBokslutBaseDialog::OnCtrlChanged(n);
    UpdateChecks();
    return result;
}

int CImportSieDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBokslutBaseDialog::OnCtrlCommitted(n);
    UpdateChecks();
    return result;
}

bool CImportSieDlg::OnCmdMsg(int id, int code) {
    // Both buttons end the dialog here and return true, so the base class does not handle the
    // click as well. The caller takes any result but 1 as cancelled.
    if (code == BN_CLICKED && id == IDOK) {
        EndDialog(1);
        return true;
    }
    if (code == BN_CLICKED && id == IDCANCEL) {
        EndDialog(2);
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}
