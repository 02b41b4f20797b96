/*
 * Keeps the tree as one flat vector, where an entry's level gives its depth. Fill writes the
 * sections in a fixed order, numbers the worksheets when the group asks for it and finds the
 * former selection again. Entries name companies, worksheets and attachments by id; texts and
 * states are looked up in the group and the store at each question, so changes there show without
 * a refill. The group and the store must therefore live until the next Fill or Clear. Attachments
 * are the exception: they are copied, and their state is kept in the copy.
 */
#include "shell/group/DocumentTree.h"

#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/DocTempl.h"

namespace {

// The sections of the group vouchers: the worksheets' voucher section 0, 1
// and 2 lie under the document kinds 3, 4 and 5 with these letters.
struct VoucherSection {
    // Serves twice: as the index of the heading's name in GetDocumentKindName and as the place
    // that attachments of the section carry.
    int kind;
    int elimKolumn;
    const char* letter;
};
constexpr VoucherSection kVoucherSections[] = {{3, 0, "F"}, {4, 1, "I"}, {5, 2, "K"}};

// A heading keeps the default target kDocTargetDocument and the id -1, so code that looks at the
// target has to test heading first, or the heading would pass for a document.
DocTreeItem MakeHeading(int level, const char* name, const char* letter = "") {
    DocTreeItem item;
    item.text = name;
    item.level = level;
    item.heading = true;
    item.letter = letter;
    return item;
}

// What id means depends on target: a company, a worksheet or attachment, or the number of a
// command.
DocTreeItem MakeEntry(const CString& text, int target, int id, int level, int stateKind) {
    DocTreeItem item;
    item.text = text;
    item.target = target;
    item.id = id;
    item.level = level;
    item.stateKind = stateKind;
    return item;
}

}  // namespace

CString GetDocumentKindName(int index) {
    static const char* const kNames[] = {"Företagstablå",          "Samtraktablå",       "Förvärvsanalys",
                                         "Förvärvselimineringar",  "Interna mellanhavanden", "Samtrakjusteringar",
                                         "Sammanställning/avstämning"};
    if (index < 0 || index >= static_cast<int>(std::size(kNames))) return CString();
    return kNames[index];
}

DocTreeItemPlace GetDocTreeItemPlace(const DocTreeItem& item, int state) {
    DocTreeItemPlace place;
    const bool command = item.target == kDocTargetCommand;
    // For a table or worksheet any state but 0 gives icon 171, so state 2 looks like state 1 here.
    if (command)
        place.icon = 216;
    else if (!item.heading && item.stateKind == kDocStateTable)
        place.icon = state == 0 ? 11 : 171;
    else if (!item.heading && item.stateKind == kDocStateAttachment)
        place.icon = state != 0 ? 20 : 21;
    // A worksheet on level 2 has its icon at 10 and its text at 35; a heading on level 1 has no
    // icon, so its text starts at 5. The command's fixed places, 1 and 20, do not depend on the
    // level.
    place.iconX = command ? 1 : 5 * item.level;
    if (place.icon == 0)
        place.textX = place.iconX;
    else
        place.textX = command ? 20 : item.level == 0 ? 0 : 5 * item.level + 25;
    return place;
}

// Defined here because the header only declares CDocTempl and cannot read its members.
int CDocumentTreeList::WorksheetId(const CDocTempl& worksheet) { return worksheet.m_nID; }

// The pointer leads into m_items and is valid only until the next Fill or Clear. Index -1 gives
// null, which is how GetSelectedItem answers when nothing is selected.
const DocTreeItem* CDocumentTreeList::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_items[static_cast<size_t>(index)];
}

// An index outside the list clears the selection instead of keeping the old one. Headings are
// accepted.
void CDocumentTreeList::SetCurSel(int index) { m_nSelected = index >= 0 && index < GetCount() ? index : -1; }

// Worksheets and attachments share the target kDocTargetDocument, so the search tells them apart
// by id alone.
bool CDocumentTreeList::SelectItem(int target, int id) {
    for (int i = 0; i < GetCount(); ++i) {
        const DocTreeItem& item = m_items[static_cast<size_t>(i)];
        if (!item.heading && item.target == target && item.id == id) {
            m_nSelected = i;
            return true;
        }
    }
    return false;
}

