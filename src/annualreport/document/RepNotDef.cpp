#include "annualreport/document/RepNotDef.h"

#include <climits>

#include "annualreport/document/ReportElement.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"
#include "model/services/RowTemplates.h"
#include "platform/CharCase.h"

namespace {

// The id in decimal as the files carry it: the row id as an unsigned 32-bit
// number.
CString IdText(int id) { return FormatString("%u", static_cast<unsigned>(id)); }

// The decimal value of a text; 0 when it is no number.
int DecimalIdOf(const CString& text) {
    int id = 0;
    return ParseNoteRowId(text, id) ? id : 0;
}

// The parts of a definition text: cut at ",", trimmed, empty parts left out.
std::vector<CString> DefinitionParts(const CString& text) {
    std::vector<CString> parts;
    int start = 0;
    while (start <= text.GetLength()) {
        int comma = text.Find(',', start);
        if (comma < 0) comma = text.GetLength();
        CString part = text.Mid(start, comma - start);
        part.Trim();
        if (!part.IsEmpty()) parts.push_back(part);
        start = comma + 1;
    }
    return parts;
}

// The unique id of the first row of the side's balance sheet, then income
// statement, of the group's templates whose reference text is the text
// (letter case not counting); -1 when none (and without a group).
int FindRowIdByReference(const CString& text, bool groupSide, const CSamtrakData* group) {
    if (!group) return -1;
    for (const CRowTemplateTree* tree : {groupSide ? group->m_pBrSamtrak.get() : group->m_pBrModer.get(),
                                         groupSide ? group->m_pRrSamtrak.get() : group->m_pRrModer.get()}) {
        int id = -1;
        if (tree && tree->FindUnikIdByNoteRef(text, id)) return id;
    }
    return -1;
}

// The reference text of the row with the id (the group's parent company's
// balance sheet and income statement, then the group's own); false when no
// row has it (and without a group).
bool FindReferenceById(int id, CString& reference, const CSamtrakData* group) {
    if (!group) return false;
    for (const CRowTemplateTree* tree :
         {group->m_pBrModer.get(), group->m_pRrModer.get(), group->m_pBrSamtrak.get(), group->m_pRrSamtrak.get()}) {
        if (!tree || !tree->HasUnikId(id)) continue;
        reference = tree->GetNoteRefByUnikId(id);
        return true;
    }
    return false;
}

}  // namespace

bool ParseNoteRowId(const CString& text, int& id) {
    CString digits = text;
    digits.Trim();
    if (digits.IsEmpty()) return false;
    long long value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        if (!cp1252::IsDigit(digits[i])) return false;
        value = value * 10 + (digits[i] - '0');
        if (value > INT_MAX) return false;
    }
    id = static_cast<int>(value);
    return true;
}

CString NormalizeNoteDefinitionText(const CString& text) {
    std::vector<CString> kept;
    for (const CString& part : DefinitionParts(text)) {
        bool repeat = false;
        for (const CString& earlier : kept)
            if (earlier.CompareNoCase(part) == 0) {
                repeat = true;
                break;
            }
        if (!repeat) kept.push_back(part);
    }
    CString joined;
    for (const CString& part : kept) {
        if (!joined.IsEmpty()) joined += ", ";
        joined += part;
    }
    return joined;
}

// The reference ---------------------------------------------------------------------

void CRepNotReference::SetFromText(const CString& text, bool groupSide, const CSamtrakData* group) {
    CString trimmed = text;
    trimmed.Trim();
    m_nId = trimmed.GetAt(0) == '@' ? FindRowIdByReference(trimmed, groupSide, group) : DecimalIdOf(trimmed);
    m_strDisplayText = trimmed;
    m_strIdText = IdText(m_nId);
}

void CRepNotReference::SetFromIdText(const CString& text, const CSamtrakData* group) {
    CString trimmed = text;
    trimmed.Trim();
    m_strIdText = trimmed;
    m_nId = DecimalIdOf(trimmed);
    // A row without a reference text is named by its id, so that the
    // reference text still names it when the definition is built again
    // from that text (a copied heading).
    CString reference;
    m_strDisplayText =
        FindReferenceById(m_nId, reference, group) && !reference.IsEmpty() ? reference : IdText(m_nId);
}

void CRepNotReference::SetId(int id, const CSamtrakData* group) { SetFromIdText(IdText(id), group); }

// The definition --------------------------------------------------------------------

void CRepNotDef::SetReferenceText(const CString& text) {
    m_strReferenceText = NormalizeNoteDefinitionText(text);
    m_bReferenceTextChanged = true;
    Rebuild(false);
}

