/*
 * Gathers the errors, warnings and infos of a dialog, marks the fields they concern and shows them
 * together in one box. Adding goes through AddCheck or AddPageCheck, which refuse what IsCovered
 * finds already present and otherwise call Record; Append records without that test. Some
 * overloads then colour the control and give it the message as a tooltip, for which Attach must
 * have set the dialog and its tooltip. ShowResult joins the distinct messages, asks the user and
 * either accepts or leads to the first check. RemoveChecks drops checks and can undo their marks.
 */
#include "uiframework/checks/ErrorWarningHandler.h"

#include <algorithm>

#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/Wildcard.h"
#include "foundation/values/CtrlConnector.h"
#include "platform/ScopedValue.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/ToolTipCtrl.h"
#include "uiframework/dialog/PDialog.h"

namespace {

// The library's captions of the box.
enum : unsigned { IDS_CAPTION_OK = 810, IDS_CAPTION_CONTINUE_CANCEL = 814 };
// The colour class of a control marked in error.
constexpr int kMarkColorClass = 4;

// Set while checks are being removed: unmarking may call back into a handler.
bool g_removingChecks = false;

// Case-insensitive comparison in the user's locale; two absent (empty)
// messages are equal.
bool SameText(const CString& a, const CString& b) { return a.CollateNoCase(b.c_str()) == 0; }

// The flag takes no part: cells that differ in it alone count as the same.
bool SameCell(const CDlgCheckCell& a, const CDlgCheckCell& b) { return a.row == b.row && a.column == b.column; }

// The warning box of the collected messages with its captions ("OK" or
// "&Fortsätt ändå;Avbryt"), the default button also answering Escape, no
// help: the number of the button pressed.
int ShowCheckWarningBox(const CString& text, const CString& captions, int defaultButton) {
    return PWarningBox(text.c_str(), captions.c_str(), defaultButton, defaultButton, 0);
}

void RefreshColors(QWidget* widget) {
    if (!widget) return;
    // The nearest dialog above the widget applies the colours again; without one the widget is
    // just repainted.
    if (auto* dialog = FindAncestorOfClass<CPDialog>(widget)) dialog->ApplyCtrlColors(widget);
    widget->update();
}

}  // namespace

// ---------------------------------------------------------------------------
// One check

CDlgCheck::CDlgCheck(const CDlgCheck& other)
    : kind(other.kind),
      message(other.message),
      connector(other.connector),
      ctrlId(other.ctrlId),
      cells(other.cells),
      target(other.target),
      page(other.page),
      appended(other.appended),
      userData(other.userData ? other.userData->Clone() : nullptr) {}

// The connector is taken over as it is, but the user data is cloned, so two checks do not share
// one object. A new member has to be added here and in the copy constructor.
CDlgCheck& CDlgCheck::operator=(const CDlgCheck& other) {
    if (this == &other) return *this;
    kind = other.kind;
    message = other.message;
    connector = other.connector;
    ctrlId = other.ctrlId;
    cells = other.cells;
    target = other.target;
    page = other.page;
    appended = other.appended;
    userData = other.userData ? other.userData->Clone() : nullptr;
    return *this;
}

// False for a check without cells, although such a check concerns the whole control; callers that
// care test for the empty list themselves.
bool CDlgCheck::HasCell(int row, int column) const {
    return std::any_of(cells.begin(), cells.end(),
                       [&](const CDlgCheckCell& c) { return c.row == row && c.column == column; });
}

// ---------------------------------------------------------------------------
// The handler

CErrorWarningHandler::~CErrorWarningHandler() { RemoveChecks(-1, false); }

CPToolTipCtrl* CErrorWarningHandler::GetToolTip() { return m_toolTip; }

CPDialog* CErrorWarningHandler::GetDialog() { return m_dialog; }

// Leaves the tooltip as it is; Attach sets both.
void CErrorWarningHandler::SetDialog(CPDialog* dialog) { m_dialog = dialog; }

