/*
 * Runs print preview and print selection on top of a print job that the preview base owns.
 * InitPreview replaces a template list box with the preview control, links it to the job's page
 * store, the page box and the zoom box, and then puts event filters on the buttons and other
 * controls. User changes in the boxes come back through UpdateZoomBox. OnPrintSelection runs the
 * selection dialog, turns its fields into a print range, and passes that to OnPrint or to the
 * job's PDF and mail output. The job must outlive the preview's use of its pages, so the
 * destructor unlinks the preview first.
 */
#include "gridprint/preview/PreviewDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "printroad/print/PrintEngine.h"
#include "platform/ScopedValue.h"
#include "uiframework/controls/ButtonText.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the field's spin-strip getter needs the whole class
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

// ---------------------------------------------------------------------------
// The templates

namespace {

const DlgItem kPrintSelectionItems[] = {
    {-1, DlgItemKind::GroupBox, "Sidintervall", 7, 4, 166, 62, 0},
    {IDC_PREVIEW_SELECT_ALL, DlgItemKind::RadioButton, "&Alla", 14, 16, 60, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_PREVIEW_SELECT_CURRENT, DlgItemKind::RadioButton, "Aktuell si&da", 14, 29, 70, 10, 0},
    {IDC_PREVIEW_SELECT_PAGES, DlgItemKind::RadioButton, "Sido&r:", 14, 45, 38, 10, 0},
    {IDC_PREVIEW_FROM, DlgItemKind::Edit, "", 54, 44, 36, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "till", 104, 46, 14, 8, 0},
    {IDC_PREVIEW_TO, DlgItemKind::Edit, "", 120, 44, 36, 12, DIS_TABSTOP},
    {-1, DlgItemKind::GroupBox, "Kopior", 180, 4, 104, 62, 0},
    {-1, DlgItemKind::Static, "Antal &kopior:", 187, 18, 50, 8, 0},
    {IDC_PREVIEW_COPIES, DlgItemKind::Edit, "", 238, 16, 28, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "Skriv &ut:", 187, 36, 50, 8, 0},
    {IDC_PREVIEW_PARITY, DlgItemKind::ComboBox, "", 187, 46, 90, 60, DIS_TABSTOP},
    {IDC_PREVIEW_SELECT_PRINT, DlgItemKind::DefPushButton, "b_LC_PRINTBTN:&Skriv ut", 7, 74, 52, 14, DIS_TABSTOP},
    {IDC_PREVIEW_PDF, DlgItemKind::PushButton, "b_LC_PDFBTN:PDF-fil ...", 63, 74, 54, 14, DIS_TABSTOP},
    {IDC_PREVIEW_EMAIL, DlgItemKind::PushButton, "b_LC_EPOSTBTN:E-post ...", 121, 74, 54, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 180, 74, 50, 14, DIS_TABSTOP},
    {IDC_PREVIEW_HELP, DlgItemKind::PushButton, "&Hjälp", 234, 74, 50, 14, DIS_TABSTOP},
};

// The preview's controls over a client width and height.
#define SAMTRAK_PREVIEW_ITEMS(cx, cy)                                                                              \
    {IDC_PREVIEW_PAGE_LABEL, DlgItemKind::Static, "S&ida ", 7, 8, 20, 8, 0},                                     \
        {IDC_PREVIEW_PAGE_BOX, DlgItemKind::Edit, "", 28, 6, 30, 12, DIS_TABSTOP},                              \
        {IDC_PREVIEW_PAGE_COUNT, DlgItemKind::Static, "av X", 68, 8, 34, 8, 0},                                 \
        {IDC_PREVIEW_ZOOM_BOX, DlgItemKind::ComboBox, "", 104, 6, 56, 100, DIS_TABSTOP | DIS_EDITABLE},          \
        {IDC_PREVIEW_PRINT, DlgItemKind::PushButton, "b_LC_PRINTBTN:Skriv &ut", 166, 5, 50, 14, DIS_TABSTOP},   \
        {IDC_PREVIEW_PDF, DlgItemKind::PushButton, "b_LC_PDFBTN:&PDF-fil ...", 220, 5, 54, 14, DIS_TABSTOP},     \
        {IDC_PREVIEW_EMAIL, DlgItemKind::PushButton, "b_LC_EPOSTBTN:&E-post ...", 278, 5, 54, 14, DIS_TABSTOP}, \
        {IDC_PREVIEW_SELECTION, DlgItemKind::PushButton, "Ur&val ...", 336, 5, 44, 14, DIS_TABSTOP},            \
        {IDCANCEL, DlgItemKind::PushButton, "&Stäng", (cx) - 54, 5, 47, 14, DIS_TABSTOP},                        \
    {                                                                                                            \
        IDC_PREVIEW_VIEW, DlgItemKind::ListBox, "", 7, 24, (cx) - 14, (cy) - 31, DIS_TABSTOP                     \
    }

// At 441 by 183 the view gets 441 - 14 = 427 by 183 - 31 = 152 units from (7, 24), which leaves 7
// units free at the right and at the bottom. The EMF button shares the rectangle of "Urval ..."
// and stays hidden and disabled, so only one of them may show at a time.
const DlgItem kPreviewPageItems[] = {
    SAMTRAK_PREVIEW_ITEMS(441, 183),
    {IDC_PREVIEW_SAVE_EMF, DlgItemKind::PushButton, "Spara EMF", 336, 5, 44, 14, DIS_HIDDEN | DIS_DISABLED},
};

// The same controls at 437 by 220: the close button moves to 437 - 54 = 383 and the view becomes
// 423 by 189.
const DlgItem kPreviewModalItems[] = {SAMTRAK_PREVIEW_ITEMS(437, 220)};

#undef SAMTRAK_PREVIEW_ITEMS

// Buttons whose text carries the owner-drawn buttons' mark-up.
void AttachMarkupButtons(CPDialog* dialog, std::initializer_list<int> ids) {
    for (int id : ids) {
        auto* current = qobject_cast<QPushButton*>(dialog->GetDlgItem(id));
        // A missing control is skipped, and so is a button that is already a CPButton, so going
        // over the same ids again does not wrap a button twice.
        if (!current || dynamic_cast<CPButton*>(current)) continue;
        auto* button = new CPButton(dialog);
        button->SetAutoDelete(true);
        // A picture the application does not carry would leave the button
        // blank: it then shows its caption alone.
        CString text = FromQString(current->text());
        const PButtonText parts = ParseButtonText(text);
        if (parts.coded && !parts.bitmap.IsEmpty() && LoadResourceDIB(parts.bitmap.c_str()).isNull()) text = parts.caption;
        // The state is read from the old button before Attach and put on the new one afterwards.
        // isHidden is used because isVisible is false for every child while the dialog itself is
        // not yet on screen, and copying that would hide all the buttons for good.
        const bool enabled = current->isEnabled();
        const bool hidden = current->isHidden();
        // When attaching fails the template's plain button is kept, and the loop goes on with the
        // next id.
        if (!button->Attach(dialog, id)) {
            delete button;
            continue;
        }
        button->setText(ToQString(text));
        button->setEnabled(enabled);
        button->setVisible(!hidden);
    }
}

// The field's text as the program's text.
CString SelectionFieldText(const QLineEdit* field) { return field ? FromQString(field->text()) : CString(); }

void SetSelectionFieldText(CPEdit* field, const CString& text) {
    if (!field) return;
    field->SetText(text);
    if (field->hasFocus()) field->SetFocusSelection();
}

// Whether the focus is still the dialog's, or nobody's: what the window
// does once it shows must not take it from a window the user went to.
bool FocusIsWithin(const QWidget* dialog) {
    const QWidget* focus = QApplication::focusWidget();
    return !focus || focus == dialog || dialog->isAncestorOf(focus);
}

// A dialog's wheel goes to the preview unless Shift or Ctrl is held; the
// preview keeps its margins to the dialog's right and bottom edges when the
// dialog is resized, and the focus starts on the close button.
class CPreviewWheelForwarder : public QObject {
public:
    // The margin is measured once, here, so the preview must already stand at its final left edge
    // when the forwarder is made. Being a child of the dialog, the forwarder is deleted along with
    // it.
    CPreviewWheelForwarder(QWidget* dialog, CPreviewCtrlMeta* preview) : QObject(dialog), m_dialog(dialog), m_preview(preview) {
        // The preview stands as far from the right and bottom edges as from
        // the left one.
        m_margin = preview->geometry().left();
    }

protected:
    // Resize and Show are only observed and go on to the dialog. A forwarded wheel is the one
    // event held back from its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_preview) return false;
        if (watched == m_dialog && event->type() == QEvent::Resize) {
            const QRect area = m_preview->geometry();
            // With left 10, top 40 and margin 10, a dialog of 800 by 600 pixels gives the preview
            // 800 - 10 - 10 = 780 by 600 - 10 - 40 = 550. The floor of 10 keeps the size positive
            // when the dialog is made very small.
            m_preview->setGeometry(area.left(), area.top(), std::max(m_dialog->width() - m_margin - area.left(), 10),
                                   std::max(m_dialog->height() - m_margin - area.top(), 10));
            return false;
        }
        // Only the first showing: a window of the main frame is shown
        // again whenever the area maximises or restores it, also when the
        // user has just made another window the active one, which the
        // focus would take back.
        if (watched == m_dialog && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            QPointer<QWidget> dialog(m_dialog);
            // Queued so that the focus moves after the show event has been handled. By then the
            // dialog may be gone or the user may be in another window, so both are tested when the
            // call runs and not when it is posted.
            QMetaObject::invokeMethod(
                m_dialog,
                [dialog] {
                    if (!dialog || !FocusIsWithin(dialog)) return;
                    if (auto* d = dynamic_cast<CPDialog*>(dialog.data())) d->GotoCtrlById(IDCANCEL);
                },
                Qt::QueuedConnection);
            return false;
        }
        if (event->type() != QEvent::Wheel) return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // A wheel over the preview or one of its children is left to reach it in the normal way;
        // only wheels over the rest of the dialog are redirected.
        if (!widget || m_preview->isAncestorOf(widget) || widget == m_preview) return false;
        if (wheel->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return false;
        // The local position is recomputed for the viewport, because the original one is relative
        // to the control under the pointer. The global position, deltas, buttons and phase stay as
        // they were.
        QWheelEvent copy(m_preview->viewport()->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                         wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                         wheel->inverted());
        QApplication::sendEvent(m_preview->viewport(), &copy);
        // Stops the original event, so a combo box under the pointer does not also change its
        // choice while the preview scrolls.
        return true;
    }

private:
    QWidget* m_dialog;
    // Held by QPointer because the preview can be destroyed before the dialog; the filter then
    // lets every event through.
    QPointer<CPreviewCtrlMeta> m_preview;
    int m_margin = 0;
    bool m_shown = false;
};

}  // namespace

