#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

#include <atomic>
#include <string>

#include "foundation/format/StrUtil.h"
#include "foundation/values/TypeInfo.h"
#include "foundation/xml/XmlEscape.h"
#include "foundation/env/TraceLog.h"

namespace {

std::atomic<FormatXmlModifierMode> g_xmlModifierMode{FormatXmlModifierMode::kTrimAndEscape};

constexpr unsigned kIdTraceEntryFormat = 613;  // "%s (%s):\r\n%s"

bool IsLetter(char ch) { return ch != '\0' && std::strchr(kFormatLetters, ch) != nullptr; }

// Width and precision above this are refused ("###"): a conversion spec can name up
// to 26 digits, and nothing in the program asks for more than a few dozen
// characters, so a larger number only ever comes from a broken format.
constexpr long kMaxWidth = 4096;

// The C library's numeric formatting always runs with "C" conventions ('.' as
// decimal point), whatever locale the process has set.
locale_t CNumericLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// The parts of a printf spec that carry over to the C library: flags, width
// and precision. Size prefixes, 'I64', '*' and anything else between the '%'
// and the letter are left out, so no spec reaches printf in a form that is
// undefined on this platform (the value's real width is given by the caller).
bool SanitizedPrintfPrefix(const char* spec, int specLength, std::string& out) {
    out = "%";
    int i = 1;
    const int end = specLength - 1;  // the letter
    while (i < end && std::strchr("-+ #0", spec[i])) out += spec[i++];
    long width = 0;
    bool inWidth = true;
    bool seenPrecision = false;
    std::string widthText;
    std::string precisionText;
    for (; i < end; ++i) {
        const char c = spec[i];
        if (c == 'I' && i + 2 < end && ((spec[i + 1] == '6' && spec[i + 2] == '4') ||
                                        (spec[i + 1] == '3' && spec[i + 2] == '2'))) {
            i += 2;  // the size prefixes I64 and I32 are no width
            continue;
        }
        if (c >= '0' && c <= '9') {
            (inWidth ? widthText : precisionText) += c;
        } else if (c == '.' && !seenPrecision) {
            seenPrecision = true;
            inWidth = false;
        }
        // everything else (size prefixes, 'I64', '*', stray characters) is dropped
    }
    if (widthText.size() > 4 || precisionText.size() > 4) return false;
    if (!widthText.empty()) width = std::strtol(widthText.c_str(), nullptr, 10);
    const long precision = precisionText.empty() ? 0 : std::strtol(precisionText.c_str(), nullptr, 10);
    if (width > kMaxWidth || precision > kMaxWidth) return false;
    out += widthText;
    if (seenPrecision) {
        out += '.';
        out += precisionText;
    }
    return true;
}

template <typename T>
bool PrintC(const std::string& cspec, T value, CString& result) {
    const locale_t previous = uselocale(CNumericLocale());
    char small[128];
    int n = std::snprintf(small, sizeof small, cspec.c_str(), value);
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        result = CString(small, n);
    } else if (n >= 0) {
        std::string big(static_cast<size_t>(n) + 1, '\0');
        n = std::snprintf(big.data(), big.size(), cspec.c_str(), value);
        big.resize(static_cast<size_t>(n < 0 ? 0 : n));
        result = CString(std::move(big));
    }
    uselocale(previous);
    return n >= 0;
}

CString EscapeForXml(const CString& text) {
    CString out;
    XmlEscape(out, text.c_str(), text.GetLength(), true, false);
    return out;
}

}  // namespace

void SetFormatXmlModifierMode(FormatXmlModifierMode mode) { g_xmlModifierMode = mode; }
FormatXmlModifierMode GetFormatXmlModifierMode() { return g_xmlModifierMode; }

namespace {
int g_formatErrorCount = 0;
}  // namespace

void CountFormatError() { ++g_formatErrorCount; }
int GetFormatErrorCount() { return g_formatErrorCount; }

