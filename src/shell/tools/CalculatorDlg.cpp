/*
 * Lends the focused edit or grid cell a calculator and puts the result back when the dialog is
 * destroyed. The constructor notes the target while it still has the focus; OnInitDialog then
 * makes the display first and the engine second, since the engine works on that display. Typed
 * characters come in through keyPressEvent and clicks through OnCommand; both reach the same
 * engine, and the button states are refreshed after each step. OnDestroy writes the display to
 * whatever target is left, so dropping the target is how a cancel, or a text that is no amount,
 * prevents the write.
 */
#include "shell/tools/CalculatorDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <iterator>

#include "foundation/values/Num.h"
#include "gridprint/gridwnd/GridBase.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/text/QtText.h"

namespace {

// Five columns of buttons under the display.
constexpr int kCalcCol0 = 7;
// Column 4 starts at 7 + 4 * 28 = 119 and ends at 143, flush with the display (7 + 136). Row 4
// ends at 27 + 4 * 19 + 16 = 119, just above the bottom buttons at 126.
constexpr int kCalcStep = 28;
constexpr int kCalcRow0 = 27;
constexpr int kCalcRowStep = 19;
constexpr int kCalcButtonW = 24;
constexpr int kCalcButtonH = 16;
constexpr unsigned kCalcButton = DIS_TABSTOP;

#define SAMTRAK_CALC_BUTTON(id, text, col, row)                                                            \
    { id, DlgItemKind::PushButton, text, kCalcCol0 + (col) * kCalcStep, kCalcRow0 + (row) * kCalcRowStep, \
      kCalcButtonW, kCalcButtonH, kCalcButton }

// clang-format off
const DlgItem kCalculatorItems[] = {
    {IDC_CALC_DISPLAY, DlgItemKind::Edit, "", 7, 7, 136, 14, DIS_TABSTOP | DIS_RIGHT},
    SAMTRAK_CALC_BUTTON(IDC_CALC_MEM_CLEAR, "MC", 0, 0),
    SAMTRAK_CALC_BUTTON(IDC_CALC_BACKSPACE, "<-", 1, 0),
    SAMTRAK_CALC_BUTTON(IDC_CALC_CLEAR_ENTRY, "C&E", 2, 0),
    SAMTRAK_CALC_BUTTON(IDC_CALC_CLEAR, "&C", 3, 0),
    SAMTRAK_CALC_BUTTON(IDC_CALC_SIGN, " ±", 4, 0),
    SAMTRAK_CALC_BUTTON(IDC_CALC_MEM_RECALL, "M&R", 0, 1),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 7, " 7", 1, 1),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 8, " 8", 2, 1),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 9, " 9", 3, 1),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIVIDE, " /", 4, 1),
    SAMTRAK_CALC_BUTTON(IDC_CALC_MEM_STORE, "M&S", 0, 2),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 4, " 4", 1, 2),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 5, " 5", 2, 2),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 6, " 6", 3, 2),
    SAMTRAK_CALC_BUTTON(IDC_CALC_MULTIPLY, " *", 4, 2),
    SAMTRAK_CALC_BUTTON(IDC_CALC_MEM_ADD, "&M+", 0, 3),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 1, " 1", 1, 3),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 2, " 2", 2, 3),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 3, " 3", 3, 3),
    SAMTRAK_CALC_BUTTON(IDC_CALC_SUBTRACT, " -", 4, 3),
    SAMTRAK_CALC_BUTTON(IDC_CALC_PERCENT, " %", 0, 4),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DIGIT0 + 0, " 0", 1, 4),
    SAMTRAK_CALC_BUTTON(IDC_CALC_DECIMAL, " ,", 2, 4),
    SAMTRAK_CALC_BUTTON(IDC_CALC_EQUALS, " =", 3, 4),
    SAMTRAK_CALC_BUTTON(IDC_CALC_ADD, " +", 4, 4),
    {IDC_CALC_TRANSFER, DlgItemKind::DefPushButton, "&Överför", 35, 126, 52, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 91, 126, 52, 14, DIS_TABSTOP},
};
// clang-format on
#undef SAMTRAK_CALC_BUTTON

const DlgTemplate kCalculatorTemplate{IDD_CALCULATOR, "Räknare", 150, 147, 0, kCalculatorItems,
                                      static_cast<int>(std::size(kCalculatorItems))};

// The character a digit, " ," or "<-" button sends; 0 for other buttons.
char CalcButtonChar(int id) {
    // Button 1457 gives '0' + 1457 - 1450, the character '7'.
    if (id >= IDC_CALC_DIGIT0 && id <= IDC_CALC_DIGIT0 + 9) return static_cast<char>('0' + id - IDC_CALC_DIGIT0);
    // The same source gives the engine its decimal character in OnInitDialog, so the two agree.
    if (id == IDC_CALC_DECIMAL) return CNum::GetDecimalSeparator();
    if (id == IDC_CALC_BACKSPACE) return '\b';
    return 0;
}

}  // namespace

