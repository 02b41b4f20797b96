/*
 * Splits a text at its carriage returns and prints the pieces through a CPrintData, one below the
 * other or as two columns. SplitTextLines alone decides what a line is, so the counts returned
 * here agree with the lines printed. The column printing relies on that: it puts the print
 * position back after the left text and compares the two counts to step below the longer one.
 */
#include "printroad/print/TextLines.h"

#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "printroad/print/PrintData.h"

namespace {

std::vector<CString> SplitTextLines(const char* text) {
    std::vector<CString> lines;
    if (!text) {
        lines.emplace_back();
        return lines;
    }
    const std::string_view all(text);
    // A null text has already given one empty line above; an empty text gives none, so the two
    // count as 1 and 0.
    if (all.empty()) return lines;
    size_t start = 0;
    for (;;) {
        const size_t end = all.find('\r', start);
        std::string_view piece = all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // "a\r\nb" is cut at the carriage return into "a" and "\nb", and the second piece loses
        // its line feed here. A text that ends in CR LF therefore yields one more, empty line.
        if (!piece.empty() && piece.front() == '\n') piece.remove_prefix(1);
        lines.emplace_back(CString(std::string(piece).c_str()));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

int CountTextLines(const char* text) { return static_cast<int>(SplitTextLines(text).size()); }

std::vector<CString> TextLinesOf(const char* text) { return SplitTextLines(text); }

int PrintTextLines(const char* text, bool leftAligned, int right, CPrintData* data, int position) {
    const std::vector<CString> lines = SplitTextLines(text);
    const int count = static_cast<int>(lines.size());
    if (!data) return count;
    for (int i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        if (right != -1) {
            // The wrapped text moves below itself; the new line only takes
            // the print position back to the margin.
            data->PrintWrappedText(lines[static_cast<size_t>(i)], position, right, 0);
            data->NewLine(0);
        } else if (leftAligned) {
            data->PrintText(position, lines[static_cast<size_t>(i)], 1);
        } else {
            const bool endLine = !last || data->GetLinePrint() != nullptr;
            data->PrintTextRight(position, lines[static_cast<size_t>(i)], endLine ? 1 : 0);
        }
    }
    return count;
}

int PrintTextLinesTo(const char* text, CPrintData* target, int mm) {
    const std::vector<CString> lines = SplitTextLines(text);
    if (!target) return static_cast<int>(lines.size());
    for (const CString& line : lines) {
        target->PrintTextAtMm(mm, line, 0);
        target->NewLine(100);
    }
    return static_cast<int>(lines.size());
}

void PrintTwoTexts(const char* left, const char* right, int rightEnd, CPrintData* data, int leftEnd) {
    if (!data) return;
    int x = 0, y = 0, page = 0;
    // The page is kept together with x and y, since the left text may run past the end of a page
    // before the right one starts.
    data->GetPosition(x, y, page);
    const int leftLines = PrintTextLines(left, false, -1, data, leftEnd);
    data->SetPosition(x, y, page);
    const int rightLines = PrintTextLines(right, false, -1, data, rightEnd);
    // With 3 lines on the left and 1 on the right this runs for i = 1 and 2; with a right text as
    // long or longer it does not run.
    for (int i = rightLines; i < leftLines; ++i) data->NewLine(100);
    // Without a line printer the right text's last line is still open when
    // it is the longer one (the left one may have none): end it, or what is
    // printed next joins it.
    if (!data->GetLinePrint() && rightLines > 0 && rightLines >= leftLines) data->NewLine(100);
}
