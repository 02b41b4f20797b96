// The annual-report document's half of the template-basis export: the
// headings a document lists directly, each with its alternatives (their
// texts and tables in order) and its sub-headings, in the form the export
// writes them.
#pragma once

#include <vector>

#include "setup/export/MallUnderlagXml.h"

class CReportDoc;

// The document's own headings in order. An alternative is the default
// when it is the one the heading would choose for the open group; a table
// row is linked to data when it carries a link reference. The document is
// only read (no heading's choice is fixed on the way).
std::vector<MallDocRubrik> CollectMallDocRubriker(const CReportDoc& doc);
