// Dialogs and controls the dialog-library tests share.
#pragma once

#include <string>
#include <vector>

#include <QLineEdit>
#include <QTest>

#include "uiframework/controls/PCtrl.h"
#include "uiframework/controls/SpinStrip.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

// Control ids of the sample template.
enum SampleId : int {
    IDC_NAME_LABEL = 1001,
    IDC_NAME = 1002,
    IDC_AMOUNT_LABEL = 1003,
    IDC_AMOUNT = 1004,
    IDC_NOTE = 1005,
    IDC_CHECK = 1006,
    IDC_RADIO_A = 1007,
    IDC_RADIO_B = 1008,
    IDC_LIST = 1009,
    IDC_COMBO = 1010,
    IDC_APPLY = 1011,
    IDC_GROUP = 1012,
};

// A dialog like the program's: labels, edits, a check box, two radio
// buttons, a list and a combo, OK, Cancel and Apply.
extern const DlgTemplate g_sampleTemplate;
// The same controls without an OK button (Enter moves between fields).
extern const DlgTemplate g_noOkTemplate;

// Shows the dialog and waits until it has the focus.
void ShowActive(CPDialog& dialog);
// Types the text into the widget key by key, letters outside ASCII included.
void TypeText(QWidget* widget, const QString& text);

// An edit bound to a value that follows the protocol as the library's
// edit field does: it asks before every typed change, hands the text to its
// value on every change, and reports focus, changes and commits.
class BoundEdit : public QLineEdit, public CPCtrl {
public:
    BoundEdit() = default;
    void UpdateFromValue() override;
    void UpdateValue() override;
    int OnReflectCommand(int code) override;
    int QueryValid() override;
    int GetNextCtrlId() override { return nextId; }
    int GetCtlColorClass(int type) override { return colorClass; }

    int nextId = 0;
    int colorClass = 0;
    int shown = 0;  // times the value was shown

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_showing = false;
};

// A dialog that records the protocol hooks and commands it receives.
class RecordingDialog : public CPDialog {
public:
    explicit RecordingDialog(const DlgTemplate& t) : CPDialog(t) {}
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlChangeRefused(const PCtrlNotify& n) override;
    int OnCtrlActivate(const PCtrlNotify& n) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlSetFocus(const PCtrlNotify& n) override;
    int OnCtrlKillFocus(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    bool OnCmdMsg(int id, int code) override;

    std::vector<std::string> log;
    int allowChange = 1;
    int activateAnswer = 0;
    // Extra text for the log line of OnCtrlChanged (what the value held then).
    std::string (*describeChange)(RecordingDialog&) = nullptr;
};

// A repeat timer the test fires by hand; it records every start.
class FakeTimer : public CSpinTimer {
public:
    void Start(int milliseconds) override {
        running = true;
        intervals.push_back(milliseconds);
    }
    void Stop() override { running = false; }
    bool running = false;
    std::vector<int> intervals;
};
