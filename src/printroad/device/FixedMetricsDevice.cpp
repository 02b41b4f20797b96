/*
 * Measures text by plain arithmetic on the height of the selected font and turns drawing calls
 * into lines of text appended to one log. SelectFont stores the font that the measuring calls and
 * TextOut read later, so it must come before the text it is meant for. Coordinates are logged as
 * the caller gave them: the viewport origin gets a line of its own and is not added to later ones.
 * Pictures and PDF pages are logged by path, without opening the file.
 */
#include "printroad/device/FixedMetricsDevice.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsKnownFace(const CString& face) {
    return face == "Arial" || face == "Times New Roman" || face == "Courier New" || face == "MS Sans Serif" ||
           face == "Symbol";
}

// The number is printed as it is held. A COLORREF keeps red in its lowest byte, so the digits read
// blue, green, red: pure red gives 0000FF.
std::string ColourDigits(COLORREF colour) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(colour));
    return buf;
}

}  // namespace

PDeviceCaps FixedMetricsDevice::A4Caps600() {
    PDeviceCaps caps;
    // 210 mm at 600 pixels per inch is 4960.6 pixels, and 297 mm is 7015.7, both rounded up.
    caps.physicalWidth = 4961;
    caps.physicalHeight = 7016;
    caps.logPixelsX = 600;
    caps.logPixelsY = 600;
    caps.physicalOffsetX = 100;
    caps.physicalOffsetY = 100;
    caps.horzSizeMm = 201;
    caps.vertSizeMm = 288;
    return caps;
}

FixedMetricsDevice::FixedMetricsDevice() : FixedMetricsDevice(A4Caps600()) {}

FixedMetricsDevice::FixedMetricsDevice(const PDeviceCaps& caps) : m_caps(caps) {
    // A font is set from the start, so measuring works before the first SelectFont.
    m_font.face = "Arial";
    m_font.height = -200;
    m_font.pitchAndFamily = 0x20;
}

bool FixedMetricsDevice::SelectFont(const PFont& font) {
    // Refused before anything is stored: the font selected earlier stays in force.
    if (m_refused.count(font.face.str())) return false;
    m_font = font;
    return true;
}

CString FixedMetricsDevice::GetTextFace() const {
    return IsKnownFace(m_font.face) ? m_font.face : CString("MS Sans Serif");
}

int FixedMetricsDevice::CharHeight() const {
    if (m_font.height < 0) return -m_font.height;
    // A positive height is that of the whole line, so the leading is taken off: 240 gives 200, to
    // which GetTextMetrics adds 40 again.
    if (m_font.height > 0) return m_font.height - m_font.height / 6;
    return 200;
}

PTextMetrics FixedMetricsDevice::GetTextMetrics() const {
    const int c = CharHeight();
    PTextMetrics tm;
    tm.internalLeading = c / 5;
    tm.height = c + tm.internalLeading;
    tm.ascent = tm.height * 4 / 5;
    // The descent is the remainder, so ascent and descent add up to the height despite rounding:
    // 118 splits into 94 and 24.
    tm.descent = tm.height - tm.ascent;
    tm.aveCharWidth = c / 2;
    return tm;
}

CSize FixedMetricsDevice::GetTextExtent(std::string_view text) const {
    const int c = CharHeight();
    const int perChar = m_font.weight >= 600 ? c * 3 / 5 : c / 2;
    // Multiplied in 64 bits and capped below, so a very long text cannot overflow the int width.
    const long long width = static_cast<long long>(perChar) * static_cast<long long>(text.size());
    return CSize(static_cast<int>(std::min<long long>(width, 1000000000)), GetTextMetrics().height);
}

// Names the face drawn, not the one asked for, and the height with its sign, as in "Arial -200 b".
std::string FixedMetricsDevice::FontTag() const {
    std::string tag = GetTextFace().str() + " " + std::to_string(m_font.height);
    if (m_font.weight >= 600) tag += " b";
    if (m_font.italic) tag += " i";
    if (m_font.underline) tag += " u";
    if (m_font.strikeout) tag += " s";
    return tag;
}

void FixedMetricsDevice::TextOut(int x, int y, std::string_view text) {
    m_log.push_back("Text " + std::to_string(x) + "," + std::to_string(y) + " [" + FontTag() + "] '" +
                    std::string(text) + "'");
}

void FixedMetricsDevice::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
    m_log.push_back("Line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
                    std::to_string(y2) + " #" + ColourDigits(colour));
}

void FixedMetricsDevice::FillRect(const CRect& r, COLORREF colour) {
    m_log.push_back("Fill " + std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) +
                    "," + std::to_string(r.bottom) + " #" + ColourDigits(colour));
}

void FixedMetricsDevice::SetPixel(int x, int y, COLORREF colour) {
    m_log.push_back("Pixel " + std::to_string(x) + "," + std::to_string(y) + " #" + ColourDigits(colour));
}

CPoint FixedMetricsDevice::SetViewportOrg(int x, int y) {
    const CPoint old = m_viewport;
    m_viewport = CPoint(x, y);
    m_log.push_back("Viewport " + std::to_string(x) + "," + std::to_string(y));
    return old;
}

void FixedMetricsDevice::DrawPicture(const CString& path, int placement, const CRect& r) {
    m_log.push_back("Picture '" + path.str() + "' " + std::to_string(placement) + " " + std::to_string(r.left) + "," +
                    std::to_string(r.top) + " " + std::to_string(r.right) + "," + std::to_string(r.bottom));
}

void FixedMetricsDevice::DrawPdfPage(const CString& path, int page, const CRect& r) {
    m_log.push_back("PdfPage '" + path.str() + "' " + std::to_string(page) + " " + std::to_string(r.left) + "," +
                    std::to_string(r.top) + " " + std::to_string(r.right) + "," + std::to_string(r.bottom));
}

int FixedMetricsDevice::CountLog(std::string_view prefix) const {
    int n = 0;
    // A line shorter than the prefix does not match; an empty prefix counts every line.
    for (const std::string& line : m_log)
        if (std::string_view(line).substr(0, prefix.size()) == prefix) ++n;
    return n;
}
