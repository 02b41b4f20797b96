// The document tree: everything the user can open in the group, under fixed
// section headings ("Min sida", the company tables, the group table, the
// worksheets by the kind of group vouchers they post, the attached
// documents). The list's logic is here, apart from any window: filling,
// selection kept over a refill, navigation, entry texts, drawing places,
// the done-state toggle and what opening an entry does. The bar and the
// dialog "Öppna dokument" show it.
#pragma once

#include <span>
#include <vector>

#include "platform/CString.h"
#include "shell/group/WorksheetCommands.h"

class CDocHant;
class CDocTempl;
class CSamtrakData;

// What an entry opens.
enum DocTarget : int {
    kDocTargetGroupTable = 0,
    kDocTargetCompanyTable = 1,
    kDocTargetDocument = 2,
    kDocTargetCommand = 3,
};
// Whether and how an entry has a done-state.
enum DocStateKind : int {
    kDocStateNone = 0,        // headings, "Min sida"
    kDocStateTable = 1,       // tables and worksheets
    kDocStateAttachment = 3,  // attached documents
};

// The command that "Min sida" runs, and the navigation commands.
inline constexpr int kMyPageCommand = 33222;
inline constexpr int kNavigateFirst = 40806;
inline constexpr int kNavigatePrevious = 40807;
inline constexpr int kNavigateNext = 40808;
inline constexpr int kNavigateLast = 40809;

// One entry of the list.
struct DocTreeItem {
    CString text;
    int level = 0;
    int stateKind = kDocStateNone;
    int target = kDocTargetDocument;
    int id = -1;
    bool heading = false;
    CString letter;  // of a heading that numbers the vouchers under it

    bool IsAttachment() const { return stateKind == kDocStateAttachment; }
    bool HasLetter() const { return heading && !letter.IsEmpty(); }
};

// The section names 0 to 6 (also the places of attached documents); empty
// for any other index.
CString GetDocumentKindName(int index);

// Where the bar draws an entry: the icon (0 none) and its left, and the
// text's left, from the entry's left edge.
struct DocTreeItemPlace {
    int icon = 0;
    int iconX = 0;
    int textX = 0;
};
DocTreeItemPlace GetDocTreeItemPlace(const DocTreeItem& item, int state);

// What the frame does for entries that are not documents.
class CDocTreeTargets {
public:
    virtual ~CDocTreeTargets() = default;
    virtual void OpenGroupTableWindow() = 0;
    virtual void OpenCompanyTableWindow(int companyId) = 0;
    virtual void RunCommand(int id) = 0;
};

class CDocumentTreeList {
public:
    // The previous year's documents are listed (the voucher copy dialog).
    explicit CDocumentTreeList(bool previousYear = false) : m_bPreviousYear(previousYear) {}

    // Refills the list from the group, the store and the attached documents
    // (see the section order above); the selected entry (by target and id)
    // stays selected when it is still there. With the group's automatic
    // numbering on, the worksheets under a lettered heading get their names
    // ("F1", "F2", ..., "I1", "K1").
    void Fill(CSamtrakData& group, bool skipTables, CDocHant& store, bool skipAcquisition,
              std::span<const DocTreeAttachment> attachments);
    // Empties the list (the group was closed).
    void Clear();

    int GetCount() const { return static_cast<int>(m_items.size()); }
    const DocTreeItem* GetItem(int index) const;
    bool IsFilling() const { return m_bFilling; }
    bool IsPreviousYear() const { return m_bPreviousYear; }

    // Selection ---------------------------------------------------------------
    int GetCurSel() const { return m_nSelected; }
    void SetCurSel(int index);
    const DocTreeItem* GetSelectedItem() const { return GetItem(m_nSelected); }
    // The first entry with both equal; false (selection unchanged) when none.
    bool SelectItem(int target, int id);
    bool SelectDocument(const CDocTempl& worksheet) { return SelectItem(kDocTargetDocument, WorksheetId(worksheet)); }
    bool SelectTableItem(int companyId) { return SelectItem(kDocTargetCompanyTable, companyId); }
    bool SelectGroupTableItem() { return SelectItem(kDocTargetGroupTable, -1); }
    bool SelectMyPageItem() { return SelectItem(kDocTargetCommand, kMyPageCommand); }

    // Queries of the frame's command updates ------------------------------------
    bool IsSelectedNotHeading() const;
    bool IsSelectedDocument() const;
    bool IsSelectedDone() const;
    int CountEntries() const;

    // The first entry that is no heading in the command's direction from the
    // index; -1 when none.
    int FindNavigableItem(int from, int command) const;
    // The text an entry shows (worksheets with their names and markers).
    CString GetItemText(int index) const;
    // The done-state of an entry (0 for entries without one).
    int GetItemState(int index) const;

    // Toggles the selected entry's done-state (0 and 2 become 1, 1 becomes
    // 0) and marks the group modified; false when the entry has none.
    bool ToggleSelectedDone();
    // Opens the selected entry: the tables and "Min sida" through the
    // frame, worksheets and (only on a double click) attached documents
    // through the worksheet commands. True when a modal dialog showing the
    // list is to end with OK.
    bool OpenSelected(bool byDoubleClick, CDocTreeTargets& frame);
    // The attached document of the id as the list was filled; null when
    // there is none.
    const DocTreeAttachment* GetAttachment(int id) const;

private:
    static int WorksheetId(const CDocTempl& worksheet);
    void AddAttachments(std::span<const DocTreeAttachment> attachments, int section, int level);
    void Number(CDocHant& store);
    CDocTempl* FindWorksheet(int id) const;
    const DocTreeAttachment* FindAttachment(int id) const;

    std::vector<DocTreeItem> m_items;
    std::vector<DocTreeAttachment> m_attachments;
    CSamtrakData* m_pGroup = nullptr;
    CDocHant* m_pStore = nullptr;
    int m_nSelected = -1;
    bool m_bPreviousYear;
    bool m_bFilling = false;
};
