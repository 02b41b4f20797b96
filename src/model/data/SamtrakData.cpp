#include "model/data/SamtrakData.h"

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
    PrintHeaderTop(data, title, page, ShellServices().headerFontSize);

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
