// Fixed-point amounts.
//
// CNum holds a signed 64-bit count of millionths and a state: valid, invalid
// (the figure cannot be formed: bad input, overflow, division by zero; shown
// as "#") or empty (nothing entered; shown blank). Empty counts as 0
// wherever a value is needed. All arithmetic is done in integers; overflow
// never wraps but makes the result invalid. The rules of sums, rounding and
// range are those of foundation/values/RawAmount.h, which CNum's operations
// apply to its value and state, as the loops over amount columns do.
//
// CNum0 ... CNum6 keep 0 to 6 decimals and round (or, where named, truncate)
// what is stored into them; CNum0E, CNum2E and CNum6E start empty. The
// free functions at the end give results in the class their name or their
// operands call for.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/values/RawAmount.h"
#include "foundation/values/TypeInfo.h"
#include "platform/CString.h"

class CNum : public CPTypeInfo, public CPFormatBaseClass {
public:
    enum State : int { kValid = rawamount::kValid, kInvalid = rawamount::kInvalid, kEmpty = rawamount::kEmpty };

    // The styles of Format.
    enum Style : int { kStylePlain = 0, kStyleGrouped = 1, kStyleTrimmed = 2, kStyleGroupedTrimmed = 3,
                       kStyleDefault = 4, kStyleAtLeastTwo = 5, kStyleUnits = 9 };

    // Character arguments of Parse, Format and GetDigits: kCharProcess stands
    // for the process-wide character, kCharNone for none.
    static constexpr char kCharNone = 0;
    static constexpr char kCharProcess = 1;

    // Buffer size GetDigits needs (with the terminator).
    static constexpr int kDigitsBufferSize = 26;

    CNum() = default;
    CNum(const CNum&) = default;
    CNum(int n) : m_Value(static_cast<int64_t>(n) * 1000000) {}
    // Plain copy of value and state; no change notification.
    CNum& operator=(const CNum&) = default;
    ~CNum() override = default;

    int GetTypeId() const override { return PTYPE_NUM6; }
    // Called after the changes that notify; empty here.
    virtual void OnChange() {}
    virtual int GetDecimals() const { return 6; }

    // State -------------------------------------------------------------
    bool IsValid() const { return m_State == kValid; }
    bool IsInvalid() const { return m_State == kInvalid; }
    bool IsEmptyState() const { return m_State == kEmpty; }
    void SetEmpty();
    void SetInvalid();
    void SetInvalidQuiet();
    // A state other than valid clears the value. The notifying form calls
    // OnChange after storing any state (valid keeps the value).
    void SetState(int state);
    void SetStateQuiet(int state);

    // Setting from other values (no notification) ------------------------
    // False (and invalid) for the most negative 64-bit value or a result
    // that leaves the 64-bit range.
    bool SetRaw(int64_t millionths, bool truncate, int decimals);
    bool SetDouble(bool truncate, int decimals, double x);
    void CopyRounded(const CNum& source, bool truncate, int decimals);
    CNum& Copy(const CNum& source) { return *this = source; }
    void CopyFrom(const CNum& source) { *this = source; }

    // In-place arithmetic (notifying) --------------------------------------
    CNum& operator+=(const CNum& x);
    CNum& operator-=(const CNum& x);
    CNum& operator*=(const CNum& x);
    bool AddNonEmpty(const CNum& x);
    // The same under the name the worksheets' sums use: adds x unless it is
    // empty and says whether it did.
    bool AddIfNotEmpty(const CNum& x) { return AddNonEmpty(x); }
    void AddRaw(int32_t millionths);
    void SetQuotient(const CNum& a, const CNum& b);

    // Rounding in place (no notification; the state is kept unless the
    // rounded value cannot be held, which makes the number invalid).
    // decimals 6 or more: no change; -1, -2, -3 (or lower): tens, hundreds,
    // thousands.
    void Truncate(int decimals);
    void Round(int decimals);
    // Rounds to whole units, then notifies.
    void RoundToUnits();

