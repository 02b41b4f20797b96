// A dialog that hosts drop-down combos: an account combo filled from a small
// chart of accounts, a date combo and a plain field, with a log of what the
// combos report.
#pragma once

#include <string>
#include <vector>

#include <QApplication>
#include <QListView>
#include <QTest>

#include "uiframework/combo/ComboDialog.h"
#include "uiframework/combo/ComboRules.h"
#include "uiframework/combo/DialogCombo.h"
#include "uiframework/dialog/PDialog2.h"

enum ComboFixtureId : int {
    IDC_CF_ACCOUNT = 3101,
    IDC_CF_DATE = 3102,
    IDC_CF_NOTE = 3103,
};

extern const DlgTemplate g_comboHostTemplate;

class ComboHostDialog : public CPDialog2 {
public:
    ComboHostDialog() : CPDialog2(g_comboHostTemplate) {}

    void FillComboList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) override;
    const ListColumnDesc* GetComboColumns(int id) override;
    void OnComboNewButton(int id) override { ++newButtonPresses; }
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    void OnCancel() override { ++cancels; }
    void OnComboSortChanged(int id, int sortColumn, bool descending) override {
        rememberedSort = sortColumn;
        rememberedDescending = descending;
    }
    bool GetComboSortColumn(int id, int& sortColumn, bool& descending) override {
        if (rememberedSort < 0) return false;
        sortColumn = rememberedSort;
        descending = rememberedDescending;
        return true;
    }

    std::vector<std::string> log;
    std::vector<CString> filters;
    int newButtonPresses = 0;
    int cancels = 0;
    bool refuseChanges = false;
    int rememberedSort = -1;
    bool rememberedDescending = false;
};

// The open list drop-down, or null.
CPComboDialog* OpenListDropDown();
CPKalenderDialog* OpenCalendarDropDown();
// Runs posted events (and deferred deletions).
void SettleEvents();
// Clicks the list drop-down's row.
void ClickDropDownRow(CPComboDialog* dropDown, int row);
void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The host and its drop-down in one picture, the drop-down where the
// screen shows it.
QImage GrabWithDropDown(QWidget& host, QWidget* dropDown);
