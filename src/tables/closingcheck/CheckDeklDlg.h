// CCheckDeklDlg: the closing check's dialog ("Bokslutskontroll", template
// 138; before lock and export template 139; template 167 only holds a list
// for others). It lists the findings one row each under their headings,
// shows the suggested action of the selected one, filters by kind and by
// done mark, marks warnings as done ("Klarmarkera") and opens the place of
// a finding ("Gå &till"). OK stores the marks in the group's list; "&Avbryt"
// and "Gå &till" drop the marks made since the dialog opened.
//
// CCheckDeklList is its list: each row carries its finding; the "Typ"
// column is drawn as the kind's picture, followed by "(K)" for a finding
// marked done.
#pragma once

#include <vector>

#include <QPixmap>

#include "shell/dialogs/BaseDialog2.h"
#include "tables/closingcheck/Check.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PList.h"

class CCheckDeklDlg;

// The pictures of the two kinds (our own): a red disc with a cross for an
// error, a yellow triangle with "!" for a warning.
QPixmap CheckKindPicture(int kind, int size);

class CCheckDeklList : public CPList {
    Q_OBJECT
public:
    explicit CCheckDeklList(CCheckDeklDlg& dialog) : CPList(nullptr), m_dialog(dialog) {}

    int AddEntry(const CString& text, CCheck* finding);
    void RemoveEntries();
    // The finding of a row; none outside the list.
    CCheck* GetFinding(int index) const;

    void DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) override;
    void OnRButtonDown(int flags, const QPoint& point) override;
    void OnCtrlWindowDestroyed() override;

private:
    CCheckDeklDlg& m_dialog;
    std::vector<CCheck*> m_findings;
};

class CCheckDeklDlg : public CBaseDialog2 {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_DEKL_VIEW = 1835,
        IDC_DEKL_MARK = 1836,
        IDC_DEKL_HEADER = 1837,
        IDC_DEKL_LIST = 1153,
        IDC_DEKL_SUGGESTION_LABEL = 1155,
        IDC_DEKL_SUGGESTION = 1671,
        IDC_DEKL_TYPE_GROUP = 1838,
        IDC_DEKL_FEL = 1839,
        IDC_DEKL_FEL_ICON = 1840,
        IDC_DEKL_WARNINGS = 1841,
        IDC_DEKL_WARNINGS_ICON = 1842,
        IDC_DEKL_SAVE_SETTINGS = 1843,
        IDC_DEKL_OK = 1000,
        IDC_DEKL_PRINT = 1001,
        IDC_DEKL_CANCEL = 1158,
        IDC_DEKL_GOTO = 1157,
        IDC_DEKL_HELP = 57670,
    };
    // The menu command that marks the selected finding.
    static constexpr int kCmdMarkDone = 33031;
    static constexpr const char* kErrorNotMarkable = "Det går inte att klarmarkera fel.";

    // templateId 138, 139 or 167; the caption replaces the template's when
    // not empty.
    explicit CCheckDeklDlg(int templateId, const CString& caption = CString(), QWidget* parent = nullptr);
    ~CCheckDeklDlg() override;

    // The findings, owned by the dialog.
    CCheckList& GetCheckList() { return m_Owner.List(); }
    CCheckDeklList& GetList() { return m_List; }
    int GetViewMode() const { return m_nViewMode; }

    // Fills the list from the findings by the kind boxes and the view mode.
    void FillList();
    // Marks or unmarks the selected finding.
    void MarkSelected();
    // Closes with 1157 and opens the place of the selected finding.
    void GoToSelected();

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The suggestion, the mark button's caption and the buttons' states;
    // a change of a kind box fills the list again.
    void UpdateControls(int changedId);
    void OnOK();
    void ChangeViewMode();
    bool ShowsKind(int kind);

    CString m_strCaption;
    CCheckDeklList m_List{*this};
    CCheckOwner m_Owner;
    CPCheckButton m_Fel;
    CPCheckButton m_Warnings;
    CPCombo m_View;
    int m_nViewMode = 0;
    bool m_bFilling = false;
    bool m_bInitialised = false;
};

// The program-wide values of the dialog: the last view mode (0 at start,
// taken back from a dialog closed with OK) and whether warnings are shown
// (the setting "DeklKollWarning", 1 unless set to 0).
int GetClosingCheckViewMode();
void SetClosingCheckViewMode(int mode);
bool GetClosingCheckWarnings();
// Sets the value and writes it to the settings file.
void StoreClosingCheckWarnings(bool shown);

// Runs the full closing check in the dialog of the template: the message
// "Bokslutskontrollen har utförts ..." and 1 when nothing was found,
// otherwise the dialog's result (1 when the user goes on).
int RunClosingCheck(int templateId, const CString& caption, const CString& buttonText);
