/*
 * Carries out an annual-report editor's selections and edits on the report document and has the
 * window refresh afterwards. The state shared by the methods is the current tree node, whose
 * heading is acted on, and the shown alternative, whose parts are read and written. Selecting a
 * node sets both, so it has to come before the part, table and text calls. The parts dialog works
 * on one definition record that is loaded, edited and then applied. Changes to the heading tree
 * find the heading by pointer, change the document, collect the notes and then have the nodes
 * rebuilt.
 */
#include "areditor/controller/ArCtrl.h"

#include <memory>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportDoc.h"
#include "areditor/tree/ArTreeItem.h"

namespace {

// The name CommitRubEdit gives the first alternative of a newly made heading.
constexpr const char* kArCtrlOwnDocAltName = "Eget dokument";

// Where a heading sits in the document: its parent heading (null at the
// top level) and its index there.
struct ArCtrlPlace {
    CReportRub* parent = nullptr;
    int index = -1;
};

// Depth first, but the direct children are tried before any recursion, so place.parent is the
// heading that holds rub itself. When the result is false, place is left as it was.
bool ArCtrlFindInSubs(CReportRub& parent, const CReportRub* rub, ArCtrlPlace& place) {
    const int index = parent.IndexOfSubRub(rub);
    if (index >= 0) {
        place.parent = &parent;
        place.index = index;
        return true;
    }
    for (int i = 0; i < parent.GetSubRubCount(); ++i)
        if (CReportRub* sub = parent.GetSubRub(i); sub && ArCtrlFindInSubs(*sub, rub, place)) return true;
    return false;
}

// By identity, at any depth.
bool ArCtrlFindPlace(const CReportDoc& doc, const CReportRub* rub, ArCtrlPlace& place) {
    if (!rub) return false;
    // The top level belongs to the document and not to a heading, so a hit here is reported with a
    // null parent. Callers use that null to choose between the document's and a heading's list
    // calls.
    const int index = doc.IndexOfRub(rub);
    if (index >= 0) {
        place.parent = nullptr;
        place.index = index;
        return true;
    }
    for (int i = 0; i < doc.GetRubCount(); ++i)
        if (CReportRub* top = doc.GetRub(i); top && ArCtrlFindInSubs(*top, rub, place)) return true;
    return false;
}

// Whether the heading is the root of the subtree or lies inside it.
bool ArCtrlIsWithin(const CReportRub* rub, const CReportRub& root) {
    // The root counts as within itself. CommitRubEdit relies on this to refuse a heading as its
    // own parent, and RemoveRub to cover the deleted heading as well as those below it.
    if (rub == &root) return true;
    for (int i = 0; i < root.GetSubRubCount(); ++i)
        if (const CReportRub* sub = root.GetSubRub(i); sub && ArCtrlIsWithin(rub, *sub)) return true;
    return false;
}

// Each heading of the subtree one level below its parent.
void ArCtrlSetLevels(CReportRub& rub, int level) {
    // With level 3 passed for the root of the subtree, its children get 4 and their children 5. A
    // level that is already right is not written.
    if (rub.GetLevel() != level) rub.SetLevel(level);
    for (int i = 0; i < rub.GetSubRubCount(); ++i)
        if (CReportRub* sub = rub.GetSubRub(i)) ArCtrlSetLevels(*sub, level + 1);
}

// The heading (new or detached) under its new parent, or at the end of the
// top level without one; the levels of its subtree follow.
void ArCtrlPlaceUnder(CReportDoc& doc, CReportRub* parent, std::unique_ptr<CReportRub> rub) {
    // Taken before the moves below, which leave rub null. The heading object stays at the same
    // address when its ownership passes on, so the reference holds for setting the levels.
    CReportRub& placed = *rub;
    if (parent) {
        const int level = parent->GetLevel() + 1;
        parent->AddSubRub(std::move(rub));
        ArCtrlSetLevels(placed, level);
    } else {
        doc.InsertRub(doc.GetRubCount(), std::move(rub));
        ArCtrlSetLevels(placed, 1);
    }
}

}  // namespace

