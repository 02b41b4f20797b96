/*
 * Shows two settings dialogs, each built from an item table and a template, and moves values
 * between their controls and public members. The caller fills the members before DoModal;
 * OnInitDialog copies them into the controls, and OnOKDefault copies the controls back before the
 * base class completes the OK, so a cancelled dialog leaves the members as they were. OK buttons
 * carry an id of their own, which each OnCmdMsg leads to OnOKDefault. RunReportSetup connects the
 * second dialog to the shared report settings and the print engine, and the first dialog opens it
 * from a button.
 */
#include "shell/dialogs/AppSetupDlg.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "foundation/format/StrUtil.h"
#include "shell/app/ReportSettings.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kAppSetupItems[] = {
    {IDC_SETUP_STATUSBAR, DlgItemKind::CheckBox, "Visa &statusrad", 7, 7, 150, 10, DIS_TABSTOP},
    {IDC_SETUP_CHECK_PRINT, DlgItemKind::CheckBox, "Före &utskrift/förhandsgranska", 160, 7, 10, 10,
     DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {IDC_SETUP_CHECK_LOCK, DlgItemKind::CheckBox, "Före &låsning/export", 172, 7, 10, 10,
     DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {IDC_SETUP_IMPORT_WARNING, DlgItemKind::CheckBox, "Visa inte importvarningen från kkr/mkr till kr", 7, 21, 246,
     10, DIS_TABSTOP},
    {IDC_SETUP_MINORITY, DlgItemKind::CheckBox, "Hantera minoritet i &företagstablån", 7, 35, 246, 10, DIS_TABSTOP},

    {IDC_STATIC, DlgItemKind::GroupBox, "Marginaler (enhet: mm)", 7, 51, 246, 50, 0},
    {IDC_STATIC, DlgItemKind::Static, "Upp&e:", 15, 66, 40, 8, 0},
    {IDC_SETUP_MARGIN_TOP, DlgItemKind::Edit, "", 58, 64, 40, 14, DIS_TABSTOP | DIS_RIGHT},
    {IDC_STATIC, DlgItemKind::Static, "V&änster:", 135, 66, 40, 8, 0},
    {IDC_SETUP_MARGIN_LEFT, DlgItemKind::Edit, "", 178, 64, 40, 14, DIS_TABSTOP | DIS_RIGHT},
    {IDC_STATIC, DlgItemKind::Static, "H&öger:", 135, 84, 40, 8, 0},
    {IDC_SETUP_MARGIN_RIGHT, DlgItemKind::Edit, "", 178, 82, 40, 14, DIS_TABSTOP | DIS_RIGHT},
    {IDC_STATIC, DlgItemKind::Static, "&Nere:", 15, 84, 40, 8, 0},
    {IDC_SETUP_MARGIN_BOTTOM, DlgItemKind::Edit, "", 58, 82, 40, 14, DIS_TABSTOP | DIS_RIGHT},

    {IDC_STATIC, DlgItemKind::Static, "&Vid nollsaldo skriv ut:", 7, 110, 90, 8, 0},
    {IDC_SETUP_ZERO_NOUGHT, DlgItemKind::RadioButton, "0 (nolla)", 100, 109, 60, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_SETUP_ZERO_DASH, DlgItemKind::RadioButton, "- (streck)", 165, 109, 70, 10, 0},

    {IDC_STATIC, DlgItemKind::Static, "Sp&ara automatiskt:", 7, 127, 90, 8, DIS_GROUP},
    {IDC_SETUP_AUTOSAVE, DlgItemKind::ComboBox, "", 100, 125, 90, 80, DIS_TABSTOP},

    {IDC_STATIC, DlgItemKind::GroupBox, "Inloggning till Min sida", 7, 145, 246, 32, 0},
    {IDC_STATIC, DlgItemKind::Static, "E-postadress:", 15, 160, 55, 8, 0},
    {IDC_SETUP_EMAIL, DlgItemKind::Edit, "", 72, 158, 173, 14, DIS_TABSTOP},

    {IDC_SETUP_ANNUAL_REPORT, DlgItemKind::PushButton, "&Årsredovisning ...", 7, 185, 90, 14, DIS_TABSTOP},
    {IDC_SETUP_REPORT, DlgItemKind::PushButton, "&Rapportinställningar ...", 102, 185, 100, 14, DIS_TABSTOP},

    {IDC_SETUP_OK, DlgItemKind::DefPushButton, "&OK", 95, 209, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 149, 209, 50, 14, DIS_TABSTOP},
    {IDC_SETUP_HELP, DlgItemKind::PushButton, "&Hjälp", 203, 209, 50, 14, DIS_TABSTOP},
};
// The controls are looked up by id, so the rows can be moved, but an id must stay unique:
// IDC_REPORT_FONT and IDC_REPORT_SIZE feed the text of IDC_REPORT_SAMPLE.
const DlgItem kReportSetupItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Teckensnitt:", 7, 9, 50, 8, 0},
    {IDC_REPORT_FONT, DlgItemKind::ComboBox, "", 60, 7, 130, 120, DIS_TABSTOP | DIS_SORT},
    {IDC_STATIC, DlgItemKind::Static, "&Storlek:", 7, 27, 50, 8, 0},
    {IDC_REPORT_SIZE, DlgItemKind::Edit, "", 60, 25, 30, 14, DIS_TABSTOP | DIS_RIGHT},
    {IDC_REPORT_SAMPLE, DlgItemKind::Static, "Rapport", 7, 45, 183, 40, DIS_CENTER | DIS_NOPREFIX},
    {IDC_SETUP_OK, DlgItemKind::DefPushButton, "&OK", 86, 92, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 140, 92, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kAppSetupTemplate{IDD_APP_SETUP, "Programinställningar", 260, 230, 0, kAppSetupItems,
                                    static_cast<int>(std::size(kAppSetupItems))};
// The item count is taken from the array itself, so a row added to the table needs no second
// change here.
const DlgTemplate kReportSetupTemplate{IDD_REPORT_SETUP, "Rapportinställningar", 197, 113, 0, kReportSetupItems,
                                       static_cast<int>(std::size(kReportSetupItems))};

// The pair serves both as the control ids and as the values of the radio group, so SetValue and
// GetCheckedId speak in control ids.
const int kZeroIds[] = {IDC_SETUP_ZERO_NOUGHT, IDC_SETUP_ZERO_DASH};
// Limits what can be typed and also cuts the address handed in, so a longer one comes back
// shortened after OK.
constexpr int kMaxEmailLength = 100;
// In points, and for the sample only: a typed 2 is drawn as 4 but handed back as 2.
constexpr int kSmallestSampleSize = 4;

// Attaches one margin field as a whole-number edit with spin buttons. The text is set last, when
// the field is attached to its control.
void AttachMargin(CBaseDialog& dialog, CPEdit& edit, int id, int value) {
    edit.Attach(&dialog, id, PEF_INT | PEF_EDITABLE);
    edit.CreateSpinStrip();
    edit.SetText(FormatString("%d", value));
}

// An empty field counts as 0, since atoi gives 0 for text without leading digits.
int MarginValue(CPEdit& edit) { return std::atoi(edit.GetText().c_str()); }

// Null when the dialog has no such item or it is not a combo box; the callers test for it.
QComboBox* ComboOf(const CBaseDialog& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)); }

}  // namespace

