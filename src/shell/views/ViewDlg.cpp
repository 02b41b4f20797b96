#include "shell/views/ViewDlg.h"

#include <QFocusEvent>
#include <QMdiSubWindow>

#include "model/documents/DocTempl.h"
#include "shell/views/BilDlg.h"
#include "shell/views/DlgView.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

// Small: the controls stretch with the window but never below their place.
constexpr int kViewWidth = 300;
constexpr int kViewHeight = 60;
constexpr unsigned kViewStyle = DS_RESIZABLE | DS_NOCAPTION;
// The scrolled area lies this far inside its placeholder.
constexpr int kScrollInset = 3;

// The commands of the worksheets' own buttons.
constexpr int IDC_FETCH_EQUITY = 1737;
constexpr int IDC_FETCH = 1732;
constexpr int IDC_BALANCE_VIEW = 1731;
constexpr int IDC_INCOME_VIEW = 1733;

const DlgItem kView119Items[] = {
    {IDC_VIEW_CLOSE, DlgItemKind::PushButton, "&Stäng", 3, 3, 40, 14, DIS_TABSTOP},
    {IDC_VIEW_NOTE, DlgItemKind::Static, "#", 50, 6, kViewWidth - 53, 8, DIS_RIGHT | DIS_NOPREFIX},
    {IDC_VIEW_LINE, DlgItemKind::EtchedLine, "", 0, 21, kViewWidth, 1, 0},
    {IDC_VIEW_PLACEHOLDER, DlgItemKind::Static, "#1", 0, 23, kViewWidth, kViewHeight - 23, DIS_HIDDEN | DIS_DISABLED},
};
const DlgItem kView156Items[] = {
    {IDC_VIEW_CLOSE, DlgItemKind::PushButton, "&Stäng", 3, 3, 40, 14, DIS_TABSTOP},
    {IDC_FETCH_EQUITY, DlgItemKind::PushButton, "Hämta &Eget kapital", 46, 3, 80, 14, DIS_TABSTOP},
    {IDC_BALANCE_VIEW, DlgItemKind::RadioButton, "&Balansräkning", 130, 5, 60, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_INCOME_VIEW, DlgItemKind::RadioButton, "&Resultaträkning", 192, 5, 68, 10, 0},
    {IDC_VIEW_NOTE, DlgItemKind::Static, "#", 262, 6, kViewWidth - 265, 8, DIS_RIGHT | DIS_NOPREFIX},
    {IDC_VIEW_LINE, DlgItemKind::EtchedLine, "", 0, 21, kViewWidth, 1, 0},
    {IDC_VIEW_PLACEHOLDER, DlgItemKind::Static, "#1", 0, 23, kViewWidth, kViewHeight - 23, DIS_HIDDEN | DIS_DISABLED},
};
const DlgItem kView157Items[] = {
    {IDC_VIEW_CLOSE, DlgItemKind::PushButton, "&Stäng", 3, 3, 40, 14, DIS_TABSTOP},
    {IDC_FETCH, DlgItemKind::PushButton, "Hämta från &tablå", 46, 3, 72, 14, DIS_TABSTOP},
    {IDC_BALANCE_VIEW, DlgItemKind::RadioButton, "&Balansräkning", 122, 5, 60, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_INCOME_VIEW, DlgItemKind::RadioButton, "&Resultaträkning", 184, 5, 68, 10, 0},
    {IDC_VIEW_NOTE, DlgItemKind::Static, "#", 254, 6, kViewWidth - 257, 8, DIS_RIGHT | DIS_NOPREFIX},
    {IDC_VIEW_LINE, DlgItemKind::EtchedLine, "", 0, 21, kViewWidth, 1, 0},
    {IDC_VIEW_PLACEHOLDER, DlgItemKind::Static, "#1", 0, 23, kViewWidth, kViewHeight - 23, DIS_HIDDEN | DIS_DISABLED},
};
const DlgItem kView158Items[] = {
    {IDC_VIEW_CLOSE, DlgItemKind::PushButton, "&Stäng", 3, 3, 40, 14, DIS_TABSTOP},
    {IDC_FETCH, DlgItemKind::PushButton, "Hämta &redovisad UB", 46, 3, 80, 14, DIS_TABSTOP},
    {IDC_VIEW_NOTE, DlgItemKind::Static, "#", 132, 6, kViewWidth - 135, 8, DIS_RIGHT | DIS_NOPREFIX},
    {IDC_VIEW_LINE, DlgItemKind::EtchedLine, "", 0, 21, kViewWidth, 1, 0},
    {IDC_VIEW_PLACEHOLDER, DlgItemKind::Static, "#1", 0, 23, kViewWidth, kViewHeight - 23, DIS_HIDDEN | DIS_DISABLED},
};

