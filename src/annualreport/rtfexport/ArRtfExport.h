// The annual report as one RTF file, written by the printout's own visitor
// in RTF mode: what prints on paper becomes paragraphs and tables.
#pragma once

#include "platform/CString.h"

class CFontNameCollection;
struct CArReportContext;

// Writes the report's data document to path.
// title and subtitle head the sections from the second on (the company name
// and the organisation number). The contents' page numbers are fields over
// bookmarks at the documents' titles, showing the pages of the report laid
// out as on paper until the reader renews them. The font table holds the collection's
// names; without one the installed fonts are collected. False, with nothing
// at path changed, when there is no document, the file cannot be made or
// any write fails.
bool WriteAnnualReportRtf(const CArReportContext& report, const CString& path, const CString& title,
                          const CString& subtitle, CFontNameCollection* fonts = nullptr);
