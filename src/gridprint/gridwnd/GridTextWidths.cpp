/*
 * Gives the pixel width of a text, summing it from cached letter and pair measures where it can
 * and measuring it whole where it cannot. Width chooses the way by looking up each character in
 * m_index; Advance and Kerning fill their tables on first use, both through MeasureFixed.
 */
#include "gridprint/gridwnd/GridTextWidths.h"

#include <cmath>

CGridTextWidths::CGridTextWidths(const QFont& font) : m_font(font), m_wholeMetrics(font), m_metrics(font) {
    m_advances.fill(kUnknown);
    m_kerning.fill(kUnknown);
    m_index.fill(-1);
    for (int k = 0; k < kCount; ++k) m_index[static_cast<unsigned char>(kSummedCharacters[static_cast<size_t>(k)])] =
        static_cast<int8_t>(k);
}

int32_t CGridTextWidths::MeasureFixed(const QString& text) const {
    // The layout's width is a whole number of 64ths, which the floating
    // value holds exactly.
    return static_cast<int32_t>(std::lround(m_metrics.horizontalAdvance(text) * 64.0));
}

int32_t CGridTextWidths::Advance(int letter) {
    int32_t& advance = m_advances[static_cast<size_t>(letter)];
    if (advance == kUnknown) advance = MeasureFixed(QString(QChar(kSummedCharacters[static_cast<size_t>(letter)])));
    return advance;
}

int32_t CGridTextWidths::Kerning(int left, int right) {
    int32_t& kerning = m_kerning[static_cast<size_t>(left * kCount + right)];
    if (kerning == kUnknown) {
        const QChar pair[2] = {QChar(kSummedCharacters[static_cast<size_t>(left)]),
                               QChar(kSummedCharacters[static_cast<size_t>(right)])};
        // What the pair's width differs by from its letters: a pair of 890 with advances of 450
        // each gives -10.
        kerning = MeasureFixed(QString(pair, 2)) - Advance(left) - Advance(right);
    }
    return kerning;
}

int CGridTextWidths::Width(QStringView text) {
    if (text.isEmpty()) return 0;
    bool summed = true;
    for (const QChar ch : text) {
        if (ch.unicode() > 0xFF || m_index[ch.unicode()] < 0) {
            summed = false;
            break;
        }
    }
    if (summed) {
        // Summed in 64ths and rounded once at the end: 1000 becomes (1000 + 32) >> 6 = 16 pixels.
        // Rounding each letter would add up errors.
        int32_t fixed = 0;
        int previous = -1;
        for (const QChar ch : text) {
            const int letter = m_index[ch.unicode()];
            fixed += Advance(letter);
            if (previous >= 0) fixed += Kerning(previous, letter);
            previous = letter;
        }
        // Rounded as Qt rounds a layout's width to whole pixels.
        return (fixed + 32) >> 6;
    }
    const QString key = text.toString();
    if (const auto it = m_whole.constFind(key); it != m_whole.constEnd()) return it.value();
    const int width = m_wholeMetrics.horizontalAdvance(key);
    // The whole store goes at once, so no order of use has to be kept.
    if (m_whole.size() >= kWholeLimit) m_whole.clear();
    m_whole.insert(key, width);
    return width;
}
