/*
 * Collects the documents on which a company occurs and lets the user decide whether it may be
 * removed. Initialisation does the main work: it prepares the list, fetches the document ids from
 * the open group and fills the rows. With rows to show, the dialog stays open for printing,
 * confirming or cancelling; without them a plain question gives the result at once. The removal
 * itself is left to the caller, who acts on IDOK.
 */
#include "shell/dialogs/DeleteBolagDlg.h"

#include <iterator>
#include <memory>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/documents/BolagBilageInfo.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

// clang-format off
const DlgItem kDeleteBolagItems[] = {
    {IDC_DELETE_BOLAG_TEXT, DlgItemKind::Static, "#", 7, 7, 256, 9, DIS_NOPREFIX},
    {IDC_DELETE_BOLAG_HEADER, DlgItemKind::Static, "Ver. nr\tNamn", 7, 20, 256, 9, DIS_NOPREFIX},
    {IDC_DELETE_BOLAG_LIST, DlgItemKind::ListBox, "", 7, 30, 256, 232, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_DELETE_BOLAG_PRINT, DlgItemKind::PushButton, "Skriv u&t ...", 7, 269, 55, 14, DIS_TABSTOP},
    {IDC_DELETE_BOLAG_OK, DlgItemKind::DefPushButton, "&OK", 101, 269, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 157, 269, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 213, 269, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kDeleteBolagTemplate{IDD_DELETE_BOLAG, "Borttagning av företag", 270, 290, DS_RESIZABLE,
                                       kDeleteBolagItems, static_cast<int>(std::size(kDeleteBolagItems))};

// The text and the list follow the width, the list the height too; the
// buttons stay with the bottom, those on the right with the right edge.
const PLayoutEntry kDeleteBolagLayout[] = {
    {IDC_DELETE_BOLAG_TEXT, 1, 0},   {IDC_DELETE_BOLAG_HEADER, 1, 0}, {IDC_DELETE_BOLAG_LIST, 1, 1},
    {IDC_DELETE_BOLAG_PRINT, 0, -1}, {IDC_DELETE_BOLAG_OK, -1, -1},   {IDCANCEL, -1, -1},
    {ID_HELP, -1, -1},               {-1, 0, 0},
};

// The voucher number and the document's name.
const ListColumnDesc kDeleteBolagColumns[] = {
    {kColumnAlignLeft, 20, true, false},
    {kColumnAlignLeft, 80, true, false},
};

// The smallest size the dialog opens in, in pixels.
constexpr int kDeleteBolagMinWidth = 450;
constexpr int kDeleteBolagMinHeight = 550;

}  // namespace

// The reference to the company is not kept; the name and the id are all that the later steps use.
CDeleteBolagDlg::CDeleteBolagDlg(const CBolag& company, QWidget* parent)
    : CBaseDialog2(kDeleteBolagTemplate, parent), m_companyName(company.GetVisningsNamn()),
      m_companyId(company.m_nID),
      m_info(std::make_unique<CBolagBilageInfo>()),
      m_list(std::make_unique<CPList>()) {}

// Defined here, where CBolagBilageInfo and CPList are complete types; the header only declares
// them, and unique_ptr needs the full type to delete its object.
CDeleteBolagDlg::~CDeleteBolagDlg() = default;

bool CDeleteBolagDlg::OnInitDialog() {
    const bool result = CBaseDialog2::OnInitDialog();
    // The list object is tied to its control first, since the header and the rows below are set up
    // through it.
    m_list->Attach(this, IDC_DELETE_BOLAG_LIST);
    m_list->CreateHeader(IDC_DELETE_BOLAG_HEADER, kDeleteBolagColumns);
    SetLayoutTable(kDeleteBolagLayout);
    EnsureMinSize(kDeleteBolagMinWidth, kDeleteBolagMinHeight);

    m_info->m_Ids.clear();
    // Without a group nothing is fetched and the ids stay empty after the clear above.
    if (const CSamtrakData* group = GetSamtrakData()) group->m_DocHant.GetBilagorForBolag(m_companyId, m_info->m_Ids);
    if (!m_info->Fill(*m_list)) {
        // Nothing refers to the company: the question alone decides.
        const CString question = m_companyName.IsEmpty() ? CString("Ska aktuell rad tas bort?")
                                                         : FormatString("Ska '%s' tas bort?", m_companyName);
        // Any answer but Yes becomes IDCANCEL, so closing the question never permits the removal.
        // EndDialog is called during initialisation, and the return keeps the text below from
        // being set for a dialog that has already ended.
        EndDialog(MessageQuestion(question.c_str(), MB_YESNO) == IDYES ? IDOK : IDCANCEL);
        return result;
    }
    // Replaces the "#" that the template holds for this text; a company without a display name
    // gets the general wording.
    SetItemText(IDC_DELETE_BOLAG_TEXT, m_companyName.IsEmpty()
                                           ? CString("Företaget fanns på följande verifikationer")
                                           : FormatString("%s fanns på följande verifikationer", m_companyName));
    return result;
}

bool CDeleteBolagDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
            // Prints from the ids gathered at initialisation and leaves the dialog open, so the
            // user can still confirm or cancel afterwards.
            case IDC_DELETE_BOLAG_PRINT: PrintBolagBilageInfo(m_info->m_Ids); return true;
            case IDC_DELETE_BOLAG_OK: EndDialog(IDOK); return true;
            default: break;
        }
    }
    // Cancel and Help are not handled above and go on to the base class. Help there opens topic
    // 168 + 131072 = 131240, as this dialog does not turn on control help.
    return CBaseDialog2::OnCmdMsg(id, code);
}