void CErrorWarningHandler::Attach(CPDialog* dialog) {
    SetDialog(dialog);
    m_toolTip = CPToolTipCtrl::ForDialog(dialog);
}

void CErrorWarningHandler::FocusCheck(const CDlgCheck& check) {
    if (CPDialog* dialog = GetDialog()) GoToCheck(dialog, check);
}

CPDialog* CErrorWarningHandler::GetCheckDialog(CPDialog* dialog, const CDlgCheck& check) {
    // Null for a check without a page, upon which GoToCheck falls back to the handler's own
    // dialog.
    return check.page != -1 ? GetPageDialog(check.page) : nullptr;
}

// Adding ----------------------------------------------------------------------

bool CErrorWarningHandler::IsCovered(int kind, const CString& message, const CPCtrlConnector* connector,
                                     bool compareConnector, int ctrlId, int row, int column,
                                     const CDlgCheckCells* cells) const {
    for (const std::unique_ptr<CDlgCheck>& check : m_checks) {
        // Kind, message and control must all agree, so an error does not cover a warning of the
        // same text. Target and page are not compared.
        if (check->kind != kind || !SameText(check->message, message) || check->ctrlId != ctrlId) continue;
        // AddPageCheck has no connector to offer and leaves this comparison out.
        if (compareConnector && check->connector != connector) continue;
        // A like check refuses the add when it covers what is added.
        if (cells) {
            // One earlier check must hold all the cells. If it has (1,2) and (1,3), adding (1,2)
            // is refused, but adding (1,2) with (2,2) is accepted and recorded whole.
            const bool coversAll = std::all_of(cells->begin(), cells->end(), [&](const CDlgCheckCell& c) {
                return std::any_of(check->cells.begin(), check->cells.end(),
                                   [&](const CDlgCheckCell& own) { return SameCell(own, c); });
            });
            if (coversAll) return true;
        } else if (check->cells.empty() || check->HasCell(row, column)) {
            // An earlier check without cells stands for the whole control and so covers each
            // single cell. The reverse does not hold: after an error at cell (2,1), the same text
            // for the whole control is still added.
            return true;
        }
    }
    return false;
}

CDlgCheck& CErrorWarningHandler::Record(const CDlgCheckRange& target, int page, int kind, const CString& message,
                                        CPCtrlConnector* connector, int ctrlId, int row, int column,
                                        const CDlgCheckCells* cells, const CDlgCheckUserData* userData) {
    // No test for duplicates here; that is up to the caller.
    auto check = std::make_unique<CDlgCheck>();
    check->kind = kind;
    check->message = message;
    check->connector = connector;
    check->ctrlId = ctrlId;
    // A list of cells takes precedence over row and column, and a row of -1 means that no cell is
    // meant.
    if (cells) {
        check->cells = *cells;
    } else if (row != -1) {
        check->cells.push_back(CDlgCheckCell{row, column, false});
    }
    check->target = target;
    check->page = page;
    // The caller keeps its own object; the check owns the clone.
    if (userData) check->userData = userData->Clone();
    m_checks.push_back(std::move(check));
    // The check lives on the heap, so the reference outlasts a growing vector and ends when the
    // check is removed.
    return *m_checks.back();
}

// False means that a like check exists already and nothing was recorded; the callers then skip the
// marking too.
bool CErrorWarningHandler::AddCheck(const CDlgCheckRange& target, int page, int kind, const CString& message,
                                    CPCtrlConnector* connector, int ctrlId, int row, int column,
                                    const CDlgCheckCells* cells, const CDlgCheckUserData* userData) {
    if (IsCovered(kind, message, connector, true, ctrlId, row, column, cells)) return false;
    Record(target, page, kind, message, connector, ctrlId, row, column, cells, userData);
    return true;
}