// Runs from the constructor and at the start of each load, since the controller reuses one record.
// The heading editor is not owned, so its pointer is just dropped.
void CArDocDefinition::Reset() {
    textBefore = table = textAfter = lineUnderHeading = 0;
    hadTextBefore = hadTable = hadTextAfter = 0;
    headings.clear();
    codes.clear();
    widths.clear();
    types.clear();
    changed = 0;
    loadedLineUnderHeading = 0;
    rubMan = nullptr;
}

CArCtrl::CArCtrl() = default;

CArCtrl::~CArCtrl() = default;

CSamtrakData* CArCtrl::GetGroup() const { return m_pReportCtrl ? m_pReportCtrl->GetSamtrakGroup() : nullptr; }

CReportRub* CArCtrl::GetCurrentRub() const { return m_pCurrentNode ? m_pCurrentNode->GetRub() : nullptr; }

// Compares pointers, not names: the heading's own copy may bear the name of a template and must
// still give false here.
bool CArCtrl::IsShownTemplateAlt() const {
    const CReportRub* rub = GetCurrentRub();
    if (!rub || !m_pShownAlt) return false;
    for (int i = 0; i < rub->GetAltCount(); ++i)
        if (rub->GetAlt(i) == m_pShownAlt) return true;
    return false;
}

void CArCtrl::RefreshAlternative() {
    if (!m_pWindow) return;
    m_pWindow->FillAltCombo();
    m_pWindow->LayoutParts();
    m_pWindow->ShowHelpText();
}

// The result of GetNotMan is dropped, as the call is made for its effect on the notes. Callers do
// this before the tree is rebuilt, because the nodes show the note numbers.
void CArCtrl::CollectNotes() {
    if (m_pReportCtrl && m_pReportCtrl->HasDocument()) m_pReportCtrl->GetNotMan();
}

// Selection and alternatives ---------------------------------------------------------------

void CArCtrl::SelectNode(CArTreeItem* node, bool force) {
    // Selecting the current node again does nothing unless forced, which lets a caller reload the
    // same heading.
    if (!force && node == m_pCurrentNode) return;
    m_pCurrentNode = node;
    if (m_pWindow) m_pWindow->ShowHeading();
    if (CReportRub* rub = GetCurrentRub()) {
        // A chosen alternative has the combo index after the last template. With 3 templates,
        // index 3 is passed on: it is no valid template index but 2 is, so SelectAlternative shows
        // the chosen one.
        if (rub->PeekCurrentAlt())
            SelectAlternative(rub->GetAltCount(), false);
        else
            SelectAlternative(rub->GetChosenAltIndex(), false);
        return;
    }
    // A node without a heading, or no node, must not leave the previous heading's alternative
    // shown.
    m_pShownAlt = nullptr;
    RefreshAlternative();
}

// A template index shows the template itself. Any other index leads to the heading's own
// alternative, either the current one or, when picked in the combo, the saved one restored. The
// window is refreshed in every case, even when nothing is left to show.
void CArCtrl::SelectAlternative(int index, bool fromCombo) {
    m_pShownAlt = nullptr;
    if (CReportRub* rub = GetCurrentRub()) {
        CReportAlt* chosen = rub->PeekCurrentAlt();
        if (rub->IsValidAltIndex(index)) {
            // No copy is made yet. A change to the parts through ApplyDocumentDefinition first
            // calls EnsureOwnAlternative.
            m_pShownAlt = rub->GetAlt(index);
        } else if (!fromCombo || (chosen && chosen->IsChanged()) || !rub->HasSavedAlt()) {
            // Reached when the choice did not come from the combo, when the chosen alternative has
            // changes that a restore would put at risk, or when nothing is saved. The index has to
            // be the one after the last template, unless there are no templates.
            if (chosen && (rub->IsValidAltIndex(index - 1) || rub->GetAltCount() == 0)) m_pShownAlt = chosen;
        } else {
            rub->RestoreAlt();
            // Asked for anew, since the pointer in chosen was read before the restore.
            m_pShownAlt = rub->GetCurrentAlt();
        }
    }
    RefreshAlternative();
}

