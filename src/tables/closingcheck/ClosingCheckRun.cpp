/*
 * Builds lists of findings and turns them into text. Each Add function appends a heading and then
 * calls the list's checks, so findings belong to the heading before them and the order of the
 * calls is the order shown. The text functions read a filled list and follow the chain of each
 * finding. The template check uses both halves for the template editor: it runs checks on a list
 * local to the call and hands back only texts and row ids.
 */
#include "tables/closingcheck/ClosingCheckRun.h"

#include <memory>

#include "foundation/format/ResString.h"
#include "setup/BrRrMall.h"
#include "setup/editor/BrRrTemplateCheck.h"
#include "tables/closingcheck/Check.h"

void AddTablaChecks(CCheckList& list) {
    list.Add(new CHeaderCheck(CCheck::kFel, "Tablå"));
    list.CheckBolagsskatt();
    list.CheckUnmappedAccounts();
    list.CheckColumnBalances();
}

void AddVerifChecks(CCheckList& list) {
    // No worksheet type adds findings of its own; the vouchers are checked
    // here.
    list.Add(new CHeaderCheck(CCheck::kFel, "Verifikationer"));
    list.CheckVerifBalance();
}

void AddBrRrChecks(CCheckList& list, bool group, bool parent) {
    list.Add(new CHeaderCheck(CCheck::kFel, "Balans- och resultaträkningen"));
    // No row is being edited in this run, hence the null row and the empty id text;
    // FindDuplicateRadIds passes both.
    if (group) (void)list.CheckDuplicateRadId(true, nullptr, CString());
    if (parent) (void)list.CheckDuplicateRadId(false, nullptr, CString());
    if (group) list.CheckMissingRadId(true);
    if (parent) list.CheckMissingRadId(false);
    const BrRrMallar mallar = GetOpenGroupMallar();
    if (group) {
        list.CheckRadIdWithSubRows(true, mallar.brSamtrak);
        list.CheckRadIdWithSubRows(true, mallar.rrSamtrak);
    }
    if (parent) {
        list.CheckRadIdWithSubRows(false, mallar.brModer);
        list.CheckRadIdWithSubRows(false, mallar.rrModer);
    }
    // Runs whichever side was asked for, so a check of the group or the parent alone includes it
    // too.
    CheckBaskontoInTwoRows(list);
}

void RunAllClosingChecks(CCheckList& list) {
    AddTablaChecks(list);
    AddVerifChecks(list);
    AddBrRrChecks(list, true, true);
    list.Add(new CHeaderCheck(CCheck::kVarning, "Årsredovisningen"));
    list.CheckNotesWithoutReference();
}

namespace {

constexpr int kMaxDetails = 10;

}  // namespace

CString GetFindingsEntry(const CCheck& finding) {
    CString details;
    int count = 0;
    for (const CCheck* item = &finding; item; item = item->m_pNext.get()) {
        const CString detail = item->GetDetail();
        // The first empty detail ends the entry, even when later links of the chain have one.
        if (detail.IsEmpty()) break;
        // Tested before appending, so exactly ten details give no "..."; only an eleventh that is
        // not empty adds it.
        if (count == kMaxDetails) {
            details += "\r\n...";
            break;
        }
        details += "\r\n" + detail;
        ++count;
    }
    // The details' TABs become blanks before the message is joined on, so the removal below only
    // meets those of the message: "\tNot" with the detail "a\tb" gives "Not\r\na b". The entry
    // must end up free of TABs because GetFindingsText separates entries by them.
    details.Replace('\t', ' ');
    CString entry = finding.GetMessage() + details;
    entry.Remove('\t');
    return entry;
}

std::vector<CString> GetFindingsEntries(const CCheckList& list) {
    std::vector<CString> entries;
    for (const CCheck* item : list.Items())
        if (!item->IsHeader()) entries.push_back(GetFindingsEntry(*item));
    return entries;
}

CString GetFindingsText(const CCheckList& list) {
    CString text;
    bool first = true;
    for (const CString& entry : GetFindingsEntries(list)) {
        // A flag is used rather than a test for empty text, so that an empty first entry still
        // gets its separator.
        if (!first) text += "\t";
        text += entry;
        first = false;
    }
    return text;
}

CString GetSuggestionText(int suggestion) {
    if (suggestion <= 0) return "Hjälp saknas";
    return LoadResString(static_cast<unsigned>(suggestion));
}

namespace {

// The template editor's questions answered by the checks of the side.
class CClosingTemplateCheck : public CBrRrTemplateCheck {
public:
    std::vector<BrRrRadIdFinding> FindDuplicateRadIds(bool group, const CString& radIds,
                                                      unsigned excludeUnikId) override {
        std::vector<BrRrRadIdFinding> findings;
        if (radIds.IsEmpty()) return findings;
        const CBrRrMallNodeInfo* edited = nullptr;
        const BrRrMallar mallar = GetOpenGroupMallar();
        for (const CBrRrTreeNodePtrList* tree :
             {group ? mallar.brSamtrak : mallar.brModer, group ? mallar.rrSamtrak : mallar.rrModer}) {
            // Once the edited row is found the other tree is skipped. If neither tree has the id,
            // edited stays null and the check runs without a row to leave out.
            if (!tree || edited) continue;
            for (const CBrRrMallNodeInfo* row = tree->First(); row && row->GetTyp() != kBrRrSlut;
                 row = tree->Next(row)) {
                if (row->GetUnikId() == excludeUnikId) {
                    edited = row;
                    break;
                }
            }
        }
        CCheckOwner owner;
        std::vector<RadIdClash> clashes;
        (void)owner.List().CheckDuplicateRadId(group, edited, radIds, &clashes);
        // The question shows the id and the row's name in two columns.
        for (const RadIdClash& clash : clashes)
            findings.push_back({clash.id + "\t" + clash.row->GetNamn(), clash.row->GetUnikId()});
        return findings;
    }

    std::vector<CString> CollectTemplateFindings(bool group) override {
        CCheckOwner owner;
        // Exactly one side is checked: the group when the flag is set, otherwise the parent
        // company.
        AddBrRrChecks(owner.List(), group, !group);
        std::vector<CString> texts;
        // A heading becomes an empty string, which keeps one text per item and marks where a new
        // section starts; GetFindingsEntries drops headings instead.
        for (const CCheck* item : owner.List().Items())
            texts.push_back(item->IsHeader() ? CString() : GetFindingsEntry(*item));
        return texts;
    }
};

// Owns the object whose plain pointer is registered with the template editor, so it has to live as
// long as the registration.
std::unique_ptr<CClosingTemplateCheck> g_templateCheck;

}  // namespace

void InstallTemplateCheck() {
    if (!g_templateCheck) g_templateCheck = std::make_unique<CClosingTemplateCheck>();
    (void)SetBrRrTemplateCheck(g_templateCheck.get());
}

void UninstallTemplateCheck() {
    (void)SetBrRrTemplateCheck(nullptr);
    // Destroyed only after the registration is withdrawn, otherwise the editor would be left with
    // a dangling pointer.
    g_templateCheck.reset();
}
