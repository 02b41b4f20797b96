/*
 * Runs the dialog in which one radio button and, for a general voucher, one list entry decide what
 * is to be created. It creates nothing itself: the kind and the elimination type are left in two
 * members for the caller to read after OK. One table ties the radio buttons to their kinds and
 * serves to enable them, to find the checked one and to translate it. The create button and a
 * double click in the list lead to the same checking method, which either stores the result and
 * closes the dialog or returns with it still open.
 */
#include "worksheets/commands/SelectVerif2Create.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/text/QtText.h"

namespace {

// The type list ends at 180 (17 + 163) and the push buttons start at 184, so a wider list would
// run into them; FitTypeList therefore shifts them by the amount the list grows.
const DlgItem kCreateItems[] = {
    {CSelectVerif2Create::IDC_CREATE_FORVARV, DlgItemKind::RadioButton, "Förvärvs&analys", 7, 7, 170, 10,
     DIS_TABSTOP | DIS_GROUP},
    {CSelectVerif2Create::IDC_CREATE_GENERELL, DlgItemKind::RadioButton, "&Generell samtrakverifikation", 7, 19, 170,
     10, 0},
    {CSelectVerif2Create::IDC_CREATE_TYPES, DlgItemKind::ListBox, "", 17, 31, 163, 96, DIS_TABSTOP | DIS_VSCROLL},
    {CSelectVerif2Create::IDC_CREATE_DB, DlgItemKind::RadioButton, "Eliminering av &dotterföretagsaktier", 7, 131, 225,
     10, 0},
    {CSelectVerif2Create::IDC_CREATE_DBSAMKM, DlgItemKind::RadioButton,
     "&Försäljning dotterföretag/Dotterföretags samtrakm. värde", 7, 143, 225, 10, 0},
    {CSelectVerif2Create::IDC_CREATE_AVSTEK, DlgItemKind::RadioButton, "Avstämning &eget kapital", 7, 155, 225, 10, 0},
    {CSelectVerif2Create::IDC_CREATE_BERFREK, DlgItemKind::RadioButton, "&Beräkning av fritt eget kapital i samtraken",
     7, 167, 225, 10, 0},
    {CSelectVerif2Create::IDC_CREATE_BILAGA, DlgItemKind::RadioButton, "Eget do&kument från t.ex. Word, Excel (OLE)", 7,
     179, 225, 10, 0},
    {CSelectVerif2Create::IDC_CREATE_OK, DlgItemKind::DefPushButton, "&Skapa", 184, 7, 50, 14, DIS_TABSTOP | DIS_GROUP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 184, 25, 50, 14, DIS_TABSTOP},
    {57670, DlgItemKind::PushButton, "&Hjälp", 184, 43, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kCreateTemplate{CSelectVerif2Create::kTemplateId, "Skapa samtrakverifikation/dokument", 239, 202, 0,
                                  kCreateItems, static_cast<int>(std::size(kCreateItems))};

struct RadioKind {
    int id;
    int kind;
};
// The radio buttons in their order and the kinds they choose.
constexpr RadioKind kCreateRadios[] = {
    {CSelectVerif2Create::IDC_CREATE_FORVARV, CDocTempl::kTypBilForvarv},
    {CSelectVerif2Create::IDC_CREATE_GENERELL, CDocTempl::kTypBilGen},
    {CSelectVerif2Create::IDC_CREATE_DB, CDocTempl::kTypBilDB},
    {CSelectVerif2Create::IDC_CREATE_DBSAMKM, CDocTempl::kTypBilDbSamkm},
    {CSelectVerif2Create::IDC_CREATE_AVSTEK, CDocTempl::kTypBilAvstEK},
    {CSelectVerif2Create::IDC_CREATE_BERFREK, CDocTempl::kTypBilBerFrEK},
    {CSelectVerif2Create::IDC_CREATE_BILAGA, CDocTempl::kTypBilaga},
};
// Names the same buttons in the same order as kCreateRadios; a button added to one table belongs
// in the other too.
const PRadioPair kCreateRadioPairs[] = {
    {CSelectVerif2Create::IDC_CREATE_FORVARV, CSelectVerif2Create::IDC_CREATE_FORVARV},
    {CSelectVerif2Create::IDC_CREATE_GENERELL, CSelectVerif2Create::IDC_CREATE_GENERELL},
    {CSelectVerif2Create::IDC_CREATE_DB, CSelectVerif2Create::IDC_CREATE_DB},
    {CSelectVerif2Create::IDC_CREATE_DBSAMKM, CSelectVerif2Create::IDC_CREATE_DBSAMKM},
    {CSelectVerif2Create::IDC_CREATE_AVSTEK, CSelectVerif2Create::IDC_CREATE_AVSTEK},
    {CSelectVerif2Create::IDC_CREATE_BERFREK, CSelectVerif2Create::IDC_CREATE_BERFREK},
    {CSelectVerif2Create::IDC_CREATE_BILAGA, CSelectVerif2Create::IDC_CREATE_BILAGA},
    {-1, -1},
};

// The elimination types with a worksheet of their own.
constexpr int kForvarvElimTyp = 0;
// Either of these two types brings up a question in OnCreate when chosen for a general voucher. A
// yes still goes on with the general kind, not with the special worksheet.
constexpr int kForsaljningElimTyp = 203;

constexpr const char* kOnlyOneBerFrEK =
    "Blanketten Beräkning av fritt eget kapital i samtraken finns redan. Ytterligare blanketter av detta slag kan "
    "inte skapas.";
constexpr const char* kNoElimTyp = "Elimineringstyp måste anges";
constexpr const char* kForvarvQuestion =
    "En specialanpassad samtrakverifikation för förvärvseliminering finns att skapa under benämningen Eliminering "
    "av dotterföretagsaktier.\n\nFortsätt ändå?";
constexpr const char* kForsaljningQuestion =
    "En specialanpassad samtrakverifikation för försäljning av dotterföretag finns att skapa under benämningen "
    "Försäljning dotterföretag/Dotterföretags samtrakmässiga värde.\n\nFortsätt ändå?";

// The buttons right of the type list, moved along when the list widens.
constexpr int kCreateButtonsRight[] = {CSelectVerif2Create::IDC_CREATE_OK, IDCANCEL, 57670};
// An entry's text starts one pixel in and ends two short of the entry's
// right edge; a few pixels more keep the last letter off the frame.
constexpr int kTypeTextRoom = 3 + 4;

bool HasWorksheetOfKind(const CDocHant& store, int kind) {
    for (int i = 0; i < store.GetSize(); ++i)
        if (store.GetAt(i)->GetTyp() == kind) return true;
    return false;
}

}  // namespace

// m_radio holds a control id, not an index. It is set before OnInitDialog binds it to the buttons,
// so the general voucher is the initial choice.
CSelectVerif2Create::CSelectVerif2Create(QWidget* parent) : CBaseDialog2(kCreateTemplate, parent) {
    m_radio = IDC_CREATE_GENERELL;
}

// The window is taken down here while m_list and m_radio still exist; they are destroyed right
// after this body, before the base class's destructor runs.
CSelectVerif2Create::~CSelectVerif2Create() {
    if (IsWindowCreated()) DestroyWindow();
}

// The -1 that GetCheckedRadio gives for no button also ends up as -1 here, so OnCreate needs to
// test only the kind.
int CSelectVerif2Create::KindOfRadio(int id) {
    for (const RadioKind& radio : kCreateRadios)
        if (radio.id == id) return radio.kind;
    return -1;
}

// Type 208 yields a kind that has no radio button of its own, so GetKind can return a value that
// is not in kCreateRadios.
int CSelectVerif2Create::KindOfElimTyp(int elimTyp) {
    return elimTyp == kSpecIntMellanhavTyp ? CDocTempl::kTypBilIntMellHav : CDocTempl::kTypBilGen;
}

// Attachments depend on the open data: without a group they are unavailable. The other kinds
// depend only on their worksheet class.
bool CSelectVerif2Create::IsKindAvailable(int kind) {
    if (kind == CDocTempl::kTypBilaga) {
        const CSamtrakData* group = GetSamtrakData();
        return group && group->GetOLEHandler(false).IsAvailable();
    }
    return IsWorksheetClassInstalled(kind);
}

// Reads the buttons themselves and not m_radio. An id that is missing from the dialog or is no
// button is passed over.
int CSelectVerif2Create::GetCheckedRadio() const {
    for (const RadioKind& radio : kCreateRadios) {
        const auto* button = qobject_cast<const QAbstractButton*>(GetDlgItem(radio.id));
        if (button && button->isChecked()) return radio.id;
    }
    return -1;
}

// The order matters: the radio is bound before UpdateListState asks which button is checked, and
// the list is attached and filled before FitTypeList measures its entries.
bool CSelectVerif2Create::OnInitDialog() {
    (void)CBaseDialog2::OnInitDialog();
    // Cleared on each start, so a cancelled second run does not report the choice of the first.
    m_nKind = -1;
    m_nElimTyp = -1;
    (void)BindRadio(m_radio, kCreateRadioPairs);
    for (const RadioKind& radio : kCreateRadios) EnableCtrl(radio.id, IsKindAvailable(radio.kind));
    (void)m_list.Attach(this, IDC_CREATE_TYPES);
    m_list.ResetContent();
    if (const CSamtrakData* group = GetSamtrakData()) {
        const CString names = group->GetElimTypes().GetNames();
        int pos = 0;
        for (;;) {
            const CString name = names.Tokenize("\n", pos);
            // The position turns negative when no name is left, and the string returned with it is
            // empty. Testing before AddString keeps that empty string out of the list.
            if (pos < 0) break;
            (void)m_list.AddString(name);
        }
    }
    FitTypeList();
    UpdateListState();
    GotoCtrlById(IDC_CREATE_TYPES);
    return false;
}

// With a longest name of 200 pixels, a frame of 1 and a bar of 16 this gives 200 + 7 + 2 + 16 =
// 225. An empty list counts as a name of width 0.
int CSelectVerif2Create::GetTypeListNeededWidth() const {
    const QFontMetrics metrics(m_list.font());
    int widest = 0;
    for (int i = 0; i < m_list.GetCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(m_list.GetEntryText(i))));
    // The vertical bar's room is kept whether or not it shows, so the width
    // does not depend on how many types there are.
    const int bar = m_list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_list);
    return widest + kTypeTextRoom + 2 * m_list.frameWidth() + bar;
}