const DlgTemplate kPrintSelectionTemplate{701, "Skriv ut - urval", 291, 93, 0, kPrintSelectionItems,
                                          static_cast<int>(std::size(kPrintSelectionItems))};
// The width and height repeat the arguments given to the item list above, from which the close
// button and the view are placed. Change both together, or those controls no longer fit the frame.
// The same goes for the modal template.
const DlgTemplate kPreviewPageTemplate{702, "", 441, 183, DS_NOCAPTION, kPreviewPageItems,
                                       static_cast<int>(std::size(kPreviewPageItems))};
const DlgTemplate kPreviewModalTemplate{703, "Förhandsgranskning", 437, 220, DS_RESIZABLE, kPreviewModalItems,
                                        static_cast<int>(std::size(kPreviewModalItems))};

// ---------------------------------------------------------------------------
// CPreviewDlgButton

CPreviewDlgButton::~CPreviewDlgButton() { Unsubclass(); }

// Lets go of any earlier button first, so one object never filters two buttons. A null button
// returns false and leaves the object detached, which lets InitPreview pass on the result of a
// failed cast without testing it. A target id of -1 would switch off all key handling.
bool CPreviewDlgButton::Subclass(QPushButton* button, int targetId, CPreviewCtrl* target, int keyCode) {
    Unsubclass();
    if (!button) return false;
    m_button = button;
    m_targetId = targetId;
    m_target = target;
    m_keyCode = keyCode;
    button->installEventFilter(this);
    return true;
}

