// The trace of an amount: from which group vouchers an amount of the group
// table's elimination columns comes. The filters (company, elimination
// column, row) choose the vouchers; a voucher's block is a header line and
// one line per row, the rows the filters name in bold, with the sum of
// their balances. The trace dialog lists the blocks and the trace printout
// prints them.
#pragma once

#include <span>
#include <vector>

#include "foundation/values/Num.h"
#include "platform/CString.h"
#include "shell/print/PrintProviders.h"

class CPCombo;
class CSamtrakData;
class CVerifPost;

// The filter entry that filters nothing.
inline constexpr const char kTraceAll[] = "<Alla>";
// The column line of the list and the printout.
inline constexpr const char kTraceColumnLine[] = "Nr\tBeskrivning\tTablårad\tDebet\tKredit\tFöretag";

// A text that filters nothing: empty, or "<Alla>" in any case.
bool IsTraceAll(const CString& text);

// The six fields of a trace line, in percent of the width, and whether the
// field is right-aligned at its right edge ("Debet" and "Kredit").
struct TraceColumn {
    int from;
    int to;
    bool right;
};
std::span<const TraceColumn> TraceColumns();
// The field of a tab-separated line; empty past the last one.
CString TraceField(const CString& line, int index);

// The heading of the group table's elimination column of the category (0,
// 1 or 2); empty for any other.
CString TraceColumnHeading(const CSamtrakData& group, int category);

// The vouchers the trace shows, as indices into the group's voucher list:
// those of the first elimination column in list order, then the second's,
// then the third's. A voucher whose type the catalogue does not know
// belongs to no column and is never shown.
std::vector<int> CollectTraceVerifs(const CSamtrakData& group);

// Whether the voucher passes the filters: a row of the company (-1: any),
// its elimination column's heading equal to column and a row whose code is
// the code of the row titled row. An empty or "<Alla>" text filters
// nothing.
bool MatchVerif(const CVerifPost& post, int companyId, const CString& column, const CString& row);

// The entries of the three filters of the open group: the companies
// ("<Alla>" with key -1, then the parent company and its own subsidiaries
// in the company list's order, keyed by id), the elimination columns
// ("<Alla>", then the three headings keyed 0 to 2) and the rows ("<Alla>",
// then the group table's row titles, each keyed -1). Without a group each
// list holds "<Alla>" alone.
void CollectTraceFilters(std::vector<CTracePrintouts::Entry>& companies, std::vector<CTracePrintouts::Entry>& columns,
                         std::vector<CTracePrintouts::Entry>& rows);
// Fills the filter combos with those entries, each emptied first (the rows
// without keys). The entry equal to a combo's text before (without regard
// to case) is selected again.
void FillTraceFilters(CPCombo& company, CPCombo& column, CPCombo& row);
// Selects the combo's first entry equal to the text without regard to
// case; false, the selection left, when there is none.
bool SelectTraceFilter(CPCombo& combo, const CString& text);

// One line of a block.
struct CTraceLine {
    CString text;  // six tab-separated fields, each followed by a tab
    bool bold = false;
};

class CTraceBlock {
public:
    // Builds the block of the voucher: the header line ("Nr" and
    // "Beskrivning": the voucher's number and text, the owning worksheet's
    // name and title, or "Blankett" and the voucher's text when that
    // worksheet is gone) and a line per row with a row code. A row matches
    // when its title equals the row text and its company's name the company
    // text (an empty or "<Alla>" text matches every row); other rows are
    // left out unless showAll. A matching row is bold when a filter is set
    // and adds its balance to the sum.
    void Build(const CVerifPost& post, const CString& row, const CString& company, bool showAll);
    void Clear();

    const std::vector<CTraceLine>& GetLines() const { return m_lines; }
    // The document "&Gå till ..." opens: the owning worksheet's id, or the
    // voucher's own; -1 while empty.
    int GetDocId() const { return m_nDocId; }
    const CNum0& GetSum() const { return m_sum; }

private:
    std::vector<CTraceLine> m_lines;
    int m_nDocId = -1;
    CNum0 m_sum;
};
