// The layout check of printed pages: every text the laid-out pages draw,
// played command by command onto a device that measures with the program's
// own fonts and keeps where each word stands; then the two rules of the
// printed report, checked on what is drawn:
// - no two words on one line overlap or come within 2 pt of each other
//   unless they are one text (one drawing call, or one marked-up text), and
//   no line is drawn over another;
// - every word lies on the sheet (none cut at its edge);
// - every printed word is a word of the texts the report prints whole (its
//   RTF export, which leaves the breaking of lines to the word processor),
//   a figure, or a part of such a word broken with a hyphen at the end of
//   its line.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "printroad/device/CairoPrintDevice.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/PrintCommand.h"

namespace arlayoutcheck {

// One word as a page draws it, in twips from the sheet's corner.
struct PlacedWord {
    int page = 0;  // from 1
    int text = 0;  // the drawing call, or the marked-up text, it belongs to
    int left = 0;
    int right = 0;
    int top = 0;
    int inkTop = 0;  // below the room the font keeps above its capitals' accents
    int bottom = 0;
    std::string word;  // cp1252
};

// A device that measures as the program's PDF does and keeps the words of
// every text drawn on it.
class CWordCaptureDevice : public PrintDevice {
public:
    explicit CWordCaptureDevice(const PDeviceCaps& caps) : m_inner(CairoPrintDevice::CreateMeasuring(caps)) {}

    PDeviceCaps GetCaps() const override { return m_inner->GetCaps(); }
    bool SelectFont(const PFont& font) override { return m_inner->SelectFont(font); }
    PFont GetFont() const override { return m_inner->GetFont(); }
    CString GetTextFace() const override { return m_inner->GetTextFace(); }
    PTextMetrics GetTextMetrics() const override { return m_inner->GetTextMetrics(); }
    CSize GetTextExtent(std::string_view text) const override { return m_inner->GetTextExtent(text); }
    const void* GetMeasureKey() const override { return m_inner->GetMeasureKey(); }
    void TextOut(int x, int y, std::string_view text) override { Keep(x, y, text); }
    void TextOutAligned(int x, int y, std::string_view text, unsigned, int) override { Keep(x, y, text); }
    void DrawLine(int, int, int, int, COLORREF) override {}
    void FillRect(const CRect&, COLORREF) override {}
    void SetPixel(int, int, COLORREF) override {}
    CPoint SetViewportOrg(int x, int y) override {
        const CPoint old = m_origin;
        m_origin = CPoint(x, y);
        return old;
    }
    void DrawPicture(const CString&, int, const CRect&) override {}
    void DrawPdfPage(const CString&, int, const CRect&) override {}

    // The page and the text the next drawing calls belong to; a text of
    // -1 makes every call a text of its own.
    void Begin(int page, int text) {
        m_page = page;
        m_text = text;
    }
    std::vector<PlacedWord> words;

private:
    void Keep(int x, int y, std::string_view text) {
        const PDeviceCaps caps = m_inner->GetCaps();
        const int originX = caps.logPixelsX > 0 ? MulDiv(m_origin.x, 1440, caps.logPixelsX) : 0;
        const int originY = caps.logPixelsY > 0 ? MulDiv(m_origin.y, 1440, caps.logPixelsY) : 0;
        const PTextMetrics metrics = m_inner->GetTextMetrics();
        const int call = m_text >= 0 ? m_text : --m_ownCalls;
        size_t at = 0;
        while (at < text.size()) {
            while (at < text.size() && text[at] == ' ') ++at;
            size_t end = at;
            while (end < text.size() && text[end] != ' ') ++end;
            if (end > at) {
                PlacedWord word;
                word.page = m_page;
                word.text = call;
                word.left = originX + x + m_inner->GetTextExtent(text.substr(0, at)).cx;
                word.right = originX + x + m_inner->GetTextExtent(text.substr(0, end)).cx;
                word.top = originY + y;
                word.inkTop = word.top + metrics.internalLeading;
                word.bottom = word.top + metrics.height;
                word.word = std::string(text.substr(at, end - at));
                words.push_back(word);
            }
            at = end;
        }
    }

