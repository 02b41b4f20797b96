// A dialog with one control of each bound kind (check boxes, a radio group,
// both combo kinds, owner-drawn buttons, a list with a header placeholder)
// and a value that records what its control hands it.
#pragma once

#include <vector>

#include "DialogFixtures.h"
#include "foundation/values/CtrlConnector.h"

enum ControlsId : int {
    IDC_C_NAME = 2001,
    IDC_C_THREE = 2002,      // three-state check box
    IDC_C_CHECK = 2003,
    IDC_C_RADIO1 = 2004,
    IDC_C_RADIO2 = 2005,
    IDC_C_RADIO3 = 2006,
    IDC_C_ACCOUNT = 2007,    // combo with an edit part
    IDC_C_KIND = 2008,       // drop-down list
    IDC_C_PLAIN = 2009,      // plain button
    IDC_C_CODED = 2010,      // framed coded button
    IDC_C_FLAT = 2011,       // 'S' button
    IDC_C_HEADER = 2012,     // header placeholder
    IDC_C_LIST = 2013,
    IDC_C_GROUP = 2014,
    IDC_C_RADIO_LABEL = 2015,
};

extern const DlgTemplate g_controlsTemplate;

// A value bound through the connector that records every hand-over.
class RecordingValue : public CPCtrlConnector {
public:
    RecordingValue() = default;
    explicit RecordingValue(int v) : value(v) {}
    explicit RecordingValue(const char* t) : text(t) {}

    int GetTypeId() const override { return 2; }
    CString GetText() const override { return text; }
    int GetInt(int) const override { return value; }
    void SetText(const char* t) override {
        text = t;
        texts.emplace_back(t);
    }
    void SetInt(int v) override {
        value = v;
        ints.push_back(v);
    }
    bool IsValid() const override { return true; }
    int GetMaxLength() const override { return -1; }

    // Program code changing the value shows it in the control.
    void Assign(int v) {
        value = v;
        if (GetCtrl()) GetCtrl()->UpdateFromValue();
    }
    void Assign(const char* t) {
        text = t;
        if (GetCtrl()) GetCtrl()->UpdateFromValue();
    }

    CString text;
    int value = -1;
    std::vector<int> ints;
    std::vector<CString> texts;
};

// The lines of the dialog's log about the control.
std::vector<std::string> LogLinesOf(const RecordingDialog& dialog, int id);

// Sends a left click at the widget's point (default: its centre), as the
// mouse would.
void ClickAt(QWidget* widget, QPoint point = QPoint(-1, -1));