    // Three-operand arithmetic ---------------------------------------------
    // Exact sum and difference; invalid on an invalid operand or overflow.
    void Add(const CNum& b, CNum& result) const;
    void Sub(const CNum& b, CNum& result) const;
    // Exact product when this number's decimals and b's add up to at most 6.
    void MulExact(const CNum& b, CNum& result) const;
    // Product and quotient rounded (or truncated) to the result's decimals.
    // Empty operands count as 0; an invalid operand makes the result invalid.
    static void Mul(const CNum& a, const CNum& b, CNum& result, bool truncate);
    static void Divide(const CNum& a, const CNum& b, CNum& result, bool truncate);
    static void Negate(const CNum& source, CNum& result);
    static void NegateKeepEmpty(const CNum& source, CNum& result);

    // Queries ---------------------------------------------------------------
    int Compare(const CNum& x) const;
    int GetIntDigits() const;
    int ToInt() const;
    double ToDouble() const { return static_cast<double>(m_Value) / 1000000.0; }

    // Text ------------------------------------------------------------------
    static void InitSeparators();
    static char GetDecimalSeparator();
    static char GetThousandsSeparator();
    static void SetDecimalSeparator(char c);
    static void SetThousandsSeparator(char c);
    static void SetDefaultNumStyle(int style);
    static int GetDefaultNumStyle();
    // Whether c is one of the characters that may group thousands.
    static bool IsThousandsChar(char c);

    // Every text becomes an amount one way, whose inner case is the plain
    // shape nearly every amount has (below), read without the general
    // parser: a large group's file holds millions of amounts.
    //
    // Reads typed text. False exactly when the number ends up invalid;
    // OnChange is always called.
    bool Parse(const char* text, char decimalChar, char groupChar);
    // Reads the text of a stored amount ('.' as decimal character, no
    // grouping) over the whole range an amount can hold, so that every
    // amount written by Format(0, '.', 0) reads back as it was.
    bool ParseStored(const char* text);
    // The amount ParseStored gives a stored text of length bytes (a NUL
    // among them ends it) in a class of the decimals: for readers that
    // know where the text ends.
    [[gnu::always_inline]] static rawamount::Amount ReadStored(const char* text, size_t length, int decimals) {
        int64_t value = 0;
        if (ReadPlainShape(text, length, decimals, '.', value)) return rawamount::Amount::Valid(value);
        if (length == 0) return rawamount::Amount::Empty();
        return ReadStoredGeneral(text, length, decimals);
    }
    // The two cases of that reading, for the tests that hold one against
    // the other. The plain shape: an optional '-', 1 to 12 whole digits
    // and, for decimals 1 to 6, '.' and exactly that many digits, making up
    // all length bytes; value is its count of millionths in a class of
    // these decimals (always valid). False, value untouched, for any other
    // text. The general reading reads every text.
    static bool ParseStoredShape(const char* text, size_t length, int decimals, int64_t& value) {
        return ReadPlainShape(text, length, decimals, '.', value);
    }
    static rawamount::Amount ReadStoredGeneral(const char* text, size_t length, int decimals);
    // "#" when invalid, the empty text when empty. Styles: 0 (and 6, 7, 8,
    // above 9) all the class's decimals, grouped by groupChar; 1 grouped by
    // groupChar or else the process-wide character; 2 as 0 without trailing
    // zero decimals (nor a bare decimal character); 3 as 1 trimmed like 2;
    // 5 as 3 but with at least two decimals; 9 the digits in units of the
    // last decimal; 4 the default style.
    CString Format(int style, char decimalChar, char groupChar) const;
    // The digits of the value (finer digits than the class dropped): with
    // decimalChar 0 alone, otherwise with the decimal character and groupChar
    // between groups of three whole digits. kDigitsBufferSize bytes; gives
    // the length of the text.
    int GetDigits(char* buffer, char decimalChar, char groupChar) const;
    // Reads a text whose decimals stand in fixed places: exactly the class's
    // decimals after a decimal character, kind 9 implied decimals (no
    // decimal character), kind 1 groups of three allowed. False (invalid)
    // otherwise; notifies.
    bool SetDigits(const char* text, int kind);
    // The formatter's "N" (plain) and "E" (grouped) forms.
    CString GetFormattedString(const char* spec, int specLength, char letter, char modifier) const override;

    int64_t m_Value = 0;
    int m_State = kValid;

private:
    // The class's decimals within 0 to 6.
    int ClampedDecimals() const {
        const int d = GetDecimals();
        return d < 0 ? 0 : (d > 6 ? 6 : d);
    }
    bool ParseText(const char* text, char decimalChar, char groupChar, bool fullRange);

