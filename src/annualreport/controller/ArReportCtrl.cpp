/*
 * Keeps a group's template and data document in step with the comparison and the note numbering,
 * which hold plain pointers to documents owned here. Whenever a document is replaced or dropped,
 * the companions are therefore redirected before the old one is destroyed. Other code works
 * through a context of borrowed pointers, and the free functions at the end find the open group's
 * controller or pass changed field names to it.
 */
#include "annualreport/controller/ArReportCtrl.h"

#include "annualreport/document/ReportDoc.h"
#include "annualreport/visitors/RepVisitorCheckField.h"
#include "foundation/env/Message.h"
#include "foundation/env/WaitCursor.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"

CArReportCtrl::CArReportCtrl(CSamtrakData* group)
    : m_pDiff(std::make_unique<CRepDiffDoc>()), m_pNotMan(std::make_unique<CRepNotMan>()) {
    m_owner.group = group;
}

// The cast gives null for a group of another type, and the report then has no group although the
// base class was still handed the pointer.
void CArReportCtrl::SetGroup(CBaseBokfData* group) {
    CReportCtrl::SetGroup(group);
    m_owner.group = dynamic_cast<CSamtrakData*>(group);
}

CArReportCtrl::~CArReportCtrl() = default;

// The documents ------------------------------------------------------------------------

bool CArReportCtrl::IsDataModified() const { return m_pDataDoc && m_pDataDoc->IsDocModified(); }

void CArReportCtrl::DiscardData() {
    // Dropped, the unread file may be written over by a new document.
    m_bDataFileUnread = false;
    // Both companions let go of the document before reset destroys it; the other order would leave
    // them pointing at freed memory. Without a data document the calls do no more than clear the
    // state.
    m_pNotMan->SetDocument(nullptr);
    m_pDiff->SetDocuments(m_pTemplateDoc.get(), nullptr);
    // The editor's reference may name a heading of the document that goes.
    m_pDiff->ClearLastInsertedRub();
    m_pDataDoc.reset();
}

// A refused document is destroyed with the parameter, and nothing in the controller has changed by
// then.
bool CArReportCtrl::AdoptTemplate(std::unique_ptr<CReportDoc> built) {
    if (!built || built->HasDataMark()) return false;
    Adopt(*built);
    // The comparison's entries point into the old template.
    m_pDiff->ClearDiff();
    // The comparison gets the new address before the move, which hands over ownership but leaves
    // the object where it is. The old template is destroyed by the assignment below, when the
    // comparison no longer refers to it.
    m_pDiff->SetDocuments(built.get(), m_pDataDoc.get());
    m_pTemplateDoc = std::move(built);
    return true;
}

void NameDataOut(CReportDoc& doc) {
    doc.m_strName = LoadResString(63046);
    doc.SetModified();
}

bool CArReportCtrl::AdoptData(std::unique_ptr<CReportDoc> built) {
    // The kind is tested before DiscardData, so a refusal leaves the current data document in
    // place.
    if (!built || !built->HasDataMark()) return false;
    DiscardData();
    Adopt(*built);
    m_pDataDoc = std::move(built);
    m_pDataDoc->MarkAll();
    NameDataOut(*m_pDataDoc);
    m_pDataDoc->Mark();
    return true;
}

void CArReportCtrl::NewDataFromTemplate() {
    if (!m_pTemplateDoc) return;
    if (m_pDataDoc) {
        // "&Nej" is the default: the edited report is not thrown away by an Enter.
        if (PQuestionBox("Filen är ej sparad. Vill du förlora editerade data?", "&Ja;&Nej", 2, 2, 0) != 1) return;
        DiscardData();
    }
    m_pDataDoc = std::make_unique<CReportDoc>(*m_pTemplateDoc);
    // The copy is bound to this controller's owner so that its changes are recorded here.
    Adopt(*m_pDataDoc);
    // The header texts name the group a data file was written for; a
    // document made here was written for none yet.
    m_pDataDoc->m_strCustomerNo.Empty();
    m_pDataDoc->m_strClosingName.Empty();
    NameDataOut(*m_pDataDoc);
    m_pDataDoc->MarkAll();
}