// The extra entry goes at the end, not in numeric order: 7 gives the minutes 0, 5, 10, 15, 7,
// while 10, 0 or -3 gives only the four fixed ones.
std::vector<std::pair<CString, int>> AutoSaveEntries(int minutes) {
    std::vector<std::pair<CString, int>> entries{{"Stäng av", 0}};
    for (int fixed : {5, 10, 15}) entries.emplace_back(FormatString("var %d:e minut", fixed), fixed);
    if (minutes > 0 && minutes != 5 && minutes != 10 && minutes != 15)
        entries.emplace_back(FormatString("var %d:e minut", minutes), minutes);
    return entries;
}

// With entries made for the same minutes a match is certain: 7 finds index 4 and -3, taken as 0,
// finds index 0. The result -1 arises only with a list built for other minutes.
int AutoSaveSelection(const std::vector<std::pair<CString, int>>& entries, int minutes) {
    const int wanted = std::max(minutes, 0);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].second == wanted) return static_cast<int>(i);
    return -1;
}

// The program settings dialog ------------------------------------------------------

CAppSetup::CAppSetup(QWidget* parent) : CBaseDialog(kAppSetupTemplate, parent) {}

CAppSetup::~CAppSetup() = default;

// Copies m_values and the autosave minutes into the controls. Each control is attached before its
// value is set, and OnOKDefault reads the same set back, so a new setting needs a line in both.
bool CAppSetup::OnInitDialog() {
    (void)CBaseDialog::OnInitDialog();
    m_statusBar.Attach(this, IDC_SETUP_STATUSBAR);
    m_statusBar.SetCheck(m_values.statusBar ? 1 : 0);
    // This box and the next are hidden and disabled in the template, yet they are filled like the
    // others: OnOKDefault reads them back, and without this step OK would overwrite the two stored
    // values.
    m_checkPrint.Attach(this, IDC_SETUP_CHECK_PRINT);
    m_checkPrint.SetCheck(m_values.checkBeforePrint ? 1 : 0);
    m_checkLock.Attach(this, IDC_SETUP_CHECK_LOCK);
    m_checkLock.SetCheck(m_values.checkBeforeLockExport ? 1 : 0);
    m_importWarning.Attach(this, IDC_SETUP_IMPORT_WARNING);
    m_importWarning.SetCheck(m_values.dontShowImportWarning ? 1 : 0);
    m_minority.Attach(this, IDC_SETUP_MINORITY);
    m_minority.SetCheck(m_values.minority ? 1 : 0);
    AttachMargin(*this, m_marginTop, IDC_SETUP_MARGIN_TOP, m_values.margins.top);
    AttachMargin(*this, m_marginLeft, IDC_SETUP_MARGIN_LEFT, m_values.margins.left);
    AttachMargin(*this, m_marginRight, IDC_SETUP_MARGIN_RIGHT, m_values.margins.right);
    AttachMargin(*this, m_marginBottom, IDC_SETUP_MARGIN_BOTTOM, m_values.margins.bottom);
    m_zero.Attach(this, kZeroIds, kZeroIds);
    m_zero.SetValue(m_values.zeroAsNought ? IDC_SETUP_ZERO_NOUGHT : IDC_SETUP_ZERO_DASH);

    if (QComboBox* combo = ComboOf(*this, IDC_SETUP_AUTOSAVE)) {
        const std::vector<std::pair<CString, int>> entries = AutoSaveEntries(m_nAutoSaveMinutes);
        // The minutes travel as item data, so OnOKDefault gets the number without reading it out
        // of the Swedish text.
        for (const auto& [text, minutes] : entries) combo->addItem(ToQString(text), minutes);
        combo->setCurrentIndex(AutoSaveSelection(entries, m_nAutoSaveMinutes));
    }

    m_email.Attach(this, IDC_SETUP_EMAIL, PEF_TEXT | PEF_EDITABLE);
    m_email.setMaxLength(kMaxEmailLength);
    m_email.SetText(m_values.email.Left(kMaxEmailLength));
    // Under the client-manager program the address is that program's.
    EnableCtrl(IDC_SETUP_EMAIL, m_bStandalone);
    // An empty function converts to false and greys the button.
    EnableCtrl(IDC_SETUP_ANNUAL_REPORT, static_cast<bool>(m_runAnnualReportFormat));
    GotoCtrlById(IDC_SETUP_STATUSBAR);
    // The focus has just been put on the status bar box, hence false; the report dialog places no
    // focus and returns true.
    return false;
}