bool CErrorWarningHandler::AddPageCheck(int page, int kind, const CString& message, int ctrlId, int row, int column,
                                        const CDlgCheckCells* cells) {
    if (IsCovered(kind, message, nullptr, false, ctrlId, row, column, cells)) return false;
    // The default target, with id -1 and an empty first value, is what UnmarkPageCtrl later
    // recognises as absent.
    Record(CDlgCheckRange(), page, kind, message, nullptr, ctrlId, row, column, cells, nullptr);
    return true;
}

namespace {

// The field or combo a check marks, of a library control.
QWidget* MarkableCtrl(CPCtrlBase* ctrl) {
    // A holder stands for the edit it holds, and without one there is nothing to mark. Controls
    // that are neither edit nor combo give null: their checks are recorded but not marked.
    if (auto* holder = dynamic_cast<CPEditHolder*>(ctrl)) {
        CPEditBase* edit = holder->GetHeldEdit();
        return edit ? edit->GetWidget() : nullptr;
    }
    if (auto* edit = dynamic_cast<CPEditBase*>(ctrl)) return edit->GetWidget();
    if (auto* combo = dynamic_cast<CPCombo*>(ctrl)) return combo;
    return nullptr;
}

void SetMarkColorClass(QWidget* ctrl, int colorClass) {
    if (CPEditBase* edit = GetPEdit(ctrl)) {
        edit->SetColorClass(colorClass);
    } else if (auto* combo = dynamic_cast<CPCombo*>(ctrl)) {
        combo->SetColorClass(colorClass);
    }
}

}  // namespace

QWidget* CErrorWarningHandler::MarkableOf(CPCtrlConnector* connector) {
    return connector ? MarkableCtrl(connector->GetCtrl()) : nullptr;
}

QWidget* CErrorWarningHandler::MarkableOf(CPDialog* dialog, int ctrlId) {
    QWidget* item = dialog ? dialog->GetDlgItem(ctrlId) : nullptr;
    if (!item) return nullptr;
    // A widget that is no edit itself goes through its library control and then follows the same
    // rules as the control of a connector.
    if (CPEditBase* edit = GetPEdit(item)) return edit->GetWidget();
    CPCtrl* ctrl = GetPCtrl(item);
    return ctrl ? MarkableCtrl(ctrl) : nullptr;
}

bool CErrorWarningHandler::AddCtrlCheck(int kind, const CDlgCheckRange& target, int page, CPCtrlConnector& connector,
                                        const CString& message, const CDlgCheckUserData* userData) {
    auto* ctrl = dynamic_cast<CPCtrl*>(connector.GetCtrl());
    // Without a library control the id is -1, and the connector alone tells such checks apart.
    const int ctrlId = ctrl ? ctrl->GetCtrlId() : -1;
    if (!AddCheck(target, page, kind, message, &connector, ctrlId, -1, -1, nullptr, userData)) return false;
    // Errors are marked in any case, warnings when MarkWarnings() says so. A refused check does
    // not get this far, so an existing mark is not set twice.
    if (kind == kCheckError || MarkWarnings()) {
        MarkCtrl(MarkableOf(&connector), message, page);
    }
    return true;
}

bool CErrorWarningHandler::AddError(const CDlgCheckRange& target, CPCtrlConnector& connector, const CString& message,
                                    const CDlgCheckUserData* userData) {
    return AddCtrlCheck(kCheckError, target, -1, connector, message, userData);
}

bool CErrorWarningHandler::AddWarning(const CDlgCheckRange& target, CPCtrlConnector& connector, const CString& message,
                                      const CDlgCheckUserData* userData) {
    return AddCtrlCheck(kCheckWarning, target, -1, connector, message, userData);
}

bool CErrorWarningHandler::AddWarning(const CDlgCheckRange& target, int page, CPCtrlConnector& connector,
                                      const CString& message) {
    return AddCtrlCheck(kCheckWarning, target, page, connector, message, nullptr);
}

