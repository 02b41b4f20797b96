/*
 * Works out what the cells of a report table show and stores it beside their texts, which stay as
 * they are. ComputeSums goes through the rows from the top, and that order matters: a column sum
 * adds up values already computed above it. Each sum runs two totals side by side, one from the
 * cells' texts at six decimals and one from the figures as shown. Where the written sum differs
 * from the second total, FindRoundingCell looks for a cell above to take the difference; without a
 * usable one the sum itself is changed. The functions keep no state between calls.
 */
#include "annualreport/values/TableSums.h"

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/values/Placeholders.h"
#include "annualreport/values/ReportContext.h"
#include "model/data/SamtrakData.h"
#include "annualreport/values/ReportExpression.h"
#include "model/data/AmountUnit.h"
#include "model/services/ShellServices.h"

namespace {

// Figures are written to text and parsed again several times on the way, so reading and writing
// must use the same decimal and grouping characters.
constexpr char kSumsProcess = CNum::kCharProcess;

// Blanks after the marker and letter case do not count, but a blank before it makes the text an
// ordinary one.
bool SumsIsMarker(const CString& text, const char* marker) {
    CString trimmed = text;
    trimmed.TrimRight();
    return trimmed.CompareNoCase(marker) == 0;
}

// "#RADSUM#" is left out on purpose: a row sum is counted in its column, while a column sum there
// would count its rows twice.
bool SumsIsColumnMarker(const CString& text) { return SumsIsMarker(text, "#SUM#") || SumsIsMarker(text, "#DELSUM#"); }

bool SumsIsTextType(int type) { return type == kRepTypText || type == kRepTypTalText; }

// Parses a number; false for a text that is none (an empty one included).
bool SumsParse(const CString& text, CNum& value) {
    return value.Parse(text, kSumsProcess, kSumsProcess) && value.IsValid();
}

CString SumsStyle1(const CNum& value) { return value.Format(CNum::kStyleGrouped, kSumsProcess, kSumsProcess); }

// A sum written as the value type shows it.
CString SumsWriteByType(const CNum6& sum, int type) {
    switch (type) {
        case kRepTypBelopp:
        case kRepTypBeloppSumma:
        case kRepTypTal0: {
            CNum0 whole;
            whole.Assign(sum);
            return SumsStyle1(whole);
        }
        case kRepTypTal1: return SumsStyle1(ToOneDecimal(sum));
        case kRepTypTal2: {
            CNum2 two;
            two.Assign(sum);
            return SumsStyle1(two);
        }
        // The remaining types, texts included, keep up to six decimals, so their sums lose nothing
        // in the writing.
        default: return sum.Format(CNum::kStyleGroupedTrimmed, kSumsProcess, kSumsProcess);
    }
}

// The difference of the written sum against the check sum.
bool SumsDifference(const CString& sumText, const CNum6& check, CString& diffText) {
    CNum6 written;
    if (!SumsParse(sumText, written)) return false;
    CNum6 diff;
    // Three cells of 1,4 shown as 1 each: the sum 4,2 is written 4, the check sum is 3, and the
    // difference is 1. The sign matters, as ComputeSums adds it to a cell or takes it from the
    // sum.
    written.Sub(check, diff);
    if (!diff.IsValid() || diff.m_Value == 0) return false;
    diffText = SumsStyle1(diff);
    return true;
}

// Adds one counted cell: its text evaluated into the values (scaled when
// an amount without a placeholder), its computed value into the check sum.
void SumsAddCell(const CRepSumContext& context, const CString& text, const CString& computed, int type,
                 bool alreadyInUnit, CNum6& sum, CNum6& check) {
    CString valueText = text;
    const bool placeholder =
        ExpandPlaceholders(context.radIds, context.kontoBuf, context.report, valueText, false);
    // Figures from a placeholder and values already computed are in the report's unit; a second
    // scaling would shrink them again. What is left is an amount typed into the cell.
    const bool needsScaling = !placeholder && !alreadyInUnit && type == kRepTypBelopp;
    CString checkText = computed;
    // A text such as "2019-2020" must not be worked out as a subtraction. In a text column a cell
    // counts when it parses as a number as it stands.
    if (!SumsIsTextType(type)) {
        valueText = EvaluateExpressionText(valueText);
        checkText = EvaluateExpressionText(checkText);
    }
    CNum6 value;
    // The two totals are fed independently: a text that is no number adds nothing to its own total
    // and does not stop the other.
    if (SumsParse(valueText, value)) {
        if (needsScaling && context.report)
            value = ScaleToAmountUnit6(value, context.report->group, context.report->unit);
        CNum6 next;
        sum.Add(value, next);
        sum = next;
    }
    CNum6 shown;
    if (SumsParse(checkText, shown)) {
        CNum6 next;
        check.Add(shown, next);
        check = next;
    }
}

CString SumsCellText(const CRepTabell& table, int column, int row) {
    const CRepTabellRad* rad = table.GetRow(row);
    return rad ? rad->GetCellText(column) : CString();
}

}  // namespace