const DlgTemplate kView119{119, "", kViewWidth, kViewHeight, kViewStyle, kView119Items, 4};
const DlgTemplate kView156{156, "", kViewWidth, kViewHeight, kViewStyle, kView156Items, 7};
const DlgTemplate kView157{157, "", kViewWidth, kViewHeight, kViewStyle, kView157Items, 7};
const DlgTemplate kView158{158, "", kViewWidth, kViewHeight, kViewStyle, kView158Items, 5};

// The scrolled area follows both edges; the line and the note line the
// right one.
const PLayoutEntry kViewLayout[] = {
    {IDC_VIEW_PLACEHOLDER, 1, 1}, {IDC_VIEW_LINE, 1, 0}, {IDC_VIEW_NOTE, 1, 0}, {-1, 0, 0}};

}  // namespace

const DlgTemplate& ViewDialogTemplate(int templateId) {
    switch (templateId) {
        case 156: return kView156;
        case 157: return kView157;
        case 158: return kView158;
        default: return kView119;
    }
}

CViewDlg::CViewDlg(CDlgView* hostView, int templateId)
    : CBokslutBaseDialog(ViewDialogTemplate(templateId), nullptr), m_hostView(hostView) {
    SetModeFlags(GetModeFlags() | PDM_IN_MDI_CHILD);
    SetSizeGrip(false);
    SetLayoutTable(kViewLayout);
}

CViewDlg::~CViewDlg() {
    DestroyTemplDialog();
    if (IsWindowCreated()) DestroyWindow();
}

CBilDlg* CViewDlg::GetBilDlg() const { return dynamic_cast<CBilDlg*>(m_templDlg); }

bool CViewDlg::OnInitDialog() {
    SubstituteProductNames();
    (void)CBaseDialog2::OnInitDialog();
    // The note line is empty until a worksheet writes to it.
    SetItemText(IDC_VIEW_NOTE, CString());
    // The scrolled area now, while the controls stand as the template has
    // them: measured later, in a window that was maximised meanwhile, every
    // anchored control would keep its stretched width as its least one, and
    // the note line would run past the edge of a window made smaller again.
    AttachScrollArea();
    return true;
}

void CViewDlg::SetNoteLine(const CString& text) { SetCtrlText(IDC_VIEW_NOTE, text); }

void CViewDlg::AttachScrollArea() {
    if (m_scroll) return;
    QWidget* placeholder = GetDlgItem(IDC_VIEW_PLACEHOLDER);
    if (placeholder) (void)SetCtrlId(placeholder, IDC_VIEW_OLD_PLACEHOLDER);
    QWidget* place = placeholder ? placeholder : GetDlgItem(IDC_VIEW_OLD_PLACEHOLDER);
    m_scroll = new CScrollCtrl(this);
    const QRect rect = place ? place->geometry().adjusted(kScrollInset, kScrollInset, -kScrollInset, -kScrollInset)
                             : QRect(0, 0, width(), height());
    m_scroll->setGeometry(rect);
    // After the placeholder in the tab order.
    QWidget* next = nullptr;
    const std::vector<QWidget*> ctrls = GetCtrls();
    for (size_t i = 0; i + 1 < ctrls.size(); ++i)
        if (ctrls[i] == place) next = ctrls[i + 1];
    AddCtrlBefore(IDC_VIEW_PLACEHOLDER, m_scroll, next);
    m_scroll->show();
    // The area takes the placeholder's anchors from where it stands now.
    InitLayout(true);
    connect(m_scroll, &QObject::destroyed, this, [this] { m_scroll = nullptr; });
}

void CViewDlg::ShowTemplDialog(CDocTempl* worksheet) {
    if (!worksheet || !IsWindowCreated()) return;
    if (m_templDlg && m_shownWorksheet == worksheet) return;
    if (m_scroll) {
        m_scroll->ScrollTo(true, 0);
        m_scroll->ScrollTo(false, 0);
    }
    DestroyTemplDialog();
    AttachScrollArea();
    CPDialog* dialog = worksheet->CreateDialog(this, 0);
    if (!dialog) return;
    m_templDlg = dialog;
    m_shownWorksheet = worksheet;
    if (auto* bil = dynamic_cast<CBilDlg*>(dialog)) bil->SetHost(this);
    dialog->SetModeFlags(dialog->GetModeFlags() | PDM_PAGE);
    dialog->setParent(m_scroll, Qt::Widget);
    if (!dialog->IsWindowCreated()) (void)dialog->Create();
    // The worksheet's relayouts size it freely.
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A child window paints its own background (white for worksheets).
    dialog->setAutoFillBackground(true);
    dialog->move(0, 0);
    dialog->show();
    m_scroll->SetChild(dialog);
    PositionChild();
    ApplyLayout();
    RefreshTemplDialog(worksheet);
}