    // The plain shape with decimalChar in place of '.' (ParseStoredShape).
    // Eight digits at a time: a stored group's amounts come by the million.
    [[gnu::always_inline]] static bool ReadPlainShape(const char* text, size_t length, int decimals, char decimalChar,
                                                      int64_t& value) {
        constexpr int64_t kScale[] = {1000000, 100000, 10000, 1000, 100, 10, 1};
        if (decimals < 0 || decimals > 6 || (decimals > 0 && decimalChar == '\0')) return false;
        const char* const end = text + length;
        const bool negative = length > 0 && *text == '-';
        const char* const p = text + (negative ? 1 : 0);
        const size_t tail = decimals > 0 ? static_cast<size_t>(decimals) + 1 : 0;
        const auto rest = static_cast<size_t>(end - p);
        // At least one whole digit; twelve keep every value in range.
        if (rest <= tail || rest - tail > 12) return false;
        const size_t whole = rest - tail;
        if (decimals > 0 && p[whole] != decimalChar) return false;
        uint64_t wholeValue = 0;
        uint64_t fraction = 0;
        if (length < 8) {
            // Too short for a word: a digit at a time.
            for (size_t i = 0; i < whole; ++i) {
                const unsigned digit = static_cast<unsigned char>(p[i]) - unsigned{'0'};
                if (digit > 9) return false;
                wholeValue = wholeValue * 10 + digit;
            }
            for (const char* q = p + whole + 1; q < end; ++q) {
                const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
                if (digit > 9) return false;
                fraction = fraction * 10 + digit;
            }
        } else {
            if (whole <= 8) {
                if (!DigitRun(p, whole, end, wholeValue)) return false;
            } else {
                uint64_t high = 0;
                uint64_t low = 0;
                if (!DigitRun(p, whole - 8, end, high) || !DigitRun(p + whole - 8, 8, end, low)) return false;
                wholeValue = high * 100000000 + low;
            }
            if (decimals > 0 && !DigitRun(p + whole + 1, static_cast<size_t>(decimals), end, fraction)) return false;
        }
        const auto magnitude =
            static_cast<int64_t>(wholeValue * 1000000 + fraction * static_cast<uint64_t>(kScale[decimals]));
        value = negative ? -magnitude : magnitude;
        return true;
    }
    // The count (1 to 8) digits at p as a number, from eight bytes read
    // inside a text of at least eight bytes that ends at end: no byte after
    // the text is read. False when one of them is no digit.
    [[gnu::always_inline]] static bool DigitRun(const char* p, size_t count, const char* end, uint64_t& number) {
        static_assert(std::endian::native == std::endian::little, "the digit words are read little-endian");
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        uint64_t word;
        if (end - p >= 8) {
            std::memcpy(&word, p, sizeof word);
        } else {
            std::memcpy(&word, end - 8, sizeof word);
            word >>= 8 * static_cast<unsigned>(p - (end - 8));
        }
        const uint64_t mask = count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * count)) - 1;
        // A digit byte is 0x30 to 0x39: high half 3, and adding 6 to it
        // leaves the high half 3. A byte that fails the first test may
        // carry into the bytes above it in the second; it fails anyway.
        if (((word & (kOnes * 0xF0)) ^ (kOnes * 0x30)) & mask) return false;
        if ((((word + kOnes * 0x06) & (kOnes * 0xF0)) ^ (kOnes * 0x30)) & mask) return false;
        // The digits moved to the top bytes, zeros before them, then joined
        // pairwise: 2, 4, then 8 digits per lane.
        uint64_t digits = (word & (kOnes * 0x0F) & mask) << (8 * (8 - count));
        digits = (digits * (10 * 256 + 1)) >> 8;
        digits = ((digits & 0x00FF00FF00FF00FFULL) * (100 * 65536 + 1)) >> 16;
        digits = ((digits & 0x0000FFFF0000FFFFULL) * ((10000ULL << 32) + 1)) >> 32;
        number = digits;
        return true;
    }
};

bool operator==(const CNum& a, const CNum& b);
bool operator!=(const CNum& a, const CNum& b);
bool operator<(const CNum& a, const CNum& b);
bool operator<=(const CNum& a, const CNum& b);
bool operator>(const CNum& a, const CNum& b);
bool operator>=(const CNum& a, const CNum& b);

