// CPDialog2: lifetime, initialisation, marked-up texts, link buttons and
// tooltips.
#include "uiframework/dialog/PDialog2.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ScopedValue.h"
#include "uiframework/areas/PArea.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/PDialog2_p.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/PTextButton.h"
#include "uiframework/text/QtRichText.h"
#include "uiframework/text/TextTags.h"

using namespace drawtext;

namespace {

// While the dialog itself moves the focus, the control is not scrolled
// into view again.
bool s_scrollIntoView = true;

// A group box caption band is 13 pixels high, 9 pixels in from the box's left.
constexpr int kCaptionBand = 13;
constexpr int kCaptionIndent = 9;

}  // namespace

// The walk starts at the widget itself, so a CPDialog2 passed in is its own answer, and with
// nested dialogs the innermost one is returned. A null widget skips the loop and gives null.
CPDialog2* GetDialog2(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* dialog = dynamic_cast<CPDialog2*>(w)) return dialog;
    }
    return nullptr;
}

CPDialog2::CPDialog2(QWidget* parent) : CPDialog(parent), d2(std::make_unique<CPDialog2Private>()) {
    d2->areaHost = std::make_unique<CDialogAreaHost>(*this);
}

// Delegates to the constructor above so that d2 and the area host exist before SetTemplate runs.
CPDialog2::CPDialog2(const DlgTemplate& dlgTemplate, QWidget* parent) : CPDialog2(parent) { SetTemplate(dlgTemplate); }

CPDialog2::~CPDialog2() {
    // The window goes while this part still exists: its controls call back.
    DestroyWindow();
}

CAreaHost& CPDialog2::AreaHost() { return *d2->areaHost; }

bool CPDialog2::IsInitialised() const { return d2->initialised; }

// The base class goes first, and the initialised flag stays false until the last step is through,
// so IsInitialised answers false to whatever runs in between. Push buttons are replaced before
// AddButtonTooltips, because that registers the very widgets GetCtrls returns at that moment.
bool CPDialog2::OnInitDialog() {
    CPDialog::OnInitDialog();
    d2->toolTip = CPToolTipCtrl::ForDialog(this);
    d2->initialised = false;
    d2->marginsMeasured = false;
    InitScrollState();
    ComputeMargins();
    FitToMonitor();
    MakeOwnerDrawnButtons();
    CreateMarkupTexts();
    AddButtonTooltips();
    d2->initialised = true;
    return true;
}

void CPDialog2::MakeOwnerDrawnButtons() {
    // Every push button of the table becomes the library's owner-drawn
    // button, deleted with the window; buttons the dialog attached itself
    // stay as they are.
    for (QWidget* w : GetCtrls()) {
        auto* push = qobject_cast<QPushButton*>(w);
        if (!push || dynamic_cast<CPButton*>(w) || GetCtrlIdOf(w) == -1) continue;
        auto* button = new CPButton(push);
        // The id lookup shows whether the dialog took the new button as its item; if the id leads
        // to another widget or to none, the button is deleted at once.
        if (GetDlgItem(button->GetCtrlId()) != button) delete button;
    }
}

CPToolTipCtrl* CPDialog2::GetToolTipCtrl() {
    if (!d2->toolTip) d2->toolTip = CPToolTipCtrl::ForDialog(this);
    return d2->toolTip;
}