void ReportFormatError(int number, const char* message) {
    CountFormatError();
    const CString where = FormatString("%d, %s", number, "CPFContainer::GetFormattedLength");
    const CString entry = FormatString(LoadResString(kIdTraceEntryFormat).c_str(), "StrUtil", where, message);
    WriteTraceLog(entry.c_str());
}

CString CPFContainer::FormatInteger(const char* spec, int specLength, char letter, char modifier, bool isUnsigned,
                                    bool wide) {
    const int64_t raw = m_value.i;
    if (letter == 'd' && modifier == 'm') {
        if (wide) return CString(isUnsigned ? std::to_string(static_cast<uint64_t>(raw)) : std::to_string(raw));
        return CString(std::to_string(static_cast<int32_t>(raw)));
    }
    if (!std::strchr("diouXx", letter)) return BadSpecText();
    if (modifier == 'h' || modifier == 'm') {
        ReportFormatError(217, "Felktigt typprefix vid datatyperna int/long.");
        return BadSpecText();
    }
    std::string cspec;
    if (!SanitizedPrintfPrefix(spec, specLength, cspec)) return BadSpecText();
    cspec += "ll";
    cspec += letter;
    CString result;
    // A 32-bit argument is printed as the original 32-bit printf would:
    // 'd'/'i' read it signed, the other letters unsigned.
    const bool signedLetter = letter == 'd' || letter == 'i';
    bool ok;
    if (wide) {
        ok = signedLetter ? PrintC(cspec, static_cast<long long>(raw), result)
                          : PrintC(cspec, static_cast<unsigned long long>(raw), result);
    } else {
        ok = signedLetter ? PrintC(cspec, static_cast<long long>(static_cast<int32_t>(raw)), result)
                          : PrintC(cspec, static_cast<unsigned long long>(static_cast<uint32_t>(raw)), result);
    }
    return ok ? result : BadSpecText();
}