bool CErrorWarningHandler::AddError(const CDlgCheckRange& target, int page, int ctrlId, const CString& message) {
    if (!AddCheck(target, page, kCheckError, message, nullptr, ctrlId, -1, -1, nullptr, nullptr)) return false;
    // This overload does not mark the control itself; it hands a newly added error to
    // OnErrorAdded.
    OnErrorAdded(target, page, ctrlId, message);
    return true;
}

bool CErrorWarningHandler::AddWarning(const CDlgCheckRange& target, int page, int ctrlId, const CString& message) {
    return AddCheck(target, page, kCheckWarning, message, nullptr, ctrlId, -1, -1, nullptr, nullptr);
}

bool CErrorWarningHandler::AddWarning(const CDlgCheckRange& target, int ctrlId, const CString& message) {
    AddCheck(target, -1, kCheckWarning, message, nullptr, ctrlId, -1, -1, nullptr, nullptr);
    // The answer tells whether warnings are marked, not whether this one was new.
    return MarkWarnings();
}

bool CErrorWarningHandler::AddInfo(const CString& message) {
    CDlgCheckRange none;
    none.value1 = -1;
    // Belongs to no control and has no connector, so the same info text is recorded once.
    return AddCheck(none, -1, kCheckInfo, message, nullptr, -1, -1, -1, nullptr, nullptr);
}

// Checks on cells leave the control unmarked; FindError and FindWarning give their message back by
// cell.
bool CErrorWarningHandler::AddErrorCell(const CDlgCheckRange& target, int ctrlId, int row, int column,
                                        const CString& message) {
    return AddCheck(target, -1, kCheckError, message, nullptr, ctrlId, row, column, nullptr, nullptr);
}

bool CErrorWarningHandler::AddWarningCell(const CDlgCheckRange& target, int ctrlId, int row, int column,
                                          const CString& message) {
    return AddCheck(target, -1, kCheckWarning, message, nullptr, ctrlId, row, column, nullptr, nullptr);
}

bool CErrorWarningHandler::AddErrorCells(const CDlgCheckRange& target, int ctrlId, const CDlgCheckCells& cells,
                                         const CString& message) {
    return AddCheck(target, -1, kCheckError, message, nullptr, ctrlId, -1, -1, &cells, nullptr);
}

bool CErrorWarningHandler::AddWarningCells(const CDlgCheckRange& target, int ctrlId, const CDlgCheckCells& cells,
                                           const CString& message) {
    return AddCheck(target, -1, kCheckWarning, message, nullptr, ctrlId, -1, -1, &cells, nullptr);
}

bool CErrorWarningHandler::AddIdCheck(int kind, int page, int ctrlId, const CString& message) {
    if (!AddPageCheck(page, kind, message, ctrlId, -1, -1, nullptr)) return false;
    if (kind == kCheckError || MarkWarnings()) {
        // With page -1 the control is looked up in the handler's own dialog. The same page goes on
        // to MarkCtrl, so the mark lands in the tooltip that belongs to that dialog.
        CPDialog* dialog = page != -1 ? GetPageDialog(page) : GetDialog();
        MarkCtrl(MarkableOf(dialog, ctrlId), message, page);
    }
    return true;
}

bool CErrorWarningHandler::AddError(int ctrlId, const CString& message) {
    return AddIdCheck(kCheckError, -1, ctrlId, message);
}

bool CErrorWarningHandler::AddWarning(int ctrlId, const CString& message) {
    return AddIdCheck(kCheckWarning, -1, ctrlId, message);
}

bool CErrorWarningHandler::AddError(int page, int ctrlId, const CString& message) {
    return AddIdCheck(kCheckError, page, ctrlId, message);
}

bool CErrorWarningHandler::AddWarning(int page, int ctrlId, const CString& message) {
    return AddIdCheck(kCheckWarning, page, ctrlId, message);
}