// May be called repeatedly: the pointer is cleared here, and it becomes null by itself when Qt
// deletes the button.
void CPreviewDlgButton::Unsubclass() {
    if (m_button) m_button->removeEventFilter(this);
    m_button = nullptr;
}

// Tab and Escape are handled first because they need only the dialog; the scrolling keys need a
// live target as well. Returning true keeps a key from the button, while other keys, such as
// Space, still reach it and press it.
bool CPreviewDlgButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_button || event->type() != QEvent::KeyPress || m_targetId == -1) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* dialog = dynamic_cast<CPDialog*>(m_button->window());
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Tab:
    // Qt normally reports Shift+Tab as Key_Backtab; either form moves the focus backwards.
    case Qt::Key_Backtab:
        if (dialog) dialog->MoveFocus(shift || key->key() == Qt::Key_Backtab);
        return true;
    case Qt::Key_Escape:
        if (dialog) {
            QPointer<CPDialog> target(dialog);
            // The cancel command can close the dialog that holds this button, so it runs only
            // after the key event has been fully delivered, and only if the dialog still exists
            // then.
            QMetaObject::invokeMethod(
                dialog,
                [target] {
                    if (target) target->OnCommand(IDCANCEL, 0, target->GetDlgItem(IDCANCEL));
                },
                Qt::QueuedConnection);
        }
        return true;
    default: break;
    }
    if (!m_target) return false;
    switch (key->key()) {
    // The first argument is true for vertical and false for horizontal scrolling, so Left and
    // Right use the line codes of Up and Down. Taking the arrow keys here also stops Qt from
    // moving the focus between buttons with them.
    case Qt::Key_PageUp: m_target->OnScroll(true, kScrollPageUp, 0); return true;
    case Qt::Key_PageDown: m_target->OnScroll(true, kScrollPageDown, 0); return true;
    case Qt::Key_Home: m_target->OnScroll(true, kScrollTop, 0); return true;
    case Qt::Key_End: m_target->OnScroll(true, kScrollBottom, 0); return true;
    case Qt::Key_Up: m_target->OnScroll(true, kScrollLineUp, 0); return true;
    case Qt::Key_Down: m_target->OnScroll(true, kScrollLineDown, 0); return true;
    case Qt::Key_Left: m_target->OnScroll(false, kScrollLineUp, 0); return true;
    case Qt::Key_Right: m_target->OnScroll(false, kScrollLineDown, 0); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// CPreviewSelBaseDlg

CPreviewSelBaseDlg::CPreviewSelBaseDlg(QWidget* parent) : CPDialog2(kPrintSelectionTemplate, parent) {}

CPreviewSelBaseDlg::~CPreviewSelBaseDlg() = default;

bool CPreviewSelBaseDlg::OnInitDialog() {
    CPDialog2::OnInitDialog();
    m_radio = new CPRadio(this);
    m_radio->SetAutoDelete(true);
    // Each radio button's value is its own control id, so the ids can be given to SetValue
    // directly and GetSelection can hand the checked id on without a translation.
    const PRadioPair pairs[] = {{IDC_PREVIEW_SELECT_ALL, IDC_PREVIEW_SELECT_ALL},
                                {IDC_PREVIEW_SELECT_CURRENT, IDC_PREVIEW_SELECT_CURRENT},
                                {IDC_PREVIEW_SELECT_PAGES, IDC_PREVIEW_SELECT_PAGES}};
    m_radio->AttachPairs(this, pairs);
    // Pointers to the members, in the same order as the ids below; the loop pairs them by index,
    // so a change to one list needs the same change in the other.
    CPEdit** fields[] = {&m_from, &m_to, &m_copies};
    const int ids[] = {IDC_PREVIEW_FROM, IDC_PREVIEW_TO, IDC_PREVIEW_COPIES};
    for (int k = 0; k < 3; ++k) {
        auto* field = new CPEdit(this);
        field->SetAutoDelete(true);
        field->Attach(this, ids[k], PEF_EDITABLE | PEF_INT | PEF_NO_MINUS);
        field->CreateSpinStrip();
        *fields[k] = field;
    }
    m_parity = new CPCombo(this);
    m_parity->SetAutoDelete(true);
    m_parity->Attach(this, IDC_PREVIEW_PARITY);
    // GetSelection later compares the chosen text with fields of this same string, so both must
    // use the same string id.
    m_parity->FillFromStringId(static_cast<unsigned>(m_listTextId));
    AttachMarkupButtons(this, {IDC_PREVIEW_SELECT_PRINT, IDC_PREVIEW_PDF, IDC_PREVIEW_EMAIL, IDCANCEL, IDC_PREVIEW_HELP});

    // "Alla" matches the empty from and to fields, the same rule OnCtrlChanged applies later. The
    // copies text comes from the caller, so it is checked straight away like typed text.
    m_radio->SetValue(IDC_PREVIEW_SELECT_ALL);
    m_parity->setCurrentIndex(0);
    m_copies->SetText(m_copiesText);
    CheckCopies();
    return true;
}

void CPreviewSelBaseDlg::CheckCopies() {
    if (!m_copies || m_checking) return;
    // Writing the corrected text can report a change of the field, which leads back here through
    // OnCtrlChanged. The flag ends that second call at once, and the guard resets it on leaving.
    const ScopedValue guard(m_checking, true);
    const CString text = SelectionFieldText(m_copies);
    const CString checked = ClampCopiesText(text);
    // Text that is already valid is not written back, so the user's cursor is left alone while
    // typing.
    if (checked != text) SetSelectionFieldText(m_copies, checked);
}

int CPreviewSelBaseDlg::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CPDialog2::OnCtrlChanged(n);
    if (n.id == IDC_PREVIEW_COPIES) {
        CheckCopies();
    } else if ((n.id == IDC_PREVIEW_FROM || n.id == IDC_PREVIEW_TO) && m_radio && m_from && m_to) {
        // The radio choice follows the fields: typing 3 in the from field selects the page range,
        // and deleting it again while the to field is empty returns to all pages. This also
        // replaces an earlier choice of the current page.
        const bool empty = m_from->text().isEmpty() && m_to->text().isEmpty();
        m_radio->SetValue(empty ? IDC_PREVIEW_SELECT_ALL : IDC_PREVIEW_SELECT_PAGES);
    }
    return result;
}

