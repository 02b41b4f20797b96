#include "uiframework/text/PText.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <QEvent>
#include <QResizeEvent>
#include <QPainter>

#include "uiframework/areas/PArea.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/PTextButton.h"
#include "uiframework/text/QtRichText.h"
#include "uiframework/text/QtText.h"
#include "uiframework/text/TextTags.h"

using namespace drawtext;

CPText::CPText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

CPText::~CPText() = default;

CPText* GetMarkupText(const CPDialog* dialog, int id) {
    return dialog ? dynamic_cast<CPText*>(dialog->GetDlgItem(id)) : nullptr;
}

bool CPText::Attach(CPDialog* dialog, int id, bool selfDeleting) {
    QWidget* old = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!old) return false;
    const CString text = GetWindowText(old);
    if (auto* label = qobject_cast<QLabel*>(old)) {
        setAlignment(label->alignment());
        setWordWrap(label->wordWrap());
    }
    m_dialog = dialog;
    m_id = id;
    if (!dialog->SubclassCtrl(id, this, selfDeleting)) return false;
    QLabel::setText(QString());

    const PStaticTags tags = ParseLeadingTags(text);
    m_subInfo = tags.subInfo;
    m_framedInfo = tags.framedInfo;
    if (tags.info) MoveBeforeFirstInside();
    m_markup = tags.markup;
    ShareTextWithAccessibility();
    Layout();
    return true;
}

void CPText::AttachMade(CPDialog* dialog, const CString& text) {
    m_dialog = dialog;
    m_id = GetCtrlIdOf(this);
    m_markup = text;
    ShareTextWithAccessibility();
    Layout();
}

void CPText::MoveBeforeFirstInside() {
    if (!m_dialog) return;
    const std::vector<QWidget*> ctrls = m_dialog->GetCtrls();
    std::vector<PChildRect> children;
    children.reserve(ctrls.size());
    for (QWidget* w : ctrls) children.push_back({GetCtrlIdOf(w), w->geometry()});
    const int index = FindFirstInsideChild(geometry(), m_id, children);
    if (index < 0) return;
    QWidget* before = ctrls[static_cast<size_t>(index)];
    m_dialog->MoveCtrlBefore(this, before);
    // Drawn under the controls that stand on it.
    stackUnder(before);
}

void CPText::SetText(const CString& text) {
    if (m_markup == text) return;
    m_markup = text;
    ShareTextWithAccessibility();
    // The runs may stand elsewhere now, or be others: the buttons are
    // placed by a layout after this event, which repaints the text too.
    if (m_dialog) {
        SetLayoutPending();
        return;
    }
    // Qt repaints once, after the change: no flicker to switch off.
    update();
}

void CPText::ShareTextWithAccessibility() {
    // The text is painted, not held by the label: screen readers (and
    // whoever reads a window's texts from outside) find it here.
    setAccessibleName(ToQString(m_markup));
}