void CSelectVerif2Create::FitTypeList() {
    // The type names come from the group and some are long: the list widens
    // to show its longest name whole, the buttons beside it and the dialog
    // move along. The dialog at most doubles its width; a name longer than
    // that is cut at the list's edge.
    const int grow = std::min(GetTypeListNeededWidth() - m_list.width(), width());
    // The list is never narrowed. In a dialog 360 wide, a list of 250 that needs 330 grows by 80;
    // one that needs 700 would want 450 more and gets 360.
    if (grow <= 0) return;
    m_list.resize(m_list.width() + grow, m_list.height());
    for (int id : kCreateButtonsRight)
        if (QWidget* button = GetDlgItem(id)) button->move(button->x() + grow, button->y());
    // Qt holds resize() within a widget's minimum and maximum size, so a dialog of fixed size
    // needs new limits, which setFixedSize sets.
    if (IsResizable())
        resize(width() + grow, height());
    else
        setFixedSize(width() + grow, height());
}

void CSelectVerif2Create::UpdateListState() { EnableCtrl(IDC_CREATE_TYPES, GetCheckedRadio() == IDC_CREATE_GENERELL); }

// The checked button is read anew instead of being taken from the notification's id. Selecting in
// the list cannot change it, so the list's own notifications skip the update.
int CSelectVerif2Create::OnCtrlChanged(const PCtrlNotify& n) {
    // A radio group may report under its first button's id.
    if (n.id != IDC_CREATE_TYPES) UpdateListState();
    return CBaseDialog2::OnCtrlChanged(n);
}

