/*
 * Holds what documents have in common: the start of their record, their window, the voucher tied
 * to them and shared print blocks. A table with one factory slot per worksheet type lets
 * CreateWorksheet build a document without knowing its class. The new object goes straight into a
 * store, which owns it; callers get a plain pointer. OpenWindow keeps the view in m_pWindow, and
 * that pointer decides whether a later call opens a window or activates the one there.
 */
#include "model/documents/DocTempl.h"

#include <array>
#include <utility>

#include "printroad/print/LinePrint.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/VerifPost.h"
#include "model/services/DocWindows.h"
#include "model/services/GroupServices.h"
#include "model/services/ShellServices.h"

namespace {

// The first version whose document records hold the status, and the one
// that adds the document flag.
constexpr int kTemplateStatusVersion = 52;
constexpr int kFlagVersion = 56;

constexpr int kFirstWorksheetTyp = CDocTempl::kTypBilDB;
constexpr int kLastWorksheetTyp = CDocTempl::kTypBilIntMellHav;

// The table is built on first use, so a factory can be installed even during static
// initialisation. Slots are indexed by type minus kFirstWorksheetTyp.
std::array<CWorksheetFactory, kLastWorksheetTyp - kFirstWorksheetTyp + 1>& WorksheetClasses() {
    static std::array<CWorksheetFactory, kLastWorksheetTyp - kFirstWorksheetTyp + 1> classes;
    return classes;
}

// kTypBilaga is left out since CreateWorksheet sends it to the OLE handler; no factory can be
// installed for it.
bool IsWorksheetTyp(int typ) {
    return typ >= kFirstWorksheetTyp && typ <= kLastWorksheetTyp && typ != CDocTempl::kTypBilaga;
}

}  // namespace

CDocTempl::~CDocTempl() { CloseWindow(); }

void CDocTempl::Save(CPCacheFile& file) const {
    file.WriteInt(m_nID);
    file.WriteInt(m_Status.m_nStatus);
    file.WriteInt(m_bDocFlag ? 1 : 0);
}

bool CDocTempl::Load(CRecordReader& in) {
    const int version = in.Version();
    const int id = in.ReadInt();
    // Fields missing from older records must not be read, or all that follows would shift. Version
    // 51 holds the id alone, 52 to 55 add the status, and 56 adds the flag. The members are set
    // only after all reads succeed.
    const int status = version >= kTemplateStatusVersion ? in.ReadInt() : CStatus::kIngen;
    const bool flag = version >= kFlagVersion && in.ReadFlag();
    if (!in.IsOK()) return false;
    m_nID = id;
    m_Status.m_nStatus = status;
    m_bDocFlag = flag;
    return true;
}

bool CDocTempl::AffectsBolag(int companyId) const {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return false;
    // The answer comes from the voucher, so a worksheet without one concerns no company.
    const CVerifPost* post = group->m_DocHant.GetVerifLista().FindByWorksheetId(m_nID);
    return post && post->AffectsBolag(companyId);
}

CDocView* CDocTempl::OpenWindow() {
    if (m_pWindow) {
        m_pWindow->Activate();
        return m_pWindow;
    }
    CDocWindowHost* host = GetDocWindowHost();
    if (!host) return nullptr;
    // If the host gives no view, m_pWindow stays null and the next call tries again.
    m_pWindow = host->OpenDocumentWindow(*this, GetDialogId(), "Dokument");
    return m_pWindow;
}

void CDocTempl::Activate() {
    if (m_pWindow) m_pWindow->Activate();
}

CDocView* CDocTempl::UpdateWindow() {
    CDocView* view = OpenWindow();
    if (!view) return nullptr;
    view->ShowDocument(*this);
    if (CDocWindowHost* host = GetDocWindowHost()) host->SelectInDocumentTree(*this);
    return view;
}

void CDocTempl::CloseWindow() {
    // The view detaches itself as it goes; it must not reach this document
    // again.
    if (CDocView* view = std::exchange(m_pWindow, nullptr)) view->Close();
}

// Gives the worksheet's single voucher, emptied, for the caller to fill again. An existing voucher
// is reused and so keeps its place in the store; only a missing one goes through Add. Without an
// open group the result is null.
CVerifPost* CDocTempl::GetVerifPost(int elimTyp) {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return nullptr;
    CDocHant& store = group->m_DocHant;
    CVerifPost* post = store.GetVerifLista().FindByWorksheetId(m_nID);
    if (!post) post = static_cast<CVerifPost*>(store.Add(std::make_unique<CVerifPost>(false)));
    post->Clear();
    // Set after Clear, so that the link and the type hold whatever Clear resets.
    post->m_nWorksheetID = m_nID;
    post->m_nElimTyp = elimTyp;
    return post;
}

void CDocTempl::PrintNotes(const CString& notes) {
    NewLine(100);
    // The multiplication comes first on purpose, since 10 / 14 alone is 0 in whole numbers. A
    // default size of 140 gives 100.
    SetFont(nullptr, 0, ShellServices().defaultPrintFontSize * 10 / 14, false, false, false, false);
    PrintText(0, "Interna anteckningar:", 1);
    if (!notes.IsEmpty()) PrintWrappedText(notes, 0, 100, 0);
    NewLine(100);
}

void CDocTempl::PrintFooter(const CPDate& date, const CString& attestant, bool wide) {
    const int position = wide ? 68 : 50;
    PrintText(position, "Datum " + DateFileText(date), 1);
    PrintText(position, "Attest " + attestant, 1);
}

// Hands back the factory that was installed, so a caller can restore it later. An empty result
// means either a free slot or a type that takes no factory; passing an empty factory frees the
// slot.
CWorksheetFactory SetWorksheetClass(int typ, CWorksheetFactory factory) {
    if (!IsWorksheetTyp(typ)) return {};
    CWorksheetFactory& slot = WorksheetClasses()[static_cast<size_t>(typ - kFirstWorksheetTyp)];
    CWorksheetFactory previous = std::move(slot);
    slot = std::move(factory);
    return previous;
}

bool IsWorksheetClassInstalled(int typ) {
    return IsWorksheetTyp(typ) && static_cast<bool>(WorksheetClasses()[static_cast<size_t>(typ - kFirstWorksheetTyp)]);
}

CDocTempl* CreateWorksheet(int typ, bool loading, CDocHant* store) {
    if (typ == CDocTempl::kTypBilaga) {
        CSamtrakData* group = GetSamtrakData();
        // The dialog is reached only when not loading. The result is null even after a successful
        // insertion, so null does not by itself mean failure here.
        if (!loading && group && group->GetOLEHandler(false).InsertFromDialog()) {
            if (ShellServices().refreshDocumentTree) ShellServices().refreshDocumentTree();
            group->SetModified(1);
        }
        return nullptr;
    }
    if (!store || !IsWorksheetTyp(typ)) return nullptr;
    const CWorksheetFactory& factory = WorksheetClasses()[static_cast<size_t>(typ - kFirstWorksheetTyp)];
    if (!factory) return nullptr;
    std::unique_ptr<CDocTempl> worksheet = factory(loading);
    if (!worksheet) return nullptr;
    // Loading keeps the id that the record will supply and leaves the group unmarked; a new
    // worksheet gets the next id through Add.
    return loading ? store->AddLoaded(std::move(worksheet)) : store->Add(std::move(worksheet));
}
