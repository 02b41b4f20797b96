/*
 * Puts the print engine's questions to the user through Qt dialogs: the print dialog, the choice
 * of a file to save and a question with buttons. CQtPrintDialog fills its controls from the
 * caller's data when it is built, and the caller's data changes only in Apply, which
 * ShowPrintDialog calls after the user accepts. InstallQtPrintUi registers one shared object as
 * the program's print interface.
 */
#include "gridprint/job/QtPrintUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr unsigned kIdTitle = 3900;          // "Skriv ut"
constexpr unsigned kIdPrinterGroup = 3901;   // "Skrivare"
constexpr unsigned kIdPrinterLabel = 3902;   // "Skrivare:"
constexpr unsigned kIdRangeGroup = 3903;     // "Utskriftsintervall"
constexpr unsigned kIdAllPages = 3904;       // "Alla sidor"
constexpr unsigned kIdSelection = 3905;      // "Markering"
constexpr unsigned kIdPagesFrom = 3906;      // "Sidor från"
constexpr unsigned kIdPagesTo = 3907;        // "till"
constexpr unsigned kIdCopiesGroup = 3908;    // "Exemplar"
constexpr unsigned kIdCopies = 3909;         // "Antal exemplar:"
constexpr unsigned kIdCollate = 3910;        // "Sortera"
constexpr unsigned kIdOrientation = 3911;    // "Orientering"
constexpr unsigned kIdPortrait = 3912;       // "Stående"
constexpr unsigned kIdLandscape = 3913;      // "Liggande"
constexpr unsigned kIdDuplex = 3914;         // "Dubbelsidig"
constexpr unsigned kIdOk = 3915;             // "OK"
constexpr unsigned kIdCancel = 3916;         // "Avbryt"

// Upper end of the copies box; a larger count from the caller is cut to it.
constexpr int kMaxCopies = 9999;

QString Text(unsigned id) { return ToQString(LoadResString(id)); }

QWidget* ActiveWindow() { return QApplication::activeWindow(); }

}  // namespace

// The print dialog ---------------------------------------------------------------

