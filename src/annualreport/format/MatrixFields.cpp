#include "annualreport/format/MatrixFields.h"

#include "annualreport/fields/MatrixReference.h"
#include "foundation/values/Num.h"
#include "model/company/Bolag.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/data/FieldReference.h"
#include "model/data/SamtrakData.h"

namespace {

const CMatrixLiveValues*& CurrentLiveValues() {
    static const CMatrixLiveValues* current = nullptr;
    return current;
}

const CMatrixIDDictionary* OpenGroupDictionary(bool group, bool subsidiaries) {
    const CSamtrakData* data = GetSamtrakData();
    if (!data) return nullptr;
    if (group || subsidiaries) return AsMatrixIDDictionary(data->GetMatrixIDDictionary(!group));
    const CBolag* parent = data->m_BolagHanterare.GetModerBolag();
    return parent ? AsMatrixIDDictionary(parent->GetMatrixIDDictionary()) : nullptr;
}

}  // namespace

CString NextFieldToken(const CString& text, int& position) {
    if (position < 0) return CString();
    const int open = text.Find('#', position);
    const int close = open < 0 ? -1 : text.Find('#', open + 1);
    if (close < 0) {
        position = -1;
        return CString();
    }
    position = close + 1;
    return text.Mid(open, close - open + 1);
}

CString MatrixRowId(const CString& text) {
    const int length = text.GetLength();
    return length > 0 && text[length - 1] == '#' ? text.Left(length - 1) : text;
}

bool GetMatrixFieldId(const CString& token, CString& rowId) {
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

bool GetMatrixValueText(bool group, bool subsidiaries, bool previousYear, const CString& rowId, CString& value) {
    value.Empty();
    const CMatrixIDDictionary* dictionary = nullptr;
    if (const CMatrixLiveValues* live = CurrentLiveValues())
        dictionary = group ? live->m_pGroup : subsidiaries ? live->m_pSubsidiaries : live->m_pParent;
    else
        dictionary = OpenGroupDictionary(group, subsidiaries);
    const CArRefPost* post = dictionary ? dictionary->Lookup(MatrixRowId(rowId)) : nullptr;
    if (!post) return false;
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

CMatrixLiveValues::CMatrixLiveValues(const CMatrixIDDictionary* group, const CMatrixIDDictionary* subsidiaries,
                                     const CMatrixIDDictionary* parent)
    : m_pGroup(group), m_pSubsidiaries(subsidiaries), m_pParent(parent), m_pPrevious(CurrentLiveValues()) {
    CurrentLiveValues() = this;
}

CMatrixLiveValues::~CMatrixLiveValues() { CurrentLiveValues() = m_pPrevious; }

void InstallMatrixFieldValues() {
    SetMatrixValueSource([](const CString& name, MatrixList list, bool previousYear) {
        CString value;
        (void)GetMatrixValueText(list == MatrixList::kGroup, list == MatrixList::kSecond, previousYear, name, value);
        return value;
    });
}