// The smaller of two integers, and a 64-bit integer capped from above at the
// largest 32-bit integer (not limited from below).
int MinInt(int a, int b);
int64_t CapToInt32Max(int64_t value);

// Decimal digits of a signed 64-bit integer with a leading '-' ("0" for 0).
// Writes at most 21 bytes with the terminator; returns the length.
int Int64ToText(int64_t value, char* buffer);

// ---------------------------------------------------------------------------
// Amount classes by decimals

#define SAMTRAK_NUM_CLASS(Name, Decimals, TypeId)                                         \
    class Name : public CNum {                                                            \
    public:                                                                               \
        static constexpr int kDecimals = Decimals;                                        \
        Name() = default;                                                                 \
        Name(const Name&) = default;                                                      \
        Name(double x) { SetDouble(false, Decimals, x); }                                 \
        Name& operator=(const Name& x) {                                                  \
            CNum::operator=(x);                                                           \
            OnChange();                                                                   \
            return *this;                                                                 \
        }                                                                                 \
        ~Name() override = default;                                                       \
        int GetTypeId() const override { return TypeId; }                                 \
        void OnChange() override {}                                                       \
        int GetDecimals() const override { return Decimals; }

SAMTRAK_NUM_CLASS(CNum0, 0, PTYPE_NUM0)
    CNum0(int n) : CNum0() { m_Value = static_cast<int64_t>(n) * 1000000; }
    // Takes value and state of any amount, rounded to whole units.
    void Assign(const CNum& x);
    // A floating-point value in whole units: first rounded to millionths
    // half away from zero, then cut toward zero (1234.99 and -1234.99 give
    // 1234 and -1234, -0.9999996 gives -1). A value beyond the 64-bit count
    // of millionths makes the amount invalid and counts one formatter
    // error. Notifies.
    void SetTruncated(double x);
};
SAMTRAK_NUM_CLASS(CNum1, 1, PTYPE_NUM1)
};
SAMTRAK_NUM_CLASS(CNum2, 2, PTYPE_NUM2)
    // Takes value and state of any amount, rounded (or truncated) to two
    // decimals.
    void Assign(const CNum& x);
    void AssignTruncated(const CNum& x);
    // A double is truncated toward zero to two decimals.
    CNum2& operator=(double x);
};
SAMTRAK_NUM_CLASS(CNum3, 3, PTYPE_NUM3)
};
SAMTRAK_NUM_CLASS(CNum4, 4, PTYPE_NUM4)
    CNum4& operator=(double x);
};
SAMTRAK_NUM_CLASS(CNum5, 5, PTYPE_NUM5)
};
SAMTRAK_NUM_CLASS(CNum6, 6, PTYPE_NUM6)
    CNum6& operator=(double x);
};

#undef SAMTRAK_NUM_CLASS

#define SAMTRAK_NUM_EMPTY_CLASS(Name, Base)                       \
    class Name : public Base {                                    \
    public:                                                       \
        Name() { m_State = kEmpty; OnChange(); }                  \
        Name(const Name& x) : Base(x) { OnChange(); }             \
        Name(double x) : Base(x) {}                               \
        Name& operator=(const Name& x) {                          \
            Base::operator=(x);                                   \
            return *this;                                         \
        }                                                         \
        ~Name() override = default;                               \
        void OnChange() override {}

SAMTRAK_NUM_EMPTY_CLASS(CNum0E, CNum0)
    CNum0E& operator=(double x);
};
SAMTRAK_NUM_EMPTY_CLASS(CNum2E, CNum2)
};
SAMTRAK_NUM_EMPTY_CLASS(CNum6E, CNum6)
};

#undef SAMTRAK_NUM_EMPTY_CLASS

// ---------------------------------------------------------------------------
// Free functions over the classes

namespace num_detail {

template <int D> struct ClassOf;
template <> struct ClassOf<0> { using type = CNum0; };
template <> struct ClassOf<1> { using type = CNum1; };
template <> struct ClassOf<2> { using type = CNum2; };
template <> struct ClassOf<3> { using type = CNum3; };
template <> struct ClassOf<4> { using type = CNum4; };
template <> struct ClassOf<5> { using type = CNum5; };
template <> struct ClassOf<6> { using type = CNum6; };

template <class T>
concept FixedNum = requires { T::kDecimals; } && std::is_base_of_v<CNum, T>;

constexpr int Max(int a, int b) { return a > b ? a : b; }

}  // namespace num_detail