// The display ------------------------------------------------------------

CCalcEditWnd::CCalcEditWnd(CCalculatorDlg& dialog) : m_dialog(dialog) {}

CString CCalcEditWnd::GetText() const { return FromQString(text()); }

void CCalcEditWnd::SetText(const CString& text) { setText(ToQString(text)); }

// Calls the edit's own insert, which does not pass through keyPressEvent, so the engine can use it
// without running its rules again.
void CCalcEditWnd::Insert(char c) { insert(ToQString(CString(c))); }

void CCalcEditWnd::Backspace() { backspace(); }

void CCalcEditWnd::CaretToEnd() { end(false); }

void CCalcEditWnd::TypeChar(char c, bool fromButton) {
    // Zero means no button to flash. The buttons are refreshed either way, because the default one
    // depends on the engine's state.
    if (const int flash = m_dialog.Engine().TypeChar(c, fromButton)) m_dialog.FlashButton(flash);
    m_dialog.UpdateButtons();
}

void CCalcEditWnd::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // After Reset the pending value is the character code 61, not IDC_CALC_EQUALS (1411), so Enter
    // acts as "=". Only when 1411 itself is pending does Enter transfer and close.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the default button.
        m_dialog.RunButton(m_dialog.Engine().DefaultButton());
        return;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: QLineEdit::keyPressEvent(event); return;
    // Handled here because '\b' lies below the blank and would fail the printable test further
    // down.
    case Qt::Key_Backspace: TypeChar('\b', false); return;
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The engine is put in the typing state before the edit moves its caret.
        m_dialog.Engine().NavigationKey();
        QLineEdit::keyPressEvent(event);
        return;
    default: break;
    }
    const CString typed = FromQString(event->text());
    // The unsigned cast keeps characters above 127 from counting as negative where char is signed.
    // Ctrl and Alt combinations go to the edit, so its shortcuts still work.
    if (typed.GetLength() == 1 && static_cast<unsigned char>(typed[0]) >= ' ' &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        TypeChar(typed[0], false);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The dialog -------------------------------------------------------------

CCalculatorDlg::CCalculatorDlg(QWidget* parent)
    : CPDialog2(kCalculatorTemplate, parent), m_wasOpen(CalculatorState().open) {
    // Read here because the focus moves to the display once the dialog runs.
    QWidget* focus = QApplication::focusWidget();
    if (focus && IsWindowClass(focus, "EDIT") && qobject_cast<QLineEdit*>(focus)) {
        m_target = focus;
        m_targetKind = kTargetEdit;
    } else if (focus && IsWindowClass(focus, kGridEditorClass)) {
        // The grid is kept rather than its cell editor, since reading and writing go through the
        // grid's current cell.
        if (CPGridBase* grid = GridOfWidget(focus)) {
            m_target = grid;
            m_targetKind = kTargetGrid;
        }
    }
}

CCalculatorDlg::~CCalculatorDlg() = default;

bool CCalculatorDlg::OnInitDialog() {
    const bool result = CPDialog2::OnInitDialog();
    // Set only now, after the constructor has copied the old value into m_wasOpen.
    CalculatorState().open = true;
    m_display = new CCalcEditWnd(*this);
    SubclassCtrl(IDC_CALC_DISPLAY, m_display, true);
    m_display->setAlignment(Qt::AlignRight);
    // The state is the program-wide one, so Reset below clears the calculation but the memory
    // carries over from the last opening.
    m_engine = std::make_unique<CCalcEngine>(CalculatorState(), *m_display, CNum::GetDecimalSeparator());
    m_engine->Reset();
    m_flashTimer = new QTimer(this);
    m_flashTimer->setSingleShot(true);
    connect(m_flashTimer, &QTimer::timeout, this, [this] {
        if (m_flashed) m_flashed->setDown(false);
        m_flashed = nullptr;
    });
    if (CString text; ReadTarget(text)) {
        // The target's text is taken when it reads as an amount; the
        // display shows it without blanks and thousands separators.
        CNum6 amount;
        // The parsed amount is only a test; the display gets the text itself. With '.' as
        // thousands separator, "1.234,50" becomes "1234,50".
        if (amount.Parse(text.c_str(), CNum::kCharProcess, CNum::kCharProcess)) {
            CString shown;
            const char group = CNum::GetThousandsSeparator();
            for (int i = 0; i < text.GetLength(); ++i)
                if (text[i] != ' ' && text[i] != group) shown += text[i];
            m_display->SetText(shown.Left(50));
        } else {
            // Text that is no amount must not be overwritten on closing, so the target is
            // forgotten.
            m_target = nullptr;
        }
    }
    // With nothing to transfer to, one closing button is enough.
    if (!m_target) {
        SetItemText(IDC_CALC_TRANSFER, "Stäng");
        ShowCtrl(IDCANCEL, false);
    }
    UpdateButtons();
    m_display->setFocus();
    m_display->end(false);
    return result;
}

void CCalculatorDlg::UpdateButtons() {
    EnableCtrl(IDC_CALC_MEM_RECALL, m_engine->IsMemoryRecallEnabled());
    const int defaultId = m_engine->DefaultButton();
    // Both buttons are set each time, so the old default is cleared as the new one is made. The
    // engine must exist by now.
    for (const int id : {IDC_CALC_EQUALS, IDC_CALC_TRANSFER})
        if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id))) button->setDefault(id == defaultId);
}