void CArReportCtrl::AttachDocument() {
    if (!m_pTemplateDoc) return;
    // The question about losing data cannot appear from here, since it is asked only when a data
    // document exists.
    if (!m_pDataDoc) NewDataFromTemplate();
    if (!m_pDataDoc) return;
    m_pDiff->SetDocuments(m_pTemplateDoc.get(), m_pDataDoc.get());
    // The update from the template runs before the renumbering, so the notes are numbered on the
    // headings as they stand afterwards.
    m_pDiff->Update();
    m_pDataDoc->MarkAll();
    m_pDataDoc->Mark();
    m_pDataDoc->SetModified();
    m_pNotMan->SetDocument(m_pDataDoc.get());
    m_pNotMan->Renumber();
}

// Companions ---------------------------------------------------------------------------

CArReportContext CArReportCtrl::GetContext() {
    // The context owns nothing: its document pointer is valid only until the data document is
    // discarded or replaced, so fetch a new one after such a call. The notes are passed as they
    // stand, without renumbering.
    CArReportContext context;
    context.document = m_pDataDoc.get();
    context.fields = &m_FieldMan;
    context.notes = m_pNotMan.get();
    context.userFieldsInDocument = m_pTemplateDoc != nullptr;
    context.group = m_owner.group;
    return context;
}

CRepNotMan& CArReportCtrl::GetNotMan() {
    (void)GetContext().RenumberNotes();
    return *m_pNotMan;
}

void CArReportCtrl::GetDiff() {
    m_pDiff->SetDocuments(m_pTemplateDoc.get(), m_pDataDoc.get());
    m_pDiff->Recompare();
}

CArFieldMan& CArReportCtrl::RefreshFields() {
    (void)GetContext().RefreshFields();
    return m_FieldMan;
}

void CArReportCtrl::FillFieldGrid() {
    if (!m_pDataDoc) return;
    CRepFieldTab& tab = m_pDataDoc->GetFieldTab();
    // The table is emptied first so that fields no longer among the user fields disappear. Values
    // come from the field manager as it stands; RefreshFields has to run before this if they may
    // be out of date.
    tab.RemoveAll();
    for (int i = 0; i < m_FieldMan.GetUserCount(); ++i) tab.SetField(m_FieldMan.GetUserName(i), m_FieldMan.GetUserValue(i));
}

namespace {
// A function-local static is constructed at first use, so the listener can be installed at any
// time.
ArFieldCheckListener& ArFieldCheckListenerSlot() {
    static ArFieldCheckListener listener;
    return listener;
}
}  // namespace

ArFieldCheckListener SetArFieldCheckListener(ArFieldCheckListener listener) {
    // The previous listener is handed back so that a temporary one can be replaced by it again.
    ArFieldCheckListener previous = std::move(ArFieldCheckListenerSlot());
    ArFieldCheckListenerSlot() = std::move(listener);
    return previous;
}

void UpdateReportFields(CReportCtrl* report, std::vector<CString>& fieldNames) {
    {
        // The inner block ends the wait cursor as soon as the check is done. The names are cleared
        // even when there is no report.
        const CAppWaitCursorScope wait;
        if (report) report->UpdateChangedFields(fieldNames);
    }
    fieldNames.clear();
}

void CArReportCtrl::UpdateChangedFields(const std::vector<CString>& fieldNames) {
    if (!m_pDataDoc || fieldNames.empty()) return;
    (void)CheckArDocumentFields(GetContext(), fieldNames);
    // The listener runs after the check, so it sees the headings' new status. It is not told when
    // there is no document or no names.
    if (const ArFieldCheckListener& listener = ArFieldCheckListenerSlot()) listener(fieldNames);
}

// Document ids ------------------------------------------------------------------------

int CArReportCtrl::GetMaxDocId() const { return ::GetMaxDocId(m_pDataDoc.get()); }

// The leading :: is needed because the member of the same name hides the free function.
void CArReportCtrl::AssignNewDocId(CReportRub& rub) const { ::AssignNewDocId(m_pDataDoc.get(), rub); }

CArReportCtrl* GetArReportCtrl() {
    CSamtrakData* group = GetSamtrakData();
    // Null covers both no open group and a report controller that is missing or of another type.
    return group ? dynamic_cast<CArReportCtrl*>(group->GetReportCtrl()) : nullptr;
}

CArReportContext OpenArReportContext() {
    CArReportCtrl* ctrl = GetArReportCtrl();
    return ctrl ? ctrl->GetContext() : CArReportContext();
}