template <int D>
using CNumOf = typename num_detail::ClassOf<D>::type;

// a + b and a - b in the class with the larger number of decimals.
template <num_detail::FixedNum A, num_detail::FixedNum B>
CNumOf<num_detail::Max(A::kDecimals, B::kDecimals)> operator+(const A& a, const B& b) {
    CNumOf<num_detail::Max(A::kDecimals, B::kDecimals)> r;
    a.Add(b, r);
    return r;
}

template <num_detail::FixedNum A, num_detail::FixedNum B>
CNumOf<num_detail::Max(A::kDecimals, B::kDecimals)> operator-(const A& a, const B& b) {
    CNumOf<num_detail::Max(A::kDecimals, B::kDecimals)> r;
    a.Sub(b, r);
    return r;
}

// The exact product in the class with the sum of the decimals.
template <num_detail::FixedNum A, num_detail::FixedNum B>
    requires(A::kDecimals + B::kDecimals <= 6)
CNumOf<A::kDecimals + B::kDecimals> operator*(const A& a, const B& b) {
    CNumOf<A::kDecimals + B::kDecimals> r;
    a.MulExact(b, r);
    return r;
}

template <num_detail::FixedNum A>
CNumOf<A::kDecimals> operator-(const A& x) {
    CNumOf<A::kDecimals> r;
    CNum::Negate(x, r);
    return r;
}

CNum0 NegateKeepEmpty0(const CNum& x);
CNum1 NegateKeepEmpty1(const CNum& x);
CNum2 NegateKeepEmpty2(const CNum& x);
CNum3 NegateKeepEmpty3(const CNum& x);
CNum4 NegateKeepEmpty4(const CNum& x);
CNum5 NegateKeepEmpty5(const CNum& x);
CNum6 NegateKeepEmpty6(const CNum& x);

CNum0 Multiply0(const CNum& a, const CNum& b);
CNum1 Multiply1(const CNum& a, const CNum& b);
CNum2 Multiply2(const CNum& a, const CNum& b);
CNum3 Multiply3(const CNum& a, const CNum& b);
CNum4 Multiply4(const CNum& a, const CNum& b);
CNum5 Multiply5(const CNum& a, const CNum& b);
CNum6 Multiply6(const CNum& a, const CNum& b);

CNum0 Divide0(const CNum& a, const CNum& b);
CNum1 Divide1(const CNum& a, const CNum& b);
CNum2 Divide2(const CNum& a, const CNum& b);
CNum3 Divide3(const CNum& a, const CNum& b);
CNum4 Divide4(const CNum& a, const CNum& b);
CNum5 Divide5(const CNum& a, const CNum& b);
CNum6 Divide6(const CNum& a, const CNum& b);

// A per cent of an amount: amount × percent / 100 worked out exactly, then
// rounded half away from zero to whole units. An empty operand counts as 0;
// an invalid one, or a result the class cannot hold, is invalid.
CNum0 PercentShare0(const CNum& amount, const CNum& percent);

// A per cent turned into a factor: a × 0,01.
CNum2 PercentOf2(const CNum& a);
CNum3 PercentOf3(const CNum& a);
CNum4 PercentOf4(const CNum& a);
CNum5 PercentOf5(const CNum& a);
CNum6 PercentOf6(const CNum& a);

CNum0 Round0(const CNum& x);
CNum1 Round1(const CNum& x);
CNum2 Round2(const CNum& x);
CNum3 Round3(const CNum& x);
CNum4 Round4(const CNum& x);
CNum5 Round5(const CNum& x);
CNum0 Truncate0(const CNum& x);
CNum1 Truncate1(const CNum& x);
CNum2 Truncate2(const CNum& x);
CNum3 Truncate3(const CNum& x);
CNum4 Truncate4(const CNum& x);
CNum5 Truncate5(const CNum& x);

CNum0 RoundTens(const CNum& x);
CNum0 RoundHundreds(const CNum& x);
CNum0 RoundThousands(const CNum& x);
CNum0 TruncateTens(const CNum& x);
CNum0 TruncateHundreds(const CNum& x);
CNum0 TruncateThousands(const CNum& x);