int CPreviewSelBaseDlg::OnCtrlSpin(const PCtrlNotify& n) {
    if (n.id == IDC_PREVIEW_FROM || n.id == IDC_PREVIEW_TO) {
        // The notification's code is the step. The base class is not called for these two fields,
        // since from and to have to be adjusted as a pair.
        SpinPageRange(n.id == IDC_PREVIEW_FROM ? 0 : 1, m_from, m_to, n.code);
        return 0;
    }
    return CPDialog2::OnCtrlSpin(n);
}

// PDF and mail close the dialog with their own result codes, which OnPrintSelection tells apart
// from IDOK. The choices are not collected here; the caller reads them with GetSelection
// afterwards.
bool CPreviewSelBaseDlg::OnCommand(int id, int code, QWidget* ctrl) {
    if (id == IDC_PREVIEW_PDF || id == IDC_PREVIEW_EMAIL) {
        EndDialog(id == IDC_PREVIEW_PDF ? m_pdfResult : m_emailResult);
        return true;
    }
    if (id == IDC_PREVIEW_SELECT_PRINT) {
        EndDialog(IDOK);
        return true;
    }
    return CPDialog2::OnCommand(id, code, ctrl);
}

void CPreviewSelBaseDlg::GetSelection(CPrintRange& range) {
    const int radio = m_radio ? m_radio->GetCheckedId() : IDC_PREVIEW_SELECT_ALL;
    const CString listText = m_parity ? FromQString(m_parity->currentText()) : CString();
    const CString entries = LoadResString(static_cast<unsigned>(m_listTextId));
    int parity = kPrintOddAndEven;
    // Parity is recognised by its text and not by the list index: field 2 of the string means even
    // pages and field 1 odd pages. Empty or other text keeps both, so a missing list prints
    // everything.
    if (!listText.IsEmpty() && listText == GetField(entries, 2, '\t')) {
        parity = kPrintEven;
    } else if (!listText.IsEmpty() && listText == GetField(entries, 1, '\t')) {
        parity = kPrintOdd;
    }
    range = ComputePrintSelection(radio, SelectionFieldText(m_from), SelectionFieldText(m_to), m_currentPage, SelectionFieldText(m_copies), parity);
}

