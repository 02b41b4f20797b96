/*
 * Shows the findings of a closing check in a dialog where the user filters them, reads a suggested
 * action, marks warnings as done or jumps to where a finding is repaired. RunClosingCheck fills
 * the dialog's own list of findings first and opens the window only when something other than
 * headings came out. FillList turns the findings into rows, and a pointer kept beside each row
 * leads from the selection back to its finding. A changed filter, view or mark ends in a new
 * FillList, which then updates the buttons. The done marks and the view mode outlive the dialog
 * only through OnOK; the warnings setting has its own button.
 */
#include "tables/closingcheck/CheckDeklDlg.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/ScopedValue.h"
#include "shell/app/SamtrakApp.h"
#include "tables/closingcheck/CheckListPrint.h"
#include "tables/closingcheck/ClosingCheckRun.h"
#include "tables/closingcheck/KlarCheckList.h"
#include "uiframework/text/QtText.h"

namespace {

using CheckDlg = CCheckDeklDlg;

// The full dialog, and the only one of the three templates with filters, a view choice and a mark
// button. The print button exists here but is hidden and disabled.
const DlgItem kItems138[] = {
    {-1, DlgItemKind::Static, "Visa:", 7, 9, 22, 8, 0},
    {CheckDlg::IDC_DEKL_VIEW, DlgItemKind::ComboBox, "", 31, 7, 100, 60, DIS_TABSTOP | DIS_VSCROLL},
    {CheckDlg::IDC_DEKL_MARK, DlgItemKind::PushButton, "Klarmarkera", 137, 6, 60, 14, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_HEADER, DlgItemKind::Static, "Referens\tTyp\tBeskrivning\tText", 7, 25, 466, 10, DIS_NOPREFIX},
    {CheckDlg::IDC_DEKL_LIST, DlgItemKind::ListBox, "", 7, 35, 466, 128, DIS_TABSTOP | DIS_VSCROLL},
    {CheckDlg::IDC_DEKL_SUGGESTION_LABEL, DlgItemKind::Static, "{b:Åtgärdsförslag för markerad rad}", 7, 168, 200, 9, 0},
    {CheckDlg::IDC_DEKL_SUGGESTION, DlgItemKind::Edit, "", 7, 178, 326, 64,
     DIS_MULTILINE | DIS_READONLY | DIS_VSCROLL | DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_TYPE_GROUP, DlgItemKind::GroupBox, "#GRP{b:Visa typ}", 340, 166, 76, 52, 0},
    {CheckDlg::IDC_DEKL_FEL_ICON, DlgItemKind::Static, "", 346, 181, 10, 10, 0},
    {CheckDlg::IDC_DEKL_FEL, DlgItemKind::CheckBox, "F&el", 359, 181, 52, 10, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_WARNINGS_ICON, DlgItemKind::Static, "", 346, 198, 10, 10, 0},
    {CheckDlg::IDC_DEKL_WARNINGS, DlgItemKind::CheckBox, "&Varningar", 359, 198, 52, 10, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_SAVE_SETTINGS, DlgItemKind::PushButton, "S&para inställningar", 340, 228, 76, 14, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_OK, DlgItemKind::DefPushButton, "&OK", 423, 168, 50, 14, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_CANCEL, DlgItemKind::PushButton, "&Avbryt", 423, 185, 50, 14, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_GOTO, DlgItemKind::PushButton, "Gå &till", 423, 202, 50, 14, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_PRINT, DlgItemKind::PushButton, "S&kriv ut ...", 423, 211, 50, 14,
     DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {CheckDlg::IDC_DEKL_HELP, DlgItemKind::PushButton, "&Hjälp", 423, 228, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kTemplate138{138, "Bokslutskontroll", 480, 249, DS_RESIZABLE, kItems138,
                               static_cast<int>(std::size(kItems138))};

// The variant shown before printing. It has no kind filters, so ShowsKind falls back to its
// defaults, and its print dialog button carries the OK id and therefore runs OnOK, storing the
// marks.
const DlgItem kItems139[] = {
    {CheckDlg::IDC_DEKL_HEADER, DlgItemKind::Static, "Referens\tTyp\tBeskrivning\tText", 7, 7, 466, 10, DIS_NOPREFIX},
    {CheckDlg::IDC_DEKL_LIST, DlgItemKind::ListBox, "", 7, 17, 466, 170, DIS_TABSTOP | DIS_VSCROLL},
    {CheckDlg::IDC_DEKL_OK, DlgItemKind::DefPushButton, "&Utskriftsdialog ...", 7, 194, 70, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 83, 194, 50, 14, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_GOTO, DlgItemKind::PushButton, "Gå &till ...", 139, 194, 50, 14, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_PRINT, DlgItemKind::PushButton, "S&kriv ut ...", 195, 194, 50, 14, DIS_TABSTOP},
    {CheckDlg::IDC_DEKL_HELP, DlgItemKind::PushButton, "&Hjälp", 423, 194, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kTemplate139{139, "Bokslutskontroll före utskrift", 480, 215, DS_RESIZABLE, kItems139,
                               static_cast<int>(std::size(kItems139))};

// The list alone, without even a column header or buttons, which is why OnInitDialog asks for each
// control before it attaches to it.
const DlgItem kItems167[] = {
    {CheckDlg::IDC_DEKL_LIST, DlgItemKind::ListBox, "", 7, 7, 300, 150, DIS_VSCROLL},
};
const DlgTemplate kTemplate167{167, "Kontroll av mallen", 314, 164, 0, kItems167,
                               static_cast<int>(std::size(kItems167))};

// Any id other than 139 and 167 gets the full dialog.
const DlgTemplate& CheckDeklTemplateOf(int id) {
    if (id == 139) return kTemplate139;
    if (id == 167) return kTemplate167;
    return kTemplate138;
}

// One table serves all three templates, so it names controls that some of them lack. The entry
// with id -1 ends it.
const PLayoutEntry kCheckDeklLayout[] = {
    {CheckDlg::IDC_DEKL_HEADER, 1, 0},
    {CheckDlg::IDC_DEKL_LIST, 1, 1},
    {CheckDlg::IDC_DEKL_SUGGESTION, 1, -1},
    {CheckDlg::IDC_DEKL_SUGGESTION_LABEL, 0, -1},
    {CheckDlg::IDC_DEKL_OK, -1, -1},
    {CheckDlg::IDC_DEKL_PRINT, -1, -1},
    {CheckDlg::IDC_DEKL_CANCEL, -1, -1},
    {IDCANCEL, -1, -1},
    {CheckDlg::IDC_DEKL_GOTO, -1, -1},
    {CheckDlg::IDC_DEKL_HELP, -1, -1},
    {CheckDlg::IDC_DEKL_WARNINGS, -1, -1},
    {CheckDlg::IDC_DEKL_FEL, -1, -1},
    {CheckDlg::IDC_DEKL_FEL_ICON, -1, -1},
    {CheckDlg::IDC_DEKL_WARNINGS_ICON, -1, -1},
    {CheckDlg::IDC_DEKL_TYPE_GROUP, -1, -1},
    {CheckDlg::IDC_DEKL_SAVE_SETTINGS, -1, -1},
    {-1, 0, 0}};

// The list's four columns: the heading, the kind's picture, the message and
// the detail.
const ListColumnDesc kCheckDeklColumns[] = {
    {kColumnAlignLeft, 16, true, false},
    {kColumnAlignLeft, 7, true, false},
    {kColumnAlignLeft, 37, true, false},
    {kColumnAlignLeft, 40, true, false},
};

constexpr const char* kCheckNoHelp = "Hjälp saknas";
constexpr const char* kCheckDoneSign = "¤";
// The three view modes double as the row indexes of the view combo box, so they must keep the
// order in which OnInitDialog adds its texts.
constexpr int kCheckViewAll = 0;
constexpr int kCheckViewActive = 1;
constexpr int kCheckViewDone = 2;

// Shared by later dialogs in the same run of the program; a dialog copies it when it opens and
// writes it back in OnOK.
int g_lastViewMode = kCheckViewAll;
// Three states: -1 until GetClosingCheckWarnings first reads the setting, then 0 for hidden or 1
// for shown.
int g_warnings = -1;  // not read yet

// A static that shows a picture.
class CCheckKindIcon : public QWidget {
public:
    CCheckKindIcon(int kind, QWidget* parent) : QWidget(parent), m_kind(kind) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The picture is square, so the shorter side sets its size; it stands at the left edge,
        // centred vertically.
        const int size = std::min(width(), height());
        painter.drawPixmap(0, (height() - size) / 2, CheckKindPicture(m_kind, size));
    }

private:
    int m_kind;
};

}  // namespace

// Draws the picture from fractions of the size, so list cells and dialog icons share one routine.
// At size 16 the cross of an error runs from 4.8 to 11.2 with a pen about 2.3 wide. Every kind
// other than an error gets the warning triangle.
QPixmap CheckKindPicture(int kind, int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the pixmap: at size 16 the box runs
    // from 0.5 to 15.5.
    const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
    if (kind == CCheck::kFel) {
        painter.setPen(QColor(140, 0, 0));
        painter.setBrush(QColor(210, 30, 30));
        painter.drawEllipse(box);
        QPen cross(Qt::white, std::max(1.5, size / 7.0));
        painter.setPen(cross);
        const double a = size * 0.3;
        const double b = size * 0.7;
        painter.drawLine(QPointF(a, a), QPointF(b, b));
        painter.drawLine(QPointF(a, b), QPointF(b, a));
    } else {
        QPainterPath triangle;
        triangle.moveTo(size / 2.0, 0.5);
        triangle.lineTo(size - 0.5, size - 0.5);
        triangle.lineTo(0.5, size - 0.5);
        triangle.closeSubpath();
        painter.setPen(QColor(150, 110, 0));
        painter.setBrush(QColor(250, 200, 30));
        painter.drawPath(triangle);
        // The exclamation mark is a line and a separate point below it; the pen width has a floor
        // of 1.5 so that the mark stays visible in small pictures.
        QPen mark(Qt::black, std::max(1.5, size / 8.0));
        painter.setPen(mark);
        painter.drawLine(QPointF(size / 2.0, size * 0.35), QPointF(size / 2.0, size * 0.68));
        painter.drawPoint(QPointF(size / 2.0, size * 0.82));
    }
    return picture;
}

// ---------------------------------------------------------------------------
// The program-wide values

int GetClosingCheckViewMode() { return g_lastViewMode; }
void SetClosingCheckViewMode(int mode) { g_lastViewMode = mode; }

// Reads the setting once and then answers from g_warnings. The program object's own field comes
// first, then the stored profile value, and without either the warnings are shown.
bool GetClosingCheckWarnings() {
    if (g_warnings < 0) {
        if (const auto* app = dynamic_cast<const CSamtrakApp*>(GetAppSupport())) {
            g_warnings = app->m_bDeklKollWarning ? 1 : 0;
        } else if (const CAppSupport* support = GetAppSupport()) {
            g_warnings = support->GetProfileInt(support->GetSettingsSectionName(), "DeklKollWarning", 1) != 0 ? 1 : 0;
        } else {
            g_warnings = 1;
        }
    }
    return g_warnings != 0;
}

// Updates the cached value, the program object and the stored profile together. The cache has to
// be written too, since GetClosingCheckWarnings does not read the setting again once it is known.
void StoreClosingCheckWarnings(bool shown) {
    g_warnings = shown ? 1 : 0;
    if (auto* app = dynamic_cast<CSamtrakApp*>(GetAppSupport())) app->m_bDeklKollWarning = shown;
    if (CAppSupport* support = GetAppSupport())
        (void)support->WriteProfileString(support->GetSettingsSectionName(), "DeklKollWarning", shown ? "1" : "0");
}

// ---------------------------------------------------------------------------
// CCheckDeklList

int CCheckDeklList::AddEntry(const CString& text, CCheck* finding) {
    // The finding goes in at the index the list reports, so both stay parallel wherever the text
    // landed. If the list refuses the text, no finding is recorded, since it would shift the later
    // ones.
    const int index = AddString(text);
    if (index < 0) return index;
    m_findings.insert(m_findings.begin() + index, finding);
    return index;
}

// Texts and findings are emptied together, else a row index would lead to the wrong finding.
void CCheckDeklList::RemoveEntries() {
    ResetContent();
    m_findings.clear();
}

// Returns null for an index outside the rows, so callers can pass the current selection without
// first checking that there is one.
CCheck* CCheckDeklList::GetFinding(int index) const {
    if (index < 0 || index >= static_cast<int>(m_findings.size())) return nullptr;
    return m_findings[static_cast<size_t>(index)];
}

void CCheckDeklList::DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) {
    painter.save();
    const CCheck* finding = GetFinding(entry);
    const bool selected = GetListModel().GetSel(entry);
    // Done findings are greyed only in the view of all findings, where they stand among active
    // ones. A selected row keeps its own text colour.
    if (!selected && finding && finding->m_bDone && m_dialog.GetViewMode() == kCheckViewAll)
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    if (column == 1 && finding) {
        // The size is kept between 8 and 16: a cell 20 high gives 16, one 14 high gives 12, and
        // one 9 high gives 8.
        const int size = std::max(8, std::min(cell.height() - 2, 16));
        const QPixmap picture = CheckKindPicture(finding->m_nKind, size);
        painter.drawPixmap(cell.left(), cell.top() + (cell.height() - size) / 2, picture);
        // The kind's text in this column is replaced by the picture, so the done sign in that text
        // is not drawn; "(K)" beside the picture tells it instead.
        if (finding->m_bDone) {
            const QRect rest(cell.left() + size + 3, cell.top(), std::max(0, cell.width() - size - 3), cell.height());
            painter.drawText(rest, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), QStringLiteral("(K)"));
        }
    } else {
        CPList::DrawCellText(painter, entry, column, cell);
    }
    painter.restore();
}

void CCheckDeklList::OnRButtonDown(int flags, const QPoint& point) {
    const QModelIndex index = indexAt(point);
    // A right click first moves the selection to the row under the pointer and tells the dialog,
    // so that the suggestion and buttons belong to that row before the base class handles the
    // click.
    if (index.isValid() && index.row() != GetCurSel()) {
        SetCurSel(index.row());
        m_dialog.OnCmdMsg(CCheckDeklDlg::IDC_DEKL_LIST, LBN_SELCHANGE);
    }
    CPList::OnRButtonDown(flags, point);
}

void CCheckDeklList::OnCtrlWindowDestroyed() {
    CPList::OnCtrlWindowDestroyed();
    m_findings.clear();
}

// ---------------------------------------------------------------------------
// CCheckDeklDlg

CCheckDeklDlg::CCheckDeklDlg(int templateId, const CString& caption, QWidget* parent)
    : CBaseDialog2(CheckDeklTemplateOf(templateId), parent), m_strCaption(caption) {
    SetLayoutTable(kCheckDeklLayout);
}

CCheckDeklDlg::~CCheckDeklDlg() {
    // The window must go while the object is still a CCheckDeklDlg; from the base destructor,
    // virtual calls would no longer reach the overrides here.
    if (IsWindowCreated()) DestroyWindow();
}

bool CCheckDeklDlg::OnInitDialog() {
    (void)CBaseDialog2::OnInitDialog();
    // Setting up the controls can raise change notifications; while this flag is set, FillList
    // returns at once instead of filling a half-built dialog.
    const ScopedValue quiet(m_bFilling, true);
    m_bInitialised = false;
    if (GetDlgItem(IDC_DEKL_LIST)) {
        (void)m_List.Attach(this, IDC_DEKL_LIST);
        m_List.SetAlternateShading(true);
        if (GetDlgItem(IDC_DEKL_HEADER)) (void)m_List.CreateHeader(IDC_DEKL_HEADER, kCheckDeklColumns);
    }
    // Has to come before FillList, which filters by the done marks.
    ApplyKlarCheckList(GetCheckList());
    if (!m_strCaption.IsEmpty()) setWindowTitle(ToQString(m_strCaption));
    SetItemText(IDC_DEKL_SUGGESTION, kCheckNoHelp);
    if (GetDlgItem(IDC_DEKL_FEL_ICON))
        (void)SubclassCtrl(IDC_DEKL_FEL_ICON, new CCheckKindIcon(CCheck::kFel, this), true);
    if (GetDlgItem(IDC_DEKL_WARNINGS_ICON))
        (void)SubclassCtrl(IDC_DEKL_WARNINGS_ICON, new CCheckKindIcon(CCheck::kVarning, this), true);
    if (GetDlgItem(IDC_DEKL_FEL)) {
        (void)m_Fel.Attach(this, IDC_DEKL_FEL);
        m_Fel.SetCheck(1);
    }
    if (GetDlgItem(IDC_DEKL_WARNINGS)) {
        (void)m_Warnings.Attach(this, IDC_DEKL_WARNINGS);
        // The warnings box starts from the saved setting, while the errors box starts checked each
        // time.
        m_Warnings.SetCheck(GetClosingCheckWarnings() ? 1 : 0);
    }
    m_nViewMode = GetClosingCheckViewMode();
    if (GetDlgItem(IDC_DEKL_VIEW)) {
        (void)m_View.Attach(this, IDC_DEKL_VIEW, PEF_DEFAULT);
        for (const char* text : {"Alla kontroller", "Endast aktiva", "Endast klarmarkerade"}) (void)m_View.AddString(text);
        m_View.setCurrentIndex(m_nViewMode);
    }
    // Lifted by hand before the guard goes out of scope, since the first FillList would otherwise
    // return without filling anything.
    m_bFilling = false;
    FillList();
    // The dialog can be made larger than it opened, never smaller.
    setMinimumSize(size());
    // Set last, so that OnCtrlChanged ignores changes that came from the set-up itself.
    m_bInitialised = true;
    return true;
}

void CCheckDeklDlg::OnDestroy() {
    // The rows point into the dialog's findings, so they are dropped while the list window still
    // exists.
    m_List.RemoveEntries();
    CBaseDialog2::OnDestroy();
}

void CCheckDeklDlg::resizeEvent(QResizeEvent* event) {
    CBaseDialog2::resizeEvent(event);
    if (m_List.GetHeader()) m_List.RepositionHeader();
}

// Without a checkbox for the kind, errors are shown unconditionally and warnings follow the
// program-wide setting.
bool CCheckDeklDlg::ShowsKind(int kind) {
    if (kind == CCheck::kFel) return !GetDlgItem(IDC_DEKL_FEL) || m_Fel.IsChecked();
    return GetDlgItem(IDC_DEKL_WARNINGS) ? m_Warnings.IsChecked() : GetClosingCheckWarnings();
}

// Rebuilds every row from the findings and the current filters. The findings themselves stay in
// place, so the selected one can be recognised by its address afterwards, even though its row
// index may have changed.
void CCheckDeklDlg::FillList() {
    if (m_bFilling || !m_List.HasWindow()) return;
    const ScopedValue busy(m_bFilling, true);
    const int selected = m_List.GetCurSel();
    const CCheck* keep = m_List.GetFinding(selected);
    m_List.setUpdatesEnabled(false);
    m_List.RemoveEntries();
    CString heading;
    CString shownHeading;
    int select = -1;
    for (CCheck* item : GetCheckList().Items()) {
        // A heading gives no row of its own; its text waits for the first finding below it that
        // passes the filters, so a heading with nothing to show disappears.
        if (item->m_nGroupKey == -1 && item->m_nCode == -1) {
            heading = item->GetMessageText();
            continue;
        }
        // Findings of the same group key hang under the first one, so the chain is walked to give
        // each its own row, filtered separately.
        for (CCheck* finding = item; finding; finding = finding->m_pNext.get()) {
            if (!ShowsKind(finding->m_nKind)) continue;
            if (m_nViewMode == kCheckViewActive && finding->m_bDone) continue;
            if (m_nViewMode == kCheckViewDone && !finding->m_bDone) continue;
            // The heading is written only on the first shown row of its section. With two findings
            // under "Tablå", the first row starts with "Tablå" and the second with an empty
            // column. A filtered finding does not use the heading up, because shownHeading changes
            // only after a row is added.
            CString text = heading.CompareNoCase(shownHeading) != 0 ? heading : CString();
            text += "\t";
            text += finding->IsError() ? "1.Fel:" : "2.Varning:";
            if (finding->m_bDone) text += kCheckDoneSign;
            text += "\t" + finding->GetMessageText() + "\t" + finding->GetDetail();
            const int index = m_List.AddEntry(text, finding);
            if (finding == keep) select = index;
            shownHeading = heading;
        }
    }
    // If the filters removed the selected finding, nothing is selected and UpdateControls disables
    // the buttons that need one.
    if (select >= 0) m_List.SetCurSel(select);
    m_List.setUpdatesEnabled(true);
    // The 0 stands for no changed filter, so this call only refreshes the texts and buttons and
    // does not start another fill.
    UpdateControls(0);
}

void CCheckDeklDlg::UpdateControls(int changedId) {
    const CCheck* finding = m_List.GetFinding(m_List.GetCurSel());
    if (finding) {
        SetItemText(IDC_DEKL_SUGGESTION, GetSuggestionText(finding->m_nSuggestion == 0 ? 0 : finding->m_nSuggestion));
        // The button names what the next click will do, not the present state.
        SetItemText(IDC_DEKL_MARK, finding->m_bDone ? "Aktivera" : "Klarmarkera");
        EnableCtrl(IDC_DEKL_MARK, true);
        EnableCtrl(IDC_DEKL_GOTO, !finding->IsHeader());
    } else {
        SetItemText(IDC_DEKL_SUGGESTION, "");
        SetItemText(IDC_DEKL_MARK, "Klarmarkera");
        EnableCtrl(IDC_DEKL_MARK, false);
        EnableCtrl(IDC_DEKL_GOTO, false);
    }
    // A changed filter needs new rows; FillList then calls back here with 0 to match the controls
    // to the selection that is left.
    if (changedId == IDC_DEKL_FEL || changedId == IDC_DEKL_WARNINGS) FillList();
}

void CCheckDeklDlg::MarkSelected() {
    // When group data is loaded, it must grant the unlock before any mark changes; without group
    // data the marking goes on.
    if (CSamtrakData* group = GetSamtrakData(); group && group->QueryUnlock(false) != 1) return;
    CCheck* finding = m_List.GetFinding(m_List.GetCurSel());
    if (finding) {
        // Only warnings can be marked as done; an error stays active until it is repaired.
        if (finding->IsError()) {
            (void)PWarningBox(kErrorNotMarkable, "OK", 1, 1, 0);
            return;
        }
        finding->m_bDone = !finding->m_bDone;
        // Date and signature are written when the mark is set. Taking the mark away leaves them as
        // they were, so m_bDone alone tells whether the finding is done.
        if (finding->m_bDone) {
            finding->m_DoneDate.SetToday();
            finding->m_strDoneBy = ShellServices().signature;
        }
    }
    // The rows are rebuilt because the new mark can move the finding out of view: a warning marked
    // while only active ones are shown disappears at once.
    FillList();
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
}

void CCheckDeklDlg::GoToSelected() {
    // The pointer is fetched before the dialog ends, since OnDestroy empties the list it comes
    // from.
    CCheck* finding = m_List.GetFinding(m_List.GetCurSel());
    if (!finding || finding->IsHeader()) return;
    // The dialog goes first; the finding lives on with it until the caller
    // drops the dialog.
    (void)EndDialog(IDC_DEKL_GOTO);
    finding->GoTo();
}

void CCheckDeklDlg::OnOK() {
    // Cancel and the jump to a finding end the dialog without passing here, so a view mode or
    // marks changed before them are not stored.
    SetClosingCheckViewMode(m_nViewMode);
    // With no findings left there are no marks to keep, so the stored ones are cleared.
    if (GetCheckList().HasOnlyHeaders()) {
        ClearKlarCheckList();
    } else {
        StoreKlarCheckList(GetCheckList());
    }
    (void)EndDialog(IDOK);
}

bool CCheckDeklDlg::OnCmdMsg(int id, int code) {
    // Code 0 counts as a click as well, so a command that arrives without a notification code is
    // handled like the button.
    const bool click = code == BN_CLICKED || code == 0;
    switch (id) {
    case IDC_DEKL_LIST:
        if (code == LBN_SELCHANGE) {
            UpdateControls(IDC_DEKL_LIST);
            return true;
        }
        if (code == LBN_DBLCLK) {
            GoToSelected();
            return true;
        }
        break;
    case IDC_DEKL_GOTO:
        if (click) {
            GoToSelected();
            return true;
        }
        break;
    case IDC_DEKL_MARK:
    // The command and the button share one path, so both obey the unlock and the rule against
    // marking errors.
    case kCmdMarkDone:
        if (click) {
            MarkSelected();
            return true;
        }
        break;
    case IDC_DEKL_PRINT:
        if (click) {
            PreviewCheckList(GetCheckList());
            return true;
        }
        break;
    case IDC_DEKL_SAVE_SETTINGS:
        if (click) {
            // Only the warnings choice is saved; the errors box and the view mode are not part of
            // this setting.
            StoreClosingCheckWarnings(m_Warnings.IsChecked());
            return true;
        }
        break;
    case IDC_DEKL_OK:
        if (click) {
            OnOK();
            return true;
        }
        break;
    case IDC_DEKL_CANCEL:
        if (click) {
            (void)EndDialog(IDC_DEKL_CANCEL);
            return true;
        }
        break;
    case IDC_DEKL_VIEW:
        if (code == CBN_SELCHANGE) {
            ChangeViewMode();
            return true;
        }
        break;
    default: break;
    }
    return CBaseDialog2::OnCmdMsg(id, code);
}

int CCheckDeklDlg::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CBaseDialog2::OnCtrlChanged(n);
    // The base class handles the change first, so the checkbox state read by FillList is the new
    // one.
    if (m_bInitialised && (n.id == IDC_DEKL_FEL || n.id == IDC_DEKL_WARNINGS)) UpdateControls(n.id);
    if (m_bInitialised && n.id == IDC_DEKL_VIEW) ChangeViewMode();
    return result;
}

void CCheckDeklDlg::ChangeViewMode() {
    const int mode = m_View.currentIndex();
    // A view change can arrive through both OnCmdMsg and OnCtrlChanged; the second call finds the
    // mode already set and stops here. A negative index means that nothing is chosen in the combo
    // box.
    if (mode < 0 || mode == m_nViewMode) return;
    m_nViewMode = mode;
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
    FillList();
}

// ---------------------------------------------------------------------------
// The run

int RunClosingCheck(int templateId, const CString& caption, const CString&) {
    // The dialog is made before the checks run because it holds the list they fill. It lives until
    // this function returns, which keeps a finding valid while its GoTo runs.
    CCheckDeklDlg dialog(templateId, caption);
    RunAllClosingChecks(dialog.GetCheckList());
    // Headings alone mean that nothing was found: the user gets a message, no window opens and the
    // result is 1. Otherwise the result is the id with which the dialog ended.
    if (dialog.GetCheckList().HasOnlyHeaders()) {
        MessageInfo(LoadResString(59767));
        return 1;
    }
    return dialog.DoModal();
}
