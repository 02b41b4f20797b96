/*
 * Connects CAreaCore to a real widget: requests go to the core together with the dialog's
 * AreaHost, and those that need the dialog do nothing when it is not a CPDialog2. Attach has to
 * come first, as it gives the core its id, height and lists and takes the place of the static. The
 * header's link buttons are made by the base class; after that they are just moved and their
 * arrows turned, whenever the area moves, changes size or places its buttons anew.
 */
#include "uiframework/areas/PArea.h"

#include <QPainter>

#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/PTextButton.h"
#include "uiframework/text/QtRichText.h"
#include "uiframework/text/TextTags.h"

using namespace drawtext;

CPArea::CPArea(QWidget* parent) : CPText(parent) {}

CPArea::~CPArea() = default;

CPDialog2* CPArea::GetDialog2() const { return dynamic_cast<CPDialog2*>(m_dialog.data()); }

bool CPArea::Attach(CPDialog2* dialog, int areaId, bool selfDeleting) {
    QWidget* old = dialog ? dialog->GetDlgItem(areaId) : nullptr;
    if (!old) return false;
    // Read before CPText::Attach puts this widget in the static's place; it also gives the full
    // height.
    const QRect r = old->geometry();
    m_core.Init(areaId, r.height());
    // Before the first control inside it in the tab order, and drawn under
    // the controls inside.
    const std::vector<QWidget*> ctrls = dialog->GetCtrls();
    std::vector<PChildRect> children;
    for (QWidget* w : ctrls) children.push_back({GetCtrlIdOf(w), w->geometry()});
    // Both vectors have the same order, so this index fits ctrls too; a negative one means no
    // control lies inside.
    const int inside = FindFirstInsideChild(r, areaId, children);
    if (!CPText::Attach(dialog, areaId, selfDeleting)) return false;
    if (inside >= 0) {
        QWidget* before = ctrls[static_cast<size_t>(inside)];
        dialog->MoveCtrlBefore(this, before);
        stackUnder(before);
    }
    std::vector<PCtrlGeom> geometry;
    // Asked for again, because ctrls dates from before the static was replaced and the area moved
    // in the tab order. isHidden() gives the control's own state, while isVisible() would be false
    // for all as long as the dialog is not shown.
    for (QWidget* w : dialog->GetCtrls()) {
        geometry.push_back({GetCtrlIdOf(w), w->geometry(), !w->isHidden(), !w->testAttribute(Qt::WA_Disabled)});
    }
    m_core.BuildLists(geometry, m_linkButtons);
    return true;
}

bool CPArea::Contains(const QWidget* ctrl) const { return ctrl && m_core.Contains(GetCtrlIdOf(ctrl)); }

void CPArea::SetExpanded(int state) {
    if (CPDialog2* dialog = GetDialog2()) m_core.SetExpanded(dialog->AreaHost(), state);
}

void CPArea::SetExpandedOf(QWidget* window, int state) {
    if (auto* area = dynamic_cast<CPArea*>(window)) area->SetExpanded(state);
}

void CPArea::ApplyWantedState() {
    CPDialog2* dialog = GetDialog2();
    if (!dialog) return;
    // Takes the usual way through the core, so a frozen area just notes the dialog's wish.
    SetExpanded(dialog->IsAreaExpanded(m_core.GetId()) ? 1 : 0);
}

bool CPArea::SetSwapPair(int first, int second) {
    CPDialog2* dialog = GetDialog2();
    return dialog && m_core.SetSwapPair(dialog->AreaHost(), first, second);
}

void CPArea::SetCtrlVisible(int id, bool show) {
    if (CPDialog2* dialog = GetDialog2()) m_core.SetCtrlVisible(dialog->AreaHost(), id, show);
}

void CPArea::SetCtrlEnabled(int id, bool enable) {
    if (CPDialog2* dialog = GetDialog2()) m_core.SetCtrlEnabled(dialog->AreaHost(), id, enable);
}

