// The tree list boxes of a balance-sheet or income-statement template:
// CBrRrTreeList shows one of the parent company's two templates row by row
// with its amounts, and prints itself (the rows with their base-account
// intervals, then a picture of the list as shown); CBrRrSamtrakTreeList,
// the template editor's list, shows any of the open group's four templates
// with the company-table rows and both years' balances in columns.
//
// The rows belong to the open group's template, which outlives the box:
// the box shows the template's own row list and never owns a row.
#pragma once

#include "printroad/print/PrintData.h"
#include "uiframework/tree/PTreeList.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

// The command the list's context-menu entry "Egenskaper rad ..." sends to
// the window that holds the list.
inline constexpr int kBrRrChangeRowCommand = 64127;

class CBrRrTreeList : public CPTreeList, public CPrintData {
public:
    explicit CBrRrTreeList(QWidget* parent = nullptr);
    ~CBrRrTreeList() override;

    // The template shown: the parent company's BR when the BR flag is set,
    // else its RR; null when the open group has none.
    virtual CBrRrTreeNodePtrList* GetTree() const;
    // Shows the rows of GetTree() (after the flags are set); the rows are
    // listed by FillList.
    void ShowTree();
    // Recomputes the balances of the parent company's BR and RR.
    virtual void UpdateAmounts();
    // The line of a row: name, tab, rounding mark, then the year's balance
    // for sums and non-zero rows (BrRrItemText).
    virtual CString GetItemText(const CBrRrMallNodeInfo& row) const;
    // Whether the list shows one of the group's templates (its printed
    // title gets " Samtrak").
    virtual bool IsGroupTemplate() const { return false; }

    bool UseSmallIcons() const override { return true; }
    // After the menu's own entries a separator, then with a selected row
    // "Egenskaper rad ..." sending 64127 to the window holding the list.
    int AddContextMenuItems(int, int) override;
    void DrawColumns(CTreeRowPainter& painter, const CRect& rect, unsigned itemState, const CString& text,
                     const CNodeInfo* node, int colourMode, bool print) override;

    // Printing --------------------------------------------------------------------------
    // The page title: "Balansräkningsmall" or "Resultaträkningsmall", with
    // " Samtrak" for a group template.
    CString PrintTitle() const;
    // The group's standard page header with the title.
    int PrintPageHeaderInt(int param, int pageInSection) override;
    // The rows-and-intervals listing, then the picture of the list.
    int Print(int param) override;
    // The listing: nothing for an empty template; the head line "Rad" and
    // "Baskontointervall", a rule, then each row's name (cut to 60 percent
    // of the line) and its interval at the right, wrapped in the right part
    // when longer than 40 characters.
    void PrintListing();
    // The picture: the listed lines on pages, whole lines per page, each
    // drawn by the list's own row drawing in 10-point Arial.
    bool LayoutPart(int param, CRect& rect, int part, int startOffset, int& nextOffset) override;
    bool DrawPart(PrintDevice& dc, int param, void* ptrParam, const CRect& rect, int part,
                  int startOffset) override;
    // The height of a printed line in twips: the item height at 96 pixels
    // per inch.
    int PrintLineHeight() const;

    int m_nBR = 1;  // 1 the balance sheet, 0 the income statement

private:
    // The printed line's width in twips while a picture part is drawn (the
    // columns are put at their headings' places scaled to it); 0 otherwise.
    int m_printWidth = 0;
};

class CBrRrSamtrakTreeList : public CBrRrTreeList {
public:
    explicit CBrRrSamtrakTreeList(QWidget* parent = nullptr);

    // Group BR, group RR, parent BR or parent RR by the two flags.
    CBrRrTreeNodePtrList* GetTree() const override;
    // Both templates of the side: the group's with the flags 16 and 17,
    // the parent company's with 0 and 1.
    void UpdateAmounts() override;
    // Name (shares put in for the placeholders), tab, the row ids joined
    // by ", ", tab, the year's balance cell, tab, the previous year's.
    CString GetItemText(const CBrRrMallNodeInfo& row) const override;
    bool IsGroupTemplate() const override { return m_bGroup != 0; }
    // The selected entry filled with the highlight (light grey without the
    // focus on plain colours); bold for rows of level below 2 and sums of
    // level 2.
    void DrawColumns(CTreeRowPainter& painter, const CRect& rect, unsigned itemState, const CString& text,
                     const CNodeInfo* node, int colourMode, bool print) override;

    int m_bGroup = 1;

protected:
    // Ctrl with Home, Page Up, Page Down or End steps through the editor's
    // commands (the shell hands them to the dialog first); the list does
    // not page on them as well.
    void keyPressEvent(QKeyEvent* event) override;
};

// Whether the editor's list draws the row bold: level below 2, or a sum of
// level 2.
bool IsBrRrBoldRow(const CBrRrMallNodeInfo& row);