CString GetReportZeroBalanceText() {
    const ShellServicesState& shell = ShellServices();
    return shell.zeroBalanceText ? shell.zeroBalanceText() : CString("-");
}

bool ColumnSum(const CRepTabell& table, const CRepSumContext& context, int column, int firstRow, int endRow,
               CString& sumText, CString& diffText) {
    CNum6 sum;
    CNum6 check;
    int type = table.GetColumnType(column);
    // A start below zero or an end past the table is cut to the rows that exist.
    for (int r = firstRow < 0 ? 0 : firstRow; r < endRow && r < table.GetRowCount(); ++r) {
        const CRepTabellRad* row = table.GetRow(r);
        if (!row) continue;
        // Read before the row can be skipped, so the sum is written by the type of the last
        // existing row in the range, even one kept out of the sum. With no rows the column's type
        // stands.
        type = table.GetCellType(column, r);
        if (row->m_nNotInSum == 1) continue;
        const CString text = row->GetCellText(column);
        // With 100, 200, "#DELSUM#" and 50 above it, a "#SUM#" gives 350; counting the subtotal's
        // 300 too would give 650.
        if (text.IsEmpty() || SumsIsColumnMarker(text)) continue;
        // A row sum's computed value stands for its text (which is no
        // number): counted as shown, in the report's unit already, so that
        // the total of a column of row sums is no rounding difference.
        if (SumsIsMarker(text, "#RADSUM#")) {
            const CString computed = row->GetCellValue(column);
            SumsAddCell(context, computed, computed, type, true, sum, check);
            continue;
        }
        SumsAddCell(context, text, row->GetCellValue(column), type, false, sum, check);
    }
    sumText = SumsWriteByType(sum, type);
    return SumsDifference(sumText, check, diffText);
}

// The two output texts come in the opposite order to ColumnSum's, and both are CString, so a
// mix-up compiles.
bool RowSum(const CRepTabell& table, const CRepSumContext& context, int row, CString& diffText, CString& sumText) {
    CNum6 sum;
    CNum6 check;
    const CRepTabellRad* rad = table.GetRow(row);
    const int last = table.GetColumnCount() - 1;
    if (rad) {
        // The first column is left out of the sum. The loop also meets the "#RADSUM#" cell itself,
        // whose text is no number and so adds nothing to the sum.
        for (int c = 1; c <= last; ++c) {
            if (!rad->IsValidCellIndex(c)) continue;
            const int type = table.GetCellType(c, row);
            const CString text = rad->GetCellText(c);
            if (text.IsEmpty()) continue;
            const CString computed = rad->GetCellValue(c);
            // A column sum's computed value is in the report's unit already:
            // scaling it again would shrink it a second time.
            if (SumsIsColumnMarker(text))
                SumsAddCell(context, computed, computed, type, true, sum, check);
            else
                SumsAddCell(context, text, computed, type, false, sum, check);
        }
    }
    sumText = SumsWriteByType(sum, table.GetCellType(last, row));
    return SumsDifference(sumText, check, diffText);
}

