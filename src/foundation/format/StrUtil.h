// The typed formatter: FormatString, FormatResString and FormatPieces.
//
// Every argument is wrapped in a CPFContainer that records its type, so the
// engine can check each conversion spec against the real argument: a misused
// argument prints "###" in its place, formatting goes on, and the misuse is
// written to the trace log, never shown to the user. Values of the library
// print themselves through CPFormatBaseClass ("%N" amounts, "%D" dates,
// "%T" times, "%O" organisation numbers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <optional>
#include <tuple>
#include <utility>

#include "foundation/format/ResString.h"
#include "platform/CString.h"
#include "foundation/values/TypeInfo.h"

// The conversion letters that end a spec.
inline constexpr const char kFormatLetters[] = "CcdiouXxEefgGSsNDTO%";
// Longest spec, from the '%' through the letter.
inline constexpr int kMaxFormatSpecLength = 28;

class CPFContainer {
public:
    enum TypeCode : int {
        kInt32 = 0,
        kUInt32 = 1,
        kInt16Reserved = 2,
        kInt16 = 3,
        kDouble = 4,
        kChar = 5,
        kUChar = 6,
        kText = 7,
        kValue = 8,
    };

    CPFContainer(int value) : m_type(kInt32) { m_value.i = value; }
    CPFContainer(unsigned int value) : m_type(kUInt32) { m_value.i = value; }
    // long is 64 bits here; it keeps its full width (a 64-bit integer is
    // printed with the same letters and rules as a 32-bit one).
    CPFContainer(long value) : m_type(kInt32), m_wide(true) { m_value.i = value; }
    CPFContainer(unsigned long value) : m_type(kUInt32), m_wide(true) { m_value.i = static_cast<int64_t>(value); }
    CPFContainer(long long value) : m_type(kInt32), m_wide(true) { m_value.i = value; }
    CPFContainer(unsigned long long value) : m_type(kUInt32), m_wide(true) { m_value.i = static_cast<int64_t>(value); }
    CPFContainer(short value) : m_type(kInt16) { m_value.i = value; }
    CPFContainer(double value) : m_type(kDouble) { m_value.d = value; }
    CPFContainer(char value) : m_type(kChar) { m_value.i = static_cast<signed char>(value); }
    CPFContainer(signed char value) : m_type(kChar) { m_value.i = value; }
    CPFContainer(unsigned char value) : m_type(kUChar) { m_value.i = value; }
    CPFContainer(const char* text) : m_type(kText), m_text(text) {}
    CPFContainer(const CString& text) : m_type(kText), m_text(text) {}
    CPFContainer(const std::string& text) : m_type(kText), m_text(text) {}
    CPFContainer(const CPFormatBaseClass& value) : m_type(kValue) { m_value.p = &value; }

    CPFContainer(const CPFContainer&) = default;
    CPFContainer& operator=(const CPFContainer&) = default;
    virtual ~CPFContainer() = default;

    // Formats the held argument for one spec (from '%' through the letter),
    // keeps the result as the holder's text, makes the holder a text holder
    // and returns the result's length.
    virtual int GetFormattedLength(const char* spec);
    // The holder's text, without formatting anything.
    virtual CString GetFormattedString() const { return m_text; }

    int GetTypeCode() const { return m_type; }

private:
    CString FormatInteger(const char* spec, int specLength, char letter, char modifier, bool isUnsigned, bool wide);

    int m_type;
    bool m_wide = false;
    CString m_text;
    union {
        int64_t i;
        double d;
        const CPFormatBaseClass* p;
    } m_value{};
};

// The engine: the format and the holders in the order its specs use them.
CString FormatCore(const char* format, CPFContainer* const* args, int count);

// Writes one misuse entry of the formatter to the trace log and counts it.
void ReportFormatError(int number, const char* message);
// The formatter's error counter: every misuse entry and every amount that
// did not fit its conversion (CNum0::SetTruncated) adds one.
void CountFormatError();
int GetFormatErrorCount();

// How the modifier 'm' treats texts and characters: the main program escapes
// them for XML; the exchange server only trims texts and leaves characters
// as they are. The exchange-server library selects its mode when it loads.
enum class FormatXmlModifierMode { kTrimAndEscape, kTrimOnly };
void SetFormatXmlModifierMode(FormatXmlModifierMode mode);
FormatXmlModifierMode GetFormatXmlModifierMode();

namespace format_detail {

// The argument counts for which entry points exist.
constexpr bool IsFormatArgCount(std::size_t n) { return (n >= 1 && n <= 23) || n == 27 || n == 28 || n == 31; }

template <typename... Args>
CString Run(const char* format, const Args&... args) {
    CPFContainer holders[] = {CPFContainer(args)...};
    CPFContainer* pointers[sizeof...(Args)];
    for (std::size_t i = 0; i < sizeof...(Args); ++i) pointers[i] = &holders[i];
    return FormatCore(format, pointers, static_cast<int>(sizeof...(Args)));
}

inline const char* Piece(const char* piece) { return piece; }

}  // namespace format_detail

template <typename... Args>
    requires(format_detail::IsFormatArgCount(sizeof...(Args)))
CString FormatString(const char* format, const Args&... args) {
    return format_detail::Run(format, args...);
}

template <typename... Args>
    requires(format_detail::IsFormatArgCount(sizeof...(Args)))
CString FormatResString(unsigned id, const Args&... args) {
    const CString format = LoadResString(id);
    return format_detail::Run(format.c_str(), args...);
}

// FormatPieces(first piece, arg, piece, arg, piece, ...) with a piece after
// every argument (1 to 19 arguments), or FormatPieces(first piece, arg,
// piece, ..., arg) with no piece after the last (2 to 20 arguments). The
// pieces are joined into one format before any spec is cut, so a spec may
// span two pieces; a null piece adds nothing.
template <typename... Rest>
    requires(sizeof...(Rest) >= 2 && sizeof...(Rest) <= 39)
CString FormatPieces(const char* first, const Rest&... rest) {
    constexpr std::size_t n = sizeof...(Rest);
    constexpr std::size_t argCount = (n + 1) / 2;
    auto tuple = std::forward_as_tuple(rest...);
    CString format(first);
    std::optional<CPFContainer> holders[argCount];
    CPFContainer* pointers[argCount];
    std::size_t made = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        auto step = [&]<std::size_t K>() {
            if constexpr (K % 2 == 0) {
                pointers[made] = &holders[made].emplace(std::get<K>(tuple));
                ++made;
            } else {
                const char* piece = format_detail::Piece(std::get<K>(tuple));
                if (piece) format += piece;
            }
        };
        (step.template operator()<I>(), ...);
    }(std::make_index_sequence<n>{});
    CString result = FormatCore(format.c_str(), pointers, static_cast<int>(argCount));
    return result;
}
