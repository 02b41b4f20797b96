// The widths of cell texts in one font, each as QFontMetrics::horizontalAdvance
// gives it, measured without shaping every text anew: fitting the columns of
// a large grid to their contents asks for hundreds of thousands of texts,
// most of them amounts.
//
// A text written only with the characters of amounts and numbers (digits,
// blank, no-break blank, ",.-+%()/:") is summed from the advances of its
// letters and the kerning of each neighbouring pair, each measured once per
// font: that is what shaping gives such a text, to the 64th of a pixel, which
// is then rounded as Qt rounds the whole text. Any other text is measured
// whole, once, and kept.
#pragma once

#include <array>
#include <cstdint>

#include <string_view>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>

class CGridTextWidths {
public:
    explicit CGridTextWidths(const QFont& font);

    const QFont& Font() const { return m_font; }
    // The width in pixels of one line of text.
    int Width(QStringView text);

    // The characters summed from letters and pairs.
    static constexpr std::u16string_view kSummedCharacters = u"0123456789 \u00a0,.-+%()/:";

private:
    static constexpr int kCount = static_cast<int>(kSummedCharacters.size());
    // The advance of one text, in 64ths of a pixel.
    int32_t MeasureFixed(const QString& text) const;
    int32_t Advance(int letter);
    int32_t Kerning(int left, int right);

    QFont m_font;
    QFontMetrics m_wholeMetrics;
    QFontMetricsF m_metrics;
    // 64ths of a pixel; kUnknown until measured.
    static constexpr int32_t kUnknown = INT32_MIN;
    std::array<int32_t, kCount> m_advances;
    std::array<int32_t, kCount * kCount> m_kerning;
    // The index of a character in kSummedCharacters, -1 for another one.
    std::array<int8_t, 256> m_index;
    // Texts measured whole; started afresh past kWholeLimit texts.
    static constexpr qsizetype kWholeLimit = 200000;
    QHash<QString, int> m_whole;
};
