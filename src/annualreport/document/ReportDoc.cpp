/*
 * Keeps the ordered top-level headings of one report document and passes tracking, data marks and
 * the owning report down to them and to the field table. The searches turn a name, pointer or id
 * into an index, with -1 for no match, and the index methods refuse that value, so the two can be
 * chained. Successful edits of the list end in SetModified, which has an effect only once Mark has
 * turned tracking on.
 */
#include "annualreport/document/ReportDoc.h"

#include "annualreport/document/RepVisitor.h"

CReportDoc::CReportDoc(const CString& name) : CReportItem(name) {}

CReportDoc::CReportDoc(const CReportDoc& source)
    : CReportItem(source),
      m_strFormatVersion(source.m_strFormatVersion),
      m_strCustomerNo(source.m_strCustomerNo),
      m_strClosingName(source.m_strClosingName),
      m_strPageFooter(source.m_strPageFooter),
      m_strPageHeader(source.m_strPageHeader),
      m_strTocLeft(source.m_strTocLeft),
      m_strTocRight(source.m_strTocRight),
      m_FieldTab(source.m_FieldTab) {
    // The new document itself stays untracked until Mark is called, so filling it with headings
    // sets no flag.
    m_FieldTab.SetTracked();
    m_FieldTab.SetDataMark();
}

CReportDoc::~CReportDoc() = default;

void CReportDoc::Accept(CRepVisitorBase& visitor) { visitor.VisitDoc(*this); }

void CReportDoc::Mark() {
    SetTracked();
    m_FieldTab.SetTracked();
    for (const auto& rub : m_rubs) rub->Mark();
}

void CReportDoc::MarkAll() {
    SetDataMark();
    m_FieldTab.SetDataMark();
    for (const auto& rub : m_rubs) rub->MarkAll();
}

void CReportDoc::Bind(CReportOwner* owner) {
    CReportItem::Bind(owner);
    m_FieldTab.Bind(owner);
    for (const auto& rub : m_rubs) rub->Bind(owner);
}

void CReportDoc::SetTocHeadings(const CString& left, const CString& right) {
    m_strTocLeft = left;
    m_strTocRight = right;
    SetModified();
}

CReportRub* CReportDoc::GetRub(int index) const {
    return index >= 0 && index < GetRubCount() ? m_rubs[static_cast<size_t>(index)].get() : nullptr;
}

int CReportDoc::InsertRub(int index, std::unique_ptr<CReportRub> rub) {
    if (!rub || index < 0 || index > GetRubCount()) return 0;
    // Hold must come before the move, while rub still points at the heading.
    Hold(*rub);
    m_rubs.insert(m_rubs.begin() + index, std::move(rub));
    SetModified();
    return 1;
}

int CReportDoc::RemoveRub(const CReportRub* rub) { return DeleteRub(IndexOfRub(rub)); }

int CReportDoc::DeleteRub(int index) {
    if (!GetRub(index)) return 0;
    m_rubs.erase(m_rubs.begin() + index);
    SetModified();
    return 1;
}

std::unique_ptr<CReportRub> CReportDoc::DetachRub(int index) {
    if (!GetRub(index)) return nullptr;
    // The pointer is moved out first because erase would otherwise delete the heading. The
    // detached heading keeps its owner pointer until it is bound elsewhere.
    std::unique_ptr<CReportRub> rub = std::move(m_rubs[static_cast<size_t>(index)]);
    m_rubs.erase(m_rubs.begin() + index);
    SetModified();
    return rub;
}

int CReportDoc::IndexOfRub(const CReportRub* rub) const {
    if (!rub) return -1;
    for (int i = 0; i < GetRubCount(); ++i)
        if (m_rubs[static_cast<size_t>(i)].get() == rub) return i;
    return -1;
}

int CReportDoc::FindRubIndex(const CString& name) const {
    for (int i = 0; i < GetRubCount(); ++i)
        if (m_rubs[static_cast<size_t>(i)]->HasName(name)) return i;
    return -1;
}

CReportRub* CReportDoc::GetRubByName(const CString& name) const { return GetRub(FindRubIndex(name)); }

int CReportDoc::FindRubByIds(const CRepDocIdMap& ids) const {
    for (int i = 0; i < GetRubCount(); ++i)
        if (ids.count(m_rubs[static_cast<size_t>(i)]->m_strDocId)) return i;
    return -1;
}

int CReportDoc::MoveRub(const CString& name, const CString& target, bool down) {
    const int index = FindRubIndex(name);
    if (index < 0) return 0;
    // With A B C D, moving A down to target D gives t = 3 and to = 2; once A is out, inserting at
    // 2 yields B C A D. Target B gives to = 1 and B A C D.
    int to = down ? index + 1 : index - 1;
    if (!target.IsEmpty()) {
        const int t = FindRubIndex(target);
        if (t < 0) return 0;
        // Counted after the heading is taken out: down lands directly above
        // the target, up directly below it.
        if (down)
            to = t > index + 1 ? t - 1 : t;
        else
            to = t < index - 1 ? t + 1 : t;
    }
    // Without a target, to is -1 or the heading count at the edges; this test keeps such an index
    // from reaching insert.
    const bool canMove = down ? index < GetRubCount() - 1 : index > 0;
    if (canMove) {
        std::unique_ptr<CReportRub> rub = std::move(m_rubs[static_cast<size_t>(index)]);
        m_rubs.erase(m_rubs.begin() + index);
        m_rubs.insert(m_rubs.begin() + to, std::move(rub));
    }
    SetModified();
    return 1;
}

int CReportDoc::MoveRubDown(const CString& name, const CString& target) { return MoveRub(name, target, true); }

int CReportDoc::MoveRubUp(const CString& name, const CString& target) { return MoveRub(name, target, false); }

CRepRubIter CReportDoc::GetRubIter() const { return CRepRubIter(m_rubs); }