int CPText::CopyText(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    const int count = std::min(m_markup.GetLength(), size - 1);
    std::memcpy(buffer, m_markup.c_str(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

QSize CPText::GetTextSize() const {
    CRect box(0, 0, 1024, 1024);
    std::vector<CTextAction> actions;
    const int height = DrawMarkedText(nullptr, this, DisplayText(), box, DrawFlags() | DT_CALCRECT, actions);
    return QSize(box.Width(), height);
}

CString CPText::DisplayText() const { return AreaDisplayText(m_markup); }

QRect CPText::LayoutRect() const {
    QRect layout = rect();
    if (m_framedInfo) layout.adjust(3, 3, -3, -3);
    return layout;
}

unsigned CPText::DrawFlags() const {
    unsigned flags = 0;
    const Qt::Alignment a = alignment();
    if (a & Qt::AlignHCenter) flags |= DT_CENTER;
    if (a & Qt::AlignRight) flags |= DT_RIGHT;
    if (a & Qt::AlignVCenter) flags |= DT_VCENTER | DT_SINGLELINE;
    if (wordWrap()) flags |= DT_WORDBREAK;
    return flags;
}

namespace {

// Info texts begin black whatever the dialog's text colour.
std::optional<COLORREF> TextStartColour(const CPText& text) {
    return text.HasInfoLook() ? std::optional<COLORREF>(0) : std::nullopt;
}

CRect LayoutBox(const QRect& layout) {
    return CRect(layout.x(), layout.y(), layout.x() + layout.width(), layout.y() + layout.height());
}

}  // namespace

int CPText::Measure(CRect& rect) const {
    std::vector<CTextAction> actions;
    return DrawMarkedText(nullptr, this, DisplayText(), rect, DrawFlags() | DT_CALCRECT, actions, false,
                          TextStartColour(*this));
}

void CPText::Draw(QPainter& painter) const {
    const QRect layout = LayoutRect();
    if (HasInfoLook()) {
        painter.fillRect(rect(), ToQColor(kInfoTextBackColor));
        if (m_framedInfo) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    } else if (m_groupBoxId != -1) {
        // A caption covers the group box's frame line; other texts let the
        // dialog (or the group box they stand in) show through.
        painter.fillRect(layout, palette().color(backgroundRole()));
    }
    // The runs' buttons lie over the text and draw themselves: a paint that
    // touched them would repaint the text under them, and so on without end.
    CRect box = LayoutBox(layout);
    std::vector<CTextAction> actions;
    (void)DrawMarkedText(&painter, this, DisplayText(), box, DrawFlags(), actions, false, TextStartColour(*this));
}

void CPText::Layout() {
    m_layoutPending = false;
    m_laidOutSize = size();
    ++m_layoutCount;
    CRect box = LayoutBox(LayoutRect());
    std::vector<CTextAction> actions;
    (void)DrawMarkedText(nullptr, this, DisplayText(), box, DrawFlags() | DT_CALCRECT, actions, false,
                         TextStartColour(*this));
    PlaceLinkButtons(actions);
}

void CPText::SetLayoutPending() {
    if (m_layoutPending) return;
    m_layoutPending = true;
    // Laid out once the caller's event is over, when the geometry is final.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_layoutPending) return;
            Layout();
            update();
        },
        Qt::QueuedConnection);
}

void CPText::PlaceLinkButtons(const std::vector<CTextAction>& actions) {
    if (!m_dialog) return;
    std::vector<CPTextButton*> buttons;
    for (const int id : m_linkButtons)
        if (auto* button = dynamic_cast<CPTextButton*>(m_dialog->GetDlgItem(id))) buttons.push_back(button);
    if (buttons.size() != actions.size() || buttons.size() != m_linkButtons.size()) {
        if (!actions.empty() || !m_linkButtons.empty()) BuildLinkButtons(actions);
        return;
    }
    // The same runs (or as many): the buttons keep their ids, and with them
    // the focus and the tab order, and move over the runs.
    const QRect r = geometry();
    for (size_t i = 0; i < actions.size(); ++i) {
        const CRect& run = actions[i].rect;
        buttons[i]->Place(actions[i], QRect(run.left + r.x(), run.top + r.y(), run.Width(), run.Height()));
    }
}

void CPText::BuildLinkButtons(const std::vector<CTextAction>& actions) {
    if (!m_dialog) return;
    // A text laid out anew gets new buttons in place of the old ones.
    for (const int id : m_linkButtons) {
        if (QWidget* old = m_dialog->GetDlgItem(id)) {
            m_dialog->SetCtrlId(old, -1);
            old->hide();
            old->deleteLater();
        }
    }
    m_linkButtons.clear();
    const QRect r = geometry();
    CPDialog2* dialog2 = dynamic_cast<CPDialog2*>(m_dialog.data());
    CPArea* area = IsArea() ? static_cast<CPArea*>(this) : nullptr;
    for (const CTextAction& action : actions) {
        const QRect at(action.rect.left + r.x(), action.rect.top + r.y(), action.rect.Width(), action.rect.Height());
        CPTextButton* button = CPTextButton::CreateFromAction(m_dialog, m_id, action, at);
        if (!button) continue;
        button->setEnabled(isEnabled());
        button->SetInfoLook(HasInfoLook());
        m_linkButtons.push_back(button->GetCtrlId());
        if (area) {
            button->SetOwnerArea(area);
        } else if (dialog2) {
            (void)dialog2->AdoptLinkButtonInAreas(button->GetCtrlId(), m_id);  // fails only without memory
        }
    }
}

void CPText::MoveLinkButtons(const QPoint& distance) {
    if (!m_dialog || distance.isNull()) return;
    for (const int id : m_linkButtons) {
        if (QWidget* button = m_dialog->GetDlgItem(id)) button->move(button->pos() + distance);
    }
}

int CPText::GetLinkButtonId(int index) const {
    if (index < 0 || index >= static_cast<int>(m_linkButtons.size())) return 0;
    return m_linkButtons[static_cast<size_t>(index)];
}

void CPText::Paint(QPainter& painter) { Draw(painter); }

void CPText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

void CPText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Word wrapping may move the runs: the buttons follow once the layout
    // that resized the text is over.
    if (m_dialog && size() != m_laidOutSize) SetLayoutPending();
}

void CPText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        update();
        // The link buttons follow the text (a change of state repaints them).
        if (m_dialog) {
            for (const int id : m_linkButtons) {
                if (QWidget* button = m_dialog->GetDlgItem(id)) button->setEnabled(isEnabled());
            }
        }
    }
}
