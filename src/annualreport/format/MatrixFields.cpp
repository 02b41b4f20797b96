/*
 * Finds field tokens in a text, decides which of them name a matrix field, and fetches the value
 * shown for a matrix row. A token from NextFieldToken goes to GetMatrixFieldId, which reduces it
 * to a row key. GetMatrixValueText looks such a key up in the dictionary chosen by the values
 * object it is given, so the same lookup serves stored and live values.
 */
#include "annualreport/format/MatrixFields.h"

#include "foundation/values/Num.h"
#include "model/company/Bolag.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/data/FieldReference.h"
#include "model/data/SamtrakData.h"

CString NextFieldToken(const CString& text, int& position) {
    if (position < 0) return CString();
    const int open = text.Find('#', position);
    const int close = open < 0 ? -1 : text.Find('#', open + 1);
    if (close < 0) {
        position = -1;
        return CString();
    }
    // The closing "#" is used up and cannot open the next token: "#A#B#" gives "#A#" and then
    // nothing.
    position = close + 1;
    return text.Mid(open, close - open + 1);
}

CString MatrixRowId(const CString& text) {
    const int length = text.GetLength();
    return length > 0 && text[length - 1] == '#' ? text.Left(length - 1) : text;
}

bool GetMatrixFieldId(const CString& token, CString& rowId) {
    // Emptied first, so every return of false leaves no old id behind.
    rowId.Empty();
    CString inner = token;
    if (inner.GetLength() > 0 && inner[0] == '#') inner.Delete(0);
    inner = MatrixRowId(inner);
    CString flags;
    CString name;
    if (!SplitFieldReference(inner, flags, name)) return false;
    if (ContainsDigit(flags) || flags.Find('T') >= 0 || flags.Find('t') >= 0 || name.IsEmpty()) return false;
    rowId = name;
    return true;
}

const CMatrixIDDictionary* CMatrixFieldValues::GetDictionary(bool group, bool subsidiaries) const {
    if (!m_pStoredIn) return nullptr;
    // With both flags set the group wins, as the argument is then false; it is true only for the
    // subsidiaries.
    if (group || subsidiaries) return AsMatrixIDDictionary(m_pStoredIn->GetMatrixIDDictionary(!group));
    const CBolag* parent = m_pStoredIn->m_BolagHanterare.GetModerBolag();
    return parent ? AsMatrixIDDictionary(parent->GetMatrixIDDictionary()) : nullptr;
}

bool GetMatrixValueText(bool group, bool subsidiaries, bool previousYear, const CString& rowId, CString& value,
                        const CMatrixFieldValues& values) {
    value.Empty();
    const CMatrixIDDictionary* dictionary = values.GetDictionary(group, subsidiaries);
    const CArRefPost* post = dictionary ? dictionary->Lookup(MatrixRowId(rowId)) : nullptr;
    if (!post) return false;
    // Both years sit in the same row, so the year does not affect which dictionary is searched.
    const CString& stored = previousYear ? post->m_strFgBelopp : post->m_strBelopp;
    if (group) {
        value = stored;
    } else {
        CNum0 amount;
        // An unreadable text shows as the invalid amount.
        (void)amount.Parse(stored, CNum::kCharProcess, CNum::kCharProcess);
        value = amount.Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess);
    }
    return true;
}