void CArCtrl::EnsureOwnAlternative() {
    CReportRub* rub = GetCurrentRub();
    if (!m_pShownAlt || !rub) return;
    // The copy is chosen by the template's name. If that fails, the shown alternative stays the
    // template, so a caller cannot take a non-null pointer as proof of an own copy.
    if (!rub->SelectAltByName(m_pShownAlt->GetName())) return;
    // From here on the shown pointer is the heading's own alternative, and later writes no longer
    // reach the template. The window is not refreshed here.
    m_pShownAlt = rub->PeekCurrentAlt();
    if (!m_pShownAlt) m_pShownAlt = rub->GetCurrentAlt();
}

int CArCtrl::GetAltCount() const {
    const CReportRub* rub = GetCurrentRub();
    if (!rub) return 0;
    return rub->GetAltCount() + (rub->PeekCurrentAlt() ? 1 : 0);
}

CString CArCtrl::GetAltText(int index) const {
    CReportRub* rub = GetCurrentRub();
    if (!rub) return CString();
    if (rub->IsValidAltIndex(index)) return rub->GetAlt(index)->GetDisplayText(false);
    // With 3 templates, index 3 goes on to the heading's own alternative while 4 and -1 give an
    // empty text. Without templates every index goes on.
    if (rub->GetAltCount() > 0 && !rub->IsValidAltIndex(index - 1)) return CString();
    CReportAlt* chosen = rub->PeekCurrentAlt();
    // Mirrors the choice in SelectAlternative: an unchanged chosen alternative gives way to the
    // saved one, because picking this entry in the combo restores the saved one.
    CReportAlt* alt = chosen && (chosen->IsChanged() || !rub->HasSavedAlt()) ? chosen : rub->GetSavedAlt();
    return alt ? alt->GetDisplayText(true) : CString();
}

bool CArCtrl::HasChosenAlternative() const {
    const CReportRub* rub = GetCurrentRub();
    return rub && rub->PeekCurrentAlt();
}

bool CArCtrl::HasSavedAlternative() const {
    const CReportRub* rub = GetCurrentRub();
    return rub && rub->HasSavedAlt();
}

bool CArCtrl::IsChosenAlternativeChanged() const {
    const CReportRub* rub = GetCurrentRub();
    CReportAlt* chosen = rub ? rub->PeekCurrentAlt() : nullptr;
    return chosen && chosen->IsChanged();
}

void CArCtrl::MarkChosenAlternativeChanged() {
    if (CReportRub* rub = GetCurrentRub()) rub->MarkCurrentAltChanged();
}

void CArCtrl::UpdateEmptyTableFlag() {
    CReportRub* rub = GetCurrentRub();
    if (!m_pShownAlt || !rub) return;
    // An alternative without a table also ends up flagged as empty. Only the first table is looked
    // at.
    bool empty = true;
    if (const CRepTabell* table = m_pShownAlt->GetFirstTabell()) {
        for (int r = 0; r < table->GetRowCount() && empty; ++r) {
            const CRepTabellRad* row = table->GetRow(r);
            // A row may hold fewer cells than the table has columns, so both counts bound the
            // loop. A null row counts as empty.
            for (int c = 0; row && c < table->GetColumnCount() && c < row->GetCellCount(); ++c) {
                if (!row->GetCellText(c).IsEmpty()) {
                    empty = false;
                    break;
                }
            }
        }
    }
    rub->m_nEmptyTable = empty ? 1 : 0;
}

CString CArCtrl::GetHelpText() const {
    if (!m_pNodeList) return CString();
    // Walks from the current node towards the root and stops at the nearest heading with a help
    // text, so a heading without one inherits that of its closest ancestor. Nodes without a
    // heading are passed over.
    for (CArTreeItem* node = m_pCurrentNode; node; node = m_pNodeList->GetParentItemOf(node)) {
        const CReportRub* rub = node->GetRub();
        if (rub && !rub->GetHelpText().IsEmpty()) return rub->GetHelpText();
    }
    return CString();
}

// Serves the mark queries below, which answer false on null. Unlike GetAltText it does not fall
// back on the saved alternative, so the index after the last template gives null while nothing is
// chosen.
CReportAlt* CArCtrl::AltAtComboIndex(int index) const {
    const CReportRub* rub = GetCurrentRub();
    if (!rub) return nullptr;
    if (rub->IsValidAltIndex(index)) return rub->GetAlt(index);
    if (rub->IsValidAltIndex(index - 1) || rub->GetAltCount() == 0) return rub->PeekCurrentAlt();
    return nullptr;
}

