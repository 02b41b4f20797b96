// The collection of a dialog's input checks.
//
// A dialog that validates its input does not stop at the first problem: it
// records every problem as a check (an error, a warning or a piece of
// information, with its message and the control or grid cells it concerns)
// in a CErrorWarningHandler. The handler marks the offending edit fields in
// the error colour (light red) with the message as their tooltip, answers
// the grids which of their cells are in error, and at the end shows all
// messages in one numbered warning box: errors can block, warnings can be
// accepted with "Fortsätt ändå", and after a refusal the focus goes to the
// control of the first check. The checks stay until the owner removes them
// (which takes the marks away).
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <QPointer>

#include "platform/CString.h"
#include "uiframework/checks/DlgCheckRange.h"

class CPCtrlConnector;
class CPDialog;
class CPEditBase;
class CPToolTipCtrl;
class QWidget;

enum DlgCheckKind : int { kCheckError = 0, kCheckWarning = 1, kCheckInfo = 2 };

// One grid cell a check names (row and column from 0 in the data); a cell
// with the flag set is not gone to.
struct CDlgCheckCell {
    int row = 0;
    int column = 0;
    bool flag = false;
};
using CDlgCheckCells = std::vector<CDlgCheckCell>;

// A caller's object carried by a check; the check keeps its own copy.
class CDlgCheckUserData {
public:
    virtual ~CDlgCheckUserData() = default;
    virtual std::unique_ptr<CDlgCheckUserData> Clone() const = 0;
};

// A window whose cells checks can name (the grid windows): the focus goes to
// a cell in grid coordinates (row and column 0 are the headers).
class CPCheckCellTarget {
public:
    virtual ~CPCheckCellTarget() = default;
    virtual void GoToCheckCell(int gridRow, int gridColumn) = 0;
};

// A control that shows its value in an edit field of its own (the drop-down
// combo): the checks mark that field.
class CPEditHolder {
public:
    virtual ~CPEditHolder() = default;
    virtual CPEditBase* GetHeldEdit() = 0;
};

// One recorded check.
class CDlgCheck {
public:
    CDlgCheck() = default;
    CDlgCheck(const CDlgCheck& other);
    CDlgCheck& operator=(const CDlgCheck& other);
    virtual ~CDlgCheck() = default;

    bool HasCell(int row, int column) const;

    int kind = kCheckError;
    CString message;
    CPCtrlConnector* connector = nullptr;  // the value whose control the check concerns
    int ctrlId = -1;
    CDlgCheckCells cells;
    CDlgCheckRange target;
    int page = -1;          // the page the control lies on; -1 the handler's dialog
    bool appended = false;  // added by AppendError/AppendWarning
    std::unique_ptr<CDlgCheckUserData> userData;
};

// A set of texts, compared exactly.
class CSetHandler {
public:
    void Add(const CString& text) { m_texts.insert(std::string(text.c_str())); }
    bool Contains(const CString& text) const { return m_texts.count(std::string(text.c_str())) != 0; }
    void RemoveAll() { m_texts.clear(); }

private:
    std::unordered_set<std::string> m_texts;
};

class CErrorWarningHandler {
public:
    // The message of a check that makes ShowResult answer false at once.
    static constexpr char kChooseCancel[] = "Välj avbryt!";
    // The width of the tooltips of marked controls.
    static constexpr int kMarkTipWidth = 800;

    CErrorWarningHandler() = default;
    virtual ~CErrorWarningHandler();
    CErrorWarningHandler(const CErrorWarningHandler&) = delete;
    CErrorWarningHandler& operator=(const CErrorWarningHandler&) = delete;

    // Virtual operations --------------------------------------------------------
    virtual CPToolTipCtrl* GetPageToolTip(int page) { return nullptr; }
    virtual CPToolTipCtrl* GetToolTip();
    virtual CPDialog* GetPageDialog(int page) { return nullptr; }
    virtual CPDialog* GetDialog();
    virtual void SetDialog(CPDialog* dialog);
    // Goes to the check's control in the handler's dialog.
    virtual void FocusCheck(const CDlgCheck& check);
    // The user accepted the box.
    virtual void OnAccepted() {}
    // The dialog whose controls the checks name, with its tooltip control.
    virtual void Attach(CPDialog* dialog);
    // Shows the collected messages; true when the dialog may go on. See the
    // .cpp for the rules.
    virtual bool ShowResult(bool errorsBlock, bool okOnly);
    virtual void GoToCheck(CPDialog* dialog, const CDlgCheck& check);
    virtual void OnErrorAdded(const CDlgCheckRange& target, int page, int ctrlId, const CString& message) {}
    virtual void UnmarkPageCtrl(const CDlgCheckRange& target, int page, int ctrlId);
    virtual CPDialog* GetCheckDialog(CPDialog* dialog, const CDlgCheck& check);
    // Whether warnings mark their controls (and grid cells) like errors.
    virtual bool MarkWarnings() { return false; }

    // Adding --------------------------------------------------------------------
    // Records a check unless a like one (same kind, message ignoring case,
    // control and connector) already covers it; false when refused. Row -1
    // means no single cell; cells, when given, are copied.
    bool AddCheck(const CDlgCheckRange& target, int page, int kind, const CString& message, CPCtrlConnector* connector,
                  int ctrlId, int row, int column, const CDlgCheckCells* cells, const CDlgCheckUserData* userData);
    // The same without target, connector and user data (the connector is
    // not compared).
    bool AddPageCheck(int page, int kind, const CString& message, int ctrlId, int row, int column,
                      const CDlgCheckCells* cells);

