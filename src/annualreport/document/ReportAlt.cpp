/*
 * Keeps the ordered parts of an alternative, texts and tables mixed, and owns them through unique
 * pointers. Parts come in through the add and insert methods, which pass them through Adopt so
 * that they match the alternative's data mark, and leave by deletion or by being taken from the
 * front. Owner, tracking and data marks are handed down to the parts, while changes are gathered
 * upwards when IsChanged is called. The kind of a part decides which class it is cast to.
 */
#include "annualreport/document/ReportAlt.h"

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/RepVisitor.h"

CReportAlt::CReportAlt(const CString& name) : CReportItem(name) {}

CReportAlt::CReportAlt(unsigned nameId) : CReportItem(nameId) {}

CReportAlt::CReportAlt(const CReportAlt& source)
    : CReportItem(source),
      m_bK2NoDefault(source.m_bK2NoDefault),
      m_bK3NoDefault(source.m_bK3NoDefault),
      m_bK2Only(source.m_bK2Only),
      m_bK3Only(source.m_bK3Only),
      m_bXbrlAlt(source.m_bXbrlAlt),
      m_bXbrlNoExport(source.m_bXbrlNoExport),
      m_nVersion(source.m_nVersion),
      m_nRegime(source.m_nRegime) {
    m_parts.reserve(source.m_parts.size());
    // Copying goes by kind because the parts are held by base pointer. Whatever is not a table is
    // cast to a text, so a third kind would need its own branch here and in IsEqual.
    for (const auto& part : source.m_parts) {
        if (part->IsTabell())
            m_parts.push_back(std::make_unique<CRepTabell>(static_cast<const CRepTabell&>(*part)));
        else
            m_parts.push_back(std::make_unique<CRepText>(static_cast<const CRepText&>(*part)));
    }
}

void CReportAlt::Accept(CRepVisitorBase& visitor) { visitor.VisitAlt(*this); }

void CReportAlt::Bind(CReportOwner* owner) {
    CReportItem::Bind(owner);
    for (const auto& part : m_parts) part->Bind(owner);
}

void CReportAlt::Mark() {
    SetTracked();
    for (const auto& part : m_parts) part->SetTracked();
}

// A table is asked to mark itself through its own MarkAll, while a text only needs its single
// mark.
void CReportAlt::MarkAll() {
    SetDataMark();
    for (const auto& part : m_parts) {
        if (part->IsTabell())
            static_cast<CRepTabell&>(*part).MarkAll();
        else
            part->SetDataMark();
    }
}

// Not const: a change found in a part is recorded on the alternative as well. The search stops at
// the first changed part.
bool CReportAlt::IsChanged() {
    if (m_bChanged) return true;
    for (const auto& part : m_parts)
        if (part->IsChanged()) {
            SetModified();
            return true;
        }
    return false;
}

// Order matters: the same parts in another order are unequal. Version, regime and the K2, K3 and
// XBRL flags are not compared.
bool CReportAlt::IsEqual(const CReportAlt& other) const {
    if (m_strName != other.m_strName || GetPartCount() != other.GetPartCount()) return false;
    for (int i = 0; i < GetPartCount(); ++i) {
        const CRepAltItem& a = *GetPart(i);
        const CRepAltItem& b = *other.GetPart(i);
        // Must come before the casts below, which pick the class of both parts from the kind of
        // the first.
        if (a.GetKind() != b.GetKind()) return false;
        const bool equal = a.IsTabell() ? static_cast<const CRepTabell&>(a).IsEqual(static_cast<const CRepTabell&>(b))
                                        : static_cast<const CRepText&>(a).IsEqual(static_cast<const CRepText&>(b));
        if (!equal) return false;
    }
    return true;
}

// Parts -----------------------------------------------------------------------------

CRepAltItem* CReportAlt::GetPart(int index) const {
    return index >= 0 && index < GetPartCount() ? m_parts[static_cast<size_t>(index)].get() : nullptr;
}

// The data mark is set or cleared to match, so a part moved here from another alternative does not
// keep the mark it had there.
void CReportAlt::Adopt(CRepAltItem& part) const {
    Hold(part);
    if (HasDataMark())
        part.SetDataMark();
    else
        part.ClearDataMark();
}