void CCalculatorDlg::FlashButton(int id) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button) return;
    // A flash still showing ends at once, so the order of typed keys shows.
    if (m_flashed && m_flashed != button) m_flashed->setDown(false);
    m_flashed = button;
    button->setDown(true);
    // Starting a running timer restarts it: a repeated key holds its button down until 100 ms
    // after the last press.
    m_flashTimer->start(100);
}

void CCalculatorDlg::RunButton(int id) {
    if (!m_engine) return;
    // Closing returns at once, without refreshing buttons or moving the focus.
    if (id == IDC_CALC_TRANSFER) {
        EndDialog(IDOK);
        return;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return;
    }
    if (const char c = CalcButtonChar(id)) {
        // Sent to the display as a key press, its selection kept.
        m_display->TypeChar(c, true);
    } else {
        m_engine->Command(id);
    }
    UpdateButtons();
    // A click took the focus to the button; typing must go on in the display.
    if (m_display) m_display->setFocus();
}

bool CCalculatorDlg::OnCommand(int id, int code, QWidget* ctrl) {
    // The first range, 1402 to 1417, includes the transfer button (1416) but not the display
    // (1401). IDCANCEL is left to the base class.
    const bool calcButton = (id >= IDC_CALC_CLEAR && id <= IDC_CALC_BACKSPACE) ||
                            (id >= IDC_CALC_DIGIT0 && id <= IDC_CALC_DIGIT0 + 9);
    if (code == BN_CLICKED && m_engine && calcButton) {
        RunButton(id);
        return true;
    }
    return CPDialog2::OnCommand(id, code, ctrl);
}

void CCalculatorDlg::OnCancel() {
    // Must come before the base call, because OnDestroy writes to any target still set.
    m_target = nullptr;
    CPDialog2::OnCancel();
}

bool CCalculatorDlg::ReadTarget(CString& text) {
    if (!m_target) return false;
    if (m_targetKind == kTargetEdit) {
        auto* edit = qobject_cast<QLineEdit*>(m_target.data());
        if (!edit) return false;
        text = FromQString(edit->text());
        return true;
    }
    auto* grid = dynamic_cast<CPGridBase*>(m_target.data());
    if (!grid || IsTargetReadOnly()) {
        m_target = nullptr;
        return false;
    }
    // An edit under way in the cell counts.
    (void)grid->StoreCurrentCell();
    // Storing the cell can run other code; if the grid was destroyed meanwhile, the guarded
    // pointer is null and grid must not be used.
    if (!m_target) return false;
    // Without a current cell this is the grid's window text, empty.
    text = grid->OnGetText().Left(99);
    return true;
}

bool CCalculatorDlg::IsTargetReadOnly() const {
    if (auto* edit = qobject_cast<QLineEdit*>(m_target.data())) return edit->isReadOnly();
    if (auto* grid = dynamic_cast<CPGridBase*>(m_target.data()))
        return grid->OnCtrlNotify(PM_ISREADONLY, PCtrlNotify{grid->GetControlId(), 1, grid}) != 0;
    // A missing target or one of another type counts as read-only, so nothing is written to it.
    return true;
}

void CCalculatorDlg::WriteBack() {
    // The read-only question is asked again, as the answer may have changed since the dialog
    // opened.
    if (!m_target || !m_display || IsTargetReadOnly()) return;
    const CString value = m_display->GetText().Left(50);
    if (auto* edit = qobject_cast<QLineEdit*>(m_target.data())) {
        edit->setText(ToQString(value));
        // setText clears the modified flag, so it has to be set afterwards.
        edit->setModified(true);
    } else if (auto* grid = dynamic_cast<CPGridBase*>(m_target.data())) {
        (void)grid->SetCurrentCellValue(value);
    }
}

void CCalculatorDlg::OnDestroy() {
    CalculatorState().open = false;
    // Comes before the base class's teardown, while the display can still be read.
    WriteBack();
    m_target = nullptr;
    if (m_flashTimer) m_flashTimer->stop();
    m_flashed = nullptr;
    CPDialog2::OnDestroy();
}

void RunCalculator() {
    CCalculatorDlg dialog(QApplication::activeWindow());
    // Tests the value taken at construction; the shared flag is true for this dialog too once it
    // runs.
    if (dialog.WasOpen()) return;
    dialog.DoModal();
}