    std::unique_ptr<CairoPrintDevice> m_inner;
    CPoint m_origin{0, 0};
    int m_page = 0;
    int m_text = -1;
    int m_ownCalls = -1000000;  // a text of its own for every call: numbers below any command's
};

// The words of the laid-out pages of the line printer, page by page as
// playing a page draws them: a marked-up text's words are one text, any
// other drawing call's words another.
inline std::vector<PlacedWord> CaptureWords(CLinePrint& lp, int pageCount, const PDeviceCaps& caps) {
    CWordCaptureDevice device(caps);
    for (int page = 0; page < pageCount; ++page) {
        CPrintCommandList& commands = lp.GetPage(page);
        lp.SetMarginsMm(commands.m_margins);
        lp.SetupPage(device, commands.m_orientation);
        for (int i = 0; i < commands.GetSize(); ++i) {
            CPrintCommand* command = commands.GetAt(i);
            device.Begin(page + 1, dynamic_cast<CPCMLDrawText*>(command) ? page * 100000 + i : -1);
            command->Execute(device, 0);
        }
        CLinePrint::RestoreReplacedFont(device);
    }
    return device.words;
}

inline std::string Utf8(const std::string& cp1252) { return codepage::Cp1252ToUtf8(cp1252.c_str()); }

// Twips as points with one decimal ("1.5 pt").
inline std::string Points(int twips) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f pt", twips / 20.0);
    return text;
}

// Where two words of two texts stand too close: on one line (their heights
// overlap by more than half the lower one's) less than 2 pt (40 twips)
// apart or overlapping, or on two lines drawn over each other.
inline std::vector<std::string> CrowdedWords(std::vector<PlacedWord> words) {
    constexpr int kLeastGap = 40;
    std::sort(words.begin(), words.end(), [](const PlacedWord& a, const PlacedWord& b) {
        return a.page != b.page ? a.page < b.page : a.top < b.top;
    });
    std::vector<std::string> found;
    for (size_t i = 0; i < words.size(); ++i) {
        const PlacedWord& a = words[i];
        for (size_t j = i + 1; j < words.size() && words[j].page == a.page && words[j].top < a.bottom; ++j) {
            const PlacedWord& b = words[j];
            if (a.text == b.text) continue;
            const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
            const int lower = std::min(a.bottom - a.top, b.bottom - b.top);
            const int gap = std::max(b.left - a.right, a.left - b.right);
            // Of one line: 2 pt apart at least. Of two lines, one above the
            // other: the lower one's letters below the upper one's.
            const bool inkShared = std::min(a.bottom, b.bottom) > std::max(a.inkTop, b.inkTop);
            const bool oneLine = shared * 2 > lower;
            if (oneLine ? gap >= kLeastGap : !inkShared || gap >= 0) continue;
            const bool aFirst = oneLine ? a.left <= b.left : a.top <= b.top;
            found.push_back("page " + std::to_string(a.page) + ": '" + Utf8(aFirst ? a.word : b.word) + "' and '" +
                            Utf8(aFirst ? b.word : a.word) + "' " +
                            (!oneLine ? std::string("drawn over each other")
                                      : gap < 0 ? "overlap by " + Points(-gap) : Points(gap) + " apart"));
        }
    }
    return found;
}

// The words that do not lie whole on the sheet (its size in twips): a text
// cut at the sheet's edge.
inline std::vector<std::string> WordsOffTheSheet(const std::vector<PlacedWord>& words, int width, int height) {
    std::vector<std::string> found;
    for (const PlacedWord& w : words)
        if (w.left < 0 || w.right > width || w.top < 0 || w.bottom > height)
            found.push_back("page " + std::to_string(w.page) + ": '" + Utf8(w.word) + "' at " + Points(w.left) +
                            " to " + Points(w.right));
    return found;
}

