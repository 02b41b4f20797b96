/*
 * Asks for an attachment's name and section, using one template for both creating and changing.
 * Whether the constructor gets an item decides the caption, the button text, the starting values
 * and where the answer goes. OnInitDialog binds and fills the controls, OnCmdMsg sends the OK
 * button to OnOK, and OnOK checks both fields before it stores either.
 */
#include "worksheets/attachments/BlkOLESettingDlg.h"

#include <QPointer>

#include "foundation/env/Message.h"
#include "model/services/GroupServices.h"
#include "shell/group/DocumentTree.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr const char* kSettingCaption =
    "Skapa eget dokument från t.ex Word, Excel(OLE)\tEgenskaper eget dokument från t.ex Word, Excel(OLE)";
constexpr const char* kSettingOkText = "&Skapa\t&Spara";

const DlgItem kSettingItems[] = {
    {-1, DlgItemKind::Static, "&Dokumentnamn:", 7, 9, 58, 8, 0},
    {CBlkOLESettingDlg::IDC_OLE_NAME, DlgItemKind::Edit, "", 66, 7, 98, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "&Placera under:", 7, 27, 58, 8, 0},
    {CBlkOLESettingDlg::IDC_OLE_PLACEMENT, DlgItemKind::ComboBox, "", 66, 25, 98, 80, DIS_TABSTOP | DIS_VSCROLL},
    {CBlkOLESettingDlg::IDC_OLE_OK, DlgItemKind::DefPushButton, "&Skapa", 170, 7, 50, 14, DIS_TABSTOP | DIS_GROUP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 170, 25, 50, 14, DIS_TABSTOP},
    {57670, DlgItemKind::PushButton, "&Hjälp", 170, 43, 50, 14, DIS_TABSTOP},
};
// The item count is taken from the table, so a new row needs no second edit here.
const DlgTemplate kSettingTemplate{CBlkOLESettingDlg::kTemplateId, "Skapa eget dokument från t.ex Word, Excel(OLE)",
                                   227, 63, 0, kSettingItems, static_cast<int>(std::size(kSettingItems))};

// The sections an attachment may be placed under, in the list's order.
constexpr int kOLEPlacements[] = {2, 3, 4, 5, 6};

// Part 0 of a text of two parts separated by a tab when creating, part 1
// when changing.
CString OLESettingTabPart(const char* text, bool creating) {
    const CString whole(text);
    const int tab = whole.Find('\t');
    if (tab < 0) return whole;
    // For "&Skapa\t&Spara" the tab is at 6: Left(6) gives "&Skapa" and Mid(7) gives "&Spara".
    return creating ? whole.Left(tab) : whole.Mid(tab + 1);
}

}  // namespace

CBlkOLESettingDlg::CBlkOLESettingDlg(COLEExCntrItem* item, QWidget* parent)
    : CBaseDialog2(kSettingTemplate, parent), m_pItem(item), m_bNew(item == nullptr) {}

CBlkOLESettingDlg::~CBlkOLESettingDlg() {
    // The window goes while m_name and m_placement, attached to it, still exist; members are
    // destroyed only after this body.
    if (IsWindowCreated()) DestroyWindow();
}

int CBlkOLESettingDlg::GetPlacement() const {
    // Once OnOK has stored a key, the combo is no longer asked.
    if (m_nPlacement != -1) return m_nPlacement;
    int key = -1;
    if (m_placement.GetSelKey(key) < 0) return -1;
    return key;
}

bool CBlkOLESettingDlg::OnInitDialog() {
    (void)CBaseDialog2::OnInitDialog();
    (void)m_name.Attach(this, IDC_OLE_NAME, PEF_DEFAULT);
    (void)m_placement.Attach(this, IDC_OLE_PLACEMENT);
    // Hosted as a page, the window around it carries the caption.
    QWidget* captionOwner = parentWidget() && !isWindow() ? parentWidget() : this;
    captionOwner->setWindowTitle(ToQString(OLESettingTabPart(kSettingCaption, m_bNew)));
    SetItemText(IDC_OLE_OK, OLESettingTabPart(kSettingOkText, m_bNew));
    m_placement.ResetContent(false);
    // Each entry carries its section number as key, so what is stored does not depend on the row.
    for (int key : kOLEPlacements) (void)m_placement.AddStringKey(GetDocumentKindName(key), key);
    if (!m_bNew) {
        m_name.SetText(m_pItem->m_strName);
        m_placement.SelectIntKey(m_pItem->m_nPlacement);
    } else {
        // Starts without a selection, so the user has to pick a section: OnOK refuses a missing
        // key.
        m_placement.setCurrentIndex(-1);
    }
    GotoCtrlById(IDC_OLE_NAME);
    return false;
}

int CBlkOLESettingDlg::OnCtrlChanged(const PCtrlNotify& n) {
    m_bChanged = true;
    return CBaseDialog2::OnCtrlChanged(n);
}

bool CBlkOLESettingDlg::OnCmdMsg(int id, int code) {
    // The button has its own id instead of IDOK, so its click has to be routed to OnOK here.
    if (id == IDC_OLE_OK && (code == BN_CLICKED || code == 0)) {
        OnOK();
        return true;
    }
    return CBaseDialog2::OnCmdMsg(id, code);
}

void CBlkOLESettingDlg::OnOK() {
    // A message box runs its own event loop, in which the dialog may be deleted; self is then null
    // and no control is touched.
    QPointer<CBlkOLESettingDlg> self(this);
    const CString name = m_name.GetText();
    if (name.IsEmpty()) {
        (void)PWarningBox("Måste ange ett namn på dokumentet", "OK", 1, -1, 0);
        if (self) GotoCtrlById(IDC_OLE_NAME);
        return;
    }
    int key = -1;
    if (m_placement.GetSelKey(key) < 0 || key < 0) {
        (void)PWarningBox("Måste ange var dokumentet ska placeras.", "OK", 1, -1, 0);
        if (self) GotoCtrlById(IDC_OLE_PLACEMENT);
        return;
    }
    // Both fields have passed by now, so a refused OK leaves the members and the attachment
    // unchanged.
    m_nPlacement = key;
    m_strName = name;
    // m_pItem is non-null exactly when m_bNew is false, and it must outlive the dialog.
    if (!m_bNew) {
        m_pItem->m_strName = name;
        m_pItem->m_nPlacement = key;
    }
    (void)EndDialog(IDOK);
}
