// The template editor (template 128): the open group's balance-sheet and
// income-statement templates, of the group or of the parent company, shown
// row by row with their company-table rows and balances; rows are made,
// changed, deleted and moved in the group's trees at once. Every change
// marks the group modified; the caller marks it again on OK.
#pragma once

#include <functional>

#include "setup/editor/BrRrTreeList.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CBrRrMallNodeInfo;
class CMainFrame;

enum BrRrMallSamtrakIds : int {
    IDD_BRRR_MALL = 128,
    IDC_MALL_BR = 1386,         // "&Balansräkning"
    IDC_MALL_RR = 1387,         // "&Resultaträkning"
    IDC_MALL_BRLIST = 1388,
    IDC_MALL_RRLIST = 1389,
    IDC_MALL_HEAD_TEXT = 1113,  // "{b:Radtext}"
    IDC_MALL_HEAD_RAD = 1160,   // "{b:Tablårad}"
    IDC_MALL_HEAD_SALDO = 1161, // "{b:Saldo}"
    IDC_MALL_HEAD_FG = 1163,    // "{b:Saldo fg}"
    IDC_MALL_DOWN = 9831,
    IDC_MALL_UP = 9832,
    IDC_MALL_EXPAND = 1392,     // "Expand. &alla"
    IDC_MALL_COLLAPSE = 1393,   // "&Kompr. alla"
    IDC_MALL_RUBRIKER = 1394,   // "Endast r&ubriker"
    IDC_MALL_ALLA = 1710,       // "A&lla"
    IDC_MALL_ANVANDA = 1711,    // "&Endast använda"
    IDC_MALL_KONTROLL = 1158,   // "Kontrollera mallen ..."
    IDC_MALL_KONTOINFO = 1520,  // "Konto&info ..."
    IDC_MALL_PREVIEW = 1518,    // "&Förhandsgranska ... "
    IDC_MALL_STANG = 1000,      // "&Stäng"
    ID_MALL_NEW = 64126,
    ID_MALL_CHANGE = 64127,
    ID_MALL_DELETE = 64128,
    ID_MALL_FIRST = 64129,
    ID_MALL_PREV = 64130,
    ID_MALL_NEXT = 64131,
    ID_MALL_LAST = 64132,
    ID_MALL_PRINT = 64134,
};

class CBrRrMallSamtrakDlg : public CPToolDialog {
public:
    // group: the group's templates, else the parent company's.
    explicit CBrRrMallSamtrakDlg(bool group, QWidget* parent = nullptr);
    ~CBrRrMallSamtrakDlg() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnDestroy() override;

    // The template findings of the side; true when the dialog may close
    // (nothing found, or "&Fortsätt ändå").
    bool CheckTemplate();
    // Refills the visible list, keeping its selection.
    void RefreshList();
    // Whether the command may run now (New, Change and Delete need an open
    // group whose closing is not locked, Change and Delete a selected row;
    // Konto&info is the parent company's only).
    bool IsCommandEnabled(int id) const;
    // Greys the toolbar's buttons by IsCommandEnabled.
    void UpdateToolBar();

    bool IsGroup() const { return m_bGroup; }
    bool IsBrShown() const;
    CBrRrSamtrakTreeList& GetBrList() { return m_brList; }
    CBrRrSamtrakTreeList& GetRrList() { return m_rrList; }
    CBrRrSamtrakTreeList& VisibleList() { return IsBrShown() ? m_brList : m_rrList; }
    const CBrRrSamtrakTreeList& VisibleList() const { return IsBrShown() ? m_brList : m_rrList; }

    // What the editor asks of other windows (tests put their own in):
    // the row dialog (IDOK when it changed the tree), the preview of the
    // statement shown, and the account information of row ids.
    virtual int RunRowDialog(CBrRrMallNodeInfo& row, const CBrRrMallNodeInfo* selected, bool newRow);
    virtual void ShowPreview();
    virtual void ShowKontoInfo(const CString& radIds);

private:
    void ShowStatement();
    void OnUrval(bool all);
    void OnNew();
    void OnChange();
    void OnDelete();
    void OnMove(bool down);
    void OnStep(int id);
    void OnHeadingsOnly();
    void OnKontoinfo();
    // Hides both lists, refills, shows the chosen one, recomputes both
    // trees and repaints.
    void RefreshAndRecompute();
    // The change question of the closing's lock.
    bool QueryChange();
    bool GroupMayChange() const;
    void MarkModified();

    bool m_bGroup;
    int m_nLockKind = 0;  // the closing's lock (not the annual report's)
    CBrRrSamtrakTreeList m_brList;
    CBrRrSamtrakTreeList m_rrList;
};

// The template editor's run for the frame's commands; tests put their own
// runner in (none: the dialog runs modal). The previous one is returned.
using TemplateEditorRunner = std::function<int(CBrRrMallSamtrakDlg&)>;
TemplateEditorRunner SetTemplateEditorRunner(TemplateEditorRunner runner);
// Runs the editor on the group's (EditGroupTemplate) or the parent
// company's templates (EditParentTemplate); OK marks the group modified.
// Nothing without an open group.
void EditGroupTemplate();
void EditParentTemplate();
// Puts 33014 and 33015 into the main frame's handler table once the frame
// exists (InstallSetup calls it).
void RegisterTemplateEditorCommands();
// Puts 33014 and 33015 into the handler table of a frame made already.
void AddTemplateEditorHandlers(CMainFrame& frame);