// A second run does not convert a control twice: a CPText is skipped, and a converted group box
// has lost the title that carried its tag.
void CPDialog2::CreateMarkupTexts() {
    for (QWidget* w : GetCtrls()) {
        if (dynamic_cast<CPText*>(w)) continue;
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            const CString title = GetWindowText(box);
            if (!StartsWithTag(title, "#GRP")) continue;
            const CString caption = GroupBoxCaption(title);
            // The box would otherwise paint its raw title, tag included, underneath the marked-up
            // caption.
            SetWindowText(box, CString());
            const int id = FirstFreeCtrlId(this);
            if (id == -1) continue;
            auto* text = new CPText(this);
            const QRect band = box->geometry();
            // A provisional place with all the width the box offers, so that the text can be
            // measured below. The lower limit of 1 keeps the width positive for a box of 9 pixels
            // or less.
            text->setGeometry(band.x() + kCaptionIndent, band.y(), std::max(1, band.width() - kCaptionIndent), kCaptionBand);
            AddCtrl(id, text);
            text->AttachMade(this, caption);
            // SetGroupBoxCaption finds the caption by this number, since the caption has an id of
            // its own.
            text->SetGroupBoxId(GetCtrlIdOf(box));
            text->raise();
            text->show();
            const QSize size = text->GetTextSize();
            // The measured text is centred on the caption band: a text 17 pixels high starts (17 -
            // 13) / 2 = 2 pixels above the box's top edge.
            text->setGeometry(band.x() + kCaptionIndent, band.y() - (size.height() - kCaptionBand) / 2, size.width() + 2,
                              size.height());
            continue;
        }
        if (!qobject_cast<QLabel*>(w) || !IsWindowClass(w, "Static")) continue;
        const CString raw = GetWindowText(w);
        if (!IsMarkedUpStaticText(raw)) continue;
        int id = GetCtrlIdOf(w);
        // Attach is given the static by its id, so a static without one gets a free id first. When
        // none is free it stays a plain static.
        if (id == -1) {
            id = FirstFreeCtrlId(this);
            if (id == -1) continue;
            SetCtrlId(w, id);
        }
        auto* text = new CPText(this);
        if (!text->Attach(this, id, true)) delete text;
    }
}

// Runs at initialisation and again at the end of CreateAreas, so that buttons which joined the
// dialog in between become tools as well.
void CPDialog2::AddButtonTooltips() {
    CPToolTipCtrl* tips = GetToolTipCtrl();
    if (!tips) return;
    for (QWidget* w : GetCtrls()) {
        if (qobject_cast<QAbstractButton*>(w)) tips->AddCallbackTool(w);
    }
    tips->SetMaxTipWidth(kToolTipWrapWidth);
    tips->Activate(true);
}

// ---------------------------------------------------------------------------
// Texts

void CPDialog2::SetCtrlText(int id, const CString& text) {
    if (CPText* markup = GetMarkupText(this, id)) {
        markup->SetText(text);
    } else {
        SetItemText(id, text);
    }
}

void CPDialog2::SetCtrlTextEx(int id, const CString& text) {
    // The area has to be tested first: SetCtrlText would replace its whole mark-up instead of the
    // header text alone.
    if (CPArea* area = GetArea(id)) {
        area->SetHeaderText(text);
    } else {
        SetCtrlText(id, text);
    }
}

bool CPDialog2::GetCtrlText(int id, CString& text) const {
    // Emptied before the lookup, so a caller that ignores the result gets an empty text for a
    // missing control, not its old contents.
    text.Empty();
    QWidget* w = GetDlgItem(id);
    if (!w) return false;
    text = GetWindowText(w);
    return true;
}

CString CPDialog2::GetCtrlText(int id) const {
    CString text;
    (void)GetCtrlText(id, text);  // a missing control gives the empty text
    return text;
}

void CPDialog2::SetGroupBoxCaption(int boxId, const CString& text) {
    // The tag is optional here: "#GRPTotal" and "Total" both become " Total", the space setting
    // the words off from the frame line. An empty caption stays empty.
    CString caption = StartsWithTag(text, "#GRP") ? text.Mid(4) : text;
    if (!caption.IsEmpty()) caption.Insert(0, ' ');
    for (QWidget* w : GetCtrls()) {
        auto* markup = dynamic_cast<CPText*>(w);
        if (!markup || markup->GetGroupBoxId() != boxId) continue;
        markup->SetText(caption);
        const QSize size = markup->GetTextSize();
        // Only the width follows the new text; the height and the position chosen in
        // CreateMarkupTexts stay.
        markup->resize(size.width(), markup->height());
        return;
    }
}

CPTextButton* CPDialog2::GetTextButton(int id) const { return dynamic_cast<CPTextButton*>(GetDlgItem(id)); }