void FormatCellValue(const CRepTabell& table, CString& text, int column, int row, bool placeholderFlag,
                     const CArReportContext* report) {
    const int type = table.GetCellType(column, row);
    if (!SumsIsTextType(type)) text = EvaluateExpressionText(text);
    // Just the text "0" becomes the program's zero text; a text that parses to zero in another
    // form is shown as "0".
    auto zeroText = [&]() { return text.CompareNoCase("0") == 0 ? GetReportZeroBalanceText() : CString("0"); };
    switch (type) {
        case kRepTypTal:
        case kRepTypTalSumma: {
            CNum6 value;
            if (text.IsEmpty() || !SumsParse(text, value)) return;
            text = value.m_Value == 0 ? zeroText() : value.Format(CNum::kStyleGroupedTrimmed, kSumsProcess, kSumsProcess);
            return;
        }
        case kRepTypBelopp:
        case kRepTypBeloppSumma: {
            CNum0 value;
            if (!SumsParse(text, value)) return;
            // Zero is tested before the scaling, so an amount that becomes zero through the unit
            // alone is written as a number, not with the zero text.
            if (value.m_Value == 0) {
                text = zeroText();
                return;
            }
            if (!placeholderFlag && report) value = ScaleToAmountUnit0(value, report->group, report->unit);
            text = SumsStyle1(value);
            return;
        }
        case kRepTypTal0:
        case kRepTypTal1:
        case kRepTypTal2: {
            // Read with six decimals whatever the type shows, so that 0,4 in a column without
            // decimals is not taken for zero here.
            CNum6 value;
            if (!SumsParse(text, value)) return;
            if (value.m_Value == 0) {
                text = zeroText();
                return;
            }
            if (type == kRepTypTal0) {
                CNum0 whole;
                whole.Assign(value);
                text = SumsStyle1(whole);
            } else if (type == kRepTypTal1) {
                text = SumsStyle1(ToOneDecimal(value));
            } else {
                CNum2 two;
                two.Assign(value);
                text = SumsStyle1(two);
            }
            return;
        }
        case kRepTypNotRef: {
            if (text.IsEmpty()) return;
            // Only the table's own report is asked.
            CRepVisitorGetNotSiffra visitor(text);
            if (CReportDoc* doc = report ? report->document : nullptr) visitor.VisitDoc(*doc);
            text = visitor.GetResult();
            return;
        }
        default: return;
    }
}

// The first pass looks for a marked cell, which wins over a nearer unmarked one. Both passes stop
// at the next column sum above, because the cells beyond it belong to another sum, and a missing
// row or cell ends the search with null.
CRepTabellCell* FindRoundingCell(const CRepTabell& table, const CRepSumContext& context, int column, int sumRow) {
    for (int r = sumRow - 1; r >= 0; --r) {
        const CRepTabellRad* row = table.GetRow(r);
        CRepTabellCell* cell = row ? row->GetCell(column) : nullptr;
        if (!cell) return nullptr;
        if (cell->m_strText.IsEmpty()) continue;
        if (SumsIsColumnMarker(cell->m_strText)) break;
        if (cell->m_nRoundingDifference > 0) return cell;
    }
    for (int r = sumRow - 1; r >= 0; --r) {
        const CRepTabellRad* row = table.GetRow(r);
        CRepTabellCell* cell = row ? row->GetCell(column) : nullptr;
        if (!cell || SumsIsColumnMarker(cell->m_strText)) return nullptr;
        if (cell->m_strText.IsEmpty()) continue;
        // The text is expanded in a copy, since a placeholder may stand for "0" or nothing, and
        // such a cell should not take the difference.
        CString value = cell->m_strText;
        (void)ExpandPlaceholders(context.radIds, context.kontoBuf, context.report, value, false);
        if (!value.IsEmpty() && value.CompareNoCase("0") != 0) return cell;
    }
    return nullptr;
}

// Reads the text with the settings' characters but writes it with the caller's decimal sign.
// Unlike FormatCellValue it neither scales amounts nor replaces a zero with the zero text.
CString FormatNumberForColumn(const CRepTabell& table, const CString& text, int column, char decimalSign) {
    if (text.IsEmpty()) return CString();
    CNum6 value;
    if (!SumsParse(text, value)) return CString("0");
    switch (table.GetColumnType(column)) {
        case kRepTypBelopp:
        case kRepTypBeloppSumma:
        case kRepTypTal0: {
            CNum0 whole;
            whole.Assign(value);
            return whole.Format(CNum::kStyleGrouped, decimalSign, kSumsProcess);
        }
        case kRepTypTal1: return ToOneDecimal(value).Format(CNum::kStyleGrouped, decimalSign, kSumsProcess);
        case kRepTypTal2: {
            CNum2 two;
            two.Assign(value);
            return two.Format(CNum::kStyleGrouped, decimalSign, kSumsProcess);
        }
        default: return value.Format(CNum::kStyleGroupedTrimmed, decimalSign, kSumsProcess);
    }
}

