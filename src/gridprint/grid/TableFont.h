// The font the application prints report tables with: the face of its
// "TableFont" setting and the point size of its "BodySize" setting. The
// application sets both from its settings; until then they are
// "Times New Roman" and 10 points.
#pragma once

#include "platform/CString.h"

void SetReportTableFont(const CString& face, int bodySize);
CString GetReportTableFontName();
int GetReportTableFontSize();
