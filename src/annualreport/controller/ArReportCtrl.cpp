#include "annualreport/controller/ArReportCtrl.h"

#include <algorithm>
#include <climits>

#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/RepNotDef.h"
#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"

CArReportCtrl::CArReportCtrl() : m_pDiff(std::make_unique<CRepDiffDoc>()), m_pNotMan(std::make_unique<CRepNotMan>()) {}

CArReportCtrl::~CArReportCtrl() {
    // The editor's reference may name a heading of the documents that go
    // now.
    ClearLastInsertedRub();
}

// The documents ------------------------------------------------------------------------

bool CArReportCtrl::IsDataModified() const { return m_pDataDoc && m_pDataDoc->IsDocModified(); }

void CArReportCtrl::DiscardData() {
    // Dropped, the unread file may be written over by a new document.
    m_bDataFileUnread = false;
    m_pNotMan->SetDocument(nullptr);
    m_pDiff->SetDocuments(m_pTemplateDoc.get(), nullptr);
    ClearLastInsertedRub();
    m_pDataDoc.reset();
}

bool CArReportCtrl::AdoptTemplate(std::unique_ptr<CReportDoc> built) {
    if (!built || built->HasDataMark()) return false;
    // The comparison's entries point into the old template.
    m_pDiff->ClearDiff();
    m_pDiff->SetDocuments(built.get(), m_pDataDoc.get());
    m_pTemplateDoc = std::move(built);
    return true;
}

void NameDataOut(CReportDoc& doc) {
    doc.m_strName = LoadResString(63046);
    doc.SetModified();
}

bool CArReportCtrl::AdoptData(std::unique_ptr<CReportDoc> built) {
    if (!built || !built->HasDataMark()) return false;
    DiscardData();
    m_pDataDoc = std::move(built);
    m_pDataDoc->MarkAll();
    NameDataOut(*m_pDataDoc);
    m_pDataDoc->Mark();
    return true;
}

void CArReportCtrl::NewDataFromTemplate() {
    if (!m_pTemplateDoc) return;
    if (m_pDataDoc) {
        if (PQuestionBox("Filen är ej sparad. Vill du förlora editerade data?", "&Ja;&Nej", 1, 2, 0) != 1) return;
        DiscardData();
    }
    m_pDataDoc = std::make_unique<CReportDoc>(*m_pTemplateDoc);
    // The header texts name the group a data file was written for; a
    // document made here was written for none yet.
    m_pDataDoc->m_strCustomerNo.Empty();
    m_pDataDoc->m_strClosingName.Empty();
    NameDataOut(*m_pDataDoc);
    m_pDataDoc->MarkAll();
}

void CArReportCtrl::AttachDocument() {
    if (!m_pTemplateDoc) return;
    if (!m_pDataDoc) NewDataFromTemplate();
    if (!m_pDataDoc) return;
    m_pDiff->SetDocuments(m_pTemplateDoc.get(), m_pDataDoc.get());
    m_pDiff->Update();
    m_pDataDoc->MarkAll();
    m_pDataDoc->Mark();
    m_pDataDoc->SetModified();
    m_pNotMan->SetDocument(m_pDataDoc.get());
    m_pNotMan->Renumber();
}

// Companions ---------------------------------------------------------------------------

CRepNotMan& CArReportCtrl::GetNotMan() {
    m_pNotMan->SetDocument(m_pDataDoc.get());
    m_pNotMan->Renumber();
    return *m_pNotMan;
}

void CArReportCtrl::GetDiff() {
    m_pDiff->SetDocuments(m_pTemplateDoc.get(), m_pDataDoc.get());
    m_pDiff->Recompare();
}

CArFieldMan& CArReportCtrl::RefreshFields() {
    m_FieldMan.BeginCollect().VisitCtrl(*this);
    m_FieldMan.LoadFields();
    return m_FieldMan;
}

void CArReportCtrl::FillFieldGrid() {
    if (!m_pDataDoc) return;
    CRepFieldTab& tab = m_pDataDoc->GetFieldTab();
    tab.RemoveAll();
    for (int i = 0; i < m_FieldMan.GetUserCount(); ++i) tab.SetField(m_FieldMan.GetUserName(i), m_FieldMan.GetUserValue(i));
}

namespace {
ArFieldCheck& ArFieldCheckSlot() {
    static ArFieldCheck check;
    return check;
}
}  // namespace

ArFieldCheck SetArFieldCheck(ArFieldCheck check) {
    ArFieldCheck previous = std::move(ArFieldCheckSlot());
    ArFieldCheckSlot() = std::move(check);
    return previous;
}

void CArReportCtrl::UpdateChangedFields(const std::vector<CString>& fieldNames) {
    if (m_pDataDoc && ArFieldCheckSlot()) ArFieldCheckSlot()(*m_pDataDoc, fieldNames);
}

// Document ids ------------------------------------------------------------------------

int OwnDocIdNumber(const CString& docId) {
    if (docId.IsEmpty() || docId[0] != 'E') return 0;
    const CString digits = docId.Mid(1);
    // A text with a blank, a sign or more than the int range holds is no
    // number.
    for (int i = 0; i < digits.GetLength(); ++i)
        if (digits[i] < '0' || digits[i] > '9') return 0;
    int number = 0;
    return ParseNoteRowId(digits, number) ? number : 0;
}

bool IsOwnDocId(const CReportRub& rub) { return !rub.m_strDocId.IsEmpty() && rub.m_strDocId[0] == 'E'; }

void CRepVisitorGetMaxID::VisitRub(CReportRub& rub) {
    if (IsOwnDocId(rub)) {
        const int number = OwnDocIdNumber(rub.m_strDocId);
        m_nHighest = std::max(m_nHighest, number);
        m_used.push_back(number);
    }
    for (CRepRubIter it = rub.GetSubRubIter(); CReportRub* sub = it.Current(); it.Next()) VisitRub(*sub);
}

bool CRepVisitorGetMaxID::IsUsed(int number) const {
    return std::find(m_used.begin(), m_used.end(), number) != m_used.end();
}

int CArReportCtrl::GetMaxDocId() const {
    if (!m_pDataDoc) return 0;
    CRepVisitorGetMaxID visitor;
    visitor.VisitDoc(*m_pDataDoc);
    return visitor.GetHighest();
}

void CArReportCtrl::AssignNewDocId(CReportRub& rub) const {
    if (!rub.m_strDocId.IsEmpty()) return;
    CRepVisitorGetMaxID visitor;
    if (m_pDataDoc) visitor.VisitDoc(*m_pDataDoc);
    int number = visitor.GetHighest();
    if (number < INT_MAX) {
        ++number;
    } else {
        // The highest number the ids can hold is taken: the lowest free one,
        // so that the new id is a number and differs from every other.
        number = 1;
        while (visitor.IsUsed(number)) ++number;
    }
    rub.m_strDocId = FormatString("E%d", number);
}

CArReportCtrl* GetArReportCtrl() {
    CSamtrakData* group = GetSamtrakData();
    return group ? dynamic_cast<CArReportCtrl*>(group->GetReportCtrl()) : nullptr;
}