bool CErrorWarningHandler::AddErrorCell(int ctrlId, int row, int column, const CString& message) {
    return AddPageCheck(-1, kCheckError, message, ctrlId, row, column, nullptr);
}

bool CErrorWarningHandler::AddWarningCell(int ctrlId, int row, int column, const CString& message) {
    return AddPageCheck(-1, kCheckWarning, message, ctrlId, row, column, nullptr);
}

bool CErrorWarningHandler::AddErrorCell(int page, int ctrlId, int row, int column, const CString& message) {
    return AddPageCheck(page, kCheckError, message, ctrlId, row, column, nullptr);
}

bool CErrorWarningHandler::AddWarningCell(int page, int ctrlId, int row, int column, const CString& message) {
    return AddPageCheck(page, kCheckWarning, message, ctrlId, row, column, nullptr);
}

bool CErrorWarningHandler::AddErrorCells(int ctrlId, const CDlgCheckCells& cells, const CString& message) {
    return AddPageCheck(-1, kCheckError, message, ctrlId, -1, -1, &cells);
}

bool CErrorWarningHandler::AddErrorCells(int page, int ctrlId, const CDlgCheckCells& cells, const CString& message) {
    return AddPageCheck(page, kCheckError, message, ctrlId, -1, -1, &cells);
}

bool CErrorWarningHandler::AddWarningCells(int page, int ctrlId, const CDlgCheckCells& cells, const CString& message) {
    return AddPageCheck(page, kCheckWarning, message, ctrlId, -1, -1, &cells);
}

bool CErrorWarningHandler::Append(int kind, const CDlgCheckRange& target, const CString& message,
                                  const CDlgCheckUserData* userData) {
    // Equal messages may pile up here, but BuildMessage shows each text once. The flag is set
    // through the reference that Record returns.
    Record(target, -1, kind, message, nullptr, -1, -1, -1, nullptr, userData).appended = true;
    return true;
}

bool CErrorWarningHandler::AppendError(const CDlgCheckRange& target, const CString& message,
                                       const CDlgCheckUserData* userData) {
    return Append(kCheckError, target, message, userData);
}

bool CErrorWarningHandler::AppendWarning(const CDlgCheckRange& target, const CString& message,
                                         const CDlgCheckUserData* userData) {
    return Append(kCheckWarning, target, message, userData);
}

CString CErrorWarningHandler::CheckText(unsigned stringId, unsigned secondId) {
    CString text = LoadResString(stringId);
    // A second id of 0 means none; otherwise a single blank joins the two texts.
    if (secondId != 0) text += CString(" ") + LoadResString(secondId);
    return text;
}

// Marking ---------------------------------------------------------------------

void CErrorWarningHandler::MarkCtrl(QWidget* ctrl, const CString& message, int page) {
    // Null is usual here: MarkableOf gives it for controls that cannot be marked.
    if (!ctrl) return;
    SetMarkColorClass(ctrl, kMarkColorClass);
    RefreshColors(ctrl);
    CPToolTipCtrl* tip = page != -1 ? GetPageToolTip(page) : GetToolTip();
    // Without a tooltip the colour remains as the sole mark.
    if (!tip) return;
    // Stripped in a copy, so the tip shows plain text while the recorded message keeps its markup
    // for the box.
    CString plain = message;
    StripMarkup(plain);
    tip->AddTool(ctrl, plain);
    m_savedToolTipWidth = tip->SetMaxTipWidth(kMarkTipWidth);
    tip->Activate(true);
}

void CErrorWarningHandler::UnmarkCtrl(QWidget* ctrl, int page) {
    if (!ctrl) return;
    // Class 0 takes the place of the mark's class. The page must be the one the control was marked
    // with, or the tool would be sought in another tooltip.
    SetMarkColorClass(ctrl, 0);
    RefreshColors(ctrl);
    CPToolTipCtrl* tip = page != -1 ? GetPageToolTip(page) : GetToolTip();
    if (!tip) return;
    tip->SetMaxTipWidth(m_savedToolTipWidth);
    tip->DelTool(ctrl);
}