bool CArCtrl::IsAltXbrl(int index) const {
    const CReportAlt* alt = AltAtComboIndex(index);
    return alt && alt->m_bXbrlAlt;
}

bool CArCtrl::IsAltXbrlNoExport(int index) const {
    const CReportAlt* alt = AltAtComboIndex(index);
    return alt && alt->m_bXbrlNoExport;
}

bool CArCtrl::IsAltK2Only(int index) const {
    const CReportAlt* alt = AltAtComboIndex(index);
    return alt && alt->m_bK2Only;
}

bool CArCtrl::IsAltK3Only(int index) const {
    const CReportAlt* alt = AltAtComboIndex(index);
    return alt && alt->m_bK3Only;
}

bool CArCtrl::IsAltK3(int index) const {
    const CReportAlt* alt = AltAtComboIndex(index);
    return alt && alt->IsK3Alt();
}

// Document structure -----------------------------------------------------------------------

CArDocDefinition& CArCtrl::LoadDocumentDefinition(CArRubMan* rubMan, bool isNew) {
    CArDocDefinition& def = m_Definition;
    // Cleared before the early return, so a new document starts from an empty record rather than
    // from the columns of the one loaded last.
    def.Reset();
    if (isNew || !m_pShownAlt) return def;
    def.rubMan = rubMan;
    const CReportAlt& alt = *m_pShownAlt;
    // Both tests are false past the last part, so the pattern below can ask for parts 1 and 2
    // without checking the count first.
    const auto isText = [&](int i) { return i < alt.GetPartCount() && !alt.IsTabellAt(i); };
    const auto isTable = [&](int i) { return i < alt.GetPartCount() && alt.IsTabellAt(i); };
    // The parts are matched against text, table, text. Table and text give 0, 1, 1; two texts
    // without a table give 1, 0, 1.
    def.hadTextBefore = isText(0) ? 1 : 0;
    def.hadTable = isTable(0) || (isText(0) && isTable(1)) ? 1 : 0;
    if (isText(0))
        def.hadTextAfter = isText(1) || isText(2) ? 1 : 0;
    else if (isTable(0))
        def.hadTextAfter = isText(1) ? 1 : 0;
    // The wanted flags start equal to the had flags. ApplyDocumentDefinition creates or removes a
    // part only where the dialog has made the two differ.
    def.textBefore = def.hadTextBefore;
    def.table = def.hadTable;
    def.textAfter = def.hadTextAfter;
    if (!def.hadTable) return def;
    // GetTabell takes the position among all parts, which is 1 after a leading text and otherwise
    // 0.
    const CRepTabell* table = alt.GetTabell(isText(0) ? 1 : 0);
    for (int c = 0; c < table->GetColumnCount(); ++c) {
        def.headings.push_back(table->GetColumnHeading(c, true));
        def.codes.push_back(table->GetColumnYear(c));
        def.widths.push_back(static_cast<unsigned>(table->GetColumnWidth(c)));
        def.types.push_back(static_cast<unsigned>(table->GetColumnType(c)));
    }
    def.loadedLineUnderHeading = table->m_nGridLines;
    def.lineUnderHeading = def.loadedLineUnderHeading;
    return def;
}

