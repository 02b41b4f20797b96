/*
 * Lists the rows of the group vouchers that pass the three filters, with the sum of their
 * balances, and leads on to a voucher's document or to the printout. OnInitDialog fills the
 * combos, selects the presets and calls Refresh; a later change of a filter or the check box
 * reaches OnCtrlChanged, which has Refresh build the list anew, voucher by voucher, through
 * AddVerif. While m_bRefreshing is set such changes are ignored. The list keeps one record per
 * line beside its texts, from which GoTo takes the document and the drawing its weight. Header and
 * list share DrawTraceLine, so that their columns agree.
 */
#include "worksheets/trace/TraceDlg.h"

#include <QPainter>
#include <QPointer>

#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "platform/ScopedValue.h"
#include "shell/group/WorksheetCommands.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/text/QtText.h"
#include "worksheets/trace/TraceBlock.h"
#include "worksheets/trace/TracePrint.h"

namespace {

// OnInitDialog puts a CTraceHeader in the place of IDC_TRACE_HEADER, and that widget paints
// kTraceColumnLine. A column renamed here must be renamed there too, and the printout uses the
// same constant.
const DlgItem kTraceItems[] = {
    {CTraceDlg::IDC_TRACE_HEADER, DlgItemKind::Static, "Nr\tBeskrivning\tTablårad\tDebet\tKredit\tFöretag", 7, 7, 398,
     9, DIS_NOPREFIX},
    {CTraceDlg::IDC_TRACE_LIST, DlgItemKind::ListBox, "", 7, 17, 398, 98, DIS_TABSTOP | DIS_VSCROLL},
    {CTraceDlg::IDC_TRACE_SHOWALL, DlgItemKind::CheckBox, "&Visa alla rader", 7, 119, 90, 10, DIS_TABSTOP},
    {CTraceDlg::IDC_TRACE_SALDO_LABEL, DlgItemKind::Static, "Saldo:", 301, 121, 26, 8, 0},
    {CTraceDlg::IDC_TRACE_SALDO, DlgItemKind::Edit, "", 330, 119, 75, 12, DIS_RIGHT},
    {CTraceDlg::IDC_TRACE_GROUP, DlgItemKind::GroupBox, "Urval", 7, 132, 296, 30, 0},
    {CTraceDlg::IDC_TRACE_COMPANY_LABEL, DlgItemKind::Static, "Företag:", 12, 145, 30, 8, 0},
    {CTraceDlg::IDC_TRACE_COMPANY, DlgItemKind::ComboBox, "", 43, 143, 72, 120, DIS_TABSTOP | DIS_VSCROLL},
    {CTraceDlg::IDC_TRACE_COLUMN_LABEL, DlgItemKind::Static, "Eliminerings-\nkolumn:", 119, 141, 44, 17, 0},
    {CTraceDlg::IDC_TRACE_COLUMN, DlgItemKind::ComboBox, "", 163, 143, 62, 80, DIS_TABSTOP | DIS_VSCROLL},
    {CTraceDlg::IDC_TRACE_ROW_LABEL, DlgItemKind::Static, "Rad:", 229, 145, 17, 8, 0},
    {CTraceDlg::IDC_TRACE_ROW, DlgItemKind::ComboBox, "", 247, 143, 52, 160, DIS_TABSTOP | DIS_VSCROLL},
    {CTraceDlg::IDC_TRACE_GOTO, DlgItemKind::PushButton, "&Gå till ...", 309, 134, 46, 14, DIS_TABSTOP},
    {CTraceDlg::IDC_TRACE_PRINT, DlgItemKind::PushButton, "Skriv &ut ... ", 359, 134, 46, 14, DIS_TABSTOP},
    {CTraceDlg::IDC_TRACE_CLOSE, DlgItemKind::DefPushButton, "&Stäng", 309, 150, 46, 14, DIS_TABSTOP},
    {57670, DlgItemKind::PushButton, "&Hjälp", 359, 150, 46, 14, DIS_TABSTOP},
};
// The count comes from the array, so a control added above needs no number changed here. How it
// moves when the dialog is resized is a separate entry in kTraceLayout.
const DlgTemplate kTraceTemplate{CTraceDlg::kTemplateId, "Spåra samtrakverifikation", 412, 166, DS_RESIZABLE,
                                 kTraceItems, static_cast<int>(std::size(kTraceItems))};

// The list takes the room; what lies below it follows the bottom edge, the
// balance and the buttons the right one.
const PLayoutEntry kTraceLayout[] = {
    {CTraceDlg::IDC_TRACE_HEADER, 1, 0},         {CTraceDlg::IDC_TRACE_LIST, 1, 1},
    {CTraceDlg::IDC_TRACE_SHOWALL, 0, -1},       {CTraceDlg::IDC_TRACE_SALDO_LABEL, -1, -1},
    {CTraceDlg::IDC_TRACE_SALDO, -1, -1},        {CTraceDlg::IDC_TRACE_GROUP, 0, -1},
    {CTraceDlg::IDC_TRACE_COMPANY_LABEL, 0, -1}, {CTraceDlg::IDC_TRACE_COMPANY, 0, -1},
    {CTraceDlg::IDC_TRACE_COLUMN_LABEL, 0, -1},  {CTraceDlg::IDC_TRACE_COLUMN, 0, -1},
    {CTraceDlg::IDC_TRACE_ROW_LABEL, 0, -1},     {CTraceDlg::IDC_TRACE_ROW, 0, -1},
    {CTraceDlg::IDC_TRACE_GOTO, -1, -1},         {CTraceDlg::IDC_TRACE_PRINT, -1, -1},
    {CTraceDlg::IDC_TRACE_CLOSE, -1, -1},        {57670, -1, -1},
    {-1, 0, 0}};

// The room left of a field and right of an amount.
constexpr int kTraceCellPadding = 2;

}  // namespace

