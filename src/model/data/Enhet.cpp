/*
 * Keeps a unit index, currency and unit word, and caches the display text derived from them.
 * Clear, Set and BuildText each change the fields first and then store the result of GetKortText,
 * while Load ends in Set. With a group open, the text for "SEK" comes from the group's unit
 * through AmountUnitText, so the cached text follows a change there only at the next rebuild.
 */
#include "model/data/Enhet.h"

#include "foundation/env/TraceLog.h"
#include "foundation/format/ResString.h"
#include "model/data/AmountUnit.h"
#include "model/data/BaseBokfData.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"

namespace {

// The string-table texts that list the unit words of each index.
constexpr unsigned kEnhetOrdIds[] = {59812, 59813, 59814};
// The first version that stores code and index, and the unit word.
constexpr int kEnhetVersion = 7;
constexpr int kEnhetOrdVersion = 88;

// An empty code is not "SEK": a unit that was constructed but never cleared or set therefore has
// an empty short text.
bool IsSek(const CString& code) { return !code.IsEmpty() && code.CompareNoCase("SEK") == 0; }

}  // namespace

void CEnhet::Clear() {
    m_nEnhet = kKronor;
    m_strValuta = "SEK";
    // The word goes before the text is rebuilt, so that the text of the
    // group's own unit does not keep the word of the cleared unit.
    m_strEnhetOrd.Empty();
    m_strText = GetKortText();
    if (ShellServices().trace) WriteTraceLog("");
}

// The index is stored unchecked, and Divisor treats an unknown one as kronor. The unit word is
// left alone, so it can belong to the previous index until BuildText runs.
void CEnhet::Set(int index, const char* code) {
    m_nEnhet = index;
    m_strValuta = "SEK";
    m_strText = GetKortText();
    if (ShellServices().trace) WriteTraceLog("Vald enhet " + m_strText);
}

void CEnhet::BuildText(const char* word) {
    // Guards the array access: an index outside 0 to 2 has no string-table entry and gets an empty
    // word list.
    const bool known = m_nEnhet >= kKronor && m_nEnhet <= kMiljoner;
    const CString list = known ? LoadResString(kEnhetOrdIds[m_nEnhet]) : CString();
    const CString wanted(word);
    bool found = false;
    int pos = 0;
    CString first;
    for (bool isFirst = true;; isFirst = false) {
        const CString item = list.Tokenize("\t", pos);
        // A negative position means that no word was left, so the item is not used.
        if (pos < 0) break;
        if (isFirst) first = item;
        if (!wanted.IsEmpty() && item == wanted) found = true;
    }
    // With the list "kr", "SEK" and the word "KSEK", nothing matches and "kr" is taken. The match
    // is case-sensitive.
    m_strEnhetOrd = found ? wanted : first;
    m_strText = GetKortText();
}

CString CEnhet::GetKortText() const {
    if (!IsSek(m_strValuta)) {
        const char* prefix = m_nEnhet == kTusen ? "K" : (m_nEnhet == kMiljoner ? "M" : "");
        return prefix + m_strValuta;
    }
    // The group's unit decides here, not m_nEnhet: in a group kept in thousands a unit set to
    // millions still shows the group's text.
    if (const CSamtrakData* group = GetSamtrakData()) return AmountUnitText(*group, false);
    // Without an open group the unit speaks for itself.
    if (!m_strEnhetOrd.IsEmpty()) return m_strEnhetOrd;
    return m_nEnhet == kTusen ? "kkr" : (m_nEnhet == kMiljoner ? "Mkr" : "kr");
}

CString CEnhet::NormalizeValutaText() const {
    const CSamtrakData* group = GetSamtrakData();
    return ::NormalizeValutaText(m_strValuta, group ? AmountUnitText(*group, false) : GetKortText());
}

CString NormalizeValutaText(const CString& code, const CString& unitText) {
    if (code.CompareNoCase("SEK") != 0 && code.CompareNoCase("kr") != 0) return code;
    // The search is for a part of the text, so "KSEK" gives "SEK" and "Mkr" gives "kr". A unit
    // text with neither leaves the code as it was.
    if (unitText.Find("SEK") >= 0) return "SEK";
    if (unitText.Find("kr") >= 0) return "kr";
    return code;
}

CNum0 CEnhet::FromEnhet(const CNum& amount) const {
    CNum0 result;
    if (!amount.IsValid()) {
        // The state is passed on, so the caller still sees why the amount has no value.
        result.SetStateQuiet(amount.m_State);
        return result;
    }
    const auto divisor = static_cast<int64_t>(Divisor());
    if (divisor == 1) {
        result.CopyRounded(amount, false, 0);
    } else {
        CNum m;
        // Raw values count millionths: for thousands the factor is 1 000 000 000, which stands for
        // 1000, and 12.5 becomes 12 500.
        m.SetRaw(divisor * 1000000, false, 6);
        CNum::Mul(amount, m, result, false);
    }
    return result;
}

// Load reads these three values in the same order.
bool CEnhet::Save(CPCacheFile& file) const {
    file.WriteString(m_strValuta);
    file.WriteInt(m_nEnhet);
    file.WriteString(m_strEnhetOrd);
    return file.IsOK();
}

bool CEnhet::Load(CRecordReader& in) {
    CString code = "SEK";
    int index = kKronor;
    // Everything is read into locals first, so a damaged file leaves the unit unchanged. A version
    // 50 file holds no word; reading one would consume bytes of whatever follows.
    CString word = m_strEnhetOrd;
    if (in.Version() >= kEnhetVersion) {
        code = in.ReadString();
        index = in.ReadInt();
    }
    if (in.Version() >= kEnhetOrdVersion) word = in.ReadString();
    if (!in.IsOK()) return false;
    // The word must be in place before Set, which rebuilds the display text and may use it.
    m_strEnhetOrd = word;
    Set(index, code);
    return true;
}

// The gates still use the process-wide version: while that is -1 nothing is read, and the unit
// becomes kronor with its word kept.
bool CEnhet::Load(CPCacheFile& file) {
    CRecordReader in(file);
    return Load(in);
}

CString GetEnhetKortText(int index) {
    switch (index) {
        case CEnhet::kKronor: return "SEK";
        case CEnhet::kTusen: return "KSEK";
        case CEnhet::kMiljoner: return "MSEK";
        default: return CString();
    }
}

CString AmountUnitText(const CBaseBokfData& data, bool english) {
    const CString own = data.GetEnhetText(english);
    if (!own.IsEmpty()) return own;
    switch (GetUnitDivisor(data)) {
        // Unit index 3 also has the divisor 1 and differs from index 0 only in showing "SEK"
        // instead of "kr".
        case 1: return english || data.m_nEnhet == 3 ? "SEK" : "kr";
        case 1000: return english ? "KSEK" : "kkr";
        case 1000000: return english ? "MSEK" : "Mkr";
        default: return "kr";
    }
}
