/*
 * Keeps one font setting for the whole process, which the setter overwrites and the two getters
 * hand out as copies.
 */
#include "gridprint/grid/TableFont.h"

namespace {

struct TableFont {
    CString face = "Times New Roman";
    int bodySize = 10;
};

TableFont& Font() {
    static TableFont font;
    return font;
}

}  // namespace

void SetReportTableFont(const CString& face, int bodySize) {
    Font().face = face;
    Font().bodySize = bodySize;
}

CString GetReportTableFontName() { return Font().face; }

int GetReportTableFontSize() { return Font().bodySize; }