bool CPArea::AdoptLinkButton(int buttonId, int textId) {
    m_core.AdoptLinkButton(buttonId, textId);
    return true;
}

void CPArea::FocusFirstControl() {
    CPDialog2* dialog = GetDialog2();
    if (!dialog) return;
    const int id = m_core.FirstFocusCtrl(dialog->AreaHost());
    if (id != -1) dialog->NextDlgCtl(dialog->GetDlgItem(id));
}

void CPArea::SetHeaderText(const CString& text) {
    if (m_linkButtons.empty() || !m_dialog) return;
    auto* button = dynamic_cast<CPTextButton*>(m_dialog->GetDlgItem(m_linkButtons.front()));
    if (!button) return;
    const CString old = button->GetRunText();
    const int brace = old.Find('}');
    // Keeps the tag in front of the first closing brace and exchanges what follows: "{fm11:6}Old"
    // with the text "New" becomes "{fm11:6}New".
    const CString before = brace >= 0 ? old.Left(brace) : old;
    button->SetText(before.IsEmpty() ? text : before + "}" + text);
    update();
}

void CPArea::RepositionHeaderButtons() {
    CPDialog2* dialog = GetDialog2();
    if (!dialog) return;
    const bool expanded = m_core.IsExpanded();
    // With a null painter the call is used for the inset alone; Paint passes a painter. A
    // collapsed area has no frame and so no inset.
    const int inset = expanded ? dialog->GetAreaFrameInset(m_core.GetId(), nullptr, rect()) : 0;
    // geometry() and not rect(), as the buttons stand beside the area in the dialog and need its
    // coordinates.
    const QRect r = geometry();
    int index = 0;
    for (const int id : m_linkButtons) {
        auto* button = dynamic_cast<CPTextButton*>(dialog->GetDlgItem(id));
        if (!button) continue;
        // One pixel lies between buttons: with a height of 20 the second stands 21 below the
        // first. The index counts the buttons found, so a missing one leaves no gap.
        button->move(r.x() + inset, r.y() + inset + index * (button->height() + 1));
        button->SetText(TurnAreaArrow(button->GetRunText(), expanded));
        ++index;
    }
}

// Measures without drawing: the painter is null, DT_CALCRECT is set and the actions found are
// thrown away.
int CPArea::MeasureHeader(const CString& text, const QRect& rect) const {
    CRect box(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
    std::vector<CTextAction> actions;
    return DrawMarkedText(nullptr, this, text, box, DrawFlags() | DT_CALCRECT, actions);
}

QRect CPArea::LayoutRect() const {
    QRect layout = rect();
    if (m_core.IsExpanded()) {
        if (CPDialog2* dialog = GetDialog2()) {
            const int inset = dialog->GetAreaFrameInset(m_core.GetId(), nullptr, layout);
            // Moves the left edge alone, as the next line does the top; right and bottom stay, so
            // the text gets less room.
            layout.setLeft(layout.left() + inset);
            layout.setTop(layout.top() + inset);
        }
    }
    return layout;
}

void CPArea::PlaceLinkButtons(const std::vector<CTextAction>& actions) {
    // The header's buttons stand in a column at the frame's inset, and the
    // area's lists hold their ids: once made they are only moved.
    if (m_linkButtons.empty()) {
        CPText::PlaceLinkButtons(actions);
        return;
    }
    RepositionHeaderButtons();
}

void CPArea::Paint(QPainter& painter) {
    Draw(painter);
    if (m_core.IsExpanded()) {
        // After the text, by the same call that elsewhere measures the inset.
        if (CPDialog2* dialog = GetDialog2()) dialog->GetAreaFrameInset(m_core.GetId(), &painter, rect());
    }
}

void CPArea::resizeEvent(QResizeEvent* event) {
    CPText::resizeEvent(event);
    RepositionHeaderButtons();
}

void CPArea::moveEvent(QMoveEvent* event) {
    CPText::moveEvent(event);
    // The buttons are not children of the area and would stay behind when it moves.
    RepositionHeaderButtons();
}