// ---------------------------------------------------------------------------
// CPreviewDlgBase

CPreviewDlgBase::CPreviewDlgBase(CPrintHandler* job) : m_job(job) {}

CPreviewDlgBase::~CPreviewDlgBase() {
    // The order matters: the filters come off the buttons, the preview drops its page store, and
    // only then is the job deleted. The preview pointer is already null if the dialog was
    // destroyed first.
    for (CPreviewDlgButton& button : m_buttons) button.Unsubclass();
    // The pages go with the job; the preview must not draw them afterwards.
    if (m_preview) m_preview->SetPageStore(nullptr);
    m_job.reset();
}

void CPreviewDlgBase::InitPreview(CPDialog* dialog) {
    // Without a dialog or a job nothing is bound, and the other methods then find null pointers
    // and return early.
    if (!dialog || !m_job) return;
    m_dialog = dialog;
    m_pageBox = new CPEdit(dialog);
    m_pageBox->SetAutoDelete(true);
    m_pageBox->Attach(dialog, IDC_PREVIEW_PAGE_BOX, PEF_EDITABLE | PEF_TEXT);
    m_pageBox->CreateSpinStrip();
    m_zoomBox = new CPCombo(dialog);
    m_zoomBox->SetAutoDelete(true);
    m_zoomBox->Attach(dialog, IDC_PREVIEW_ZOOM_BOX);

    auto* preview = new CPreviewCtrlMeta(dialog);
    dialog->SubclassCtrl(IDC_PREVIEW_VIEW, preview, true);
    m_preview = preview;
    // The page store and both boxes are linked before the first GotoPage, so that the preview has
    // pages to show and a box to write the page number in.
    preview->SetPageStore(&m_job->m_pageStore);
    preview->SetPageBox(m_pageBox);
    preview->SetZoomBox(m_zoomBox);
    preview->GotoPage(0);

    const CString zoom = GetZoomText();
    if (!zoom.IsEmpty()) {
        // A saved zoom that is in the list is selected there; another value, such as a typed
        // percentage, can only be put back as edit text. The preview is then told directly,
        // because the box's signals are not connected yet.
        const int index = m_zoomBox->findText(ToQString(zoom));
        if (index >= 0) {
            m_zoomBox->setCurrentIndex(index);
        } else if (m_zoomBox->isEditable()) {
            m_zoomBox->setEditText(ToQString(zoom));
        }
        preview->OnZoomBoxChanged();
    }
    preview->SetPreviewPercentage(m_printPercentage);
    SetWindowText(dialog->GetDlgItem(IDC_PREVIEW_PAGE_COUNT), FormatResString(795, m_job->m_pageStore.GetPageCount()));

    // The activated signal is sent only for a choice by the user, so restoring the saved zoom
    // above does not pass through UpdateZoomBox and save it again.
    QObject::connect(m_zoomBox, &QComboBox::activated, m_zoomBox,
                     [this](int) { UpdateZoomBox(IDC_PREVIEW_ZOOM_BOX, 1); });
    if (QLineEdit* edit = m_zoomBox->lineEdit()) {
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] { UpdateZoomBox(IDC_PREVIEW_ZOOM_BOX, 1); });
    }
    // Typed or spun page numbers; not the preview's own writing.
    QObject::connect(m_pageBox, &QLineEdit::textChanged, m_pageBox, [this](const QString&) {
        // GotoPage can itself write the page number, and reacting to that would send the preview
        // to a page again from inside its own update.
        if (!m_preview || m_preview->IsUpdatingPageBox()) return;
        m_pageBoxChanged = true;
        UpdateZoomBox(IDC_PREVIEW_PAGE_BOX, 0);
    });

    AttachMarkupButtons(dialog, {IDC_PREVIEW_PRINT, IDC_PREVIEW_SELECTION, IDC_PREVIEW_PDF, IDC_PREVIEW_EMAIL, IDCANCEL});
    const int ids[5] = {IDC_PREVIEW_PRINT, IDC_PREVIEW_SELECTION, IDC_PREVIEW_PDF, IDC_PREVIEW_EMAIL, IDCANCEL};
    const int keys[5] = {85, 86, 0, 0, 83};
    // Must follow AttachMarkupButtons, which puts new button objects in place of the template's;
    // filters installed earlier would sit on the replaced ones. The position in the list is also
    // the index GetButton takes.
    for (int k = 0; k < 5; ++k)
        m_buttons[k].Subclass(qobject_cast<QPushButton*>(dialog->GetDlgItem(ids[k])), IDC_PREVIEW_VIEW, preview, keys[k]);
    auto* forwarder = new CPreviewWheelForwarder(dialog, preview);
    dialog->installEventFilter(forwarder);
    // A wheel event goes first to the control under the pointer, so each child needs the filter,
    // not just the dialog. Only children that exist now are covered, which is why this comes after
    // the boxes and buttons are made.
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (child != preview && !preview->isAncestorOf(child)) child->installEventFilter(forwarder);
    }
    dialog->update();
    dialog->GotoCtrlById(IDCANCEL);
}