// Handles clicks on the dialog's own buttons and passes everything else, Cancel included, to the
// base class.
bool CAppSetup::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_SETUP_OK: OnOKDefault(); return true;
            case IDC_SETUP_HELP: return OnCommandHelp();
            // The report dialog stores its values at its own OK, so cancelling this dialog
            // afterwards does not take them back.
            case IDC_SETUP_REPORT: RunReportSetup(this); return true;
            case IDC_SETUP_ANNUAL_REPORT:
                // Calling an empty std::function throws, so it is tested here as well as at the
                // greying of the button.
                if (m_runAnnualReportFormat) m_runAnnualReportFormat(this);
                return true;
            default: break;
        }
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// Reads every control back into the members first and only then lets the base class complete the
// OK.
void CAppSetup::OnOKDefault() {
    m_values.statusBar = m_statusBar.IsChecked();
    m_values.checkBeforePrint = m_checkPrint.IsChecked();
    m_values.checkBeforeLockExport = m_checkLock.IsChecked();
    m_values.dontShowImportWarning = m_importWarning.GetCheck() == 1;
    m_values.minority = m_minority.IsChecked();
    // CRect takes left, top, right, bottom, not the order on screen. The four numbers are
    // distances in mm, not corners, so a right value of 20 below a left value of 30 is normal.
    m_values.margins = CRect(MarginValue(m_marginLeft), MarginValue(m_marginTop), MarginValue(m_marginRight),
                             MarginValue(m_marginBottom));
    m_values.zeroAsNought = m_zero.GetCheckedId() == IDC_SETUP_ZERO_NOUGHT;
    const QComboBox* combo = ComboOf(*this, IDC_SETUP_AUTOSAVE);
    // Without a combo box or a selected entry the minutes become 10, the member's own default.
    m_nAutoSaveMinutes = combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 10;
    m_values.email = m_email.GetText();
    CBaseDialog::OnOKDefault();
}