void CArCtrl::ApplyDocumentDefinition() {
    const CArDocDefinition& def = m_Definition;
    // The had flags must still describe the shown alternative, so each apply needs a load before
    // it. A second apply on the same record would see the same differences and replace a part just
    // created.
    if (!m_pShownAlt || !def.changed) return;
    // The changes go into the heading's own copy, never into a template
    // alternative.
    CReportRub* rub = GetCurrentRub();
    if (!rub || m_pShownAlt != rub->PeekCurrentAlt()) EnsureOwnAlternative();
    // Checked again because EnsureOwnAlternative may have replaced the pointer.
    if (!m_pShownAlt) return;
    CReportAlt& alt = *m_pShownAlt;

    // Every part out, from the front.
    std::unique_ptr<CRepText> first;
    std::unique_ptr<CRepText> second;
    std::unique_ptr<CRepTabell> table;
    std::vector<std::unique_ptr<CRepAltItem>> further;
    // The part at the front is always the first of its kind, so the Take calls remove exactly the
    // one tested. Text A, table, text B, text C become first A, table, second B, and C in further.
    while (alt.GetPartCount() > 0) {
        if (alt.IsTabellAt(0)) {
            auto taken = alt.TakeFirstTabell();
            if (!table)
                table = std::move(taken);
            else
                further.push_back(std::move(taken));
        } else {
            auto taken = alt.TakeFirstText();
            if (!first)
                first = std::move(taken);
            else if (!second)
                second = std::move(taken);
            else
                further.push_back(std::move(taken));
        }
    }
    // The window lays out the emptied alternative here, before any part taken out is deleted
    // below.
    if (m_pWindow) m_pWindow->LayoutParts();

    // With table and text as the parts, the loop put the only text into first although it stands
    // after the table. Left there, a newly added text before would overwrite it.
    if (!def.hadTextBefore && def.hadTextAfter && first && !second) second = std::move(first);

    if (def.textBefore != def.hadTextBefore) {
        if (def.textBefore)
            first = std::make_unique<CRepText>();
        else
            first.reset();
    }

    // The headings decide the number of columns. Where another array is shorter, the missing
    // values become 0 or an empty code instead of being read past the end.
    const int columns = static_cast<int>(def.headings.size());
    const auto column = [&](const std::vector<unsigned>& values, int c) {
        return c < static_cast<int>(values.size()) ? static_cast<int>(values[static_cast<size_t>(c)]) : 0;
    };
    const auto code = [&](int c) { return c < static_cast<int>(def.codes.size()) ? def.codes[c] : CString(); };
    if (def.table != def.hadTable) {
        if (def.table) {
            // A new table takes the line under its heading the user chose.
            table = std::make_unique<CRepTabell>(def.lineUnderHeading);
            for (int c = 0; c < columns; ++c)
                table->InsertColumn(c, def.headings[c], column(def.types, c), column(def.widths, c), code(c));
        } else {
            table.reset();
        }
    } else if (def.table && table) {
        if (table->m_nGridLines != def.lineUnderHeading) {
            table->m_nGridLines = def.lineUnderHeading;
            table->SetModified();
        }
        // Columns are matched by position and the count is evened out at the right end. Going from
        // 5 to 3 deletes index 4 and then 3, so the indices still to be handled do not shift.
        while (table->GetColumnCount() < columns) {
            const int c = table->GetColumnCount();
            table->InsertColumn(c, def.headings[c], column(def.types, c), column(def.widths, c), code(c));
        }
        while (table->GetColumnCount() > columns) table->DeleteColumn(table->GetColumnCount() - 1);
        // Runs over all columns, including those just inserted, once the count matches the
        // definition.
        for (int c = 0; c < columns; ++c) {
            table->SetColumnHeading(c, def.headings[c], true);
            table->SetColumnYear(c, code(c));
            table->SetColumnWidth(c, column(def.widths, c));
            table->SetColumnType(c, column(def.types, c));
        }
    }

    if (def.textAfter != def.hadTextAfter) {
        if (def.textAfter)
            second = std::make_unique<CRepText>();
        else
            second.reset();
    }

    // Back in the order text before, table, text after; parts the editor
    // does not show (a third text) follow unchanged.
    const bool tracked = alt.IsTracked();
    alt.SetModified();
    if (first) alt.AddText(std::move(first));
    alt.SetModified();
    if (table) {
        // A table going into a tracked alternative is marked itself, whether it is new or was
        // there before.
        if (tracked) table->Mark();
        alt.AddTabell(std::move(table));
    }
    alt.SetModified();
    if (second) alt.AddText(std::move(second));
    for (auto& part : further) {
        alt.SetModified();
        // A unique_ptr to the base does not convert to one of the derived type, so ownership is
        // released and taken up again at once. IsTabell decides which cast is valid.
        if (part->IsTabell())
            alt.AddTabell(std::unique_ptr<CRepTabell>(static_cast<CRepTabell*>(part.release())));
        else
            alt.AddText(std::unique_ptr<CRepText>(static_cast<CRepText*>(part.release())));
    }
    if (tracked) alt.Mark();
    // Done after the parts are back, while the alternative holds them all.
    if (alt.HasDataMark()) alt.MarkAll();
    alt.SetModified();
    if (m_pWindow) m_pWindow->LayoutParts();
}