CQtPrintDialog::CQtPrintDialog(const PrintDialogData& data, const std::vector<CString>& printers, QWidget* parent)
    : QDialog(parent), m_start(data) {
    setWindowTitle(Text(kIdTitle));
    auto* layout = new QVBoxLayout(this);

    auto* printerGroup = new QGroupBox(Text(kIdPrinterGroup), this);
    auto* printerRow = new QHBoxLayout(printerGroup);
    auto* printerLabel = new QLabel(Text(kIdPrinterLabel), printerGroup);
    m_printer = new QComboBox(printerGroup);
    m_printer->setObjectName(QStringLiteral("printer"));
    printerLabel->setBuddy(m_printer);
    printerRow->addWidget(printerLabel);
    printerRow->addWidget(m_printer, 1);
    const CString current = data.names ? data.names->device : CString();
    for (const CString& printer : printers) m_printer->addItem(ToQString(printer));
    // A current printer missing from the list is put in front, so that accepting the dialog
    // unchanged does not switch printers. Without a current name the box stays on the first
    // printer listed.
    if (!current.IsEmpty()) {
        int index = m_printer->findText(ToQString(current), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            m_printer->insertItem(0, ToQString(current));
            index = 0;
        }
        m_printer->setCurrentIndex(index);
    }
    layout->addWidget(printerGroup);

    auto* middle = new QHBoxLayout;
    auto* rangeGroup = new QGroupBox(Text(kIdRangeGroup), this);
    auto* rangeGrid = new QGridLayout(rangeGroup);
    m_all = new QRadioButton(Text(kIdAllPages), rangeGroup);
    m_selection = new QRadioButton(Text(kIdSelection), rangeGroup);
    m_pages = new QRadioButton(Text(kIdPagesFrom), rangeGroup);
    m_from = new QSpinBox(rangeGroup);
    m_to = new QSpinBox(rangeGroup);
    // Pages count from 1 and the upper limit never falls below the lower: limits of 0 and 0 give
    // the range 1 to 1.
    const int minPage = std::max(1, data.minPage);
    const int maxPage = std::max(minPage, data.maxPage);
    for (QSpinBox* box : {m_from, m_to}) box->setRange(minPage, maxPage);
    // The ranges are set before the values because a spin box forces its value into its range:
    // page 12 in a range of 1 to 5 shows 5. An end page of 0 takes the start page, so the start is
    // set first; from 3 and to 0 show 3 and 3.
    m_from->setValue(data.fromPage > 0 ? data.fromPage : minPage);
    m_to->setValue(data.toPage > 0 ? data.toPage : m_from->value());
    rangeGrid->addWidget(m_all, 0, 0, 1, 4);
    rangeGrid->addWidget(m_pages, 1, 0);
    rangeGrid->addWidget(m_from, 1, 1);
    rangeGrid->addWidget(new QLabel(Text(kIdPagesTo), rangeGroup), 1, 2);
    rangeGrid->addWidget(m_to, 1, 3);
    rangeGrid->addWidget(m_selection, 2, 0, 1, 4);
    const bool pageNums = !(data.flags & PD_NOPAGENUMS);
    const bool selection = !(data.flags & PD_NOSELECTION);
    m_pages->setEnabled(pageNums);
    m_selection->setEnabled(selection);
    // A requested choice counts only if its button is enabled. Page numbers win over the selection
    // when both flags are set, and all pages is the fallback.
    if (pageNums && (data.flags & PD_PAGENUMS))
        m_pages->setChecked(true);
    else if (selection && (data.flags & PD_SELECTION))
        m_selection->setChecked(true);
    else
        m_all->setChecked(true);
    auto updateRange = [this] {
        m_from->setEnabled(m_pages->isChecked());
        m_to->setEnabled(m_pages->isChecked());
    };
    connect(m_pages, &QRadioButton::toggled, this, updateRange);
    // The signal comes only on a change, and the buttons were set before it was connected, so the
    // first state is applied by hand.
    updateRange();
    middle->addWidget(rangeGroup);

    auto* copiesGroup = new QGroupBox(Text(kIdCopiesGroup), this);
    auto* copiesGrid = new QGridLayout(copiesGroup);
    auto* copiesLabel = new QLabel(Text(kIdCopies), copiesGroup);
    m_copies = new QSpinBox(copiesGroup);
    m_copies->setRange(1, kMaxCopies);
    copiesLabel->setBuddy(m_copies);
    m_collate = new QCheckBox(Text(kIdCollate), copiesGroup);
    // Copies and collation live either in the mode or in the data itself. The mode is read only
    // when the flag asks for it and a mode is present; otherwise the data's own fields count. A
    // count of 0 is raised to 1.
    const bool inMode = (data.flags & PD_USEDEVMODECOPIESANDCOLLATE) && data.mode;
    m_copies->setValue(std::clamp(inMode ? data.mode->copies : data.copies, 1, kMaxCopies));
    m_collate->setChecked(inMode ? data.mode->collate != 0 : (data.flags & PD_COLLATE) != 0);
    copiesGrid->addWidget(copiesLabel, 0, 0);
    copiesGrid->addWidget(m_copies, 0, 1);
    copiesGrid->addWidget(m_collate, 1, 0, 1, 2);
    middle->addWidget(copiesGroup);
    layout->addLayout(middle);

    auto* bottom = new QHBoxLayout;
    auto* orientationGroup = new QGroupBox(Text(kIdOrientation), this);
    auto* orientationColumn = new QVBoxLayout(orientationGroup);
    m_portrait = new QRadioButton(Text(kIdPortrait), orientationGroup);
    m_landscape = new QRadioButton(Text(kIdLandscape), orientationGroup);
    orientationColumn->addWidget(m_portrait);
    orientationColumn->addWidget(m_landscape);
    (data.mode && data.mode->orientation == 2 ? m_landscape : m_portrait)->setChecked(true);
    bottom->addWidget(orientationGroup);
    m_duplex = new QCheckBox(Text(kIdDuplex), this);
    // Both 2 and 3 show as a ticked box; Apply keeps the one that was there.
    m_duplex->setChecked(data.mode && (data.mode->duplex == 2 || data.mode->duplex == 3));
    bottom->addWidget(m_duplex, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Text(kIdOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text(kIdCancel), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Works on fresh copies of the starting names and mode and hands them over at the end, so other
// holders of the old objects see no change. The caller's flags outside the three rebuilt here are
// kept.
void CQtPrintDialog::Apply(PrintDialogData& data) const {
    const CString chosen = FromQString(m_printer->currentText());
    auto names = std::make_shared<CPrinterNames>(m_start.names ? *m_start.names : CPrinterNames{});
    auto mode = std::make_shared<CPrinterMode>(m_start.mode ? *m_start.mode : CPrinterMode{});
    if (!chosen.IsEmpty() && chosen != names->device) {
        // Another printer: the setup goes with it, but it is not the
        // application's default printer.
        names->device = chosen;
        names->isDefault = false;
        // Only an empty driver name is filled in; one carried over from the starting setup stays.
        if (names->driver.IsEmpty()) names->driver = "CUPS";
    }
    // Set even when the printer is unchanged, so that the mode and the names agree on the device.
    mode->deviceName = names->device;
    mode->orientation = m_landscape->isChecked() ? 2 : 1;
    // A ticked box keeps a starting value of 3, turns 1 into 2, and an unticked one gives 1
    // whatever was there.
    if (!m_duplex->isChecked())
        mode->duplex = 1;
    else if (mode->duplex != 2 && mode->duplex != 3)
        mode->duplex = 2;  // long edge, as books are bound

    // The three flags the dialog decides are cleared first, so that an old choice cannot remain
    // beside the new one.
    unsigned flags = data.flags & ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE);
    // With the flag set, the count goes into the mode and the data's own count becomes 1, so that
    // 3 copies are not asked for in both places. PD_COLLATE then stays cleared, as the mode
    // carries the collation.
    if (data.flags & PD_USEDEVMODECOPIESANDCOLLATE) {
        mode->copies = m_copies->value();
        mode->collate = m_collate->isChecked() ? 1 : 0;
        data.copies = 1;
    } else {
        data.copies = m_copies->value();
        if (m_collate->isChecked()) flags |= PD_COLLATE;
    }
    if (m_pages->isEnabled() && m_pages->isChecked()) {
        flags |= PD_PAGENUMS;
        // A range entered backwards is turned round: from 7 to 3 becomes 3 to 7. For the other
        // choices the page fields keep the caller's values.
        data.fromPage = std::min(m_from->value(), m_to->value());
        data.toPage = std::max(m_from->value(), m_to->value());
    } else if (m_selection->isEnabled() && m_selection->isChecked()) {
        flags |= PD_SELECTION;
    }
    data.flags = flags;
    // A device made for the old printer does not measure for the new one.
    if (data.dc && !IsSamePrinter(names, mode, m_start.names, m_start.mode)) data.dc = nullptr;
    data.names = std::move(names);
    data.mode = std::move(mode);
}

// The interface --------------------------------------------------------------------

bool CQtPrintUi::ShowPrintDialog(PrintDialogData& data) {
    CQtPrintDialog dialog(data, GetPrinterSystem().ListPrinters(), ActiveWindow());
    // Leaving the dialog without accepting returns before Apply, so the caller's data stays as it
    // was.
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Apply(data);
    return true;
}

bool CQtPrintUi::ShowSaveFileDialog(const CString& title, const CString& defaultExtension, const CString& filter,
                                    const CString& initialFolder, CString& path) {
    // The start may be a folder or a file in its folder.
    CString folder = initialFolder;
    CString name;
    // A path that neither ends in a slash nor is a folder is split: /tmp/a.pdf offers the name
    // a.pdf in its folder. Both parts come from initialFolder, since folder is overwritten here.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/' && GetPathState(folder) != kPathIsFolder) {
        name = GetFileNameOfPath(initialFolder);
        folder = GetFolderOfPath(initialFolder);
    }
    // The library's picker: it asks before overwriting and refuses a name
    // the program's texts cannot hold.
    CPFileDialog dialog(false, defaultExtension.c_str(), name.c_str(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                        filter.c_str(), ActiveWindow(), folder.c_str());
    dialog.SetTitle(title.c_str());
    // The caller's path is written only after a confirmed, non-empty choice; a cancelled dialog
    // leaves it untouched.
    if (dialog.DoModal() != IDOK) return false;
    const CString chosen = dialog.GetPathName();
    if (chosen.IsEmpty()) return false;
    path = chosen;
    return true;
}

unsigned QuestionIcon(const CString& text) {
    CString trimmed = text;
    trimmed.TrimRight();
    // Trailing blanks are trimmed first, so a question mark followed by a space still counts. The
    // test for empty text keeps the index from becoming -1, and such text gets the information
    // sign.
    return !trimmed.IsEmpty() && trimmed[trimmed.GetLength() - 1] == '?' ? MB_ICONQUESTION : MB_ICONINFORMATION;
}

int CQtPrintUi::AskQuestion(const CString& text, const CString& captions, int defaultButton, int escapeResult) {
    // The program's own box; the print engine's texts are shown as they
    // stand. Most tell what was done ("Utskrift till PDF-fil är klar.") and
    // offer what may follow: the information sign; a text that asks (ends
    // in a question mark) the question mark.
    CPMessageBox box(IDD_MESSAGE_BOX, ActiveWindow(), true);
    box.SetBox(text, captions, QuestionIcon(text), defaultButton, escapeResult, 0);
    return box.Run();
}

CQtPrintUi& InstallQtPrintUi() {
    // SetPrintUi receives a pointer, so the object is static and outlives this call. Calling again
    // registers the same object.
    static CQtPrintUi ui;
    SetPrintUi(&ui);
    return ui;
}