void CPreviewDlgBase::UpdateZoomBox(int controlId, int notification) {
    if (!m_preview) return;
    if (controlId == IDC_PREVIEW_ZOOM_BOX || (controlId == 0 && notification == 0)) {
        m_preview->OnZoomBoxChanged();
        QPointer<CPreviewCtrlMeta> preview(m_preview);
        // The zoom is applied after the current event has finished, and the preview may be gone by
        // then, hence the guarded pointer. The text below is saved at once, without waiting for
        // it.
        QMetaObject::invokeMethod(
            m_preview,
            [preview] {
                if (preview) {
                    preview->ApplyZoom(-3);
                    preview->UpdatePageBox();
                }
            },
            Qt::QueuedConnection);
        if (m_zoomBox) m_zoomBox->UpdateText();
        const CString text = m_zoomBox ? FromQString(m_zoomBox->currentText()) : CString();
        const char first = text.IsEmpty() ? '\0' : text[0];
        // Entries starting with F or H are saved as fixed resource strings, not as the text shown;
        // anything else, such as "75%", is saved as it stands. An empty box gives the null
        // character and is saved as empty text.
        if (first == 'F') {
            SaveZoomText(LoadResString(768));
        } else if (first == 'H') {
            SaveZoomText(LoadResString(767));
        } else {
            SaveZoomText(text);
        }
        return;
    }
    if (controlId == IDC_PREVIEW_PAGE_BOX && m_pageBoxChanged) {
        // Cleared before the jump, so one edit causes one jump. The box counts from 1 and GotoPage
        // from 0: a typed 3 goes to page index 2.
        m_pageBoxChanged = false;
        m_preview->GotoPage(m_preview->GetPageBoxNumber() - 1);
    }
}

