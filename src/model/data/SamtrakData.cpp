#include "model/data/SamtrakData.h"

#include <string>

#include "gridprint/print/LinePrint.h"
#include "gridprint/print/PrintData.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"

namespace {

CSamtrakData* g_openGroup = nullptr;

}  // namespace

CSamtrakData* GetSamtrakData() { return g_openGroup; }

CSamtrakData::CSamtrakData() {
    if (!g_openGroup) g_openGroup = this;
    m_Enhet.Clear();
}

CSamtrakData::~CSamtrakData() {
    if (g_openGroup == this) g_openGroup = nullptr;
}

void CSamtrakData::PrintHeader(CPrintData* data, const CString& title, int page, int indent, const CString& name,
                               const CString& extra, bool showUnit) const {
    if (!data) return;
    const int base = ShellServices().headerFontSize;
    if (CLinePrint* linePrint = data->GetLinePrint()) linePrint->CheckPageBreak();
    int x = 0;
    int y = 0;
    int startPage = 0;
    data->GetPosition(x, y, startPage);

    data->SetFont(nullptr, 0, base * 12 / 10, true, false, false, false);
    data->PrintWrappedText(title, 0, 100, 0);
    int titleX = 0;
    int titleBottom = 0;
    int titlePage = 0;
    data->GetPosition(titleX, titleBottom, titlePage);
    data->SetPosition(x, y, startPage);

    data->SetFont(nullptr, 0, base * 8 / 10, false, false, false, false);
    data->PrintTextRight(100, "Sida: " + CString(std::to_string(page + 1)), 1);
    data->PrintTextRight(100, "Utskrivet: " + CPDate(CPDate::kToday).Format(2, '-'), 1);
    // A title of more lines than the page number and the date take would
    // be overwritten by the name lines: they start below it.
    int nowX = 0;
    int nowY = 0;
    int nowPage = 0;
    data->GetPosition(nowX, nowY, nowPage);
    if (nowPage == titlePage && nowY < titleBottom) data->SetPosition(nowX, titleBottom, nowPage);

    // The indent is a place in the left margin.
    CString lines = name.IsEmpty() ? GetFtgNamn() : name;
    if (!extra.IsEmpty()) lines += "\r" + extra;
    int pos = 0;
    for (;;) {
        CString line = lines.Tokenize("\r", pos);
        if (pos < 0) break;
        if (!line.IsEmpty() && line[0] == '\n') line = line.Mid(1);
        data->PrintText(-indent, line, 1);
    }
    data->NewLine(50);
    data->PrintText(0, "Period: " + DateFileText(m_RakStart) + " - " + DateFileText(m_PeriodSlut), 1);
    data->NewLine(100);
    if (showUnit) {
        data->PrintText(0, "Enhet: " + m_Enhet.GetText(), 1);
        data->NewLine(100);
    }
}