void CDocumentTreeList::Clear() {
    m_items.clear();
    m_attachments.clear();
    m_pGroup = nullptr;
    m_pStore = nullptr;
    m_nSelected = -1;
}

// Keeps the order in which the attachments were given. One whose section is skipped or unknown
// gets no entry, but GetAttachment still finds it by id.
void CDocumentTreeList::AddAttachments(std::span<const DocTreeAttachment> attachments, int section, int level) {
    for (const DocTreeAttachment& attachment : attachments) {
        if (attachment.place != section) continue;
        m_items.push_back(MakeEntry(attachment.name.IsEmpty() ? CString("Eget dokument") : attachment.name,
                                    kDocTargetDocument, attachment.id, level, kDocStateAttachment));
    }
}

void CDocumentTreeList::Fill(CSamtrakData& group, bool skipTables, CDocHant& store, bool skipAcquisition,
                             std::span<const DocTreeAttachment> attachments) {
    m_bFilling = true;
    const DocTreeItem* selected = GetSelectedItem();
    const bool hadSelection = selected != nullptr;
    // Copied out now because Clear destroys the entry that selected points to.
    const int selectedTarget = hadSelection ? selected->target : 0;
    const int selectedId = hadSelection ? selected->id : 0;
    Clear();
    m_pGroup = &group;
    m_pStore = &store;
    // The list needs its own copy: the caller's span may end after the call, and
    // ToggleSelectedDone writes the new state into it.
    m_attachments.assign(attachments.begin(), attachments.end());

    if (!skipTables) {
        // Lies on level 0 like the headings but is an ordinary entry, so navigation can stop on
        // it.
        m_items.push_back(MakeEntry("Min sida", kDocTargetCommand, kMyPageCommand, 0, kDocStateNone));
        m_items.push_back(MakeHeading(0, "Företagstablå"));
        const CBolagHanterare& companies = group.m_BolagHanterare;
        for (int i = 0; i < companies.GetSize(); ++i) {
            const CBolag* company = companies.GetAt(i);
            if (company == nullptr || !company->m_bVisaIFtgTabla) continue;
            m_items.push_back(MakeEntry(company->m_strNamn, kDocTargetCompanyTable, company->m_nID, 1, kDocStateTable));
        }
        AddAttachments(attachments, 0, 1);
        m_items.push_back(MakeHeading(0, "Samtraktablå"));
        // There is one group table, so its id is the fixed -1 that SelectGroupTableItem searches
        // for.
        m_items.push_back(MakeEntry("Samtraktablå", kDocTargetGroupTable, -1, 1, kDocStateTable));
        AddAttachments(attachments, 1, 1);
    }
    // Each call runs through the whole store in store order. A worksheet that meets the conditions
    // of two calls is listed twice.
    const auto addWorksheets = [&](auto matches, int level) {
        for (int i = 0; i < store.GetSize(); ++i) {
            const CDocTempl* worksheet = store.GetAt(i);
            if (worksheet != nullptr && matches(*worksheet))
                m_items.push_back(
                    MakeEntry(worksheet->GetNamn(), kDocTargetDocument, worksheet->m_nID, level, kDocStateTable));
        }
    };
    // typ is captured by value, since the returned condition is used after the parameter is gone.
    const auto ofType = [](int typ) { return [typ](const CDocTempl& w) { return w.GetTyp() == typ; }; };
    if (!skipAcquisition) {
        m_items.push_back(MakeHeading(0, "Förvärvsanalys"));
        addWorksheets(ofType(CDocTempl::kTypBilForvarv), 1);
        AddAttachments(attachments, 2, 1);
    }
    m_items.push_back(MakeHeading(0, "Samtrakverifikationer"));
    for (const VoucherSection& section : kVoucherSections) {
        m_items.push_back(MakeHeading(1, GetDocumentKindName(section.kind).c_str(), section.letter));
        const int column = section.elimKolumn;
        addWorksheets([column](const CDocTempl& w) { return w.GetElimKolumn() == column; }, 2);
        AddAttachments(attachments, section.kind, 2);
    }
    m_items.push_back(MakeHeading(0, "Sammanställning/avstämning"));
    addWorksheets(ofType(CDocTempl::kTypBilAvstEK), 1);
    // A second pass, so that worksheets of this type come after those of the type above whatever
    // their order in the store.
    addWorksheets(ofType(CDocTempl::kTypBilBerFrEK), 1);
    AddAttachments(attachments, 6, 1);

    // Has to wait until the entries are in place, as the numbers follow from their order under the
    // headings.
    if (group.m_bAutoNumrering) Number(store);
    // Clear left the selection at -1, so an entry that is no longer there leaves nothing selected.
    if (hadSelection) (void)SelectItem(selectedTarget, selectedId);
    m_bFilling = false;
}

