/*
 * Holds the rules of the template editor apart from its windows: row ids that sit on more than one
 * row, the texts of questions and findings, and which rows stand open. CheckDuplicateRadIds leads
 * the duplicate handling: it gets the findings from the current template check, puts the question
 * and on a yes has RemoveDuplicateRadIds strip the ids from the other rows. The check can be
 * exchanged through a file-level pointer, with a default object in its place while none is set.
 * Changes go straight into the open group's trees.
 */
#include "setup/editor/BrRrEditorRules.h"

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "model/data/SamtrakData.h"
#include "setup/BrRrMall.h"

namespace {

// Stands in while g_templateCheck is null, so that GetBrRrTemplateCheck can give a reference in
// every case.
CBrRrTemplateCheck g_noTemplateCheck;
CBrRrTemplateCheck* g_templateCheck = nullptr;

// The walk ends at the end row, so a row behind it is not found.
CBrRrMallNodeInfo* FindByUnikId(CBrRrTreeNodePtrList* tree, unsigned unikId) {
    if (!tree) return nullptr;
    for (CBrRrMallNodeInfo* row = tree->First(); row && row->GetTyp() != kBrRrSlut; row = tree->Next(row)) {
        if (row->GetUnikId() == unikId) return row;
    }
    return nullptr;
}

// Compares whole trimmed fields, so "10" does not match "100", and empty fields match nothing.
bool ContainsNoCase(const CString& list, const CString& id) {
    const int count = CountFields(list, '\t', true);
    for (int i = 0; i < count; ++i) {
        CString item = GetField(list, i, '\t');
        item.Trim();
        if (!item.IsEmpty() && item.CompareNoCase(id) == 0) return true;
    }
    return false;
}

}  // namespace

// The check is not owned and must live as long as it is set. The previous pointer, null for the
// default, lets the caller put it back afterwards.
CBrRrTemplateCheck* SetBrRrTemplateCheck(CBrRrTemplateCheck* check) {
    CBrRrTemplateCheck* previous = g_templateCheck;
    g_templateCheck = check;
    return previous;
}

CBrRrTemplateCheck& GetBrRrTemplateCheck() { return g_templateCheck ? *g_templateCheck : g_noTemplateCheck; }

CString DuplicateRadIdQuestion(const std::vector<BrRrRadIdFinding>& findings) {
    CString text = "Ett rad-id finns redan på en annan rad. Rad-id finns på nedanstående rad:\n\n"
                   "Rad-id\tBalans-/Resultaträkningsrad";
    int lines = 0;
    for (const BrRrRadIdFinding& finding : findings) {
        // A finding without a reference is left out of the count too, since the count chooses
        // between "rad" for exactly one line and "rader" for any other number.
        if (finding.reference.IsEmpty()) continue;
        text += "\n" + finding.reference;
        ++lines;
    }
    text += lines == 1 ? "\n\nSka alla dubblettrad-id tas bort från ovanstående rad?"
                       : "\n\nSka alla dubblettrad-id tas bort från ovanstående rader?";
    // Done last, so that tabs inside the references are replaced along with the one in the
    // heading.
    text.Replace('\t', ' ');
    return text;
}

bool RemoveDuplicateRadIds(const CString& radIds, unsigned unikId, bool group) {
    const BrRrMallar mallar = GetOpenGroupMallar();
    CBrRrMallNodeInfo* row = FindByUnikId(group ? mallar.brSamtrak : mallar.brModer, unikId);
    // The income statement is searched only when the balance sheet lacks the row, so false means
    // that neither tree has it.
    if (!row) row = FindByUnikId(group ? mallar.rrSamtrak : mallar.rrModer, unikId);
    if (!row) return false;
    CString kept;
    const int count = CountFields(row->m_strRadId, '\t', true);
    for (int i = 0; i < count; ++i) {
        const CString item = GetField(row->m_strRadId, i, '\t');
        // The trimmed copy serves only the comparison; an id that stays goes back as it stood.
        // From "A", "B", "C" with "b" in radIds, "A" and "C" remain, parted by one tab.
        CString trimmed(item);
        trimmed.Trim();
        if (!trimmed.IsEmpty() && ContainsNoCase(radIds, trimmed)) continue;
        if (item.IsEmpty()) continue;
        if (!kept.IsEmpty()) kept += "\t";
        kept += item;
    }
    // Empty fields were dropped above, so a list that lost nothing else is also written back and
    // marks the group modified.
    if (kept != row->m_strRadId) {
        row->m_strRadId = kept;
        if (CSamtrakData* data = GetSamtrakData()) data->SetModified(1);
    }
    return true;
}

bool CheckDuplicateRadIds(bool group, const CString& radIds, unsigned ownUnikId) {
    const std::vector<BrRrRadIdFinding> findings =
        GetBrRrTemplateCheck().FindDuplicateRadIds(group, radIds, ownUnikId);
    if (findings.empty()) return true;
    // Only the answer 1 goes on to the removal; any other gives false before a row is touched.
    if (PQuestionBox(DuplicateRadIdQuestion(findings), "&Ja;&Nej", 1, 2, 0) != 1) return false;
    for (const BrRrRadIdFinding& finding : findings) {
        // The row being edited is spared, as it is the one that keeps the ids.
        if (finding.unikId != ownUnikId) (void)RemoveDuplicateRadIds(radIds, finding.unikId, group);
    }
    return true;
}

CString TemplateCheckText(const std::vector<CString>& findings) {
    CString text;
    int number = 0;
    for (const CString& finding : findings) {
        // Empty findings take no number: "x", an empty one and "y" give "1. x" and "2. y" with a
        // blank line between them.
        if (finding.IsEmpty()) continue;
        if (number > 0) text += "\n\n";
        text += FormatString("%d. ", ++number) + finding;
    }
    text.Replace('\t', ' ');
    return text;
}

CString DeleteRowQuestion(const CString& name, bool hasRowsBelow) {
    // Tested first, so an unnamed row gets the general question even when it has rows below it.
    if (name.IsEmpty()) return "Ska aktuell rad tas bort?";
    if (hasRowsBelow) return "Ska '" + name + "' och dess underbilagor tas bort?";
    return "Ska '" + name + "' tas bort?";
}

// A row is opened only when a heading stands somewhere below it, at any depth. With headings at
// levels 1 and 2 and a plain row at level 3, the first heading opens and the second closes.
void ApplyHeadingsOnly(CBrRrTreeNodePtrList& tree) {
    for (CBrRrMallNodeInfo* row = tree.First(); row && row->GetTyp() != kBrRrSlut; row = tree.Next(row)) {
        bool headingBelow = false;
        // The rows below run up to the first one whose level is not greater, or to the end row.
        for (const CBrRrMallNodeInfo* below = tree.Next(row);
             below && below->GetTyp() != kBrRrSlut && below->GetNiva() > row->GetNiva(); below = tree.Next(below)) {
            if (below->GetTyp() == kBrRrRubrik) {
                headingBelow = true;
                break;
            }
        }
        row->expanded = headingBelow ? 1 : 0;
    }
}

bool HasDirectSumChild(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row) {
    // Deeper rows are passed over rather than ending the walk, because a direct child may stand
    // behind them. Below a row at level 2 a sum at level 3 counts, while one at level 4 does not.
    for (const CBrRrMallNodeInfo* below = tree.Next(&row);
         below && below->GetTyp() != kBrRrSlut && below->GetNiva() > row.GetNiva(); below = tree.Next(below)) {
        if (below->GetNiva() == row.GetNiva() + 1 && below->GetTyp() == kBrRrSumma) return true;
    }
    return false;
}
