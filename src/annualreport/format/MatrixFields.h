// Matrix fields in the report's texts and table cells, and their values.
//
// A field token runs from one "#" to the next, both included. It names a
// field of the annual-report data matrix ("Uppgifter ÅR") when it holds a
// point and the letters before the first point hold no digit and no "T"
// (letter case not counting): "#K.EKB4#", "#MF.EKB4#". The part after the
// point is the matrix row id. Where a row id is a key - the matrix rows, the
// value dictionaries, the changed field names, the value asked for - it
// never holds the closing "#"; MatrixRowId decides that in one place.
//
// The prefix letters choose the value: "K" the group column, else "D" the
// subsidiaries' sum, else the parent company's column; "F" the previous
// year's.
#pragma once

#include "platform/CString.h"

class CMatrixIDDictionary;
class CSamtrakData;

// The next field token of the text from the position: the text from the
// first "#" to the next "#", the position moved past it. Without two more
// "#" (or from a negative position) the empty text, and the position -1.
CString NextFieldToken(const CString& text, int& position);

// The row id as a key: the text without a closing "#".
CString MatrixRowId(const CString& text);

// Whether the token names a matrix field, with its row id (as a key); false
// and an empty id for a token that names none, an empty row id included.
bool GetMatrixFieldId(const CString& token, CString& rowId);

// The values the report's matrix fields show: by default the stored
// dictionaries of the report's group. A matrix window's preview prints with
// the values it shows before they are stored (CMatrixLiveValues), handed in
// the context of the print (CArReportContext::matrixValues).
class CMatrixFieldValues {
public:
    // The group's stored dictionaries (null: none).
    explicit CMatrixFieldValues(const CSamtrakData* group = nullptr) : m_pStoredIn(group) {}
    virtual ~CMatrixFieldValues() = default;
    // The dictionary of the group column (group; first), the subsidiaries'
    // sum (subsidiaries) or the parent company's column; null when missing.
    virtual const CMatrixIDDictionary* GetDictionary(bool group, bool subsidiaries) const;

private:
    const CSamtrakData* m_pStoredIn;
};

// The values an open matrix window shows (a null dictionary answers
// nothing); the window keeps them.
class CMatrixLiveValues : public CMatrixFieldValues {
public:
    CMatrixLiveValues(const CMatrixIDDictionary* group, const CMatrixIDDictionary* subsidiaries,
                      const CMatrixIDDictionary* parent)
        : m_pGroup(group), m_pSubsidiaries(subsidiaries), m_pParent(parent) {}

    const CMatrixIDDictionary* GetDictionary(bool group, bool subsidiaries) const override {
        return group ? m_pGroup : subsidiaries ? m_pSubsidiaries : m_pParent;
    }

    const CMatrixIDDictionary* m_pGroup;
    const CMatrixIDDictionary* m_pSubsidiaries;
    const CMatrixIDDictionary* m_pParent;
};

// The value of a matrix field: from the group column (group; first), the
// subsidiaries' sum (subsidiaries) or the parent company's column, of the
// previous year when asked, in the values given. The group column's value
// is the stored text as it is; the others are read as whole amounts and
// written with thousands separators. False, and an empty value, when the
// group, its parent company (for the parent's column), the dictionary or
// the row is missing.
bool GetMatrixValueText(bool group, bool subsidiaries, bool previousYear, const CString& rowId, CString& value,
                        const CMatrixFieldValues& values);
