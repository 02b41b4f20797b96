/*
 * Turns dialog units into pixels with a font's metrics and keeps the factories of custom controls
 * by class name. DlgUnits fixes its two base sizes in the constructor, and the conversions build
 * on them. The map is created at its first use, so a registration made during static
 * initialisation already finds it.
 */
#include "uiframework/dialog/DlgTemplate.h"

#include <map>
#include <string>

#include <QFontMetrics>
#include <QWidget>

#include "uiframework/controls/WindowFunctions.h"

namespace {

std::map<std::string, DlgCtrlFactory>& Factories() {
    static std::map<std::string, DlgCtrlFactory> factories;
    return factories;
}

}  // namespace

DlgUnits::DlgUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded, as dialog units count it.
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // An advance of 338 gives 13, then 14 / 2 = 7, for an average of 6.5. The base stays at 1 or
    // more, since with 0 the loop in PixelsToDialogUnits would never end.
    m_baseX = std::max(1, (letters / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());
}

int DlgUnits::ToPixelsX(int units) const { return MulDivRounded(units, m_baseX, 4); }
int DlgUnits::ToPixelsY(int units) const { return MulDivRounded(units, m_baseY, 8); }

QRect DlgUnits::ToPixels(int x, int y, int cx, int cy) const {
    // Both edges are converted and then subtracted, so items that touch in the table also touch in
    // pixels.
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    return QRect(left, top, ToPixelsX(x + cx) - left, ToPixelsY(y + cy) - top);
}

int PixelsToDialogUnits(const QWidget* window, int pixels, bool horizontal) {
    const DlgUnits units(window ? window->font() : QFont());
    int n = 1;
    while ((horizontal ? units.ToPixelsX(n) : units.ToPixelsY(n)) <= pixels) ++n;
    return n;
}

void RegisterDlgCtrlClass(const char* className, DlgCtrlFactory factory) {
    // Registering a name again replaces its factory.
    if (className && *className) Factories()[className] = factory;
}

DlgCtrlFactory FindDlgCtrlClass(const char* className) {
    if (!className) return nullptr;
    const auto it = Factories().find(className);
    return it == Factories().end() ? nullptr : it->second;
}