void CRepNotDef::SetIdText(const CString& text) {
    m_strIdText = NormalizeNoteDefinitionText(text);
    m_bIdTextChanged = true;
    Rebuild(true);
}

const CSamtrakData* CRepNotDef::Group() const {
    const CReportOwner* report = m_pOwner ? m_pOwner->GetOwner() : nullptr;
    return report ? report->group : nullptr;
}

bool CRepNotDef::HasReference(int id) const {
    for (const auto& reference : m_references)
        if (reference->GetId() == id) return true;
    return false;
}

void CRepNotDef::AddReference(int id) {
    if (HasReference(id)) return;
    auto reference = std::make_unique<CRepNotReference>();
    reference->SetId(id, Group());
    m_references.push_back(std::move(reference));
    m_bReferencesChanged = true;
    Rebuild(true);
}

void CRepNotDef::RemoveReference(int id) {
    for (auto it = m_references.begin(); it != m_references.end(); ++it)
        if ((*it)->GetId() == id) {
            m_references.erase(it);
            m_bReferencesChanged = true;
            Rebuild(true);
            return;
        }
}

int CRepNotDef::GetReferenceId(int index) const {
    return index >= 0 && index < GetReferenceCount() ? m_references[static_cast<size_t>(index)]->GetId() : -1;
}

CString CRepNotDef::GetReferenceText(int index) const {
    return index >= 0 && index < GetReferenceCount() ? m_references[static_cast<size_t>(index)]->GetDisplayText()
                                                     : CString();
}

void CRepNotDef::Clear() {
    m_references.clear();
    m_strReferenceText.Empty();
    m_strIdText.Empty();
    m_bReferencesChanged = false;
    m_bReferenceTextChanged = false;
    m_bIdTextChanged = false;
}

bool CRepNotDef::SameReferenceText(const CRepNotDef& other) const {
    return m_strReferenceText == other.m_strReferenceText;
}

void CRepNotDef::Rebuild(bool readIdText) {
    if (m_bReferencesChanged) {
        RebuildTextsFromReferences();
    } else if (m_bReferenceTextChanged) {
        RebuildFromReferenceText();
    } else if (readIdText && m_bIdTextChanged) {
        RebuildFromIdText();
    }
    m_bReferencesChanged = false;
    m_bReferenceTextChanged = false;
    m_bIdTextChanged = false;
    if (m_pOwner) m_pOwner->SetModified();
}

void CRepNotDef::RebuildTextsFromReferences() {
    m_strReferenceText.Empty();
    m_strIdText.Empty();
    const CRepNotReference* previous = nullptr;
    for (const auto& reference : m_references) {
        // A row found on both sides reads once.
        if (!previous || previous->GetDisplayText().CompareNoCase(reference->GetDisplayText()) != 0) {
            if (!m_strReferenceText.IsEmpty()) m_strReferenceText += ", ";
            m_strReferenceText += reference->GetDisplayText();
        }
        if (!m_strIdText.IsEmpty()) m_strIdText += ", ";
        m_strIdText += reference->GetIdText();
        previous = reference.get();
    }
}

void CRepNotDef::RebuildFromReferenceText() {
    m_references.clear();
    const CSamtrakData* rows = Group();
    for (const CString& part : DefinitionParts(m_strReferenceText)) {
        if (part.GetAt(0) == '@') {
            const bool group = FindRowIdByReference(part, true, rows) != -1;
            const bool parent = FindRowIdByReference(part, false, rows) != -1;
            for (bool side : {true, false}) {
                if (!(side ? group : parent)) continue;
                auto reference = std::make_unique<CRepNotReference>();
                reference->SetFromText(part, side, rows);
                m_references.push_back(std::move(reference));
            }
            if (group || parent) continue;
        }
        int id = 0;
        if (ParseNoteRowId(part, id) && id != 0) {
            auto reference = std::make_unique<CRepNotReference>();
            reference->SetFromIdText(part, rows);
            m_references.push_back(std::move(reference));
        }
    }
    m_strIdText.Empty();
    for (const auto& reference : m_references) {
        if (!m_strIdText.IsEmpty()) m_strIdText += ", ";
        m_strIdText += reference->GetIdText();
    }
}

void CRepNotDef::RebuildFromIdText() {
    m_references.clear();
    for (const CString& part : DefinitionParts(m_strIdText)) {
        auto reference = std::make_unique<CRepNotReference>();
        reference->SetId(DecimalIdOf(part), Group());
        m_references.push_back(std::move(reference));
    }
    const CString idText = m_strIdText;
    RebuildTextsFromReferences();
    // Only the reference text is made from the references here; the id
    // text stays as it was given.
    m_strIdText = idText;
}