// Both ways into OnCreate answer true even when it keeps the dialog open, so the base class does
// not handle the same command again.
bool CSelectVerif2Create::OnCmdMsg(int id, int code) {
    if (id == IDC_CREATE_OK && (code == BN_CLICKED || code == 0)) {
        OnCreate();
        return true;
    }
    if (id == IDC_CREATE_TYPES && code == LBN_DBLCLK) {
        OnCreate();
        return true;
    }
    return CBaseDialog2::OnCmdMsg(id, code);
}

// Every refusal returns before the two result members are written, so GetKind stays -1 until a
// choice has passed all checks. The elimination type stays -1 for every button but the general
// one.
void CSelectVerif2Create::OnCreate() {
    const int radio = GetCheckedRadio();
    int kind = KindOfRadio(radio);
    // Availability is asked again because the buttons were enabled once, in OnInitDialog, and the
    // state may have changed since.
    if (kind == -1 || !IsKindAvailable(kind)) return;
    int elimTyp = -1;
    const CSamtrakData* group = GetSamtrakData();
    // The message boxes let other events run, and the dialog may be destroyed meanwhile. The
    // QPointer then turns null, which is why it is tested before members are touched after a box.
    QPointer<CSelectVerif2Create> self(this);
    if (kind == CDocTempl::kTypBilBerFrEK && group && HasWorksheetOfKind(group->m_DocHant, kind)) {
        (void)PWarningBox(kOnlyOneBerFrEK, "OK", 1, -1, 0);
        return;
    }
    if (radio == IDC_CREATE_GENERELL) {
        // The list holds only names, so the type is looked up by the selected text. No group, no
        // selection and an unknown name all end in the same message.
        const CElimineringTypInfo* type =
            group && m_list.GetCurSel() >= 0 ? group->GetElimTypes().FindByName(m_list.GetSelText()) : nullptr;
        if (!type) {
            (void)PWarningBox(kNoElimTyp, "OK", 1, -1, 0);
            if (self) GotoCtrlById(IDC_CREATE_TYPES);
            return;
        }
        // The id is copied before the questions, so nothing from the group's type table is needed
        // once they have been answered.
        elimTyp = type->m_nID;
        // Only 1, the first button "&Ja", goes on; any other answer leaves the dialog open with
        // the choice intact.
        if (elimTyp == kForvarvElimTyp && PQuestionBox(kForvarvQuestion, "&Ja;&Nej", 1, 2, 0) != 1) return;
        if (elimTyp == kForsaljningElimTyp && PQuestionBox(kForsaljningQuestion, "&Ja;&Nej", 1, 2, 0) != 1) return;
        if (!self) return;
        // Replaces the general kind taken from the radio button: type 208 becomes the intra-group
        // balances worksheet, other types stay general.
        kind = KindOfElimTyp(elimTyp);
    }
    m_nKind = kind;
    m_nElimTyp = elimTyp;
    (void)EndDialog(IDOK);
}