// The report settings dialog ---------------------------------------------------------

CReportSetup::CReportSetup(QWidget* parent) : CBaseDialog(kReportSetupTemplate, parent) {}

CReportSetup::~CReportSetup() = default;

// Both signals are connected after their controls have been filled, so the presets cause no redraw
// of their own; the single UpdateSample at the end draws the first sample.
bool CReportSetup::OnInitDialog() {
    (void)CBaseDialog::OnInitDialog();
    if (QComboBox* combo = ComboOf(*this, IDC_REPORT_FONT)) {
        combo->addItems(ScreenFontFamilies());
        // The match ignores letter case. A face that is not on this screen gives index -1, so
        // nothing is selected, and OK then stores an empty face unless the user picks one.
        combo->setCurrentIndex(combo->findText(ToQString(m_strFace), Qt::MatchFixedString));
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { UpdateSample(); });
    }
    SetItemText(IDC_REPORT_SIZE, FormatString("%d", m_nSize));
    if (auto* size = qobject_cast<QLineEdit*>(GetDlgItem(IDC_REPORT_SIZE)))
        connect(size, &QLineEdit::textChanged, this, [this] { UpdateSample(); });
    UpdateSample();
    return true;
}

CString CReportSetup::GetSampleFace() const {
    const QComboBox* combo = ComboOf(*this, IDC_REPORT_FONT);
    return combo && combo->currentIndex() >= 0 ? FromQString(combo->currentText()) : CString();
}

// Converts points to pixels at 72 points to the inch; adding 36, half of 72, rounds to the nearest
// pixel. At 96 dpi 11 points give (1056 + 36) / 72 = 15. An empty field reads as 0, is raised to 4
// points and gives 5.
int CReportSetup::GetSamplePixelSize() const {
    const int points = std::max(std::atoi(GetItemText(IDC_REPORT_SIZE).c_str()), kSmallestSampleSize);
    const QWidget* sample = GetDlgItem(IDC_REPORT_SAMPLE);
    const int dpi = sample ? sample->logicalDpiY() : 96;
    return (points * dpi + 36) / 72;
}

// Runs on each change of face or size. The lower limit in GetSamplePixelSize matters here, because
// QFont does not accept a pixel size of 0 or less, which a half-typed number could give.
void CReportSetup::UpdateSample() {
    QWidget* sample = GetDlgItem(IDC_REPORT_SAMPLE);
    if (!sample) return;
    QFont font(ToQString(GetSampleFace()));
    font.setPixelSize(GetSamplePixelSize());
    sample->setFont(font);
}

bool CReportSetup::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_SETUP_OK) {
        OnOKDefault();
        return true;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// The face is cut to the length the report settings allow. The size is taken as typed, without the
// sample's lower limit, and an empty field gives 0.
void CReportSetup::OnOKDefault() {
    m_strFace = GetSampleFace().Left(ReportPrintSettings::kMaxTableFontLength);
    m_nSize = std::atoi(GetItemText(IDC_REPORT_SIZE).c_str());
    CBaseDialog::OnOKDefault();
}

// Only a last bracket that closes the name is removed: "A [x]", "A [y]", "B" become "A", "B", and
// the first occurrence decides the place in the list.
QStringList PlainFontFamilies(const QStringList& families) {
    QStringList plain;
    for (const QString& family : families) {
        QString name = family;
        if (name.endsWith(QLatin1Char(']'))) {
            const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
            // Position 0 would leave an empty name and -1 means there is no bracket; in both cases
            // the name stays whole.
            if (open > 0) name.truncate(open);
        }
        if (!plain.contains(name)) plain.push_back(name);
    }
    return plain;
}

QStringList ScreenFontFamilies() { return PlainFontFamilies(QFontDatabase::families()); }

// The settings are held by reference, so the assignments after OK change the shared record itself.
// Any other result returns before them, and the print engine is told only when both values are in
// place.
void RunReportSetup(QWidget* parent) {
    ReportPrintSettings& settings = ReportSettings();
    CReportSetup dialog(parent);
    dialog.m_strFace = settings.tableFont;
    dialog.m_nSize = settings.bodySize;
    if (dialog.DoModal() != IDOK) return;
    settings.tableFont = dialog.m_strFace;
    settings.bodySize = dialog.m_nSize;
    ApplyReportSettingsToPrintEngine();
}