CReportRub* CArCtrl::CommitRubEdit() {
    CArRubMan& editor = m_RubMan;
    CReportDoc* doc = m_pReportCtrl ? m_pReportCtrl->GetDataDoc() : nullptr;
    // Null both for no item and for an item without a heading, such as the root. The items
    // themselves are therefore compared to tell whether the parent changed.
    const auto rubOf = [](CArDocTreeItem* item) { return item ? ArTreeItemOf(item)->GetRub() : nullptr; };
    CReportRub* oldParent = rubOf(editor.GetStartParent());
    CReportRub* newParent = rubOf(editor.GetParentItem());
    const bool moved = editor.GetStartParent() != editor.GetParentItem();

    std::unique_ptr<CReportRub> made;
    CReportRub* rub = nullptr;
    if (editor.IsNew()) {
        // Without a document there is nowhere to put a new heading, so nothing is made.
        if (!doc) return nullptr;
        made = std::make_unique<CReportRub>(editor.GetRubText());
        auto alt = std::make_unique<CReportAlt>(CString(kArCtrlOwnDocAltName));
        alt->MarkAll();
        made->SetCurrentAlt(std::move(alt));
        made->MarkAll();
        made->Mark();
        made->SetTitleTexts(editor.GetRubText());
        made->SetModified();
        // Kept because made gives up ownership when the heading is placed, while the pointer is
        // still needed for the return value.
        rub = made.get();
    } else {
        rub = GetCurrentRub();
        if (!rub) return nullptr;
    }

    // The edits go in before the heading is placed or moved, and they stay even if the move below
    // is refused.
    if (editor.IsModified()) editor.Apply(*rub);

    if (made) {
        // A new heading always lands in the document: under its parent
        // heading, or at the end of the top level when none was chosen.
        ArCtrlPlaceUnder(*doc, newParent, std::move(made));
    } else if (moved && doc && editor.GetParentItem()) {
        ArCtrlPlace place;
        // Not where the tree says it was, or a parent inside its own
        // subtree: the heading stays where it is.
        const bool found = ArCtrlFindPlace(*doc, rub, place) && place.parent == oldParent;
        // Detaching a heading takes its subtree along, so a new parent inside it would leave the
        // document too. A null newParent here means a parent item without a heading, and the
        // heading goes to the end of the top level.
        if (found && !(newParent && ArCtrlIsWithin(newParent, *rub)))
            ArCtrlPlaceUnder(*doc, newParent,
                             place.parent ? place.parent->DetachSubRub(place.index) : doc->DetachRub(place.index));
    }

    CollectNotes();
    if (m_pWindow) {
        m_pWindow->FillTree();
        m_pWindow->ShowHeading();
    }
    return rub;
}

int CArCtrl::RemoveRub(CArTreeItem* node) {
    CReportDoc* doc = m_pReportCtrl ? m_pReportCtrl->GetDataDoc() : nullptr;
    CReportRub* rub = node ? node->GetRub() : nullptr;
    ArCtrlPlace place;
    // A heading that is not found in the document by pointer is not deleted, even if the node
    // still shows it.
    if (!doc || !rub || !ArCtrlFindPlace(*doc, rub, place)) return 0;
    CRepDiffDoc& diff = m_pReportCtrl->GetDiffDoc();
    // Has to come before the deletion: the diff document holds a pointer that may lead to the
    // deleted heading or one below it, and the check itself walks the subtree.
    if (diff.GetLastInsertedRub() && ArCtrlIsWithin(diff.GetLastInsertedRub(), *rub)) diff.ClearLastInsertedRub();
    const int deleted = place.parent ? place.parent->DeleteSubRub(place.index) : doc->DeleteRub(place.index);
    if (!deleted) return 0;
    // The node may be reused for another heading or go with the rebuild:
    // nothing is current until the caller selects again.
    m_pShownAlt = nullptr;
    m_pCurrentNode = nullptr;
    // The notes first: the rebuilt nodes show the notes' new numbers.
    CollectNotes();
    if (m_pNodeList) m_pNodeList->Rebuild(*m_pReportCtrl);
    return 1;
}

