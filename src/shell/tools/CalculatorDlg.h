// The calculator window (dialog 1400, "Räknare"): takes the amount of the
// edit that had the focus into its display, runs the rules of CCalcEngine
// on keys and buttons, and on "&Överför" writes the display back into that
// edit. It runs modally, one at a time (CalculatorState().open).
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "shell/tools/CalcEngine.h"
#include "uiframework/dialog/PDialog2.h"

class CCalculatorDlg;
class QTimer;

// The display: keys go through the calculator's rules before the edit
// sees them.
class CCalcEditWnd : public QLineEdit, public CCalcDisplay {
    Q_OBJECT
public:
    explicit CCalcEditWnd(CCalculatorDlg& dialog);
    // A character as typed (button: it came from a digit, " ," or "<-").
    void TypeChar(char c, bool fromButton);

    CString GetText() const override;
    void SetText(const CString& text) override;
    void Insert(char c) override;
    void Backspace() override;
    void CaretToEnd() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CCalculatorDlg& m_dialog;
};

class CCalculatorDlg : public CPDialog2 {
    Q_OBJECT
public:
    enum TargetKind : int { kTargetNone = 0, kTargetEdit = 1, kTargetGrid = 2 };

    // The target is the widget with the focus now: a plain edit ("EDIT"),
    // or, for a grid's cell editor ("GXEDIT"), the grid with its current
    // cell.
    explicit CCalculatorDlg(QWidget* parent = nullptr);
    ~CCalculatorDlg() override;

    // Whether a calculator was open when this one was made: the caller
    // runs this one only when not.
    bool WasOpen() const { return m_wasOpen; }
    TargetKind GetTargetKind() const { return m_target ? m_targetKind : kTargetNone; }
    CCalcEngine& Engine() { return *m_engine; }
    CCalcEditWnd* Display() const { return m_display; }

    // Shows a button pressed for a moment (typed keys are not held up).
    void FlashButton(int id);
    // Runs a button as a click does.
    void RunButton(int id);
    // "M&R" and the default button after a step.
    void UpdateButtons();

    bool OnInitDialog() override;
    bool OnCommand(int id, int code, QWidget* ctrl) override;
    void OnCancel() override;
    void OnDestroy() override;

private:
    void WriteBack();
    // The text the target holds: the edit's, or the grid's current cell's
    // after the grid committed it (none when the grid answers the
    // read-only question with yes: the target is dropped then).
    bool ReadTarget(CString& text);
    // Whether the target answers the read-only question with yes.
    bool IsTargetReadOnly() const;

    std::unique_ptr<CCalcEngine> m_engine;
    QPointer<CCalcEditWnd> m_display;
    QPointer<QWidget> m_target;
    TargetKind m_targetKind = kTargetNone;
    bool m_wasOpen = false;
    QPointer<QAbstractButton> m_flashed;
    QTimer* m_flashTimer = nullptr;
};

// The calculator command: opens the calculator unless one is open.
void RunCalculator();
