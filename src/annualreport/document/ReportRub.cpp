/*
 * Implements one heading of the report tree: its titles, format, status and note, its
 * sub-headings, and the alternatives its content is chosen from. The offered alternatives stay in
 * m_alts; choosing one puts a copy in m_pCurrentAlt, so editing the content never alters the
 * offer. A changed current alternative is set aside in m_pSavedAlt when another is chosen, and
 * RestoreAlt brings it back. GetCurrentAlt makes the choice itself on first use, from the
 * conditions and the group's rule set, so reading a heading can change it.
 */
#include "annualreport/document/ReportRub.h"

#include "annualreport/document/CaretText.h"
#include "annualreport/document/StandardDocs.h"
#include "annualreport/document/RepVisitor.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "model/data/SamtrakData.h"

namespace {

constexpr unsigned kIdsNoteTitle = 63058;  // "Not %d %s"

// Gives a plain pointer while the array keeps ownership. An index of -1 from a failed search gives
// null, so search results can be passed straight in.
template <class Array>
typename Array::value_type::pointer At(const Array& array, int index) {
    return index >= 0 && index < static_cast<int>(array.size()) ? array[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

CReportRub::CReportRub(const CString& name) : CReportItem(name), m_NotDef(this) {}

// The note definition is built on this heading instead of being copied, since it must point at its
// new holder; only its reference text is carried over. The offered, current and saved alternatives
// are copied whether or not deep is set, which governs the sub-headings alone.
CReportRub::CReportRub(const CReportRub& source, bool deep)
    : CReportItem(source),
      m_nNoteMark(source.m_nNoteMark),
      m_nNoteNumber(source.m_nNoteNumber),
      m_nPageBreak(source.m_nPageBreak),
      m_strFont(source.m_strFont),
      m_nSize(source.m_nSize),
      m_nBold(source.m_nBold),
      m_nItalic(source.m_nItalic),
      m_nUnderline(source.m_nUnderline),
      m_strPlacement(source.m_strPlacement),
      m_nShowPageHeader(source.m_nShowPageHeader),
      m_nShowPageNumber(source.m_nShowPageNumber),
      m_nStartPageNumbering(source.m_nStartPageNumbering),
      m_strDocId(source.m_strDocId),
      m_nLinkedAltIndex(source.m_nLinkedAltIndex),
      m_nLinkedRowLevel(source.m_nLinkedRowLevel),
      m_bK2Default(source.m_bK2Default),
      m_bK3Default(source.m_bK3Default),
      m_bK2Oblig(source.m_bK2Oblig),
      m_bK2Locked(source.m_bK2Locked),
      m_nSourceNumber(source.m_nSourceNumber),
      m_nEmptyTable(source.m_nEmptyTable),
      m_strTitleText1(source.m_strTitleText1),
      m_strTitleText2(source.m_strTitleText2),
      m_nLevel(source.m_nLevel),
      m_Status(source.m_Status),
      m_NotDef(this) {
    m_NotDef.SetReferenceText(source.m_NotDef.GetReferenceText());
    if (source.m_pCurrentAlt) m_pCurrentAlt = std::make_unique<CReportAlt>(*source.m_pCurrentAlt);
    if (source.m_pSavedAlt) m_pSavedAlt = std::make_unique<CReportAlt>(*source.m_pSavedAlt);
    m_alts.reserve(source.m_alts.size());
    for (const auto& alt : source.m_alts) m_alts.push_back(std::make_unique<CReportAlt>(*alt));
    // The copy is untracked, so the SetModified inside AddSubRub records nothing here. Each
    // sub-heading is copied deep in turn, which brings the whole subtree along.
    if (deep)
        for (const auto& sub : source.m_subRubs) AddSubRub(std::make_unique<CReportRub>(*sub, true));
}

CReportRub::~CReportRub() = default;

void CReportRub::Accept(CRepVisitorBase& visitor) { visitor.VisitRub(*this); }

// The offered and saved alternatives are left out: an alternative gets its tracking when it
// becomes current, in SetCurrentAlt or RestoreAlt.
void CReportRub::Mark() {
    SetTracked();
    if (m_pCurrentAlt) m_pCurrentAlt->Mark();
    for (const auto& sub : m_subRubs) sub->Mark();
}

// No alternative is touched here; the current one received its data mark when it was installed.
void CReportRub::MarkAll() {
    SetDataMark();
    for (const auto& sub : m_subRubs) sub->MarkAll();
}

void CReportRub::Bind(CReportOwner* owner) {
    CReportItem::Bind(owner);
    // Either of these two may be null, whereas AddAlt and InsertAlt keep null out of m_alts.
    for (CReportAlt* alt : {m_pCurrentAlt.get(), m_pSavedAlt.get()})
        if (alt) alt->Bind(owner);
    for (const auto& alt : m_alts) alt->Bind(owner);
    for (const auto& sub : m_subRubs) sub->Bind(owner);
}

// Titles ----------------------------------------------------------------------------

void CReportRub::SetTitleTexts(const CString& joinedText) {
    SplitCaretText(joinedText, m_strTitleText1, m_strTitleText2);
    SetModified();
}

void CReportRub::SetTitleText1(const CString& text) {
    m_strTitleText1 = text;
    SetModified();
}

void CReportRub::SetTitleText2(const CString& text) {
    m_strTitleText2 = text;
    SetModified();
}

CString CReportRub::GetTitleTexts() const { return JoinCaretText(m_strTitleText1, m_strTitleText2); }

// The numbered form needs both forNote equal to 1 and the note mark; otherwise the plain name is
// returned. A leading "NOT " in any letter case is cut so that the word is not doubled: "Not
// Personal" with number 5 becomes "Personal" and then "Not 5 Personal".
CString CReportRub::GetTitle(int forNote) {
    if (forNote != 1 || !m_nNoteMark) return m_strName;
    CString text = m_strName;
    if (text.GetLength() >= 4 && text.Left(4).CompareNoCase("NOT ") == 0) text = text.Mid(4);
    m_strNoteTitle = FormatResString(kIdsNoteTitle, m_nNoteNumber, text);
    return m_strNoteTitle;
}

void CReportRub::SetLevel(int level) {
    m_nLevel = level;
    SetModified();
}

int CReportRub::SetFormat(const CString& font, int size, int bold, int italic, int underline,
                          const CString& placement) {
    m_strFont = font;
    m_nSize = size;
    m_nBold = bold;
    m_nItalic = italic;
    m_nUnderline = underline;
    m_strPlacement = placement;
    SetModified();
    return 1;
}

// Status and note -------------------------------------------------------------------

CString CReportRub::GetStatusText() const {
    switch (m_Status.m_nStatus) {
        case CStatus::kKlar: return "Klar";
        case CStatus::kAndrad: return "Ändrad";
        default: return CString();
    }
}

// Must name the same states as the switch in GetStatusText, or a heading could claim a text that
// comes back empty.
bool CReportRub::HasStatusText() const {
    return m_Status.m_nStatus == CStatus::kKlar || m_Status.m_nStatus == CStatus::kAndrad;
}

// Only kKlar leads to SetIngen. A heading in kAndrad is treated like one without status and goes
// to SetKlar, so toggling twice does not bring kAndrad back.
void CReportRub::ToggleStatus() {
    if (m_Status.m_nStatus == CStatus::kKlar)
        m_Status.SetIngen();
    else
        m_Status.SetKlar();
    SetModified();
}

// The owner is set again on every access, so the definition handed out refers to this heading.
CRepNotDef& CReportRub::GetNotDef() {
    m_NotDef.SetOwner(this);
    return m_NotDef;
}

// Either document id is enough; the name is a fallback and must match in full, though not in
// letter case.
bool CReportRub::IsTableOfContents() const {
    if (m_strDocId.CompareNoCase("S0040") == 0 || m_strDocId.CompareNoCase("S0042") == 0) return true;
    return m_strName.CompareNoCase("Innehållsförteckning årsbokslut") == 0;
}

// Not const, because GetCurrentAlt may choose and install an alternative. Testing the heading
// first keeps that side effect away from headings that are no table of contents.
bool CReportRub::IsAutomaticTableOfContents() {
    if (!IsTableOfContents()) return false;
    const CReportAlt* alt = GetCurrentAlt();
    return alt && ContainsNoCase(alt->GetName(), "automatisk");
}

// Sub-headings ----------------------------------------------------------------------

int CReportRub::AddSubRub(std::unique_ptr<CReportRub> rub) {
    if (!rub) return -1;
    SetModified();
    Hold(*rub);
    m_subRubs.push_back(std::move(rub));
    // The new heading is last, so its index is the count less one: the fourth sub-heading gives 3.
    return GetSubRubCount() - 1;
}

int CReportRub::InsertSubRub(int index, std::unique_ptr<CReportRub> rub) {
    if (!rub || index < 0 || index > GetSubRubCount()) return 0;
    Hold(*rub);
    m_subRubs.insert(m_subRubs.begin() + index, std::move(rub));
    SetModified();
    return 1;
}

// A null or unknown heading gives index -1, which DeleteSubRub turns down with 0.
int CReportRub::RemoveSubRub(const CReportRub* rub) { return DeleteSubRub(IndexOfSubRub(rub)); }

int CReportRub::DeleteSubRub(int index) {
    if (!GetSubRub(index)) return 0;
    m_subRubs.erase(m_subRubs.begin() + index);
    SetModified();
    return 1;
}

std::unique_ptr<CReportRub> CReportRub::DetachSubRub(int index) {
    if (!GetSubRub(index)) return nullptr;
    // Ownership is taken before the erase, which would otherwise delete the heading. No Bind
    // follows, so the detached heading still refers to the same report.
    std::unique_ptr<CReportRub> rub = std::move(m_subRubs[static_cast<size_t>(index)]);
    m_subRubs.erase(m_subRubs.begin() + index);
    SetModified();
    return rub;
}

CReportRub* CReportRub::GetSubRub(int index) const { return At(m_subRubs, index); }

int CReportRub::IndexOfSubRub(const CReportRub* rub) const {
    if (!rub) return -1;
    for (int i = 0; i < GetSubRubCount(); ++i)
        if (m_subRubs[static_cast<size_t>(i)].get() == rub) return i;
    return -1;
}

int CReportRub::FindSubRubIndex(const CString& name) const {
    for (int i = 0; i < GetSubRubCount(); ++i)
        if (m_subRubs[static_cast<size_t>(i)]->HasName(name)) return i;
    return -1;
}

CReportRub* CReportRub::FindSubRub(const CString& name) const { return GetSubRub(FindSubRubIndex(name)); }

int CReportRub::FindSubRubByIds(const CRepDocIdMap& ids) const {
    for (int i = 0; i < GetSubRubCount(); ++i)
        if (ids.count(m_subRubs[static_cast<size_t>(i)]->m_strDocId)) return i;
    return -1;
}

// Only swaps with the neighbour; there is no target as in CReportDoc::MoveRub. At either end
// nothing is swapped, yet the call still records a change and returns 1, so 0 means that the name
// was not found.
int CReportRub::MoveSubRub(const CString& name, bool down) {
    const int index = FindSubRubIndex(name);
    if (index < 0) return 0;
    const int to = down ? index + 1 : index - 1;
    if (to >= 0 && to < GetSubRubCount())
        std::swap(m_subRubs[static_cast<size_t>(index)], m_subRubs[static_cast<size_t>(to)]);
    SetModified();
    return 1;
}

int CReportRub::MoveSubRubDown(const CString& name) { return MoveSubRub(name, true); }

int CReportRub::MoveSubRubUp(const CString& name) { return MoveSubRub(name, false); }

CRepRubIter CReportRub::GetSubRubIter() const { return CRepRubIter(m_subRubs); }

// The template's alternatives -------------------------------------------------------

int CReportRub::AddAlt(std::unique_ptr<CReportAlt> alt) {
    // Unlike the sub-heading methods, those that add or delete alternatives do not call
    // SetModified, so a change to the offer sets no flag by itself.
    if (!alt) return -1;
    Hold(*alt);
    m_alts.push_back(std::move(alt));
    return GetAltCount() - 1;
}

int CReportRub::InsertAlt(int index, std::unique_ptr<CReportAlt> alt) {
    if (!alt || index < 0 || index > GetAltCount()) return 0;
    Hold(*alt);
    m_alts.insert(m_alts.begin() + index, std::move(alt));
    return 1;
}

// Later alternatives move down one index. The current alternative is a separate copy and is not
// affected.
int CReportRub::DeleteAlt(int index) {
    if (!IsValidAltIndex(index)) return 0;
    m_alts.erase(m_alts.begin() + index);
    return 1;
}

// Takes the first match of whatever regime, unlike FindAltByName. It returns straight after the
// erase, which invalidates the iterator.
bool CReportRub::DeleteAltByName(const CString& name) {
    for (auto it = m_alts.begin(); it != m_alts.end(); ++it)
        if ((*it)->GetName() == name) {
            m_alts.erase(it);
            return true;
        }
    return false;
}

CReportAlt* CReportRub::GetAlt(int index) const { return At(m_alts, index); }

CString CReportRub::GetAltName(int index) const {
    const CReportAlt* alt = GetAlt(index);
    return alt ? alt->GetName() : CString();
}

CString CReportRub::GetAltCondition(int index) const {
    const CReportAlt* alt = GetAlt(index);
    return alt ? alt->GetCondition() : CString();
}

// For a K3 group only K3 alternatives can match; for others the first of that name wins, whatever
// its regime. With a K2 "Standard" listed before a K3 "Standard", a K3 group gets the second and
// any other group the first.
CReportAlt* CReportRub::FindAltByName(const CString& name) const {
    const bool k3 = IsK3ReportGroup(GetOwner());
    for (const auto& alt : m_alts)
        if ((!k3 || alt->IsK3Alt()) && alt->HasName(name)) return alt.get();
    return nullptr;
}

// The first offered alternative whose condition the group meets wins, so list order decides
// between several matches. Index 0 is also the fallback when nothing matches, there is no group or
// the list is empty, so it does not prove a match. If only the condition at index 2 is met, the
// result is 2; if none is, 0.
int CReportRub::GetChosenAltIndex() const {
    const CSamtrakData* group = GetOwner() ? GetOwner()->group : nullptr;
    const bool k3 = IsK3ReportGroup(GetOwner());
    CLazyRowBalances balances(group);
    for (int i = 0; i < GetAltCount(); ++i) {
        const CReportAlt* alt = GetAlt(i);
        if (!alt || (alt->m_bK3Only && !k3) || alt->m_bK2Only || !alt->HasCondition()) continue;
        if (group && group->MatchFtgTyp(&balances, alt->GetCondition())) return i;
    }
    return 0;
}

// The chosen alternative ------------------------------------------------------------

CReportAlt* CReportRub::GetCurrentAlt() {
    if (m_pCurrentAlt) return m_pCurrentAlt.get();
    // The index is valid unless the heading offers no alternatives, which is the one case that
    // gives null. SelectAlt installs the copy and, on a tracked heading, records a change.
    return SelectAlt(GetChosenAltIndex()) ? m_pCurrentAlt.get() : nullptr;
}

// An invalid index leaves the current alternative as it was.
int CReportRub::SelectAlt(int index) {
    const CReportAlt* alt = GetAlt(index);
    if (!alt) return 0;
    SetCurrentAlt(std::make_unique<CReportAlt>(*alt));
    SetModified();
    return 1;
}

// The search follows the regime rule of FindAltByName, so a K3 group gets 0 for a name that only
// other alternatives carry.
int CReportRub::SelectAltByName(const CString& name) {
    const CReportAlt* alt = FindAltByName(name);
    if (!alt) return 0;
    SetCurrentAlt(std::make_unique<CReportAlt>(*alt));
    SetModified();
    return 1;
}

// The old alternative must be examined before it is overwritten. Choose A, edit it and choose B: A
// is saved. Edit B and choose C: B is saved and A is gone. Had B not been edited, A would have
// stayed saved.
void CReportRub::SetCurrentAlt(std::unique_ptr<CReportAlt> alt) {
    if (!alt) return;
    // At most one saved alternative: a second changed choice replaces the
    // first.
    if (m_pCurrentAlt && m_pCurrentAlt->IsChanged()) m_pSavedAlt = std::make_unique<CReportAlt>(*m_pCurrentAlt);
    m_pCurrentAlt = std::move(alt);
    Hold(*m_pCurrentAlt);
    // The data mark comes first, so that later changes inside the alternative set the data
    // document's flag. Tracking follows only if the heading has it, since the copy arrives
    // untracked.
    m_pCurrentAlt->MarkAll();
    if (IsTracked()) m_pCurrentAlt->Mark();
    SetModified();
}

// The current alternative is dropped, even if changed. The move empties m_pSavedAlt, so a second
// call does nothing.
void CReportRub::RestoreAlt() {
    if (!m_pSavedAlt) return;
    m_pCurrentAlt = std::move(m_pSavedAlt);
    m_pCurrentAlt->MarkAll();
    // The saved alternative is an untracked copy; without this, edits after restoring would go
    // unrecorded on a tracked heading.
    if (IsTracked()) m_pCurrentAlt->Mark();
    SetModified();
}

// Replaces any alternative saved before and records no change. The heading owns the copy behind
// the returned pointer, which must not be used after the copy is replaced or discarded.
CReportAlt* CReportRub::SetSavedAlt(const CReportAlt& source) {
    m_pSavedAlt = std::make_unique<CReportAlt>(source);
    Hold(*m_pSavedAlt);
    return m_pSavedAlt.get();
}

void CReportRub::DiscardSavedAlt() { m_pSavedAlt.reset(); }

// Calls OnModified and not SetModified, so the alternative is marked changed while the owner's
// flags stay as they are. An untracked alternative is not marked.
void CReportRub::MarkCurrentAltChanged() {
    if (m_pCurrentAlt) m_pCurrentAlt->OnModified();
}

// Reads the member directly, so asking never triggers a choice as GetCurrentAlt would.
bool CReportRub::IsCurrentAltChanged() { return m_pCurrentAlt && m_pCurrentAlt->IsChanged(); }

// The alternatives' marks -----------------------------------------------------------

bool CReportRub::HasXbrlAlt() const {
    // This and the following queries look at the offered alternatives, not the current or saved
    // one; a heading that holds only a chosen copy answers false to them.
    for (const auto& alt : m_alts)
        if (alt->m_bXbrlAlt) return true;
    return false;
}

bool CReportRub::AllAltsXbrl() const {
    // Without this test an empty list would pass the loop and count as all XBRL.
    if (m_alts.empty()) return false;
    for (const auto& alt : m_alts)
        if (!alt->m_bXbrlAlt || alt->m_bXbrlNoExport) return false;
    return true;
}

bool CReportRub::HasK2Alt() const {
    for (const auto& alt : m_alts)
        if (alt->IsK2Alt()) return true;
    return false;
}

bool CReportRub::HasK3Alt() const {
    for (const auto& alt : m_alts)
        if (alt->IsK3Alt()) return true;
    return false;
}

// Either mark will do for each alternative, so a list with one K2-only and one K3-only alternative
// gives true, while a single unmarked one makes it false.
bool CReportRub::AllAltsRegimeOnly() const {
    if (m_alts.empty()) return false;
    for (const auto& alt : m_alts)
        if (!alt->m_bK2Only && !alt->m_bK3Only) return false;
    return true;
}
