// The formatting dialogs of the annual report: the program-wide settings
// (812), a table row (810), a table cell, a column heading or a heading
// (820) and a body text (813). What their OK writes is ArFormatApply.h;
// the lists they show are ArFormatChoices.h.
#pragma once

#include "areditor/format/ArFormatApply.h"
#include "uiframework/dialog/PDialog.h"

class CArFormatSettings;
class CPCheckButton;
class CPCombo;
class CPEdit;

enum ArFormatDialogIds : int {
    IDD_AR_EGENSKAPER_GLOBAL = 812,
    IDD_AR_EGENSKAPER_RAD = 810,
    IDD_AR_EGENSKAPER_CELL = 820,
    IDD_AR_EGENSKAPER_TEXT = 813,
    IDC_AREG_OK = 1000,
    // 812
    IDC_AREG_FONT_RUBRIK = 9532,
    IDC_AREG_SIZE_RUBRIK1 = 9533,
    IDC_AREG_SIZE_RUBRIK2 = 9554,
    IDC_AREG_SIZE_RUBRIK3 = 9555,
    IDC_AREG_BOLD_RUBRIK1 = 9536,
    IDC_AREG_BOLD_RUBRIK2 = 9537,
    IDC_AREG_BOLD_RUBRIK3 = 9538,
    IDC_AREG_ITALIC_RUBRIK1 = 9546,
    IDC_AREG_ITALIC_RUBRIK2 = 9547,
    IDC_AREG_ITALIC_RUBRIK3 = 9548,
    IDC_AREG_FONT_BODY = 9563,
    IDC_AREG_SIZE_BODY = 9556,
    IDC_AREG_BOLD_BODY = 9539,
    IDC_AREG_ITALIC_BODY = 9549,
    IDC_AREG_FONT_TABELL = 9565,
    IDC_AREG_SIZE_TABELL = 9557,
    IDC_AREG_BOLD_TABELL = 9540,
    IDC_AREG_ITALIC_TABELL = 9550,
    IDC_AREG_BOLD_RUBRIKRAD = 9541,
    IDC_AREG_ITALIC_RUBRIKRAD = 9551,
    IDC_AREG_BOLD_DELSUM = 9542,
    IDC_AREG_ITALIC_DELSUM = 9552,
    IDC_AREG_BOLD_SUM = 9543,
    IDC_AREG_ITALIC_SUM = 9553,
    IDC_AREG_SPACING_BODY = 9544,
    IDC_AREG_SPACING_TABELL = 9545,
    IDC_AREG_UNUSED1 = 9558,
    IDC_AREG_UNUSED2 = 9559,
    IDC_AREG_UNUSED3 = 9560,
    // 810, 820, 813 (and 815)
    IDC_AREG_FONT = 9561,
    IDC_AREG_SIZE = 9562,
    IDC_AREG_BOLD = 9564,
    IDC_AREG_ITALIC = 9566,
    IDC_AREG_UNDERLINE = 9567,
    IDC_AREG_ALIGNMENT = 9568,
    IDC_AREG_SPACING = 9569,
    IDC_AREG_NEWSUM = 9599,
    IDC_AREG_NOTINSUM = 9570,
    IDC_AREG_PRINTALWAYS = 9571,
    IDC_AREG_ROUNDING = 9944,
    IDC_AREG_CELLTYPE = 9945,
    IDC_AREG_CELLTYPE_AREA = 9946,
    IDC_AREG_RECONCILE = 9577,
    IDC_AREG_RECONCILE_PREV = 9576,
    IDC_AREG_RECONCILE_GROUP = 9842,
    IDC_AREG_RECONCILE_GROUP_PREV = 9843,
};

// Shared by the dialogs: check boxes and combos by id, the size warning.
class CArFormatDlgBase : public CPDialog {
public:
    using CPDialog::CPDialog;

    // The text the combo shows (its edit part's, or the selected entry's).
    CString ComboText(int id) const;
    bool IsBoxChecked(int id) const;
    void SetBoxChecked(int id, bool checked);

protected:
    CPCombo* AttachCombo(int id);
    CPEdit* AttachIntEdit(int id);
    CPCheckButton* AttachBox(int id);
    // The combo filled by fill with its list and the extra entry (none when
    // empty), the value from the label's level selected (FormatInheritedChoice).
    CPCombo* AttachChoiceCombo(int id, void (*fill)(CPCombo&, const CString&), const CString& extra,
                               const CString& label, const CString& value, const CString& ownLevel);
    // The font, size, bold and italic combos (and the alignment's): the
    // inherited record's values as the extra entries, the element's selected.
    void AttachFontChoices(const CArCellFormat& inherited, const CArCellFormat& element, const CString& ownLevel);
    void AttachAlignmentChoice(const CArCellFormat& inherited, const CArCellFormat& element, const CString& ownLevel);
    // A beep and the text ("Storlek på font saknas.", or for a size above
    // the largest "Storlek på font får vara högst 1638.", collected while the
    // dialog framework collects messages), then the focus on the size.
    void RefuseSize(int focusId, const CString& text);
    bool OnCmdMsg(int id, int code) override;
    virtual void OnFormatOk() = 0;
};

// 812: the program-wide settings. OK writes them back into the record
// given; a size or line spacing below 1, or a size above 1638, is refused.
class CEgenskaperGlobalDlg : public CArFormatDlgBase {
public:
    explicit CEgenskaperGlobalDlg(CArFormatSettings& settings, QWidget* parent = nullptr);
    ~CEgenskaperGlobalDlg() override;
    bool OnInitDialog() override;

private:
    void OnFormatOk() override;
    CArFormatSettings& m_settings;
};

// 810: the row the resolved record names (a data row).
class CEgenskaperRadDlg : public CArFormatDlgBase {
public:
    // records: the values of the level below and the row's resolved format
    // (PrepareRowFormat).
    explicit CEgenskaperRadDlg(const ArFormatRecords& records, QWidget* parent = nullptr);
    ~CEgenskaperRadDlg() override;
    bool OnInitDialog() override;
    ArRowFormatChoices GetChoices() const;

private:
    void OnFormatOk() override;
    ArFormatRecords m_records;
};

// 820 for a cell, a column heading and a heading, 813 for a body text.
class CEgenskaperCellDlg : public CArFormatDlgBase {
public:
    enum class Use { Cell, Text, Rub };
    CEgenskaperCellDlg(Use use, const ArFormatRecords& records, QWidget* parent = nullptr);
    ~CEgenskaperCellDlg() override;
    bool OnInitDialog() override;
    int GetHelpId() const override;
    ArCellFormatChoices GetChoices() const;

private:
    void OnFormatOk() override;
    bool IsTableMode() const { return m_use != Use::Text; }
    Use m_use;
    ArFormatRecords m_records;
};

// The openers of the editor: prepare the records, show the dialog, true
// when the element took the choices. The text and heading first ask the
// group to unlock a locked annual report.
bool RunRowFormatDialog(CRepTabell* table, int row, QWidget* parent = nullptr);
bool RunCellFormatDialog(CRepTabell* table, int row, int cell, QWidget* parent = nullptr);
bool RunTextFormatDialog(CRepText* text, QWidget* parent = nullptr);
bool RunRubFormatDialog(CReportRub* rub, QWidget* parent = nullptr);
