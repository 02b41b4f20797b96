// The heading editor behind the editor's dialogs for a new or changed
// document: it edits a working copy of one heading and writes it into the
// document when the user confirms. It sees the editor's document tree
// through CArDocTree and fills the parent choice through CArItemCombo.
#pragma once

#include <memory>

#include "platform/CString.h"

class CArReportCtrl;
class CReportRub;

// An item of the editor's document tree; the editor defines it.
class CArDocTreeItem;

// What the heading editor needs of the document tree.
class CArDocTree {
public:
    enum ItemKind : int { kRoot = 0, kEnd = 6 };

    virtual ~CArDocTree() = default;
    virtual CArDocTreeItem* GetFirstItem() const = 0;
    // Null after the last item.
    virtual CArDocTreeItem* GetNextItem(CArDocTreeItem* item) const = 0;
    // Null for the root.
    virtual CArDocTreeItem* GetParentItem(CArDocTreeItem* item) const = 0;
    virtual int GetKind(CArDocTreeItem* item) const = 0;
    virtual int GetLevel(CArDocTreeItem* item) const = 0;
    // The heading the item stands for; null for none.
    virtual CReportRub* GetRub(CArDocTreeItem* item) const = 0;
};

// A combo box that takes texts with a tree item each.
class CArItemCombo {
public:
    virtual ~CArItemCombo() = default;
    virtual void ResetContent() = 0;
    // The index of the new entry.
    virtual int AddItem(const CString& text, CArDocTreeItem* item) = 0;
    virtual void SetCurSel(int index) = 0;
};

class CArRubMan {
public:
    CArRubMan();
    ~CArRubMan();
    CArRubMan(const CArRubMan&) = delete;
    CArRubMan& operator=(const CArRubMan&) = delete;

    // Every field zeroed and the working heading made fresh ("Ny Rubrik").
    void NewRub();
    void SetTree(CArDocTree* tree) { m_pTree = tree; }
    void SetCurrentItem(CArDocTreeItem* item) { m_pCurrentItem = item; }
    void SetCtrl(CArReportCtrl* ctrl) { m_pCtrl = ctrl; }
    // 1 while a new heading is made, 0 while one is changed.
    void SetNew(bool isNew) { m_bNew = isNew ? 1 : 0; }
    bool IsNew() const { return m_bNew != 0; }
    bool IsModified() const { return m_bModified != 0; }

    // The parent of the current item, and the working heading from the
    // current item's heading; for a new heading only the parent cleared.
    void Load();
    // The working heading written into the target (a new own-document id
    // first when it has none); the level from the parent.
    void Apply(CReportRub& target);

    bool CanMoveTo(CArDocTreeItem* item) const;
    int MoveTo(CArDocTreeItem* item);
    // Trimmed; free among the future siblings, ignoring case.
    bool IsNameFree(const CString& name) const;
    int SetName(const CString& name);
    int SetTitle(const CString& text);
    CString GetRubText() const;
    void SetDocId(const CString& text);
    void SetNoteMark(int mark);
    void SetPageBreak(int pageBreak);
    void SetShowPageHeader(bool show);
    void SetShowPageNumber(bool show);
    void SetStartPageNumbering(bool start);
    // 1 when the reference was really added or removed.
    int AddNoteReference(int id);
    int RemoveNoteReference(int id);

    CArDocTreeItem* GetParentItem() const { return m_pParentItem; }
    CArDocTreeItem* GetStartParent() const { return m_pStartParent; }
    CArDocTree* GetTree() const { return m_pTree; }
    bool HasDocId() const;
    CString GetDocId() const;
    CString GetNoteIdText() const;
    CReportRub& GetWorkingRub() { return *m_pRub; }

    // The root ("Årsredovisning") and every item with a heading, each with
    // its item; the selected item's entry selected. The number of entries.
    int FillParentCombo(CArItemCombo& combo, CArDocTreeItem* selected) const;

private:
    // The working heading before any edit.
    static std::unique_ptr<CReportRub> FreshRub();

    CArDocTree* m_pTree = nullptr;
    CArDocTreeItem* m_pCurrentItem = nullptr;
    CArDocTreeItem* m_pParentItem = nullptr;
    CArDocTreeItem* m_pStartParent = nullptr;
    CArReportCtrl* m_pCtrl = nullptr;
    int m_bNew = 0;
    int m_bModified = 0;
    std::unique_ptr<CReportRub> m_pRub;
};
