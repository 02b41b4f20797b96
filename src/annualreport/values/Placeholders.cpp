/*
 * Expands "#name#" pairs in one pass from left to right, building the value text and the display
 * text side by side. Each name goes through the lookup, which tries its sources in a fixed order
 * and reports whether one knew it; an unknown name stays in the text with its signs. Inserted
 * values are not scanned again, so a "#" inside a value starts no new placeholder.
 */
#include "annualreport/values/Placeholders.h"

#include "annualreport/fields/ArFieldMan.h"
#include "annualreport/fields/MatrixReference.h"
#include "annualreport/format/MatrixFields.h"
#include "annualreport/values/ReportContext.h"
#include "annualreport/values/ReportExpression.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/data/FieldReference.h"

namespace {

CString PlaceholderAmountText(const CNum& amount) {
    return amount.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
}

// The first operator sign of the text before a placeholder, tested in the
// order "+", "-", "/", "*".
CString PlaceholderOperator(const CString& prefix) {
    // The order of the list decides, not the place in the text: the prefix "a-b+" gives "+",
    // though "-" stands first.
    for (const char* sign : {"+", "-", "/", "*"})
        if (prefix.Find(sign) >= 0) return CString(sign);
    return CString();
}

// The value of a name into both outputs; false when no source knows it.
bool PlaceholderLookup(const CSaldoFromRadID& radIds, CKontoBuf& kontoBuf, const CArReportContext* report,
                       const CString& name, bool keepLineBreaks, CString& value, CString& shown) {
    // An earlier source hides a later one that knows the same name. Both outputs are left
    // untouched when the result is false.
    CNum2 saldo;
    if (kontoBuf.GetSaldo(name, saldo)) {
        CNum0 whole;
        // The whole-unit form goes into the value and the two-decimal balance into the display
        // text, so the two outputs can differ here.
        whole.Assign(saldo);
        value = PlaceholderAmountText(whole);
        shown = PlaceholderAmountText(saldo);
        return true;
    }
    CString text;
    if (radIds.GetRadText(name, text)) {
        value = text;
        shown = text;
        return true;
    }
    CNum2 radSaldo;
    if (radIds.GetSaldoText(name, radSaldo)) {
        CNum0 whole;
        whole.Assign(radSaldo);
        value = PlaceholderAmountText(whole);
        shown = PlaceholderAmountText(radSaldo);
        return true;
    }
    if (IsMatrixReference(name)) {
        int referenceFlag = 0;
        // The values the report is given, else its group's stored ones.
        const CMatrixFieldValues stored(report ? report->group : nullptr);
        ResolveMatrixReference(name, text, referenceFlag,
                               report && report->matrixValues ? *report->matrixValues : stored);
        // A name in matrix form ends here when it is not resolved; the report's fields are not
        // asked for it.
        if (!referenceFlag) return false;
        value = text;
        shown = text;
        return true;
    }
    CArFieldMan* fieldMan = report ? report->fields : nullptr;
    if (!fieldMan) return false;
    int found = 0;
    text = fieldMan->GetFieldValue(name, &found);
    if (!found) return false;
    // Drops just the "\r\n" pairs and puts no space in their place, so words on either side of a
    // break join.
    if (!keepLineBreaks) text.Replace("\r\n", "");
    value = text;
    shown = text;
    return true;
}

}  // namespace

bool ExpandPlaceholders(const CSaldoFromRadID& radIds, CKontoBuf& kontoBuf, const CArReportContext* report,
                        CString& text, CString& display, bool keepLineBreaks, std::vector<CARSparaInfo>* records) {
    // Worked on as a copy, since text is also the output and is overwritten at the end, when a
    // comment has been cut even if no pair was found.
    CString source = text;
    const int comment = FindReportCommentStart(source);
    if (comment >= 0) source = source.Left(comment);

    CString result;
    display.Empty();
    // Becomes true for any two signs, also for "##" and for names no source knows, so it does not
    // tell that a value was inserted.
    bool pairFound = false;
    int pos = 0;
    for (;;) {
        const int first = source.Find('#', pos);
        if (first < 0) break;
        const int second = source.Find('#', first + 1);
        if (second < 0) break;
        pairFound = true;
        const CString prefix = source.Mid(pos, first - pos);
        result += prefix;
        display += prefix;
        pos = second + 1;
        // An empty name is an escaped sign and leaves no record: "a##b" becomes "a#b".
        if (second == first + 1) {
            result += '#';
            display += '#';
            continue;
        }
        const CString placeholder = source.Mid(first, second - first + 1);
        const CString name = source.Mid(first + 1, second - first - 1);
        // Recorded before the lookup, so unknown names are listed too. The prefix reaches back
        // just to the previous pair: in "#A#-#B#" A gets no operator and B gets "-".
        if (records) {
            CARSparaInfo record;
            record.m_strPlaceholder = placeholder;
            record.m_strName = name;
            record.m_strOperator = PlaceholderOperator(prefix);
            records->push_back(std::move(record));
        }
        CString value;
        CString shown;
        if (PlaceholderLookup(radIds, kontoBuf, report, name, keepLineBreaks, value, shown)) {
            result += value;
            display += shown;
        } else {
            result += placeholder;
            display += placeholder;
        }
    }
    // A single "#" without a partner leaves pos where it was, so it is copied here as written
    // together with the text before it.
    const CString rest = source.Mid(pos);
    result += rest;
    display += rest;
    text = result;
    return pairFound;
}

bool ExpandPlaceholders(const CSaldoFromRadID& radIds, CKontoBuf& kontoBuf, const CArReportContext* report,
                        CString& text, bool keepLineBreaks) {
    CString display;
    return ExpandPlaceholders(radIds, kontoBuf, report, text, display, keepLineBreaks, nullptr);
}
