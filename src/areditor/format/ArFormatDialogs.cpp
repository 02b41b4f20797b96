/*
 * Builds and runs the modal dialogs for the report's general format settings and for the format of
 * a row, a cell, a body text or a heading. An opener prepares the inherited and resolved records,
 * OnInitDialog fills the controls from them, and the shared OK handler commits the focused control
 * and calls the dialog's OnFormatOk. The element dialogs leave the check and the writing to the
 * Apply functions, while the settings dialog does both itself. A refused value keeps the dialog
 * open with the focus on the field, and an opener returns true only after the values were written.
 */
#include "areditor/format/ArFormatDialogs.h"

#include <iterator>

#include <QAbstractButton>
#include <QComboBox>

#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportRub.h"
#include "areditor/format/ArFormatChoices.h"
#include "areditor/format/ArFormatItems.h"
#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "model/services/ArFormatSettings.h"
#include "printroad/device/FontPoints.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr unsigned kFmtCombo = kArFmtCombo;
constexpr unsigned kFmtEditCombo = kArFmtEditCombo;

// clang-format off
const DlgItem kGlobalItems[] = {
    {IDC_STATIC, DlgItemKind::GroupBox, "Tecken", 7, 5, 290, 160, 0},
    {IDC_STATIC, DlgItemKind::Static, "Teckensnitt", 88, 16, 100, 8, 0},
    {IDC_STATIC, DlgItemKind::Static, "Storlek", 204, 16, 36, 8, 0},
    {IDC_STATIC, DlgItemKind::Static, "Fet", 250, 16, 20, 8, 0},
    {IDC_STATIC, DlgItemKind::Static, "Kursiv", 268, 16, 26, 8, 0},
    {IDC_STATIC, DlgItemKind::Static, "Rubrik&1:", 14, 30, 70, 8, 0},
    {IDC_AREG_FONT_RUBRIK, DlgItemKind::ComboBox, "", 88, 28, 110, 150, kFmtEditCombo | DIS_SORT},
    {IDC_AREG_SIZE_RUBRIK1, DlgItemKind::Edit, "", 204, 28, 36, 12, DIS_TABSTOP},
    {IDC_AREG_BOLD_RUBRIK1, DlgItemKind::CheckBox, "", 252, 29, 10, 10, DIS_TABSTOP},
    {IDC_AREG_ITALIC_RUBRIK1, DlgItemKind::CheckBox, "", 272, 29, 10, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Rubrik 2:", 14, 46, 70, 8, 0},
    {IDC_AREG_SIZE_RUBRIK2, DlgItemKind::Edit, "", 204, 44, 36, 12, DIS_TABSTOP},
    {IDC_AREG_BOLD_RUBRIK2, DlgItemKind::CheckBox, "", 252, 45, 10, 10, DIS_TABSTOP},
    {IDC_AREG_ITALIC_RUBRIK2, DlgItemKind::CheckBox, "", 272, 45, 10, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Rubrik 3:", 14, 62, 70, 8, 0},
    {IDC_AREG_SIZE_RUBRIK3, DlgItemKind::Edit, "", 204, 60, 36, 12, DIS_TABSTOP},
    {IDC_AREG_BOLD_RUBRIK3, DlgItemKind::CheckBox, "", 252, 61, 10, 10, DIS_TABSTOP},
    {IDC_AREG_ITALIC_RUBRIK3, DlgItemKind::CheckBox, "", 272, 61, 10, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Brödtext:", 14, 80, 70, 8, 0},
    {IDC_AREG_FONT_BODY, DlgItemKind::ComboBox, "", 88, 78, 110, 150, kFmtEditCombo | DIS_SORT},
    {IDC_AREG_SIZE_BODY, DlgItemKind::Edit, "", 204, 78, 36, 12, DIS_TABSTOP},
    {IDC_AREG_BOLD_BODY, DlgItemKind::CheckBox, "", 252, 79, 10, 10, DIS_TABSTOP},
    {IDC_AREG_ITALIC_BODY, DlgItemKind::CheckBox, "", 272, 79, 10, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Tabell:", 14, 98, 70, 8, 0},
    {IDC_AREG_FONT_TABELL, DlgItemKind::ComboBox, "", 88, 96, 110, 150, kFmtEditCombo | DIS_SORT},
    {IDC_AREG_SIZE_TABELL, DlgItemKind::Edit, "", 204, 96, 36, 12, DIS_TABSTOP},
    {IDC_AREG_BOLD_TABELL, DlgItemKind::CheckBox, "", 252, 97, 10, 10, DIS_TABSTOP},
    {IDC_AREG_ITALIC_TABELL, DlgItemKind::CheckBox, "", 272, 97, 10, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Rubrik i tabell:", 14, 114, 80, 8, 0},
    {IDC_AREG_BOLD_RUBRIKRAD, DlgItemKind::CheckBox, "", 252, 113, 10, 10, DIS_TABSTOP},
    {IDC_AREG_ITALIC_RUBRIKRAD, DlgItemKind::CheckBox, "", 272, 113, 10, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Delsumma i tabell:", 14, 130, 80, 8, 0},
    {IDC_AREG_BOLD_DELSUM, DlgItemKind::CheckBox, "", 252, 129, 10, 10, DIS_TABSTOP},
    {IDC_AREG_ITALIC_DELSUM, DlgItemKind::CheckBox, "", 272, 129, 10, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Summa i tabell:", 14, 146, 80, 8, 0},
    {IDC_AREG_BOLD_SUM, DlgItemKind::CheckBox, "", 252, 145, 10, 10, DIS_TABSTOP},
    {IDC_AREG_ITALIC_SUM, DlgItemKind::CheckBox, "", 272, 145, 10, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::GroupBox, "Rad&avstånd (%)", 7, 170, 290, 30, 0},
    {IDC_AREG_SPACING_BODY, DlgItemKind::ComboBox, "", 88, 182, 50, 150, kFmtEditCombo | DIS_HIDDEN | DIS_DISABLED},
    {IDC_STATIC, DlgItemKind::Static, "i tabell:", 14, 184, 70, 8, 0},
    {IDC_AREG_SPACING_TABELL, DlgItemKind::ComboBox, "", 88, 182, 50, 150, kFmtEditCombo},
    {IDC_AREG_UNUSED1, DlgItemKind::Edit, "", 150, 182, 20, 12, DIS_HIDDEN | DIS_DISABLED},
    {IDC_AREG_UNUSED2, DlgItemKind::Edit, "", 175, 182, 20, 12, DIS_HIDDEN | DIS_DISABLED},
    {IDC_AREG_UNUSED3, DlgItemKind::Edit, "", 200, 182, 20, 12, DIS_HIDDEN | DIS_DISABLED},
    {IDC_AREG_OK, DlgItemKind::DefPushButton, "&OK", 137, 208, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 192, 208, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 247, 208, 50, 14, DIS_TABSTOP},
};

// The positions are absolute, so these controls start at y 97 to lie under the font, style and
// alignment items joined in front of them. A change of height in those shared items means moving
// every line here.
const DlgItem kRadOwnItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Rad-\navstånd (%):", 7, 97, 54, 16, 0},
    {IDC_AREG_SPACING, DlgItemKind::ComboBox, "", 62, 99, 150, 150, kFmtEditCombo},
    {IDC_AREG_NEWSUM, DlgItemKind::CheckBox, "Påbörja &ny summering", 7, 121, 205, 10, DIS_TABSTOP},
    {IDC_AREG_NOTINSUM, DlgItemKind::CheckBox, "Raden ska &inte räknas med i kolumnsumma", 7, 135, 205, 10,
     DIS_TABSTOP},
    {IDC_AREG_PRINTALWAYS, DlgItemKind::CheckBox, "Skriv ut rad &även om tal/belopp saknas", 7, 149, 205, 10,
     DIS_TABSTOP},
    {IDC_AREG_OK, DlgItemKind::DefPushButton, "&OK", 52, 168, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 107, 168, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 162, 168, 50, 14, DIS_TABSTOP},
};

// The caption of the type list has an id of its own instead of IDC_STATIC because OnInitDialog has
// to hide it together with the combo. The four reconcile boxes form a grid: parent and group as
// rows, current and previous year as columns.
const DlgItem kCellOwnItems[] = {
    {IDC_AREG_UNDERLINE, DlgItemKind::CheckBox, "&Understruken text", 7, 100, 205, 10, DIS_TABSTOP},
    {IDC_AREG_ROUNDING, DlgItemKind::CheckBox, "Cell för avrundningsdifferans", 7, 114, 205, 10, DIS_TABSTOP},
    {IDC_AREG_CELLTYPE_AREA, DlgItemKind::Static, "T&yp:", 7, 132, 50, 8, 0},
    {IDC_AREG_CELLTYPE, DlgItemKind::ComboBox, "", 62, 130, 150, 150, kFmtCombo},
    {IDC_STATIC, DlgItemKind::GroupBox, "Bokslutskontroll", 7, 148, 205, 52, 0},
    {IDC_STATIC, DlgItemKind::Static, "Avstämning mot balans/resultaträkningen:", 14, 159, 190, 8, 0},
    {IDC_STATIC, DlgItemKind::Static, "Moder:", 14, 172, 40, 8, 0},
    {IDC_AREG_RECONCILE, DlgItemKind::CheckBox, "&Innevarande år", 56, 171, 72, 10, DIS_TABSTOP},
    {IDC_AREG_RECONCILE_PREV, DlgItemKind::CheckBox, "F&öregående år", 130, 171, 75, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Samtrak:", 14, 186, 40, 8, 0},
    {IDC_AREG_RECONCILE_GROUP, DlgItemKind::CheckBox, "I&nnevarande år", 56, 185, 72, 10, DIS_TABSTOP},
    {IDC_AREG_RECONCILE_GROUP_PREV, DlgItemKind::CheckBox, "Fö&regående år", 130, 185, 75, 10, DIS_TABSTOP},
    {IDC_AREG_OK, DlgItemKind::DefPushButton, "&OK", 52, 208, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 107, 208, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 162, 208, 50, 14, DIS_TABSTOP},
};

// Starts higher up than the other two lists, at y 81, since the text dialog leaves out the
// alignment items.
const DlgItem kTextOwnItems[] = {
    {IDC_AREG_UNDERLINE, DlgItemKind::CheckBox, "&Understruken", 7, 81, 205, 10, DIS_TABSTOP},
    {IDC_AREG_OK, DlgItemKind::DefPushButton, "&OK", 52, 100, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 107, 100, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 162, 100, 50, 14, DIS_TABSTOP},
};
// clang-format on

constexpr auto kRadItems = JoinArFmtItems(kArFmtFontItems, kArFmtStyleItems, kArFmtAlignmentItems, kRadOwnItems);
// Serves both cells and headings; OnInitDialog hides or disables what a heading has no use for.
constexpr auto kCellItems = JoinArFmtItems(kArFmtFontItems, kArFmtStyleItems, kArFmtAlignmentItems, kCellOwnItems);
constexpr auto kTextItems = JoinArFmtItems(kArFmtFontItems, kArFmtStyleItems, kTextOwnItems);

const DlgTemplate kGlobalTemplate{IDD_AR_EGENSKAPER_GLOBAL, "Generella inställningar årsredovisning", 304, 229, 0,
                                  kGlobalItems, static_cast<int>(std::size(kGlobalItems))};
// The template is given the address of the joined items, so the arrays are constants at namespace
// level and not locals.
const DlgTemplate kRadTemplate{IDD_AR_EGENSKAPER_RAD, "Egenskaper rad", 219, 189, 0, kRadItems.data(),
                               static_cast<int>(kRadItems.size())};
const DlgTemplate kCellTemplate{IDD_AR_EGENSKAPER_CELL, "Egenskaper cell", 219, 229, 0, kCellItems.data(),
                                static_cast<int>(kCellItems.size())};
const DlgTemplate kTextTemplate{IDD_AR_EGENSKAPER_TEXT, "Egenskaper text", 219, 121, 0, kTextItems.data(),
                                static_cast<int>(kTextItems.size())};

// The size edits of 812 and the settings field each shows.
struct GlobalDlgNumber {
    int id;
    // A pointer to member lets one table serve both directions: OnInitDialog reads the field
    // through it and OnFormatOk writes it.
    int CArFormatSettings::*field;
};
// OnFormatOk checks the sizes in this order, so with several bad ones the first listed gets the
// message and the focus.
const GlobalDlgNumber kGlobalSizes[] = {
    {IDC_AREG_SIZE_RUBRIK1, &CArFormatSettings::m_nSizeRubrik1},
    {IDC_AREG_SIZE_RUBRIK2, &CArFormatSettings::m_nSizeRubrik2},
    {IDC_AREG_SIZE_RUBRIK3, &CArFormatSettings::m_nSizeRubrik3},
    {IDC_AREG_SIZE_BODY, &CArFormatSettings::m_nSizeBody},
    {IDC_AREG_SIZE_TABELL, &CArFormatSettings::m_nSizeTabell},
};
// Bold and italic boxes of the settings. A field shows as checked only when it is exactly 1, and
// OK stores 1 or 0, so any other value becomes 0 once the user confirms.
const GlobalDlgNumber kGlobalBoxes[] = {
    {IDC_AREG_BOLD_RUBRIK1, &CArFormatSettings::m_nBoldRubrik1},
    {IDC_AREG_BOLD_RUBRIK2, &CArFormatSettings::m_nBoldRubrik2},
    {IDC_AREG_BOLD_RUBRIK3, &CArFormatSettings::m_nBoldRubrik3},
    {IDC_AREG_ITALIC_RUBRIK1, &CArFormatSettings::m_nItalicRubrik1},
    {IDC_AREG_ITALIC_RUBRIK2, &CArFormatSettings::m_nItalicRubrik2},
    {IDC_AREG_ITALIC_RUBRIK3, &CArFormatSettings::m_nItalicRubrik3},
    {IDC_AREG_BOLD_BODY, &CArFormatSettings::m_nBoldBody},
    {IDC_AREG_ITALIC_BODY, &CArFormatSettings::m_nItalicBody},
    {IDC_AREG_BOLD_TABELL, &CArFormatSettings::m_nBoldTabell},
    {IDC_AREG_ITALIC_TABELL, &CArFormatSettings::m_nItalicTabell},
    {IDC_AREG_BOLD_RUBRIKRAD, &CArFormatSettings::m_nBoldRubrikRadTabell},
    {IDC_AREG_ITALIC_RUBRIKRAD, &CArFormatSettings::m_nItalicRubrikRadTabell},
    {IDC_AREG_BOLD_DELSUM, &CArFormatSettings::m_nBoldDelSumTabell},
    {IDC_AREG_ITALIC_DELSUM, &CArFormatSettings::m_nItalicDelSumTabell},
    {IDC_AREG_BOLD_SUM, &CArFormatSettings::m_nBoldSumTabell},
    {IDC_AREG_ITALIC_SUM, &CArFormatSettings::m_nItalicSumTabell},
};

// Writes the number as it is, -1 included; only the record versions below treat -1 as not decided.
CString GlobalDlgNumberText(int value) { return CString(std::to_string(value)); }

// An int of a record as the combos show it: empty when not decided.
CString FormatDlgIntText(int value) { return value == -1 ? CString() : CString(std::to_string(value)); }
// The test for -1 has to come first, because YesNoText answers "Ja" for any value other than zero.
CString FormatDlgYesNo(int value) { return value == -1 ? CString() : YesNoText(value); }

}  // namespace

// Shared ---------------------------------------------------------------------------------

CString CArFormatDlgBase::ComboText(int id) const {
    // Returns the text as it stands, typed or picked. A missing control gives the empty text,
    // which ParseTextChoice takes as inherit but ParseIntChoice reads as 0.
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(id));
    return combo ? FromQString(combo->currentText()) : CString();
}

bool CArFormatDlgBase::IsBoxChecked(int id) const {
    // A control that is not in the template counts as unchecked.
    auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    return box && box->isChecked();
}

// The program's own check button is tried first so that its SetCheck is used; another button gets
// Qt's setChecked, and an id without a button is ignored.
void CArFormatDlgBase::SetBoxChecked(int id, bool checked) {
    if (auto* box = dynamic_cast<CPCheckButton*>(GetDlgItem(id)))
        box->SetCheck(checked ? 1 : 0);
    else if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
        button->setChecked(checked);
}

// The wrapper is created with the dialog as parent and set to delete itself, so callers use the
// returned pointer for filling and must not delete it. OK reads the value back by control id,
// which is why no dialog here has to keep the pointer.
CPCombo* CArFormatDlgBase::AttachCombo(int id) {
    auto* combo = new CPCombo(this);
    combo->SetAutoDelete(true);
    combo->Attach(this, id, PEF_DEFAULT);
    return combo;
}

// Takes whole numbers and gets spin arrows. No range is set here; for the sizes, the limits are
// enforced in OnFormatOk.
CPEdit* CArFormatDlgBase::AttachIntEdit(int id) {
    auto* edit = new CPEdit(this);
    edit->SetAutoDelete(true);
    (void)edit->Attach(this, id, PEF_EDITABLE | PEF_INT);
    (void)edit->CreateSpinStrip();
    return edit;
}

CPCheckButton* CArFormatDlgBase::AttachBox(int id) {
    auto* box = new CPCheckButton(this);
    box->SetAutoDelete(true);
    (void)box->Attach(this, id);
    return box;
}

// The order matters: fill empties the combo and adds the list with the inherited entry, and only
// then can the current value be selected. When the element inherits, its text equals the extra
// entry and that entry is selected instead of a second one being added.
CPCombo* CArFormatDlgBase::AttachChoiceCombo(int id, void (*fill)(CPCombo&, const CString&), const CString& extra,
                                             const CString& label, const CString& value, const CString& ownLevel) {
    CPCombo* combo = AttachCombo(id);
    fill(*combo, extra);
    FormatInheritedChoice(*combo, label, value, ownLevel);
    return combo;
}

// Each combo gets the value from the level below as its extra entry and the element's resolved
// value as selection. Say the level below gives size 10 with the label "Standard": the list ends
// with "Standard (10)". An element that has not decided shows that entry, which OK reads as -1,
// while one with its own size 12 shows "12". An inherited value of -1 adds no entry.
void CArFormatDlgBase::AttachFontChoices(const CArCellFormat& inherited, const CArCellFormat& element,
                                         const CString& ownLevel) {
    const CArCellFormat& own = inherited;
    const CArCellFormat& el = element;
    (void)AttachChoiceCombo(IDC_AREG_FONT, &FillFontNameCombo, FormatInherited(own.m_strSourceFont, own.m_strFont),
                            el.m_strSourceFont, el.m_strFont, ownLevel);
    (void)AttachChoiceCombo(IDC_AREG_SIZE, &FillFontSizeCombo,
                            FormatInherited(own.m_strSourceSize, FormatDlgIntText(own.m_nSize)), el.m_strSourceSize,
                            FormatDlgIntText(el.m_nSize), ownLevel);
    (void)AttachChoiceCombo(IDC_AREG_BOLD, &FillYesNoCombo,
                            FormatInherited(own.m_strSourceBold, FormatDlgYesNo(own.m_nBold)), el.m_strSourceBold,
                            FormatDlgYesNo(el.m_nBold), ownLevel);
    (void)AttachChoiceCombo(IDC_AREG_ITALIC, &FillYesNoCombo,
                            FormatInherited(own.m_strSourceItalic, FormatDlgYesNo(own.m_nItalic)),
                            el.m_strSourceItalic, FormatDlgYesNo(el.m_nItalic), ownLevel);
}

// Kept apart from the font choices because the text dialog has no alignment combo to attach.
void CArFormatDlgBase::AttachAlignmentChoice(const CArCellFormat& inherited, const CArCellFormat& element,
                                             const CString& ownLevel) {
    (void)AttachChoiceCombo(IDC_AREG_ALIGNMENT, &FillAlignmentCombo,
                            FormatInherited(inherited.m_strSourceAlignment, inherited.m_strAlignment),
                            element.m_strSourceAlignment, element.m_strAlignment, ownLevel);
}

// Reports a refused value; the settings dialog uses it for the line spacing too. While messages
// are being collected the text goes to the collector and no box opens. The focus is moved last,
// after the box has closed, so that it ends up on the field to correct.
void CArFormatDlgBase::RefuseSize(int focusId, const CString& text) {
    MessageBeep();
    if (IsCollectingMessages())
        CollectMessage(text);
    else
        (void)PWarningBox(text, "OK", 1, 1, 0);
    GotoCtrlById(focusId);
}

// The OK button and a plain IDOK take the same path, so neither can close the dialog past the
// checks.
bool CArFormatDlgBase::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && (id == IDC_AREG_OK || id == IDOK)) {
        // A value still being typed must reach its control before OnFormatOk reads the controls by
        // id.
        CommitFocusedCtrl();
        OnFormatOk();
        // Reported as handled even when the value was refused; passing IDOK on to the base class
        // could close the dialog in spite of the refusal.
        return true;
    }
    return CPDialog::OnCmdMsg(id, code);
}

// 812 ------------------------------------------------------------------------------------

CEgenskaperGlobalDlg::CEgenskaperGlobalDlg(CArFormatSettings& settings, QWidget* parent)
    : CArFormatDlgBase(kGlobalTemplate, parent), m_settings(settings) {}

CEgenskaperGlobalDlg::~CEgenskaperGlobalDlg() = default;

bool CEgenskaperGlobalDlg::OnInitDialog() {
    const bool result = CArFormatDlgBase::OnInitDialog();
    const struct {
        int id;
        const CString& font;
    } fonts[] = {{IDC_AREG_FONT_RUBRIK, m_settings.m_strFontRubrik},
                 {IDC_AREG_FONT_BODY, m_settings.m_strFontBody},
                 {IDC_AREG_FONT_TABELL, m_settings.m_strFontTabell}};
    // The general settings have no level below them here, so the lists get no inherited entry. The
    // stored name is set as text, without looking for it among the entries.
    for (const auto& font : fonts) {
        CPCombo* combo = AttachCombo(font.id);
        FillFontNameCombo(*combo, CString());
        combo->SetText(font.font);
    }
    const struct {
        int id;
        int value;
    } spacings[] = {{IDC_AREG_SPACING_BODY, m_settings.m_nRadAvstandBody},
                    {IDC_AREG_SPACING_TABELL, m_settings.m_nRadAvstandTabell}};
    // The body spacing combo is hidden and disabled in the template but is still filled, because
    // OnFormatOk reads it back.
    for (const auto& spacing : spacings) {
        CPCombo* combo = AttachCombo(spacing.id);
        FillLineSpacingCombo(*combo, CString());
        combo->SetText(GlobalDlgNumberText(spacing.value));
    }
    for (const GlobalDlgNumber& size : kGlobalSizes)
        AttachIntEdit(size.id)->SetText(GlobalDlgNumberText(m_settings.*size.field));
    for (const GlobalDlgNumber& box : kGlobalBoxes) AttachBox(box.id)->SetCheck(m_settings.*box.field == 1 ? 1 : 0);
    for (int id : {IDC_AREG_UNUSED1, IDC_AREG_UNUSED2, IDC_AREG_UNUSED3}) {
        ShowCtrl(id, false);
        EnableCtrl(id, false);
    }
    return result;
}

// Works in two passes: the checks run first and return at the first bad value, and the fields are
// written only after all have passed. m_settings refers to the caller's object, so a refusal or a
// cancel must leave it unchanged.
void CEgenskaperGlobalDlg::OnFormatOk() {
    // A size or line spacing below 1 would blank or garble the printed
    // report, a size above the largest no page can hold: refused, with the
    // focus on the field.
    for (const GlobalDlgNumber& size : kGlobalSizes) {
        // A text without a number reads as 0 and a very long number as INT_MAX, so both fall under
        // the range check that follows.
        const int value = ParseIntChoice(GetItemText(size.id));
        if (value < kMinFontPoints || value > kMaxPageFontPoints) {
            RefuseSize(size.id, value > kMaxPageFontPoints ? ArFontSizeTooLargeText() : ArFontSizeMissingText());
            return;
        }
    }
    // Of the two spacings the user can reach only this one, as the body combo lies hidden in the
    // same place.
    if (ParseIntChoice(ComboText(IDC_AREG_SPACING_TABELL)) < 1) {
        RefuseSize(IDC_AREG_SPACING_TABELL, "Radavståndet måste vara minst 1 %.");
        return;
    }
    for (const GlobalDlgNumber& size : kGlobalSizes) m_settings.*size.field = ParseIntChoice(GetItemText(size.id));
    for (const GlobalDlgNumber& box : kGlobalBoxes) m_settings.*box.field = IsBoxChecked(box.id) ? 1 : 0;
    m_settings.m_strFontRubrik = ComboText(IDC_AREG_FONT_RUBRIK);
    m_settings.m_strFontBody = ComboText(IDC_AREG_FONT_BODY);
    m_settings.m_strFontTabell = ComboText(IDC_AREG_FONT_TABELL);
    // Normally writes back the value OnInitDialog put in: 100 is shown as "100" and read as 100
    // again. If the combo were no longer filled there, this would store 0.
    m_settings.m_nRadAvstandBody = ParseIntChoice(ComboText(IDC_AREG_SPACING_BODY));
    m_settings.m_nRadAvstandTabell = ParseIntChoice(ComboText(IDC_AREG_SPACING_TABELL));
    EndDialog(IDOK);
}

// 810 ------------------------------------------------------------------------------------

CEgenskaperRadDlg::CEgenskaperRadDlg(const ArFormatRecords& records, QWidget* parent)
    : CArFormatDlgBase(kRadTemplate, parent), m_records(records) {}

CEgenskaperRadDlg::~CEgenskaperRadDlg() = default;

// Shows the row's resolved format, with the settings of the row kind as inherited entries.
bool CEgenskaperRadDlg::OnInitDialog() {
    const bool result = CArFormatDlgBase::OnInitDialog();
    const CArCellFormat& own = m_records.inherited;
    const CArCellFormat& row = m_records.resolved;
    // Values whose source label is the row itself appear bare; the others show as their label with
    // the value in parentheses, which the parser later reads as inherit.
    const CString level = ArSourceRow();

    AttachFontChoices(own, row, level);
    AttachAlignmentChoice(own, row, level);
    (void)AttachChoiceCombo(IDC_AREG_SPACING, &FillLineSpacingCombo,
                            FormatInherited(own.m_strSourceLineSpacing, FormatDlgIntText(own.m_nLineSpacing)),
                            row.m_strSourceLineSpacing, FormatDlgIntText(row.m_nLineSpacing), level);

    AttachBox(IDC_AREG_NEWSUM)->SetCheck(row.m_nNewSum == 1 ? 1 : 0);
    AttachBox(IDC_AREG_NOTINSUM)->SetCheck(row.m_nNotInSum == 1 ? 1 : 0);
    // The print-always box is backed by the m_nSubHeading field of the record. As with the two
    // boxes above it, only 1 shows as checked, and OK stores 0 for an unchecked box.
    AttachBox(IDC_AREG_PRINTALWAYS)->SetCheck(row.m_nSubHeading == 1 ? 1 : 0);
    return result;
}

// Collects the raw texts and box states without interpreting them; ApplyRowFormat does the
// parsing, so the rules lie in one place and work without a window.
ArRowFormatChoices CEgenskaperRadDlg::GetChoices() const {
    ArRowFormatChoices choices;
    choices.font = ComboText(IDC_AREG_FONT);
    choices.size = ComboText(IDC_AREG_SIZE);
    choices.bold = ComboText(IDC_AREG_BOLD);
    choices.italic = ComboText(IDC_AREG_ITALIC);
    choices.alignment = ComboText(IDC_AREG_ALIGNMENT);
    choices.lineSpacing = ComboText(IDC_AREG_SPACING);
    choices.newSum = IsBoxChecked(IDC_AREG_NEWSUM);
    choices.notInSum = IsBoxChecked(IDC_AREG_NOTINSUM);
    choices.printAlways = IsBoxChecked(IDC_AREG_PRINTALWAYS);
    return choices;
}

// The size is the only entry that can be refused. Nothing has been written at that point, so the
// user can correct it and press OK again.
void CEgenskaperRadDlg::OnFormatOk() {
    const ArRowFormatChoices choices = GetChoices();
    switch (ApplyRowFormat(m_records.resolved, choices)) {
    case ArFormatOk::SizeRefused: RefuseSize(IDC_AREG_SIZE, ArFontSizeRefusedText(choices.size)); break;
    // The record names no existing row, so the dialog stays open without a message and can be left
    // with Cancel.
    case ArFormatOk::NothingWritten: break;
    case ArFormatOk::Written: EndDialog(IDOK); break;
    }
}

// 820 / 813 ------------------------------------------------------------------------------

CEgenskaperCellDlg::CEgenskaperCellDlg(Use use, const ArFormatRecords& records, QWidget* parent)
    : CArFormatDlgBase(use == Use::Text ? kTextTemplate : kCellTemplate, parent), m_use(use), m_records(records) {}

CEgenskaperCellDlg::~CEgenskaperCellDlg() = default;

// Cells and headings share a template but have separate help pages, so the id follows the use and
// not the template. The return after the switch covers a value outside the enum.
int CEgenskaperCellDlg::GetHelpId() const {
    switch (m_use) {
    case Use::Cell: return 820;
    case Use::Text: return 813;
    case Use::Rub: return 822;
    }
    return 820;
}

bool CEgenskaperCellDlg::OnInitDialog() {
    const bool result = CArFormatDlgBase::OnInitDialog();
    const CArCellFormat& own = m_records.inherited;
    const CArCellFormat& cell = m_records.resolved;
    const CString level;  // the element's own values carry no label
    // The shared template carries the title for cells, so a heading replaces it.
    if (m_use == Use::Rub) setWindowTitle(ToQString("Egenskaper rubrik"));

    AttachFontChoices(own, cell, level);
    AttachBox(IDC_AREG_UNDERLINE)->SetCheck(cell.m_nUnderline == 1 ? 1 : 0);
    // The controls attached from here on exist only in the cell template.
    if (!IsTableMode()) return result;

    AttachAlignmentChoice(own, cell, level);
    CPCombo* type = AttachCombo(IDC_AREG_CELLTYPE);
    FillCellTypeCombo(*type);
    // False for the heading cell of a column, where the row is -1, and for a report heading, which
    // has no table. Both then get a dialog without the cell-type line and with the boxes below
    // disabled.
    const bool dataCell = cell.m_pTable && cell.m_nRow >= 0;
    // The cell-type line is there only for a data cell.
    ShowCtrl(IDC_AREG_CELLTYPE_AREA, dataCell);
    ShowCtrl(IDC_AREG_CELLTYPE, dataCell);
    if (m_use == Use::Rub) EnableCtrl(IDC_AREG_CELLTYPE, false);
    if (dataCell) {
        const CRepTabellRad* row = cell.m_pTable->GetRow(cell.m_nRow);
        const CRepTabellCell* element = row ? row->GetCell(cell.m_nCell) : nullptr;
        // Read from the cell itself and not from the resolved record, so the list shows what the
        // cell has set. A cell that is not found gives -1, which selects the first entry,
        // "Standard (Enligt kolumn)".
        const int index = SelectCellTypeChoice(element ? element->m_nValueType : -1);
        type->setCurrentIndex(index);
        type->SetText(FromQString(type->itemText(index)));
    }
    const struct {
        int id;
        int value;
    } flags[] = {{IDC_AREG_RECONCILE, cell.m_nReconcile},
                 {IDC_AREG_RECONCILE_PREV, cell.m_nReconcilePrevious},
                 {IDC_AREG_RECONCILE_GROUP, cell.m_nReconcileGroup},
                 {IDC_AREG_RECONCILE_GROUP_PREV, cell.m_nReconcileGroupPrevious},
                 {IDC_AREG_ROUNDING, cell.m_nRoundingDifference}};
    // The test on dataCell covers the value as well as the enabling: outside a data cell the boxes
    // are empty and locked, and GetChoices reads them as false.
    for (const auto& flag : flags) {
        AttachBox(flag.id)->SetCheck(dataCell && flag.value == 1 ? 1 : 0);
        EnableCtrl(flag.id, dataCell);
    }
    return result;
}

ArCellFormatChoices CEgenskaperCellDlg::GetChoices() const {
    ArCellFormatChoices choices;
    choices.font = ComboText(IDC_AREG_FONT);
    choices.size = ComboText(IDC_AREG_SIZE);
    choices.bold = ComboText(IDC_AREG_BOLD);
    choices.italic = ComboText(IDC_AREG_ITALIC);
    choices.underline = IsBoxChecked(IDC_AREG_UNDERLINE);
    // For a text the remaining choices keep their defaults: no alignment, no flags and entry 0.
    // The text branch of ApplyCellFormat uses none of them.
    if (!IsTableMode()) return choices;
    choices.alignment = ComboText(IDC_AREG_ALIGNMENT);
    choices.reconcile = IsBoxChecked(IDC_AREG_RECONCILE);
    choices.reconcilePrevious = IsBoxChecked(IDC_AREG_RECONCILE_PREV);
    choices.reconcileGroup = IsBoxChecked(IDC_AREG_RECONCILE_GROUP);
    choices.reconcileGroupPrevious = IsBoxChecked(IDC_AREG_RECONCILE_GROUP_PREV);
    choices.roundingDifference = IsBoxChecked(IDC_AREG_ROUNDING);
    // Passed on as a position and not as text, since GetCellTypeChoice maps by index. With nothing
    // selected it is -1, which maps to kRepTypNone.
    if (auto* type = qobject_cast<QComboBox*>(GetDlgItem(IDC_AREG_CELLTYPE))) choices.typeIndex = type->currentIndex();
    return choices;
}

// One handler for cells, texts and headings: the element pointer in the resolved record, not
// m_use, decides where ApplyCellFormat writes.
void CEgenskaperCellDlg::OnFormatOk() {
    const ArCellFormatChoices choices = GetChoices();
    switch (ApplyCellFormat(m_records.resolved, choices)) {
    case ArFormatOk::SizeRefused: RefuseSize(IDC_AREG_SIZE, ArFontSizeRefusedText(choices.size)); break;
    // Reached when the record names no element, or a row, cell or column the table does not have;
    // the dialog stays open silently.
    case ArFormatOk::NothingWritten: break;
    case ArFormatOk::Written: EndDialog(IDOK); break;
    }
}

// The openers ----------------------------------------------------------------------------

namespace {

// The report the element belongs to may be changed: a locked report asks
// the user first.
bool FormatDlgAnnualReportUnlocked(const CReportElement& element) {
    CSamtrakData* group = element.GetOwner() ? element.GetOwner()->group : nullptr;
    // The tests run from left to right and stop at the first that settles it: without an owner,
    // without a group or with a group that is not open, the change is allowed and no question is
    // put. Only an open group is asked through QueryUnlock, and 0 from it means no.
    return !group || !group->m_bOpen || group->QueryUnlock(true) != 0;
}

}  // namespace

// Needs a data row, so the heading row, -1, is turned away; its cells are formatted through
// RunCellFormatDialog. A true result means the row was written, while Cancel gives false and
// leaves it alone.
bool RunRowFormatDialog(CRepTabell* table, int row, QWidget* parent) {
    if (!table || row < 0) return false;
    CEgenskaperRadDlg dialog(PrepareRowFormat(GetArFormatSettings(), table, row), parent);
    return dialog.DoModal() == IDOK;
}

// The row is not checked here because -1 is a valid request: it means the heading cell of the
// column given by cell. Any other row or cell that does not exist is caught on OK, when
// ApplyCellFormat finds nothing to write to.
bool RunCellFormatDialog(CRepTabell* table, int row, int cell, QWidget* parent) {
    if (!table) return false;
    CEgenskaperCellDlg dialog(CEgenskaperCellDlg::Use::Cell, PrepareCellFormat(GetArFormatSettings(), table, row, cell),
                              parent);
    return dialog.DoModal() == IDOK;
}

bool RunTextFormatDialog(CRepText* text, QWidget* parent) {
    // The null test must stand first, as the lock query dereferences the text. Asking before the
    // dialog opens spares the user from making choices that could not be kept.
    if (!text || !FormatDlgAnnualReportUnlocked(*text)) return false;
    CEgenskaperCellDlg dialog(CEgenskaperCellDlg::Use::Text, PrepareTextFormat(GetArFormatSettings(), text), parent);
    return dialog.DoModal() == IDOK;
}

bool RunRubFormatDialog(CReportRub* rub, QWidget* parent) {
    if (!rub || !FormatDlgAnnualReportUnlocked(*rub)) return false;
    // The heading travels in the resolved record and ApplyCellFormat writes to it only when the
    // record names neither a table nor a text.
    CEgenskaperCellDlg dialog(CEgenskaperCellDlg::Use::Rub, PrepareRubFormat(GetArFormatSettings(), rub), parent);
    return dialog.DoModal() == IDOK;
}