    // The control of a bound value, marked.
    bool AddError(const CDlgCheckRange& target, CPCtrlConnector& connector, const CString& message,
                  const CDlgCheckUserData* userData = nullptr);
    bool AddWarning(const CDlgCheckRange& target, CPCtrlConnector& connector, const CString& message,
                    const CDlgCheckUserData* userData = nullptr);
    bool AddWarning(const CDlgCheckRange& target, int page, CPCtrlConnector& connector, const CString& message);
    // A control on a page, not marked (an error calls OnErrorAdded).
    bool AddError(const CDlgCheckRange& target, int page, int ctrlId, const CString& message);
    bool AddWarning(const CDlgCheckRange& target, int page, int ctrlId, const CString& message);
    // Answers MarkWarnings().
    bool AddWarning(const CDlgCheckRange& target, int ctrlId, const CString& message);
    bool AddInfo(const CString& message);
    // Grid cells, not marked.
    bool AddErrorCell(const CDlgCheckRange& target, int ctrlId, int row, int column, const CString& message);
    bool AddWarningCell(const CDlgCheckRange& target, int ctrlId, int row, int column, const CString& message);
    bool AddErrorCells(const CDlgCheckRange& target, int ctrlId, const CDlgCheckCells& cells, const CString& message);
    bool AddWarningCells(const CDlgCheckRange& target, int ctrlId, const CDlgCheckCells& cells, const CString& message);
    // Controls by id, without target; the edit field is marked.
    bool AddError(int ctrlId, const CString& message);
    bool AddWarning(int ctrlId, const CString& message);
    bool AddError(int page, int ctrlId, const CString& message);
    bool AddWarning(int page, int ctrlId, const CString& message);
    bool AddErrorCell(int ctrlId, int row, int column, const CString& message);
    bool AddWarningCell(int ctrlId, int row, int column, const CString& message);
    bool AddErrorCell(int page, int ctrlId, int row, int column, const CString& message);
    bool AddWarningCell(int page, int ctrlId, int row, int column, const CString& message);
    bool AddErrorCells(int ctrlId, const CDlgCheckCells& cells, const CString& message);
    bool AddErrorCells(int page, int ctrlId, const CDlgCheckCells& cells, const CString& message);
    bool AddWarningCells(int page, int ctrlId, const CDlgCheckCells& cells, const CString& message);
    // Appended as they come, without the test for a like check.
    bool AppendError(const CDlgCheckRange& target, const CString& message, const CDlgCheckUserData* userData = nullptr);
    bool AppendWarning(const CDlgCheckRange& target, const CString& message,
                       const CDlgCheckUserData* userData = nullptr);

    // The text of the string-id forms: the text of the id, and with a second
    // id a blank and that text.
    static CString CheckText(unsigned stringId, unsigned secondId = 0);

    // Removing ------------------------------------------------------------------
    // The checks of the control (-1: all), the last first; with unmark their
    // controls lose the mark.
    void RemoveChecks(int ctrlId, bool unmark);
    void RemoveCtrlChecks(int ctrlId) { RemoveChecks(ctrlId, true); }
    void DiscardChecks() { RemoveChecks(-1, false); }

    // Lookups -----------------------------------------------------------------
    // The first error (warning) of the control whose cells hold (row,
    // column), and its message.
    bool FindError(int ctrlId, int row, int column, CString* message = nullptr) const;
    bool FindWarning(int ctrlId, int row, int column, CString* message = nullptr) const;

    // The numbered message of all checks; "#" when there is none, the empty
    // text when a check says "Välj avbryt!".
    CString BuildMessage(bool& hasError, bool& infoOnly) const;

    void SetHeading(const CString& heading) { m_heading = heading; }
    const CString& GetHeading() const { return m_heading; }
    int GetCheckCount() const { return static_cast<int>(m_checks.size()); }
    const CDlgCheck& GetCheck(int index) const { return *m_checks[static_cast<size_t>(index)]; }

protected:
    // Marks an edit field or combo box (null: nothing).
    void MarkCtrl(QWidget* ctrl, const CString& message, int page);
    void UnmarkCtrl(QWidget* ctrl, int page);

private:
    bool Find(int kind, int ctrlId, int row, int column, CString* message) const;
    // Whether a like check already covers what is to be added.
    bool IsCovered(int kind, const CString& message, const CPCtrlConnector* connector, bool compareConnector,
                   int ctrlId, int row, int column, const CDlgCheckCells* cells) const;
    CDlgCheck& Record(const CDlgCheckRange& target, int page, int kind, const CString& message,
                      CPCtrlConnector* connector, int ctrlId, int row, int column, const CDlgCheckCells* cells,
                      const CDlgCheckUserData* userData);
    bool AddCtrlCheck(int kind, const CDlgCheckRange& target, int page, CPCtrlConnector& connector,
                      const CString& message, const CDlgCheckUserData* userData);
    bool AddIdCheck(int kind, int page, int ctrlId, const CString& message);
    bool Append(int kind, const CDlgCheckRange& target, const CString& message, const CDlgCheckUserData* userData);
    // The marked control of a value or of an id in a dialog: an edit field,
    // the edit of a drop-down combo, or a combo box.
    static QWidget* MarkableOf(CPCtrlConnector* connector);
    static QWidget* MarkableOf(CPDialog* dialog, int ctrlId);

    std::vector<std::unique_ptr<CDlgCheck>> m_checks;
    CString m_heading;
    QPointer<CPDialog> m_dialog;
    QPointer<CPToolTipCtrl> m_toolTip;
    int m_savedToolTipWidth = -1;
};