void CErrorWarningHandler::UnmarkPageCtrl(const CDlgCheckRange& target, int page, int ctrlId) {
    // True for checks added by id alone, whose target was left at its defaults. A check that
    // carries a real target is left alone here.
    const bool targetAbsent = target.id == -1 && target.first.IsEmpty();
    if (!targetAbsent || page == -1 || ctrlId == -1) return;
    UnmarkCtrl(MarkableOf(GetPageDialog(page), ctrlId), page);
}

// Removing --------------------------------------------------------------------

void CErrorWarningHandler::RemoveChecks(int ctrlId, bool unmark) {
    // Unmarking can lead back here. The flag is shared by all handlers, so a nested call on
    // another handler returns as well; the guard keeps it set until this call ends.
    if (g_removingChecks) return;
    const ScopedValue guard(g_removingChecks, true);
    // Runs from the back, so an erased check does not shift those still to come. The test before
    // the decrement lets the unsigned index stop at 0: three checks are visited as 2, 1, 0.
    for (size_t i = m_checks.size(); i-- > 0;) {
        if (i >= m_checks.size()) continue;  // an unmarking took checks away
        // Remembered by address, because an unmarking that takes other checks away makes the index
        // point elsewhere.
        const CDlgCheck* const removed = m_checks[i].get();
        const CDlgCheck& check = *removed;
        // A control id of -1 removes every check.
        if (ctrlId != -1 && check.ctrlId != ctrlId) continue;
        if (unmark) {
            if (check.connector) {
                UnmarkCtrl(MarkableOf(check.connector), -1);
            } else if (check.ctrlId != -1) {
                // The same choice of dialog as in AddIdCheck, so the control found is the one that
                // was marked there.
                CPDialog* dialog = check.page != -1 ? GetPageDialog(check.page) : GetDialog();
                UnmarkCtrl(MarkableOf(dialog, check.ctrlId), check.page);
            }
            if (check.page != -1 && check.ctrlId != -1 && check.cells.empty())
                UnmarkPageCtrl(check.target, check.page, check.ctrlId);
        }
        // The check itself, wherever an unmarking left it.
        std::erase_if(m_checks, [removed](const std::unique_ptr<CDlgCheck>& c) { return c.get() == removed; });
    }
}

// Lookups ---------------------------------------------------------------------

bool CErrorWarningHandler::Find(int kind, int ctrlId, int row, int column, CString* message) const {
    for (const std::unique_ptr<CDlgCheck>& check : m_checks) {
        // Finds checks on cells alone, since HasCell is false for one that concerns the whole
        // control. The first match wins, and the message is left untouched when nothing is found.
        if (check->kind == kind && check->ctrlId == ctrlId && check->HasCell(row, column)) {
            if (message) *message = check->message;
            return true;
        }
    }
    return false;
}

bool CErrorWarningHandler::FindError(int ctrlId, int row, int column, CString* message) const {
    return Find(kCheckError, ctrlId, row, column, message);
}

bool CErrorWarningHandler::FindWarning(int ctrlId, int row, int column, CString* message) const {
    return Find(kCheckWarning, ctrlId, row, column, message);
}

// The box ---------------------------------------------------------------------