int CPDialog2::GetTextLinkButtonId(int textId, int index) const {
    const CPText* markup = GetMarkupText(this, textId);
    return markup ? markup->GetLinkButtonId(index) : -1;
}

void CPDialog2::EnableTextLinkButton(int textId, int index, bool enable) {
    const int id = GetTextLinkButtonId(textId, index);
    // The test covers both failure values of GetTextLinkButtonId: 0 for an index out of range and
    // -1 for an id that is no marked-up text.
    if (id > 0) EnableCtrl(id, enable);
}

void CPDialog2::ShowTextLinkButton(int textId, int index, bool show) {
    const int id = GetTextLinkButtonId(textId, index);
    if (id > 0) ShowCtrl(id, show);
}

CString CPDialog2::GetFirstLinkButtonText(int textId) const {
    const CPTextButton* first = GetTextButton(GetTextLinkButtonId(textId, 0));
    return first ? first->GetRunText() : CString();
}

void CPDialog2::SetTextLinkButtonText(int textId, const CString& text, int index) {
    CString runText = text;
    if (runText.GetAt(0) != '{') {
        // The new text keeps the first button's brace run (its arrow or look).
        const CString first = GetFirstLinkButtonText(textId);
        // With a first button "{x}Old", the new text "New" becomes "{x}New". The run is taken from
        // the first button whatever the index, and without a closing brace the text stays as
        // given.
        const int brace = first.Find('}');
        if (brace >= 0) runText.Insert(0, first.Left(brace + 1).c_str());
    }
    CPTextButton* button = GetTextButton(GetTextLinkButtonId(textId, index));
    if (!button) return;
    button->SetText(runText);
    // DT_CALCRECT makes this a measuring pass: nothing is painted, the box comes back at the size
    // the text needs, and the collected actions are dropped. Only the part before the first line
    // break counts, so "Open\nMore" is measured as "Open". The button then takes that width and
    // keeps its height.
    const CQtTextMeasurer measurer;
    PTextTarget target;
    target.measurer = &measurer;
    target.font = button->GetAction().font;
    CRect box(0, 0, 1024, 1024);
    std::vector<CTextAction> actions;
    CPDrawText engine;
    engine.Draw(target, runText.Left(runText.Find('\n') < 0 ? runText.GetLength() : runText.Find('\n')), box,
                DT_CALCRECT | DT_SINGLELINE, actions, false);
    button->resize(box.Width(), button->height());
}

// ---------------------------------------------------------------------------
// Commands: the control that gets the focus or is clicked comes into view.

bool CPDialog2::OnCommand(int id, int code, QWidget* ctrl) {
    // Only direct children are scrolled to, because the geometry used below is relative to a
    // control's own parent.
    if (!ctrl || !s_scrollIntoView || ctrl->parentWidget() != this) return CPDialog::OnCommand(id, code, ctrl);
    // The flag is shared by all dialogs and stays off until this method returns, the base class
    // call included. Commands raised meanwhile by the scrolling or a handler go straight to the
    // base class and cannot scroll again.
    const ScopedValue guard(s_scrollIntoView, false);
    // Notification codes are numbered per control class and overlap between classes, so each code
    // is tested together with the type of its control.
    const bool button = qobject_cast<QAbstractButton*>(ctrl) && (code == BN_CLICKED || code == BN_SETFOCUS);
    const bool edit = (qobject_cast<QLineEdit*>(ctrl) || qobject_cast<QPlainTextEdit*>(ctrl)) && code == EN_SETFOCUS;
    const bool combo = qobject_cast<QComboBox*>(ctrl) && code == CBN_SETFOCUS;
    const bool list = qobject_cast<QListWidget*>(ctrl) && code == LBN_SETFOCUS;
    if (button || edit || combo || list) {
        const QRect r = ctrl->geometry();
        // Right and bottom are passed as x + width and y + height, one past the last pixel, where
        // QRect::right() and bottom() would give the last pixel itself.
        ScrollToRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
    }
    return CPDialog::OnCommand(id, code, ctrl);
}