// The words of a text: the pieces between blanks and line ends.
inline void AddWords(std::set<std::string>& words, std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\r' || text[at] == '\n' || text[at] == '\t')) ++at;
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\r' && text[end] != '\n' && text[end] != '\t')
            ++end;
        if (end > at) words.emplace(text.substr(at, end - at));
        at = end;
    }
}

// The words of an RTF file as our writer writes it: "\'hh" is the byte,
// braces are nothing, a group that starts with "\*" (a bookmark, a field's
// instruction) is left out, every other control word ends a word.
inline std::set<std::string> RtfWords(const std::string& rtf) {
    std::string text;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' && rtf.compare(i, 3, "{\\*") == 0) {
            int depth = 0;
            for (; i < rtf.size(); ++i) {
                if (rtf[i] == '\\') {
                    ++i;
                    continue;
                }
                if (rtf[i] == '{') ++depth;
                if (rtf[i] == '}' && --depth == 0) break;
            }
            text += ' ';
            continue;
        }
        if (c == '{' || c == '}') continue;
        if (c == '\r' || c == '\n') continue;
        if (c != '\\') {
            text += c;
            continue;
        }
        if (i + 3 < rtf.size() && rtf[i + 1] == '\'') {
            text += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
            i += 3;
            continue;
        }
        if (i + 1 < rtf.size() && !std::isalpha(static_cast<unsigned char>(rtf[i + 1]))) {
            // "\\", "\{" and "\}" stand for the character itself; another
            // control symbol ends a word.
            const char symbol = rtf[++i];
            text += symbol == '\\' || symbol == '{' || symbol == '}' ? symbol : ' ';
            continue;
        }
        size_t end = i + 1;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
        while (end < rtf.size() && (rtf[end] == '-' || std::isdigit(static_cast<unsigned char>(rtf[end])))) ++end;
        if (end < rtf.size() && rtf[end] == ' ') ++end;
        text += ' ';
        i = end - 1;
    }
    std::set<std::string> words;
    AddWords(words, text);
    return words;
}

// A figure: digits with the signs, separators and brackets amounts, dates,
// page numbers and organisation numbers are written with.
inline bool IsFigure(const std::string& word) {
    bool digit = false;
    for (const char c : word) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
            continue;
        }
        // "\xA0" is the amounts' thousands separator.
        if (c == 0 || !std::strchr("-+,.()/%:\xA0", c)) return false;
    }
    return digit || word == "-";
}

// The printed words that are neither a word of the texts, nor a figure, nor
// a part of a word of the texts broken with a hyphen: a part that ends a
// line ends with a hyphen and stands in the word before its end, a part
// after one ends the word and the part before it, hyphen and all, is
// printed on the same page.
inline std::vector<std::string> StrangeWords(const std::vector<PlacedWord>& words, const std::set<std::string>& texts) {
    std::map<int, std::set<std::string>> pageWords;
    for (const PlacedWord& w : words) pageWords[w.page].insert(w.word);
    std::vector<std::string> found;
    std::set<std::string> reported;
    for (const PlacedWord& w : words) {
        if (texts.count(w.word) || IsFigure(w.word)) continue;
        bool part = false;
        if (w.word.size() > 1 && w.word.back() == '-') {
            const std::string stem = w.word.substr(0, w.word.size() - 1);
            for (const std::string& whole : texts) {
                const size_t at = whole.find(stem);
                if (at != std::string::npos && at + stem.size() < whole.size()) {
                    part = true;
                    break;
                }
            }
        }
        for (const std::string& whole : texts) {
            if (part) break;
            if (whole.size() <= w.word.size() || whole.compare(whole.size() - w.word.size(), w.word.size(), w.word))
                continue;
            const std::string head = whole.substr(0, whole.size() - w.word.size());
            for (size_t from = 0; from < head.size() && !part; ++from)
                part = pageWords[w.page].count(head.substr(from) + "-") > 0;
        }
        if (part) continue;
        const std::string line = "page " + std::to_string(w.page) + ": '" + Utf8(w.word) + "'";
        if (reported.insert(line).second) found.push_back(line);
    }
    return found;
}

}  // namespace arlayoutcheck
