/*
 * Owns the documents of one year in two containers, worksheets and vouchers, and picks the
 * container by the document's type. A voucher can belong to a worksheet through the worksheet's
 * id, and Remove follows that link. Add gives a new id and marks the group modified, while
 * AddLoaded does neither, which is what Load needs. Load fills a second store first and takes over
 * its contents once the whole record has been read.
 */
#include "model/documents/DocHant.h"

#include <algorithm>

#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"
#include "model/services/ShellServices.h"

namespace {

bool IsVerifTyp(int typ) { return typ == CDocTempl::kTypEnkelVerif || typ == CDocTempl::kTypBalansVerif; }

}  // namespace

// Left to themselves the members would go in reverse order of declaration, vouchers first;
// RemoveAll drops the worksheets first.
CDocHant::~CDocHant() { RemoveAll(); }

CDocTempl* CDocHant::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_Docs[static_cast<size_t>(index)].get();
}

CDocTempl* CDocHant::FindTempl(int id) const {
    for (const auto& doc : m_Docs)
        if (doc->m_nID == id) return doc.get();
    return m_VerifLista.FindById(id);
}

void CDocHant::Changed() {
    if (ShellServices().refreshDocumentTree) ShellServices().refreshDocumentTree();
    if (m_pGroup) m_pGroup->SetModified(1);
}

CDocTempl* CDocHant::Add(std::unique_ptr<CDocTempl> document) {
    if (!document) return nullptr;
    CDocTempl* added = nullptr;
    if (IsVerifTyp(document->GetTyp())) {
        auto* post = dynamic_cast<CVerifPost*>(document.get());
        // A document with a voucher type that is not a CVerifPost is refused and destroyed here,
        // as the unique_ptr still owns it.
        if (!post) return nullptr;
        (void)document.release();  // now held as the voucher
        added = m_VerifLista.Add(std::unique_ptr<CVerifPost>(post));
    } else {
        m_Docs.push_back(std::move(document));
        added = m_Docs.back().get();
    }
    // Numbered after insertion, so the id it came with counts too: a worksheet arriving with id 7
    // in a store whose largest id is 4 leaves with 8.
    added->m_nID = NextId();
    Changed();
    return added;
}

CDocTempl* CDocHant::AddLoaded(std::unique_ptr<CDocTempl> document) {
    if (!document) return nullptr;
    m_Docs.push_back(std::move(document));
    return m_Docs.back().get();
}

bool CDocHant::Remove(CDocTempl* document) {
    if (!document) return false;
    document->CloseWindow();
    if (IsVerifTyp(document->GetTyp())) {
        const bool removed = m_VerifLista.Remove(document);
        if (removed && m_pGroup) m_pGroup->SetModified(1);
        return removed;
    }
    // The voucher is found through the worksheet's id, so this has to happen while the worksheet
    // still exists.
    if (CVerifPost* post = m_VerifLista.FindByWorksheetId(document->m_nID)) m_VerifLista.Remove(post);
    const auto it = std::find_if(m_Docs.begin(), m_Docs.end(), [&](const auto& doc) { return doc.get() == document; });
    if (it == m_Docs.end()) return false;
    // OnRemove runs while the store still owns the worksheet; the erase after it destroys the
    // object, and the caller's pointer is dead from then on.
    document->OnRemove();
    m_Docs.erase(it);
    if (m_pGroup) m_pGroup->SetModified(1);
    return true;
}

void CDocHant::RemoveAll() {
    m_Docs.clear();
    m_VerifLista.RemoveAll();
}

// Starting from 0 keeps negative ids out. Worksheets 3 and 9 with voucher 12 give 13; once voucher
// 12 is deleted the next id is 10, so an id can be used again.
int CDocHant::NextId() const {
    int largest = 0;
    for (const auto& doc : m_Docs) largest = std::max(largest, doc->m_nID);
    for (int i = 0; i < m_VerifLista.GetSize(); ++i) largest = std::max(largest, m_VerifLista.GetAt(i)->m_nID);
    return largest + 1;
}

int CDocHant::NotifyAll(int argument) {
    for (const auto& doc : m_Docs) doc->Notify(argument);
    for (int i = 0; i < m_VerifLista.GetSize(); ++i) m_VerifLista.GetAt(i)->Notify(argument);
    return 1;
}

void CDocHant::NotifyRadIDDeleted(const CString& code) {
    for (const auto& doc : m_Docs) doc->OnRadIDDeleted(code);
}

void CDocHant::NotifyBolagChanged() {
    m_VerifLista.NotifyBolagChanged();
    for (const auto& doc : m_Docs) doc->OnBolagChanged();
}

// Appends without clearing ids, and asks worksheets only, so vouchers are not listed themselves.
void CDocHant::GetBilagorForBolag(int companyId, std::vector<int>& ids) const {
    for (const auto& doc : m_Docs)
        if (doc->AffectsBolag(companyId)) ids.push_back(doc->m_nID);
}

void CDocHant::MoveFrom(CDocHant& other) {
    // Moving a store into itself would lose everything, as RemoveAll empties the target first.
    if (&other == this) return;
    RemoveAll();
    std::vector<std::unique_ptr<CDocTempl>> staying;
    for (auto& doc : other.m_Docs) {
        if (doc->GetTyp() == CDocTempl::kTypBilForvarv) staying.push_back(std::move(doc));
        else m_Docs.push_back(std::move(doc));
    }
    // The moved-from list now holds null pointers and is replaced whole by the worksheets that
    // stay.
    other.m_Docs = std::move(staying);
    for (auto& post : other.m_VerifLista.TakeAll()) m_VerifLista.Add(std::move(post));
}

void CDocHant::Save(CPCacheFile& file) const {
    m_VerifLista.Save(file);
    file.WriteInt(GetSize());
    for (const auto& doc : m_Docs) {
        // The type goes in front of the document's own record because Load must know which class
        // to create before it can read on.
        file.WriteInt(doc->GetTyp());
        doc->Save(file);
    }
}

bool CDocHant::Load(CRecordReader& in) {
    // Read into a store of its own, so that a damaged record leaves this
    // one as it was.
    CDocHant read(m_pGroup);
    if (!read.m_VerifLista.Load(in)) return false;
    int32_t count = 0;
    if (!in.ReadCount(count, kIntBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        const int typ = in.ReadInt();
        if (!in.IsOK()) return false;
        // Such an entry uses up one of the count, so a count of 3 with one -1 gives two
        // worksheets.
        if (typ == -1) continue;
        CDocTempl* worksheet = CreateWorksheet(typ, true, &read);
        // A type no class makes has a record no one can read: what follows
        // it would be misread.
        if (!worksheet) {
            in.Fail();
            return false;
        }
        if (!worksheet->Load(in)) {
            in.Fail();
            return false;
        }
    }
    // Every read has succeeded by now, so the old contents can go. The group is not marked
    // modified, as loading is no change.
    RemoveAll();
    m_Docs = std::move(read.m_Docs);
    for (auto& post : read.m_VerifLista.TakeAll()) m_VerifLista.Add(std::move(post));
    return true;
}
