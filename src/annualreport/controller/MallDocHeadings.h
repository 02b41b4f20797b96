// The annual-report document's half of the template-basis export: the
// headings a document lists directly, each with its alternatives (their
// texts and tables in order) and its sub-headings, in the form the export
// writes them.
#pragma once

#include <vector>

#include "platform/CString.h"

class CReportDoc;

// A table of the annual-report document: its rows' cells and whether a
// row is linked to data.
struct MallDocTabell {
    struct Row {
        std::vector<CString> cells;
        bool dataLinked = false;
    };
    std::vector<Row> rows;
};

// A piece of an alternative's content: a text or a table, in order.
struct MallDocInnehall {
    bool isTable = false;
    CString text;
    MallDocTabell table;
};

struct MallDocAlternativ {
    CString name;
    bool isDefault = false;
    std::vector<MallDocInnehall> content;
};

struct MallDocRubrik {
    CString name;
    CString docId;  // "S0040", "E12", ...
    std::vector<MallDocAlternativ> alternatives;
    std::vector<MallDocRubrik> subheadings;
};

// The document's own headings in order. An alternative is the default
// when it is the one the heading would choose for its report's group; a table
// row is linked to data when it carries a link reference. The document is
// only read (no heading's choice is fixed on the way).
std::vector<MallDocRubrik> CollectMallDocRubriker(const CReportDoc& doc);