// ---------------------------------------------------------------------------
// Drawing a line

void DrawTraceLine(QPainter& painter, const CString& line, const QRect& rect) {
    // The font must be set before the call, since the cutting below measures with the painter's
    // current one.
    const std::span<const TraceColumn> columns = TraceColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        // Field and column go by the same index. An empty field is skipped without moving those
        // after it.
        const CString field = TraceField(line, static_cast<int>(i));
        if (field.IsEmpty()) continue;
        const TraceColumn& column = columns[i];
        // Percentages are taken of the whole width and multiplied before the division, so no
        // precision is lost early. With a rectangle at 0 and 600 wide, a column from 10 to 40 gets
        // left 60 + 2 = 62 and right 240 - 2 = 238.
        const int left = rect.left() + rect.width() * column.from / 100 + kTraceCellPadding;
        const int right = rect.left() + rect.width() * column.to / 100 - kTraceCellPadding;
        // In a very narrow window the padding can use up a column: 0 to 5 percent of 60 gives left
        // 2 and right 1, and nothing is drawn.
        if (right <= left) continue;
        const QRect cell(left, rect.top(), right - left, rect.height());
        const QString text = painter.fontMetrics().elidedText(ToQString(field), Qt::ElideRight, cell.width());
        const Qt::Alignment alignment = (column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        painter.drawText(cell, int(alignment | Qt::TextSingleLine), text);
    }
}

// ---------------------------------------------------------------------------
// CVerList

int CVerList::AddEntry(const CString& text, int docId, bool bold) {
    // The record goes in at the index the list reports, so texts and records stay in step wherever
    // the list puts the line. A failed add leaves both as they were.
    const int index = AddString(text);
    if (index < 0) return index;
    m_entries.insert(m_entries.begin() + index, Entry{docId, bold});
    return index;
}

// Lines and records must go together: a ResetContent or AddString called directly would leave the
// records belonging to other lines.
void CVerList::RemoveEntries() {
    ResetContent();
    m_entries.clear();
}

// A negative index, as with no selection, gives nullptr. The pointer is good only until the next
// AddEntry or RemoveEntries, which may move or drop the records.
const CVerList::Entry* CVerList::GetEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return nullptr;
    return &m_entries[static_cast<size_t>(index)];
}