bool ComputeSums(CRepTabell& table, CKontoBuf& kontoBuf, const CSaldoFromRadID& radIds,
                 const CArReportContext* report) {
    const CRepSumContext context{kontoBuf, radIds, report};
    int sectionStart = 0;
    for (int i = 0; i < table.GetRowCount(); ++i) {
        CRepTabellRad* row = table.GetRow(i);
        if (!row) continue;
        // A row marked this way opens a new section and is part of it; sums further down reach no
        // higher than this row.
        if (row->m_nNewSum == 1) sectionStart = i;
        for (int j = 0; j < table.GetColumnCount(); ++j) {
            CRepTabellCell* cell = row->GetCell(j);
            if (!cell) continue;
            CString s = cell->m_strText;
            s.TrimRight();
            if (s.IsEmpty()) {
                cell->m_strValue.Empty();
                continue;
            }
            bool difference = false;
            // Stays true for the three sums, whose results are in the report's unit already, so
            // that FormatCellValue does not scale them again.
            bool placeholder = true;
            CString diffText;
            if (s.CompareNoCase("#SUM#") == 0) {
                difference = ColumnSum(table, context, j, sectionStart, i, s, diffText);
            } else if (s.CompareNoCase("#DELSUM#") == 0) {
                int above = i - 1;
                while (above >= sectionStart && !SumsIsColumnMarker(SumsCellText(table, j, above))) --above;
                // With the section starting at row 2 and a column sum at row 5, a "#DELSUM#" at
                // row 8 adds rows 6 and 7. Without a column sum in between it starts at row 2.
                const int first = above >= sectionStart ? above + 1 : sectionStart;
                difference = ColumnSum(table, context, j, first, i, s, diffText);
            } else if (s.CompareNoCase("#RADSUM#") == 0) {
                // A row sum's difference is dropped: rounding is evened out down the columns, not
                // along the rows.
                CString ignored;
                (void)RowSum(table, context, i, ignored, s);
            } else {
                placeholder = ExpandPlaceholders(radIds, kontoBuf, report, s, false);
            }
            FormatCellValue(table, s, j, i, placeholder, report);
            if (difference) {
                CNum6 diff;
                (void)SumsParse(diffText, diff);
                CRepTabellCell* target = FindRoundingCell(table, context, j, i);
                CNum6 base;
                // A rounding cell whose value is no number (a text in an
                // amount column) cannot take the difference; the sum does.
                if (target && !SumsParse(target->m_strValue, base)) target = nullptr;
                CNum6 adjusted;
                if (target) {
                    // With 1,4 three times, shown as 1, 1 and 1 under a sum of 4, the chosen cell
                    // becomes 1 + 1 = 2 and the column adds up.
                    base.Add(diff, adjusted);
                } else {
                    CNum6 shown;
                    (void)SumsParse(s, shown);
                    // With no cell to change, the same example turns the sum into 4 - 1 = 3, the
                    // total of the figures shown.
                    shown.Sub(diff, adjusted);
                }
                CString text = SumsStyle1(adjusted);
                // The adjusted figure is in the report's unit already, hence the true. The style
                // is that of the sum's cell, also when the figure goes to the cell above.
                FormatCellValue(table, text, j, i, true, report);
                if (!target) {
                    cell->m_strValue = text;
                    // Going on to the end of the loop would overwrite the adjusted sum with the
                    // unadjusted one.
                    continue;
                }
                // This cell was computed earlier in the same run, so the change stays, and a later
                // column sum that counts the cell takes it into its check sum.
                target->m_strValue = text;
            }
            cell->m_strValue = s;
        }
    }
    return false;
}

bool CRepTabell::ComputeSums(CKontoBuf& kontoBuf, const CSaldoFromRadID& radIds, const CArReportContext* report) {
    // The "::" is needed: without it the name would find this member function, whose parameters do
    // not fit the call.
    return ::ComputeSums(*this, kontoBuf, radIds, report);
}