bool CPreviewDlgBase::OnPrint(const CPrintRange* range) {
    if (!m_job) return false;
    // The percentage is a setting of the shared print engine, so every way out below puts it back
    // to 100; a new return must do the same or later prints come out scaled.
    PrintEngine().printPercentage = m_printPercentage;
    if (m_job->m_hasOleAttachments) {
        // On yes the job is reset and its pages are built again outside preview mode before
        // printing, so the previewed pages are not the ones sent. Any other answer prints nothing
        // and still returns true, which closes the preview.
        if (MessageQuestion(LoadResString(789), MB_YESNO) == IDYES) {
            m_job->Reset(true);
            m_job->m_previewMode = 0;
            // Stays 0 when the pages cannot be created, so that case ends in the same warning as a
            // failed print.
            int sent = 0;
            if (m_job->CreatePages(m_firstPage, m_lastPage)) sent = m_job->m_pageStore.Print(false, range);
            PrintEngine().printPercentage = 100;
            // Nothing printed is a failure, not a finished print.
            if (sent <= 0) {
                MessageWarning(791);
                return false;
            }
        }
        PrintEngine().printPercentage = 100;
        return true;
    }
    // A missing preview counts as -1 and is reported like a print that sent nothing.
    const int sent = m_preview ? m_preview->Print(range) : -1;
    PrintEngine().printPercentage = 100;
    if (sent <= 0) {
        MessageWarning(791);
        return false;
    }
    const CString message = sent == 1 ? LoadResString(790) : FormatResString(792, sent);
    IPrintUi* ui = GetPrintUi();
    // Only answer 2 closes the preview. Without a print UI the answer is 0 and the preview stays
    // open, although the pages were printed.
    const int answer = ui ? ui->AskQuestion(message, LoadResString(778), 2, 1) : 0;
    return answer == 2;
}

int CPreviewDlgBase::RunSelectionDialog(CPreviewSelBaseDlg& dialog) { return dialog.DoModal(); }