// Walks the entries once and starts again at 1 under each heading. Two worksheets under "F" become
// F1 and F2, and the first one under "I" becomes I1. A heading without a letter empties the
// prefix, so worksheets below it keep the number they had.
void CDocumentTreeList::Number(CDocHant& store) {
    CString prefix;
    int counter = 0;
    for (const DocTreeItem& item : m_items) {
        if (item.heading) {
            prefix = item.letter;
            counter = 1;
            continue;
        }
        // Attachments neither get a number nor use one up.
        if (prefix.IsEmpty() || item.IsAttachment()) continue;
        // The number goes to the worksheet in the store, not to the entry; GetItemText reads it
        // back from there.
        if (CDocTempl* worksheet = store.FindTempl(item.id))
            worksheet->SetNummer(prefix + CString(std::to_string(counter)));
        ++counter;
    }
}

// Null before the first Fill, after Clear, and for the id -1, which is never looked up.
CDocTempl* CDocumentTreeList::FindWorksheet(int id) const {
    return m_pStore != nullptr && id != -1 ? m_pStore->FindTempl(id) : nullptr;
}

const DocTreeAttachment* CDocumentTreeList::GetAttachment(int id) const { return FindAttachment(id); }

const DocTreeAttachment* CDocumentTreeList::FindAttachment(int id) const {
    for (const DocTreeAttachment& attachment : m_attachments)
        if (attachment.id == id) return &attachment;
    return nullptr;
}

bool CDocumentTreeList::IsSelectedNotHeading() const {
    const DocTreeItem* item = GetSelectedItem();
    return item != nullptr && !item->heading;
}

bool CDocumentTreeList::IsSelectedDocument() const {
    const DocTreeItem* item = GetSelectedItem();
    return item != nullptr && !item->heading && item->target == kDocTargetDocument;
}

// State 2 does not count as done.
bool CDocumentTreeList::IsSelectedDone() const { return m_nSelected >= 0 && GetItemState(m_nSelected) == 1; }

int CDocumentTreeList::CountEntries() const {
    int count = 0;
    for (const DocTreeItem& item : m_items)
        if (!item.heading) ++count;
    return count;
}

// With "Min sida" at 0, a heading at 1 and a company at 2, next from 0 gives 2 and previous from 2
// gives 0. First and last ignore from. In an empty list last starts at -1, so the loop never runs.
int CDocumentTreeList::FindNavigableItem(int from, int command) const {
    int index = 0;
    int step = 1;
    switch (command) {
        case kNavigateFirst: index = 0; break;
        case kNavigatePrevious: index = from - 1, step = -1; break;
        case kNavigateNext: index = from + 1; break;
        case kNavigateLast: index = GetCount() - 1, step = -1; break;
        default: return -1;
    }
    for (; index >= 0 && index < GetCount(); index += step)
        if (!m_items[static_cast<size_t>(index)].heading) return index;
    return -1;
}