CString CErrorWarningHandler::BuildMessage(bool& hasError, bool& infoOnly) const {
    hasError = false;
    infoOnly = true;
    CSetHandler distinct;
    // Counted beforehand, because the first message must already know whether it gets a number.
    int count = 0;
    for (const std::unique_ptr<CDlgCheck>& check : m_checks) {
        if (check->message.IsEmpty() || distinct.Contains(check->message)) continue;
        distinct.Add(check->message);
        ++count;
    }
    CSetHandler taken;
    CString text;
    int number = 0;
    for (const std::unique_ptr<CDlgCheck>& check : m_checks) {
        if (check->message.IsEmpty() || taken.Contains(check->message)) continue;
        // A single check with this text empties the whole result, whatever was joined before it;
        // ShowResult takes that as a refusal without a box.
        if (SameText(check->message, kChooseCancel)) return CString();
        taken.Add(check->message);
        if (number > 0) text += "\n\n";
        ++number;
        // The texts A, B, A give "1. A" and "2. B" with a blank line between them, while A, A
        // gives a plain "A".
        if (count > 1) text += FormatString("%d. ", number);
        text += check->message;
        if (check->kind == kCheckError) hasError = true;
        if (check->kind != kCheckInfo) infoOnly = false;
    }
    // Tells "nothing to show" apart from the empty string, which stands for a refusal.
    return number == 0 ? CString("#") : text;
}

bool CErrorWarningHandler::ShowResult(bool errorsBlock, bool okOnly) {
    if (m_checks.empty()) return true;
    bool hasError = false;
    bool infoOnly = true;
    const CString message = BuildMessage(hasError, infoOnly);
    // Both special results are settled before any box: the empty one refuses, and "#" accepts
    // because every message was empty.
    if (message.IsEmpty()) return false;
    if (message == "#") return true;
    // A copy, so that FocusCheck still has a whole check if the list changes while the box is
    // open.
    const CDlgCheck first = *m_checks.front();
    // A single button is enough when there is nothing to decide: just infos, an error that blocks,
    // or a caller that wants no choice.
    const bool plainOk = infoOnly || (errorsBlock && hasError) || okOnly;
    const CString captions = LoadResString(plainOk ? IDS_CAPTION_OK : IDS_CAPTION_CONTINUE_CANCEL);
    // With two buttons the second, which cancels, is the default, so Enter or Escape does not pass
    // over a warning.
    const int defaultButton = plainOk ? 1 : 2;
    const CString text = m_heading.IsEmpty() ? message : m_heading + "\r\n\r\n" + message;
    const int result = ShowCheckWarningBox(text, captions, defaultButton);
    // Button 1 is also the "OK" of a box with blocking errors, so the number alone does not mean
    // consent. With a warning, 1 continues and gives true, while 2 goes to the check and gives
    // false; with a blocking error, 1 gives false as well.
    if (result == 1 && !(errorsBlock && hasError)) {
        OnAccepted();
        return true;
    }
    FocusCheck(first);
    return false;
}

void CErrorWarningHandler::GoToCheck(CPDialog* dialog, const CDlgCheck& check) {
    // The page's dialog is preferred, with the handler's own as fallback. The dialog passed in
    // serves just as an argument to this call.
    CPDialog* used = GetCheckDialog(dialog, check);
    if (!used) used = GetDialog();
    if (!used) return;
    // A connector takes precedence over the control id, and the search ends here even when it has
    // no library control to focus.
    if (check.connector) {
        if (auto* ctrl = dynamic_cast<CPCtrl*>(check.connector->GetCtrl())) ctrl->SetFocus(false);
        return;
    }
    QWidget* ctrl = used->GetDlgItem(check.ctrlId);
    if (!ctrl) return;
    if (!check.cells.empty()) {
        // A cell can be reached just in a control that offers CPCheckCellTarget; in another
        // control the focus stays where it is.
        auto* grid = dynamic_cast<CPCheckCellTarget*>(ctrl);
        if (!grid) return;
        const auto cell =
            std::find_if(check.cells.begin(), check.cells.end(), [](const CDlgCheckCell& c) { return !c.flag; });
        // Goes to the first cell whose flag is not set, and nowhere if all have it. Each number is
        // passed one higher than stored: row 0, column 2 becomes 1 and 3.
        if (cell != check.cells.end()) grid->GoToCheckCell(cell->row + 1, cell->column + 1);
        return;
    }
    // Reached by checks without cells, which concern the control as a whole.
    used->GotoCtrl(ctrl);
}