// Returns the new part's index, 2 when there were two parts before, or -1 for null.
int CReportAlt::Append(std::unique_ptr<CRepAltItem> part) {
    if (!part) return -1;
    Adopt(*part);
    SetModified();
    m_parts.push_back(std::move(part));
    return GetPartCount() - 1;
}

// An index equal to the part count appends. On any other index out of range it returns 0, and the
// part passed in is destroyed, since ownership was already handed over.
int CReportAlt::Insert(int index, std::unique_ptr<CRepAltItem> part) {
    if (!part || index < 0 || index > GetPartCount()) return 0;
    Adopt(*part);
    m_parts.insert(m_parts.begin() + index, std::move(part));
    SetModified();
    return 1;
}

int CReportAlt::AddText(std::unique_ptr<CRepText> text) { return Append(std::move(text)); }

int CReportAlt::AddTabell(std::unique_ptr<CRepTabell> tabell) { return Append(std::move(tabell)); }

int CReportAlt::InsertText(int index, std::unique_ptr<CRepText> text) { return Insert(index, std::move(text)); }

int CReportAlt::InsertTabell(int index, std::unique_ptr<CRepTabell> tabell) {
    return Insert(index, std::move(tabell));
}

// Unlike Insert, an index out of range appends instead of failing. The new text also takes over
// the alternative's tracking, which Insert leaves to the caller.
int CReportAlt::InsertNewText(int index) {
    auto text = std::make_unique<CRepText>();
    Adopt(*text);
    if (IsTracked()) text->SetTracked();
    const int at = index >= 0 && index <= GetPartCount() ? index : GetPartCount();
    m_parts.insert(m_parts.begin() + at, std::move(text));
    SetModified();
    return 1;
}

int CReportAlt::InsertNewTabell(int index) {
    auto tabell = std::make_unique<CRepTabell>(1);
    Adopt(*tabell);
    if (IsTracked()) tabell->Mark();
    const int at = index >= 0 && index <= GetPartCount() ? index : GetPartCount();
    m_parts.insert(m_parts.begin() + at, std::move(tabell));
    SetModified();
    return 1;
}

// Destroys the part, so pointers from GetPart or GetTabell to it become invalid, and later parts
// move down one index.
int CReportAlt::DeletePart(int index) {
    if (!GetPart(index)) return 0;
    m_parts.erase(m_parts.begin() + index);
    SetModified();
    return 1;
}

// 0 stands for no part at the index.
int CReportAlt::GetPartKind(int index) const {
    const CRepAltItem* part = GetPart(index);
    return part ? part->GetKind() : 0;
}

bool CReportAlt::IsTabellAt(int index) const {
    const CRepAltItem* part = GetPart(index);
    return part && part->IsTabell();
}

CRepTabell* CReportAlt::GetTabell(int index) const {
    return IsTabellAt(index) ? static_cast<CRepTabell*>(GetPart(index)) : nullptr;
}

CRepTabell* CReportAlt::GetFirstTabell() const {
    for (const auto& part : m_parts)
        if (part->IsTabell()) return static_cast<CRepTabell*>(part.get());
    return nullptr;
}

// Looks only at the front part: if a table comes first, the result is null even when a text
// follows. The caller owns the text, and no change is recorded here.
std::unique_ptr<CRepText> CReportAlt::TakeFirstText() {
    if (m_parts.empty() || m_parts.front()->IsTabell()) return nullptr;
    // Release before erase, or erasing the slot would destroy the text being returned.
    std::unique_ptr<CRepText> text(static_cast<CRepText*>(m_parts.front().release()));
    m_parts.erase(m_parts.begin());
    return text;
}

// The counterpart for tables; calling whichever of the two fits the front part empties the
// alternative in order.
std::unique_ptr<CRepTabell> CReportAlt::TakeFirstTabell() {
    if (m_parts.empty() || !m_parts.front()->IsTabell()) return nullptr;
    std::unique_ptr<CRepTabell> tabell(static_cast<CRepTabell*>(m_parts.front().release()));
    m_parts.erase(m_parts.begin());
    return tabell;
}