std::unique_ptr<CPreviewSelBaseDlg> CPreviewDlgBase::CreateSelectionDialog(QWidget* parent) {
    return std::make_unique<CPreviewSelBaseDlg>(parent);
}

bool CPreviewDlgBase::OnPrintSelection() {
    if (!m_job) return false;
    CPrintRange range;
    const std::unique_ptr<CPreviewSelBaseDlg> selection = CreateSelectionDialog(m_dialog);
    if (!selection) return false;
    selection->SetCurrentPage(m_preview ? m_preview->GetPageBoxNumber() : -1);
    selection->SetCopiesText(FormatString("%d", m_copies));
    const int result = RunSelectionDialog(*selection);
    // Cancel, or any other result an overriding dialog might return, stops here before the fields
    // are read.
    if (result != IDOK && result != IDC_PREVIEW_PDF && result != IDC_PREVIEW_EMAIL) return false;
    // Read after the dialog has closed; its fields are still there because the dialog object lives
    // until the end of this method.
    selection->GetSelection(range);
    if (result == IDOK) return OnPrint(&range);
    // Only PDF and mail are refused for a job with OLE attachments; printing has already gone to
    // OnPrint, which asks its own question about them.
    if (m_job->m_hasOleAttachments) {
        MessageWarning(614);
        return false;
    }
    return m_job->SaveAsPdf(result == IDC_PREVIEW_EMAIL, true, m_folder, &range, false);
}

void CPreviewDlgBase::RedrawPreview() {
    if (m_preview && m_preview->parentWidget()) m_preview->viewport()->update();
}

void CPreviewDlgBase::AddPrintMenuItem(QWidget* target, QWidget* secondTarget) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu || m_printTargets.size() >= kMaxPrintMenuItems) return;
    if (menu->HasItems()) menu->AddSeparator();
    // Numbered before the pair is added, so the command's offset equals the pair's index: the
    // first entry is 35280 with index 0, the third 35282 with index 2. GetPrintMenuTargets relies
    // on this order.
    const int command = kPrintMenuCommand + static_cast<int>(m_printTargets.size());
    m_printTargets.emplace_back(target, secondTarget);
    menu->AddCommand(LoadResString(794), command, true, m_dialog);
}

std::pair<QWidget*, QWidget*> CPreviewDlgBase::GetPrintMenuTargets(int commandId) const {
    const size_t n = static_cast<size_t>(commandId - kPrintMenuCommand);
    // A command below the first one turns into a huge index in the unsigned conversion and is
    // rejected by either test. A target widget deleted since it was added comes back as null, so
    // callers must test both pointers.
    if (commandId < kPrintMenuCommand || n >= m_printTargets.size()) return {nullptr, nullptr};
    return {m_printTargets[n].first, m_printTargets[n].second};
}

// ---------------------------------------------------------------------------
// Printer set-up

bool DoPrinterSetup(CPDialog* dialog, int controlId) {
    PrintDialogData data;
    GetPrinterSystem().GetDefaultPrinter(data.names, data.mode);
    IPrintUi* ui = GetPrintUi();
    // Without a print UI, or when the user cancels, the function returns before any setting or
    // control is changed.
    if (!ui || !ui->ShowPrintDialog(data)) return false;
    // The chosen mode is handed back only when the printer system in use is the CUPS one and the
    // dialog left a mode to store.
    if (auto* cups = dynamic_cast<CCupsPrinterSystem*>(&GetPrinterSystem()); cups && data.mode)
        cups->SetPrinterMode(*data.mode);
    if (dialog && data.names) SetWindowText(dialog->GetDlgItem(controlId), data.names->device);
    return true;
}

void SpinPageRange(int which, CPEdit* from, CPEdit* to, int delta) {
    if (!from || !to) return;
    CString fromText = SelectionFieldText(from);
    CString toText = SelectionFieldText(to);
    const CString oldFrom = fromText;
    const CString oldTo = toText;
    // The step is worked out on copies of both texts, since spinning one end may change the other
    // too. False leaves both fields untouched; otherwise only a text that really differs is
    // written, so the other field keeps its cursor and selection.
    if (!SpinPageRangeTexts(which, fromText, toText, delta)) return;
    if (fromText != oldFrom) SetSelectionFieldText(from, fromText);
    if (toText != oldTo) SetSelectionFieldText(to, toText);
}
