#include "annualreport/values/ReportExpression.h"

#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/RawAmount.h"

namespace {

// Operator codes, which are also their binding strength.
constexpr int kExprOpEnd = -1;
constexpr int kExprOpAdd = 0;
constexpr int kExprOpSub = 1;
constexpr int kExprOpMul = 2;
constexpr int kExprOpDiv = 3;

// The two stacks of one evaluation; one block of ten entries covers any
// ordinary expression.
class CNumStack {
public:
    CNumStack() { m_values.reserve(10); }
    void Push(const CNum6& value) { m_values.push_back(value); }
    CNum6 Pop() {
        CNum6 top = m_values.back();
        m_values.pop_back();
        return top;
    }
    int Size() const { return static_cast<int>(m_values.size()); }

private:
    std::vector<CNum6> m_values;
};

class COpStack {
public:
    COpStack() { m_codes.reserve(10); }
    void Push(int code) { m_codes.push_back(code); }
    int Pop() {
        const int top = m_codes.back();
        m_codes.pop_back();
        return top;
    }
    int Top() const { return m_codes.back(); }
    bool IsEmpty() const { return m_codes.empty(); }

private:
    std::vector<int> m_codes;
};

int ExprOperatorCode(char c) {
    switch (c) {
        case '+': return kExprOpAdd;
        case '-': return kExprOpSub;
        case '*': return kExprOpMul;
        case '/': return kExprOpDiv;
        default: return kExprOpEnd;
    }
}

// The product rounded half away from zero to millionths. An empty or
// invalid factor, or a product the amount cannot hold, gives an invalid
// value: a cell such as "5*" or "abc*2" keeps its text.
CNum6 ExprMultiply(const CNum6& a, const CNum6& b) {
    CNum6 result;
    if (!a.IsValid() || !b.IsValid()) {
        result.SetInvalidQuiet();
        return result;
    }
    rawamount::Assign(result, rawamount::MulRounded(rawamount::Of(a), rawamount::Of(b), 6, false));
    return result;
}

CNum6 ExprApply(int code, const CNum6& left, const CNum6& right) {
    CNum6 result;
    switch (code) {
        case kExprOpAdd: left.Add(right, result); break;
        case kExprOpSub: left.Sub(right, result); break;
        case kExprOpMul: result = ExprMultiply(left, right); break;
        default:
            // A zero divisor gives 0 (an invalid one never equals zero).
            if (right == CNum6()) {
                result = CNum6();
            } else {
                CNum::Divide(left, right, result, false);
            }
            break;
    }
    return result;
}

void ExprReduce(CNumStack& numbers, COpStack& ops) {
    const int code = ops.Pop();
    const CNum6 right = numbers.Pop();
    const CNum6 left = numbers.Pop();
    numbers.Push(ExprApply(code, left, right));
}

CNum6 ExprEvaluate(std::string_view text, int depth);

// The value of a parenthesised part whose "(" stands at pos; pos ends after
// the matching ")" (or at the end of the text when there is none).
CNum6 ExprParenthesis(std::string_view text, size_t& pos, int depth) {
    const size_t open = pos;
    int level = 0;
    size_t i = open;
    for (; i < text.size(); ++i) {
        if (text[i] == '(') ++level;
        if (text[i] == ')' && --level == 0) break;
    }
    if (i >= text.size()) {
        pos = text.size();
        return CNum6();
    }
    pos = i + 1;
    if (i == open + 1) return CNum6();
    if (depth >= kRepExpressionMaxDepth) {
        CNum6 invalid;
        invalid.SetInvalidQuiet();
        return invalid;
    }
    return ExprEvaluate(text.substr(open + 1, i - open - 1), depth + 1);
}

// One operand from pos: a number, or a parenthesised part, with any number
// of leading minus signs.
CNum6 ExprOperand(std::string_view text, size_t& pos, int depth) {
    std::string collected;
    bool negative = false;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '+' || c == '*' || c == '/') break;
        if (c == '-') {
            if (!collected.empty()) break;
            negative = !negative;
            ++pos;
            continue;
        }
        if (c == '(') {
            const CNum6 inner = ExprParenthesis(text, pos, depth);
            collected = inner.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess).str();
            break;
        }
        collected += c;
        ++pos;
    }
    CNum6 value;
    value.Parse(collected.c_str(), CNum::kCharProcess, CNum::kCharProcess);
    if (negative) {
        CNum6 negated;
        CNum::Negate(value, negated);
        return negated;
    }
    return value;
}

CNum6 ExprEvaluate(std::string_view text, int depth) {
    CNumStack numbers;
    COpStack ops;
    size_t pos = 0;
    for (;;) {
        numbers.Push(ExprOperand(text, pos, depth));
        int code = kExprOpEnd;
        if (pos < text.size()) code = ExprOperatorCode(text[pos++]);
        if (code == kExprOpEnd) {
            while (!ops.IsEmpty()) ExprReduce(numbers, ops);
            return numbers.Pop();
        }
        while (!ops.IsEmpty() && ops.Top() >= code) ExprReduce(numbers, ops);
        ops.Push(code);
    }
}

}  // namespace

CNum6 EvaluateExpression(const CString& text) {
    std::string compact;
    compact.reserve(static_cast<size_t>(text.GetLength()));
    for (char c : text.view())
        if (c != ' ') compact += c;
    return ExprEvaluate(compact, 0);
}

CString EvaluateExpressionText(const CString& text) {
    const CNum6 value = EvaluateExpression(text);
    // A text of signs only ("--") has no value either: it stays.
    if (value.IsInvalid() || value.IsEmptyState()) return text;
    return value.Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess);
}

int FindReportCommentStart(const CString& text) {
    for (int pos = text.Find("//"); pos >= 0; pos = text.Find("//", pos + 1)) {
        if (pos == 0 || text[pos - 1] != ':') return pos;
    }
    return -1;
}