CArTreeItem* CArCtrl::DeleteCurrent() {
    if (!m_pNodeList) return m_pCurrentNode;
    if (!GetCurrentRub()) return m_pNodeList->ItemAt(0);
    // Read before the removal, which clears the current node and rebuilds the list.
    const int position = m_pNodeList->IndexOf(m_pCurrentNode);
    if (!RemoveRub(m_pCurrentNode)) return m_pCurrentNode;
    CArTreeItem* node = m_pNodeList->ItemAt(position);
    // After the deletion the following node has normally taken the old position. If the deleted
    // one was last, say position 5 of 6 nodes, nothing is there and the new last node at 4 is
    // taken.
    if (!node) node = m_pNodeList->ItemAt(m_pNodeList->GetCount() - 1);
    // No force is needed: RemoveRub has set the current node to null, so even a reused node counts
    // as a new selection.
    SelectNode(node, false);
    return m_pCurrentNode;
}

namespace {

// One place down or up (or next to the target sibling) among the siblings,
// by identity; false when nothing moved.
bool ArCtrlMove(CReportDoc& doc, CReportRub& rub, const CReportRub* target, bool down) {
    ArCtrlPlace place;
    if (!ArCtrlFindPlace(doc, &rub, place)) return false;
    CReportRub* parent = place.parent;
    const auto count = [&] { return parent ? parent->GetSubRubCount() : doc.GetRubCount(); };
    // A target that is not in the same sibling list gives -1 and the move is refused, so this
    // function does not change a heading's parent or level.
    const auto indexOf = [&](const CReportRub* r) { return parent ? parent->IndexOfSubRub(r) : doc.IndexOfRub(r); };
    int to = -1;
    if (target) {
        const int t = indexOf(target);
        if (t < 0 || target == &rub) return false;
        // Its place once the moved heading is out of the list.
        const int shifted = t > place.index ? t - 1 : t;
        // Among A B C D, moving A down to C gives t 2, shifted 1 and to 2, hence B C A D. Moving D
        // up to B gives t 1 and to 1, hence A D B C.
        to = down ? shifted + 1 : shifted;
    } else {
        to = down ? place.index + 1 : place.index - 1;
        if (to < 0 || to >= count()) return false;
    }
    // Already in place, for example B moved down next to A directly before it. Returning false
    // spares the caller the rebuild.
    if (to == place.index) return false;
    std::unique_ptr<CReportRub> detached =
        parent ? parent->DetachSubRub(place.index) : doc.DetachRub(place.index);
    // The index counts places in the list without the moved heading, so the detach has to come
    // first.
    if (parent)
        parent->InsertSubRub(to, std::move(detached));
    else
        doc.InsertRub(to, std::move(detached));
    return true;
}

}  // namespace

void CArCtrl::AfterMove(CReportRub& rub) {
    // The notes are collected before the tree is filled, as in RemoveRub, so that the nodes get
    // the new numbers.
    CollectNotes();
    if (m_pWindow) {
        m_pWindow->FillTree();
        m_pWindow->ShowHeading();
    }
    // The node that shows the moved heading is current: the window moves
    // the node in the list before the heading, but when it did not the
    // rebuild has put another heading into the old node.
    if (m_pNodeList)
        if (CArTreeItem* node = m_pNodeList->FindRubNode(&rub)) m_pCurrentNode = node;
}

CArTreeItem* CArCtrl::MoveCurrent(const CReportRub* target, bool down) {
    CReportRub* rub = GetCurrentRub();
    CReportDoc* doc = m_pReportCtrl ? m_pReportCtrl->GetDataDoc() : nullptr;
    if (rub && doc && ArCtrlMove(*doc, *rub, target, down)) AfterMove(*rub);
    // Returned whether or not anything moved. After a move it is the node AfterMove found for the
    // heading, which may differ from the one before.
    return m_pCurrentNode;
}