int CPFContainer::GetFormattedLength(const char* spec) {
    const int specLength = spec ? static_cast<int>(std::strlen(spec)) : 0;
    CString result;

    const char letter = specLength > 0 ? spec[specLength - 1] : '\0';
    char modifier = ' ';
    if (specLength > 2 && std::strchr("hlLqm", spec[specLength - 2])) modifier = spec[specLength - 2];

    if (specLength < 2) {
        result = BadSpecText();
    } else if (letter == '%') {
        ReportFormatError(130, "Felaktig formatangivelse.");
        result = BadSpecText();
    } else if (modifier == ' ' && specLength > 4 && std::strncmp(spec + 1, "I64", 3) == 0) {
        ReportFormatError(137, "Typprefixet I64 stöds ej.");
        result = BadSpecText();
    } else if (std::strchr(spec, 'q')) {
        result = BadSpecText();
    } else {
        const bool xmlEscape = GetFormatXmlModifierMode() == FormatXmlModifierMode::kTrimAndEscape;
        switch (m_type) {
            case kInt32:
            case kUInt32:
                result = FormatInteger(spec, specLength, letter, modifier, m_type == kUInt32, m_wide);
                break;
            case kInt16Reserved:
            case kInt16: {
                if (!std::strchr("diouXx", letter)) {
                    result = BadSpecText();
                    break;
                }
                if (modifier != 'h') ReportFormatError(235, "Typprefixet 'h' saknas vid datatypen short.");
                std::string cspec;
                if (!SanitizedPrintfPrefix(spec, specLength, cspec)) {
                    result = BadSpecText();
                    break;
                }
                if (modifier == 'h') cspec += 'h';
                cspec += letter;
                const int widened = static_cast<int16_t>(m_value.i);
                if (!PrintC(cspec, widened, result)) result = BadSpecText();
                break;
            }
            case kDouble: {
                if (!std::strchr("EefgG", letter)) {
                    result = BadSpecText();
                    break;
                }
                std::string cspec;
                if (!SanitizedPrintfPrefix(spec, specLength, cspec)) {
                    result = BadSpecText();
                    break;
                }
                cspec += letter;
                if (!PrintC(cspec, m_value.d, result)) result = BadSpecText();
                break;
            }
            case kChar:
            case kUChar: {
                const char ch = static_cast<char>(m_value.i);
                if (letter == 's' || letter == 'S') {
                    result = BadSpecText();
                } else if (letter == 'c' || letter == 'C') {
                    const CString alone = ch == '\0' ? CString() : CString(ch);
                    if (modifier == ' ') {
                        result = specLength == 2 ? alone : BadSpecText();
                    } else if (modifier == 'm') {
                        result = specLength == 3 ? (xmlEscape ? EscapeForXml(alone) : alone) : BadSpecText();
                    } else {
                        result = alone;  // 'h', 'l', 'L'
                    }
                } else {
                    ReportFormatError(198,
                                      "Tecken kommer att skrivas ut som tal! För att slippa varning gör en explicit "
                                      "cast till int.");
                    // Widened to 32 bits: a char with its sign, an unsigned char without.
                    result = FormatInteger(spec, specLength, letter, modifier, m_type == kUChar, false);
                }
                break;
            }
            case kText:
                if (letter != 's' && letter != 'S') {
                    result = BadSpecText();
                } else if (modifier == ' ') {
                    result = specLength == 2 ? m_text : BadSpecText();
                } else if (modifier == 'm') {
                    if (specLength == 3) {
                        CString trimmed(m_text);
                        trimmed.Trim();
                        result = xmlEscape ? EscapeForXml(trimmed) : trimmed;
                    } else {
                        result = BadSpecText();
                    }
                } else {
                    result = m_text;  // 'h', 'l', 'L': unchanged whatever else the conversion spec holds
                }
                break;
            case kValue:
                result = m_value.p->GetFormattedString(spec, specLength, letter, modifier == 'q' ? ' ' : modifier);
                break;
            default:
                result = BadSpecText();
                break;
        }
    }

    m_text = result;
    m_type = kText;
    return m_text.GetLength();
}

CString FormatCore(const char* format, CPFContainer* const* args, int count) {
    if (!format) format = "";
    CString result;
    size_t total = 0;

    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2) {
            result.Empty();
            result.Preallocate(static_cast<int>(total));
        }
        int index = 0;
        const char* p = format;
        while (*p) {
            if (*p != '%') {
                const char* end = std::strchr(p, '%');
                const size_t run = end ? static_cast<size_t>(end - p) : std::strlen(p);
                if (pass == 1) total += run;
                else result.str().append(p, run);
                p += run;
                continue;
            }
            if (p[1] == '\0') break;  // a lone '%' at the end is dropped
            if (p[1] == '%') {
                if (pass == 1) ++total;
                else result += '%';
                p += 2;
                continue;
            }
            if (index >= count) {
                ++p;  // no argument left: drop the '%', the rest is literal text
                continue;
            }
            // Cut the conversion spec: up to and including the first conversion letter,
            // or the rest of the format when no letter follows.
            const char* q = p + 1;
            while (*q && !IsLetter(*q)) ++q;
            const size_t specLength = *q ? static_cast<size_t>(q - p) + 1 : static_cast<size_t>(q - p);
            CPFContainer* arg = args[index++];
            if (specLength > static_cast<size_t>(kMaxFormatSpecLength)) {
                // Overlong: the argument gets the empty spec ("###") and the
                // scan stays on this '%'.
                if (pass == 1) total += static_cast<size_t>(arg->GetFormattedLength(""));
                else result += arg->GetFormattedString();
                continue;
            }
            if (pass == 1) {
                const std::string spec(p, specLength);
                total += static_cast<size_t>(arg->GetFormattedLength(spec.c_str()));
            } else {
                result += arg->GetFormattedString();
            }
            p += specLength;
        }
    }
    return result;
}
