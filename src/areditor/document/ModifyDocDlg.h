// Dialog 821 "Ändra dokument" ("Skapa dokument" when it creates one): the
// note's linked rows, the document's caption and place in the tree, its
// parts, the columns of its table and its print properties. It changes
// nothing before OK; OK writes into the heading edit state and the
// controller's document definition, which the editor then applies.
#pragma once
#include <memory>
#include <vector>
#include "shell/dialogs/BokslutBaseDialog.h"

class CArCtrl;
class CArDefAltGrid;
class CArDocTreeItem;
class CArRubMan;
class CArTreeItemList;
class CPCombo;
class CPEdit;
struct CArDocDefinition;

class CModifyDocDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_MODDOC_LINK = 1005,
        IDC_MODDOC_LINKED = 1006,
        IDC_MODDOC_CAPTION = 1189,
        IDC_MODDOC_PLACE = 9712,
        IDC_MODDOC_TEXTBEFORE = 1152,
        IDC_MODDOC_TABLE = 9600,
        IDC_MODDOC_COLUMNS = 9601,
        IDC_MODDOC_LINE = 9605,
        IDC_MODDOC_GRID = 1182,
        IDC_MODDOC_TEXTAFTER = 9603,
        IDC_MODDOC_PAGEHEADER = 9715,
        IDC_MODDOC_NEWPAGE = 9716,
        IDC_MODDOC_PAGENUMBER = 9717,
        IDC_MODDOC_NUMBERING = 9517,
        IDC_MODDOC_OK = 1000,
        IDC_MODDOC_HELP = 57670,
    };

    // The controller fills its document definition for the edit state now.
    CModifyDocDlg(CArTreeItemList* tree, CArCtrl* controller, bool create, bool noteDefault,
                  QWidget* parent = nullptr);
    ~CModifyDocDlg() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnOK() override;
    // Escape with the heading drop-down open closes only the drop-down.
    void OnCancel() override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;

    // The heading drop-down of the column grid asks these.
    void FillDialogCombo(CPComboDialogList* list);
    CString GetDialogComboHeader() const;
    static const ListColumnDesc* GetDialogComboLayout();
    void FillComboList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) override;
    CString GetComboHeaderText(int id) override;
    const ListColumnDesc* GetComboColumns(int id) override;

    // Edit 1006 shows the rows the heading's note refers to again.
    void ShowLinkedRows();
    // "Koppl&a not ...".
    void OnLinkNote();
    void FillPlacementCombo();
    void UpdatePlacement();

    CArDefAltGrid* GetGrid() const { return m_grid.get(); }
    CArRubMan& GetRubMan() const { return *m_rubMan; }
    bool IsCreate() const { return m_create; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CArDocTreeItem* ChosenPlacement() const;
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    void EnableItem(int id, bool enable);
    // The placement, the caption, the page boxes and the parts as OK stores them.
    bool NamesParent() const;
    void Refuse(const CString& message, int focusId);

    CArTreeItemList* m_tree;
    CArCtrl* m_controller;
    CArRubMan* m_rubMan;
    CArDocDefinition* m_record;
    bool m_create;
    bool m_noteDefault;
    std::unique_ptr<CArDefAltGrid> m_grid;
    CPEdit* m_columns = nullptr;
    CPEdit* m_caption = nullptr;
    CPEdit* m_linked = nullptr;
    CPCombo* m_place = nullptr;
    std::vector<CArDocTreeItem*> m_placeItems;
};

// The document dialog as the editor runs it for a new document (isNew), a
// new own note (ownNote) or the current heading; extra is the editor's and
// changes nothing here. IDOK when the user confirmed.
int RunModifyDocDlg(CArTreeItemList* tree, CArCtrl* controller, bool isNew, bool ownNote, int extra,
                    QWidget* parent = nullptr);