CArTreeItem* CArCtrl::MoveCurrentDown(const CReportRub* target) { return MoveCurrent(target, true); }

CArTreeItem* CArCtrl::MoveCurrentUp(const CReportRub* target) { return MoveCurrent(target, false); }

// Parts of the shown alternative ---------------------------------------------------------------

int CArCtrl::GetPartCount() const { return m_pShownAlt ? m_pShownAlt->GetPartCount() : 0; }

CRepText* CArCtrl::GetText(int index) const {
    // The index counts texts and tables together. The table test is what makes the cast below
    // valid, so a table's index gives null.
    if (!m_pShownAlt || index < 0 || index >= m_pShownAlt->GetPartCount() || m_pShownAlt->IsTabellAt(index))
        return nullptr;
    return static_cast<CRepText*>(m_pShownAlt->GetPart(index));
}

CRepTabell* CArCtrl::GetTable(int index) const { return m_pShownAlt ? m_pShownAlt->GetTabell(index) : nullptr; }

int CArCtrl::SetPartText(int index, const CString& text) {
    CRepText* part = GetText(index);
    if (!part) return 0;
    // The text is marked as data before it is set; a missing part or a table at the index gives 0
    // and changes nothing.
    part->SetDataMark();
    part->SetTexts(text);
    return 1;
}

int CArCtrl::GetTableColumnCount(int index) const {
    const CRepTabell* table = GetTable(index);
    return table ? table->GetColumnCount() : 0;
}

int CArCtrl::GetTableRowCount(int index) const {
    const CRepTabell* table = GetTable(index);
    return table ? table->GetRowCount() : 0;
}

int CArCtrl::AppendTableRow(int index) {
    CRepTabell* table = GetTable(index);
    if (!table) return 0;
    table->AppendNewRow();
    // Appending refreshes the window itself. InsertTableRow, DeleteTableRow and SetTableCellText
    // do not, so their callers see to the display.
    if (m_pWindow) {
        m_pWindow->ShowHeading();
        m_pWindow->LayoutParts();
        m_pWindow->RepaintParts();
    }
    return 1;
}

int CArCtrl::InsertTableRow(int index, int row) {
    CRepTabell* table = GetTable(index);
    return table ? table->InsertNewRow(row) : 0;
}

int CArCtrl::DeleteTableRow(int index, int row) {
    CRepTabell* table = GetTable(index);
    return table ? table->DeleteRow(row) : 0;
}

int CArCtrl::SetTableCellText(int index, int column, int row, const CString& text) {
    CRepTabell* table = GetTable(index);
    // The row is checked here, but the column is passed on to the table as it is.
    if (!table || !table->GetRow(row)) return 0;
    table->SetCellText(column, row, text);
    return 1;
}

CString CArCtrl::GetColumnHeading(int index, int column) const {
    const CRepTabell* table = GetTable(index);
    return table ? table->GetColumnHeading(column, true) : CString();
}

int CArCtrl::SetColumnHeadingText(int index, int column, const CString& text, bool first) {
    CRepTabell* table = GetTable(index);
    return table ? table->SetColumnHeading(column, text, first) : 0;
}

CString CArCtrl::GetColumnCode(int index, int column) const {
    const CRepTabell* table = GetTable(index);
    return table ? table->GetColumnYear(column) : CString();
}

int CArCtrl::GetColumnWidth(int index, int column) const {
    const CRepTabell* table = GetTable(index);
    // -1 marks a missing table or column, so it can be told from a width of 0. GetColumnType
    // answers 0 in the same case.
    return table && table->IsValidColumnIndex(column) ? table->GetColumnWidth(column) : -1;
}

int CArCtrl::GetColumnType(int index, int column) const {
    const CRepTabell* table = GetTable(index);
    return table && table->IsValidColumnIndex(column) ? table->GetColumnType(column) : 0;
}

int CArCtrl::GetCellType(int index, int column, int row) const {
    const CRepTabell* table = GetTable(index);
    return table ? table->GetCellType(column, row) : 0;
}