void CViewDlg::DestroyTemplDialog() {
    CPDialog* dialog = std::exchange(m_templDlg, nullptr);
    m_shownWorksheet = nullptr;
    if (!dialog) return;
    if (m_scroll) m_scroll->SetChild(nullptr);
    if (dialog->IsWindowCreated()) dialog->DestroyWindow();
    delete dialog;
}

void CViewDlg::OnDestroy() {
    // The worksheet's dialog lives in the scrolled area, which goes with
    // the window.
    DestroyTemplDialog();
    m_scroll = nullptr;
    CBokslutBaseDialog::OnDestroy();
}

void CViewDlg::PositionChild() {
    if (!m_templDlg || !m_scroll) return;
    m_templDlg->move(-m_scroll->GetScrollPos(false), -m_scroll->GetScrollPos(true));
}

void CViewDlg::ScrollIntoView(const QRect& rect) {
    if (!m_scroll) return;
    const int h = m_scroll->GetScrollPos(false);
    const int v = m_scroll->GetScrollPos(true);
    // The visible part: the scrolled area's client at the scroll position.
    // (The whole view dialog's client is taller than the area by the lines
    // above it and the margins, so a control at the area's bottom edge
    // would count as seen and never come into view.)
    const QSize client = m_scroll->ClientSize();
    const int newV = scrollrules::ScrollIntoViewPosition(v, m_scroll->GetScrollMax(true), rect.top(), v,
                                                         v + client.height(), scrollrules::kVisibleTopMargin);
    if (newV != v) m_scroll->ScrollTo(true, newV);
    const int newH = scrollrules::ScrollIntoViewPosition(h, m_scroll->GetScrollMax(false), rect.left(), h,
                                                         h + client.width(), scrollrules::kVisibleLeftMargin);
    if (newH != h) m_scroll->ScrollTo(false, newH);
}

void CViewDlg::RefreshTemplDialog(CDocTempl* worksheet) {
    if (!worksheet) return;
    QWidget* frame = m_hostView ? m_hostView->GetFrame() : nullptr;
    if (frame) frame->setWindowTitle(ToQString(worksheet->GetNamn()));
}

void CViewDlg::OnSize(int type, int cx, int cy) {
    CBokslutBaseDialog::OnSize(type, cx, cy);
    PositionChild();
}

bool CViewDlg::OnCommand(int id, int code, QWidget* ctrl) {
    // The buttons of the header belong to the worksheet.
    if (ctrl && code == BN_CLICKED && m_templDlg) {
        QPointer<CViewDlg> self(this);
        if (m_templDlg->OnCmdMsg(id, code)) return true;
        if (!self) return true;
        if (CBilDlg* bil = GetBilDlg(); bil && bil->OnViewCommand(id, code)) return true;
        if (!self) return true;
        // A document dialog of another kind: "Stäng" closes the window.
        if (id == IDC_VIEW_CLOSE && !GetBilDlg()) {
            if (m_hostView && m_hostView->GetFrame()) m_hostView->GetFrame()->AcceptClose();
            return true;
        }
    }
    return CBokslutBaseDialog::OnCommand(id, code, ctrl);
}

void CViewDlg::OnBeforeContextMenu() {
    CBokslutBaseDialog::OnBeforeContextMenu();
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu || !m_templDlg) return;
    menu->AddSeparator();
    if (menu->GetCommandCount() < CRButtonMenu::kMaxCommands)
        menu->AddCommand("&Skriv ut", ID_PRINT_WORKSHEET, true, m_templDlg);
    menu->AddSeparator();
    if (menu->GetCommandCount() < CRButtonMenu::kMaxCommands) menu->AddCommand("Stäng", IDC_VIEW_CLOSE, true, m_templDlg);
}

void CViewDlg::focusInEvent(QFocusEvent* event) {
    if (m_templDlg && m_templDlg->isVisible()) {
        QDialog::focusInEvent(event);
        m_templDlg->setFocus(event->reason());
        return;
    }
    CBokslutBaseDialog::focusInEvent(event);
}
