/*
 * Shows and edits the format of one row of the balance sheet or income statement. The dialog fills
 * its controls from the resolved properties it was given, not from the row, and on OK collects the
 * shown texts and check marks into a choices record that is checked and then written into the row.
 * The row stays untouched until then, so cancelling needs no undo. The font is only displayed and
 * is not among the choices.
 */
#include "areditor/format/BrRrRadDlg.h"

#include "areditor/format/ArFormatChoices.h"
#include "areditor/format/ArFormatItems.h"
#include "foundation/format/TextUtil.h"
#include "setup/BrRrMall.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kBrRrRadFontItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Teckensnitt:", 7, 9, 50, 8, 0},
    {IDC_AREG_FONT, DlgItemKind::Edit, "", 62, 7, 150, 12, DIS_READONLY},
};
// These lines go on below the shared style lines in the same 18-unit step: labels at 27, 45 and
// 63, then the row height at 81. A line added to the shared items would therefore need everything
// here moved down.
const DlgItem kBrRrRadOwnItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Radhöjd %", 7, 81, 50, 8, 0},
    {IDC_BRRREG_HEIGHT, DlgItemKind::ComboBox, "", 62, 79, 150, 150, kArFmtEditCombo},
    {IDC_BRRREG_SUBHEADING, DlgItemKind::CheckBox, "Skriv ut rad med (0) eller (-) &även om belopp saknas", 7, 100,
     205, 10, DIS_TABSTOP},
    {IDC_BRRREG_BOLDSUM, DlgItemKind::CheckBox, "Skriv &belopp fet  ", 7, 114, 205, 10, DIS_TABSTOP},
    {IDC_BRRREG_HIDEZERO, DlgItemKind::CheckBox, "Dölj rad vid utskrift om saldo är noll (0)", 7, 128, 205, 10,
     DIS_TABSTOP},
    {IDC_BRRREG_HEADINGROW, DlgItemKind::CheckBox, "Skriv ut rubrikrad", 7, 142, 205, 10, DIS_TABSTOP},
    {IDC_AREG_OK, DlgItemKind::DefPushButton, "&OK", 52, 162, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 107, 162, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 162, 162, 50, 14, DIS_TABSTOP},
};
// clang-format on
constexpr auto kBrRrRadItems = JoinArFmtItems(kBrRrRadFontItems, kArFmtStyleItems, kBrRrRadOwnItems);

// The caption holds both window titles, parted by a semicolon, and OnInitDialog picks one. The
// template points into the joined item array, which must therefore live as long as the template
// does.
const DlgTemplate kBrRrRadTemplate{IDD_BRRR_EGENSKAP,
                                   "Egenskaper rad i balansräkningen;Egenskaper rad i resultaträkningen", 219, 183, 0,
                                   kBrRrRadItems.data(), static_cast<int>(kBrRrRadItems.size())};

CString BrRrDlgNumber(int value) { return CString(std::to_string(value)); }

}  // namespace

// The size is tested before anything is assigned, so a refused size leaves the row wholly
// unchanged, and it is reported even when there is no row.
ArFormatOk ApplyBrRrRowFormat(CBrRrMallNodeInfo* row, const ArBrRrRowChoices& choices) {
    if (IsArFontSizeRefused(choices.size)) return ArFormatOk::SizeRefused;
    if (!row) return ArFormatOk::NothingWritten;
    row->m_nFontStorlek = ParseIntChoice(choices.size);
    row->m_nFet = ParseIntChoice(choices.bold);
    row->m_nKursiv = ParseIntChoice(choices.italic);
    row->m_nRadHojd = ParseIntChoice(choices.height);
    row->m_nDelrubrik = choices.subHeading ? 1 : 0;
    row->m_nFetSumma = choices.boldSum ? 1 : 0;
    row->m_nGomSaldo0 = choices.hideZero ? 1 : 0;
    row->m_nRubrikRad = choices.headingRow ? 1 : 0;
    return ArFormatOk::Written;
}

// The row is kept as a pointer and not owned; it must outlive the dialog, as OK writes through it.
CEgenskapBrRrRad::CEgenskapBrRrRad(CBrRrMallNodeInfo* row, const CBrRrRadEgenskap& properties, bool br,
                                   QWidget* parent)
    : CArFormatDlgBase(kBrRrRadTemplate, parent), m_row(row), m_properties(properties), m_bBr(br) {}