// The column number is ignored, because the whole line is drawn into the one cell and divided
// there by DrawTraceLine. Save and restore keep the weight from reaching what is painted next.
void CVerList::DrawCellText(QPainter& painter, int entry, int, const QRect& cell) {
    painter.save();
    QFont font = painter.font();
    const Entry* record = GetEntry(entry);
    // The weight is set in both cases, so a line without a record, or one that is not bold, comes
    // out normal whatever font the painter arrived with.
    font.setWeight(record && record->bold ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
    DrawTraceLine(painter, GetEntryText(entry), cell);
    painter.restore();
}

// The records describe lines of a window that is gone; kept, they would be counted in front of the
// lines of a later one.
void CVerList::OnCtrlWindowDestroyed() {
    CPList::OnCtrlWindowDestroyed();
    m_entries.clear();
}

// ---------------------------------------------------------------------------
// CTraceHeader

CTraceHeader::CTraceHeader(CVerList& list, QWidget* parent) : QWidget(parent), m_list(list) {}

void CTraceHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // The columns of the list's entries, in this widget's coordinates.
    QRect area = rect();
    // mapTo needs an ancestor of the viewport, hence the test for a common parent; otherwise the
    // header uses its own rectangle. With the viewport at x 12 in the parent and the header at x
    // 10, the columns start at 2. The viewport's width is used, not the list's, so that frame and
    // scroll bar do not shift the columns.
    if (const QWidget* viewport = m_list.viewport(); viewport && m_list.parentWidget() == parentWidget()) {
        const QPoint origin = viewport->mapTo(parentWidget(), QPoint(0, 0)) - pos();
        area = QRect(origin.x(), 0, viewport->width(), height());
    }
    DrawTraceLine(painter, kTraceColumnLine, area);
}

// ---------------------------------------------------------------------------
// CTraceDlg

CTraceDlg::CTraceDlg(int companyId, const CString& column, const CString& row, QWidget* parent)
    : CBaseDialog2(kTraceTemplate, parent),
      m_strColumn(column.IsEmpty() ? CString(kTraceAll) : column),
      m_strRow(row.IsEmpty() ? CString(kTraceAll) : row) {
    // The company is turned into its name here, as the combos are searched by text. No control
    // exists yet, so the three presets wait in members until OnInitDialog.
    const CSamtrakData* group = GetSamtrakData();
    m_strCompany = companyId == -1 || !group ? CString(kTraceAll) : group->m_BolagHanterare.GetBolagNamn(companyId);
    SetLayoutTable(kTraceLayout);
}

// The window is taken down while the object is still a CTraceDlg, so that overrides such as
// OnDestroy can still be reached.
CTraceDlg::~CTraceDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

bool CTraceDlg::OnInitDialog() {
    (void)CBaseDialog2::OnInitDialog();
    // Filling the combos and selecting the presets would otherwise start a Refresh for each
    // change, with the remaining filters not yet set.
    const ScopedValue quiet(m_bRefreshing, true);
    (void)m_list.Attach(this, IDC_TRACE_LIST);
    auto* header = new CTraceHeader(m_list, this);
    (void)SubclassCtrl(IDC_TRACE_HEADER, header, true);
    (void)m_company.Attach(this, IDC_TRACE_COMPANY, PEF_DEFAULT);
    (void)m_column.Attach(this, IDC_TRACE_COLUMN, PEF_DEFAULT);
    (void)m_row.Attach(this, IDC_TRACE_ROW, PEF_DEFAULT);
    (void)m_showAll.Attach(this, IDC_TRACE_SHOWALL);
    (void)BindCtrl(m_saldo, IDC_TRACE_SALDO, PEF_READONLY | PEF_NUM0);
    // The entries must exist before a preset can be found among them. A preset without an entry,
    // such as a row title the group no longer has, leaves the selection as it was.
    FillTraceFilters(m_company, m_column, m_row);
    (void)SelectTraceFilter(m_company, m_strCompany);
    (void)SelectTraceFilter(m_column, m_strColumn);
    (void)SelectTraceFilter(m_row, m_strRow);
    Refresh();
    // Never smaller than the controls' own layout.
    SetSize(std::max(kWidth, width()), std::max(kHeight, height()));
    return true;
}

void CTraceDlg::OnDestroy() {
    m_list.RemoveEntries();
    CBaseDialog2::OnDestroy();
}

bool CTraceDlg::IsShowAll() { return m_showAll.IsChecked(); }

// -1 stands both for no selection and for the "<Alla>" entry, and MatchVerif takes it as any
// company.
int CTraceDlg::ChosenCompanyId() const {
    if (m_company.currentIndex() < 0) return -1;
    int key = -1;
    (void)m_company.GetSelKey(key);
    return key;
}