CString CDocumentTreeList::GetItemText(int index) const {
    const DocTreeItem* item = GetItem(index);
    if (item == nullptr) return CString();
    if (item->heading || item->target != kDocTargetDocument || item->id == -1) return item->text;
    if (item->IsAttachment()) {
        const DocTreeAttachment* attachment = FindAttachment(item->id);
        if (m_bPreviousYear && attachment != nullptr && attachment->marker) return "* " + item->text;
        return item->text;
    }
    const CDocTempl* worksheet = FindWorksheet(item->id);
    // The worksheet has left the store since the filling, so the text from then is shown.
    if (worksheet == nullptr) return item->text;
    CString text = worksheet->GetNamn();
    const CString name = worksheet->GetNummer();
    // The number goes in front first and the star after it: a worksheet "Lager" numbered F2 with
    // the flag set reads "* F2 Lager".
    if (!name.IsEmpty()) text = name + " " + text;
    if (worksheet->m_bDocFlag) text = "* " + text;
    return text;
}

// A company or worksheet that can no longer be found counts as state 0.
int CDocumentTreeList::GetItemState(int index) const {
    const DocTreeItem* item = GetItem(index);
    if (item == nullptr || item->heading || item->stateKind == kDocStateNone || m_pGroup == nullptr) return 0;
    switch (item->target) {
        case kDocTargetGroupTable: return m_pGroup->m_Status.m_nStatus;
        case kDocTargetCompanyTable: {
            const CBolag* company = m_pGroup->m_BolagHanterare.FindBolag(item->id);
            return company != nullptr ? company->m_Status.m_nStatus : 0;
        }
        case kDocTargetDocument:
            if (item->IsAttachment()) {
                const DocTreeAttachment* attachment = FindAttachment(item->id);
                return attachment != nullptr ? attachment->state : 0;
            } else {
                const CDocTempl* worksheet = FindWorksheet(item->id);
                return worksheet != nullptr ? worksheet->m_Status.m_nStatus : 0;
            }
        default: return 0;
    }
}

bool CDocumentTreeList::ToggleSelectedDone() {
    const DocTreeItem* item = GetSelectedItem();
    if (item == nullptr || item->heading || item->stateKind == kDocStateNone || m_pGroup == nullptr) return false;
    CStatus* status = nullptr;
    switch (item->target) {
        case kDocTargetGroupTable: status = &m_pGroup->m_Status; break;
        case kDocTargetCompanyTable:
            if (CBolag* company = m_pGroup->m_BolagHanterare.FindBolag(item->id)) status = &company->m_Status;
            break;
        case kDocTargetDocument:
            if (item->IsAttachment()) {
                // Taken by reference, so that the list's own copy changes and the next drawing
                // shows it without a refill; the worksheet commands are told separately.
                for (DocTreeAttachment& attachment : m_attachments) {
                    if (attachment.id != item->id) continue;
                    const bool done = attachment.state != 1;
                    attachment.state = done ? 1 : 0;
                    WorksheetCommands().SetAttachmentDone(attachment.id, m_bPreviousYear, done);
                    m_pGroup->SetModified(1);
                    return true;
                }
                return false;
            }
            if (CDocTempl* worksheet = FindWorksheet(item->id)) status = &worksheet->m_Status;
            break;
        default: break;
    }
    // The company or worksheet is gone, or the entry is of another kind: nothing changes and the
    // group is not marked modified.
    if (status == nullptr) return false;
    if (status->m_nStatus == CStatus::kKlar)
        status->SetIngen();
    else
        status->SetKlar();
    m_pGroup->SetModified(1);
    return true;
}

// item is not read again after a call that opens something, since a refill during that call would
// leave it dangling.
bool CDocumentTreeList::OpenSelected(bool byDoubleClick, CDocTreeTargets& frame) {
    const DocTreeItem* item = GetSelectedItem();
    if (item == nullptr || item->heading) return false;
    switch (item->target) {
        case kDocTargetGroupTable: frame.OpenGroupTableWindow(); return true;
        case kDocTargetCompanyTable: frame.OpenCompanyTableWindow(item->id); return true;
        case kDocTargetDocument:
            if (!item->IsAttachment())
                (void)WorksheetCommands().OpenVerif(item->id);  // a refusal keeps the worksheet shown
            else if (byDoubleClick)
                WorksheetCommands().OpenAttachment(item->id);
            return true;
        // False keeps a modal dialog open, as a command opens no document of the list.
        case kDocTargetCommand: frame.RunCommand(item->id); return false;
        default: return false;
    }
}