CEgenskapBrRrRad::~CEgenskapBrRrRad() = default;

bool CEgenskapBrRrRad::OnInitDialog() {
    const bool result = CArFormatDlgBase::OnInitDialog();
    setWindowTitle(ToQString(GetField(kBrRrRadTemplate.caption, m_bBr ? 0 : 1, ';')));
    SetItemText(IDC_AREG_FONT, m_properties.font);
    const CString standard = ArSourceStandard();
    const CBrRrRadEgenskap& p = m_properties;

    // A value the row does not decide itself shows as the default's entry.
    const struct {
        // With a default size of 10 that the row leaves alone, the extra entry is built from the
        // standard label and "10", and the same label is passed as the value's level. If the row
        // sets 12 itself, the label is empty like the own level given below, so 12 counts as the
        // row's own value.
        int id;
        void (*fill)(CPCombo&, const CString&);
        CString defaultValue;
        bool isDefault;
        CString value;
    } choices[] = {
        {IDC_AREG_SIZE, &FillFontSizeCombo, BrRrDlgNumber(p.defaultSize), p.sizeIsDefault, BrRrDlgNumber(p.size)},
        {IDC_AREG_BOLD, &FillYesNoCombo, YesNoText(p.defaultBold), p.boldIsDefault, YesNoText(p.bold)},
        {IDC_AREG_ITALIC, &FillYesNoCombo, YesNoText(p.defaultItalic), p.italicIsDefault, YesNoText(p.italic)},
        {IDC_BRRREG_HEIGHT, &FillRowHeightCombo, BrRrDlgNumber(p.defaultHeight), p.heightIsDefault,
         BrRrDlgNumber(p.height)},
    };
    for (const auto& choice : choices)
        (void)AttachChoiceCombo(choice.id, choice.fill, FormatInherited(standard, choice.defaultValue),
                                choice.isDefault ? standard : CString(), choice.value, CString());

    // Any non-zero value shows as checked, but OK stores just 1 or 0, so a stored 2 would come
    // back as 1.
    AttachBox(IDC_BRRREG_SUBHEADING)->SetCheck(p.subHeading != 0 ? 1 : 0);
    AttachBox(IDC_BRRREG_BOLDSUM)->SetCheck(p.boldSum != 0 ? 1 : 0);
    AttachBox(IDC_BRRREG_HIDEZERO)->SetCheck(p.hideZero != 0 ? 1 : 0);
    AttachBox(IDC_BRRREG_HEADINGROW)->SetCheck(p.headingRow != 0 ? 1 : 0);
    return result;
}

// The combos are read as text, not by index, because size and row height can also be typed in.
ArBrRrRowChoices CEgenskapBrRrRad::GetChoices() const {
    ArBrRrRowChoices choices;
    choices.size = ComboText(IDC_AREG_SIZE);
    choices.bold = ComboText(IDC_AREG_BOLD);
    choices.italic = ComboText(IDC_AREG_ITALIC);
    choices.height = ComboText(IDC_BRRREG_HEIGHT);
    choices.subHeading = IsBoxChecked(IDC_BRRREG_SUBHEADING);
    choices.boldSum = IsBoxChecked(IDC_BRRREG_BOLDSUM);
    choices.hideZero = IsBoxChecked(IDC_BRRREG_HIDEZERO);
    choices.headingRow = IsBoxChecked(IDC_BRRREG_HEADINGROW);
    return choices;
}

// Only a written row closes the dialog. After a refused size it stays open with the focus on the
// size, so the other choices are kept.
void CEgenskapBrRrRad::OnFormatOk() {
    const ArBrRrRowChoices choices = GetChoices();
    switch (ApplyBrRrRowFormat(m_row, choices)) {
    case ArFormatOk::SizeRefused: RefuseSize(IDC_AREG_SIZE, ArFontSizeRefusedText(choices.size)); break;
    case ArFormatOk::NothingWritten: break;
    case ArFormatOk::Written: EndDialog(IDOK); break;
    }
}

// Must run before the row properties dialog is asked for through this hook. The dialog is modal
// and local to the call, so the row reference is needed only until DoModal returns.
void InstallBrRrRowPropertiesDialog() {
    BrRrRowPropertiesDialog() = [](CBrRrMallNodeInfo& row, const CBrRrRadEgenskap& properties, bool br) {
        CEgenskapBrRrRad dialog(&row, properties, br);
        return dialog.DoModal();
    };
}