void CTraceDlg::Refresh() {
    const ScopedValue busy(m_bRefreshing, true);
    // Painting is held back while the lines go in one by one. No return may be placed between here
    // and the call that turns it on again, or the list would stay frozen.
    m_list.setUpdatesEnabled(false);
    m_list.RemoveEntries();
    m_balance = CNum0();
    if (const CSamtrakData* group = GetSamtrakData()) {
        const CKolumnHanterare::CRadIndexHold rows(group->m_KolumnHanterare);
        const CVerifLista& list = group->m_DocHant.GetVerifLista();
        // The vouchers come by elimination column, not in the voucher list's own order. The
        // numbers are positions in that list, so it must not change during the loop.
        for (const int index : CollectTraceVerifs(*group)) AddVerif(*list.GetAt(index), m_balance);
    }
    m_list.setUpdatesEnabled(true);
    m_saldo = m_balance.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
    // The rebuilt list has no chosen line yet; the button comes back with the next LBN_SELCHANGE.
    EnableCtrl(IDC_TRACE_GOTO, false);
}

// The voucher is chosen by the company's id, its rows by the company's name, so both are read from
// the same combo. Rows listed only because of IsShowAll add nothing to the block's sum: blocks of
// 100 and -40 give a balance of 60 with or without them.
void CTraceDlg::AddVerif(const CVerifPost& post, CNum0& balance) {
    const int companyId = ChosenCompanyId();
    const CString column = FromQString(m_column.currentText());
    const CString row = FromQString(m_row.currentText());
    if (!MatchVerif(post, companyId, column, row)) return;
    CTraceBlock block;
    block.Build(post, row, FromQString(m_company.currentText()), IsShowAll());
    for (const CTraceLine& line : block.GetLines()) (void)m_list.AddEntry(line.text, block.GetDocId(), line.bold);
    balance.Add(block.GetSum(), balance);
}

void CTraceDlg::GoTo() {
    const CVerList::Entry* entry = m_list.GetEntry(m_list.GetCurSel());
    if (!entry) return;
    // Refresh drops the records, so entry must not be used after it.
    if (entry->docId == -1) {
        Refresh();
        return;
    }
    // Opening the document may delete this dialog; it is closed only if it still exists.
    QPointer<CTraceDlg> self(this);
    (void)WorksheetCommands().OpenVerif(entry->docId);
    if (self) (void)EndDialog(IDOK);
}

void CTraceDlg::Print() {
    if (m_list.GetCount() == 0) {
        (void)PInfoBox(kNothingToPrint, "OK", 1, 1, 0);
        return;
    }
    // The filters are handed over, not the lines: the printout collects the vouchers again with
    // the same values.
    PrintTrace(FromQString(m_column.currentText()), FromQString(m_row.currentText()),
               FromQString(m_company.currentText()), IsShowAll(), ChosenCompanyId());
}

bool CTraceDlg::OnCmdMsg(int id, int code) {
    switch (id) {
    case IDC_TRACE_LIST:
        if (code == LBN_SELCHANGE) {
            EnableCtrl(IDC_TRACE_GOTO, m_list.GetCurSel() >= 0);
            return true;
        }
        if (code == LBN_DBLCLK) {
            GoTo();
            return true;
        }
        break;
    case IDC_TRACE_GOTO:
        // Code 0 is a command that carries no notification; it counts as a click.
        if (code == BN_CLICKED || code == 0) {
            GoTo();
            return true;
        }
        break;
    case IDC_TRACE_PRINT:
        if (code == BN_CLICKED || code == 0) {
            Print();
            return true;
        }
        break;
    case IDC_TRACE_CLOSE:
        if (code == BN_CLICKED || code == 0) {
            (void)EndDialog(IDOK);
            return true;
        }
        break;
    default: break;
    }
    return CBaseDialog2::OnCmdMsg(id, code);
}

int CTraceDlg::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CBaseDialog2::OnCtrlChanged(n);
    // The base class has had the notification by now, so only the rebuilding is left out while the
    // dialog itself changes the combos.
    if (m_bRefreshing) return result;
    switch (n.id) {
    case IDC_TRACE_COMPANY:
    case IDC_TRACE_COLUMN:
    case IDC_TRACE_ROW:
    case IDC_TRACE_SHOWALL: Refresh(); break;
    default: break;
    }
    return result;
}
