// The print engine's questions on Qt, driven from the test: the modal
// dialog is found and answered by a timer while it runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "TempFolder.h"
#include "printroad/JobTestSupport.h"
#include "gridprint/job/QtPrintUi.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// One application object for the whole test program, made on first use
// (the other tests of this program need none). It is never destroyed: Qt's
// input devices must not outlive it at static destruction.
void EnsureApplication() {
    // Qt allows a single application object per process, so one that already exists is used as it
    // is.
    if (QApplication::instance()) return;
    // Has to happen before the application is constructed, because Qt picks its platform plugin
    // there. A value set from outside is kept, so the tests can also be run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and the argv pointer, so both must live as long as
    // the application; locals would dangle after the return.
    static int argc = 1;
    static char name[] = "test_gridprint";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// Runs action on the modal dialog of type T as soon as it shows.
template <typename T>
void WhenShown(std::function<void(T&)> action) {
    // Call this before the function that opens the dialog, because that function blocks until the
    // dialog closes, and the timer fires from the dialog's own event loop. Follow it with a call
    // that does open a T: the timer keeps polling until it finds one, and would otherwise answer a
    // later test's dialog.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        // Gives null while no modal widget is up or when it is of another type, and the next tick
        // then tries again.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Stopped before the action runs, because an action may process events itself and would
        // then be entered a second time.
        timer->stop();
        // A plain delete would destroy the timer, and this lambda with its captures, while its own
        // signal is still being delivered.
        timer->deleteLater();
        action(*dialog);
    });
    timer->start();
}

// A printer system that lists printers besides the scripted default one.
class ListingPrinters : public printtest::CScriptedPrinterSystem {
public:
    std::vector<CString> ListPrinters() override { return printers; }
    // The list contains "Skrivare 1", the device of the scripted default, so a dialog started from
    // that default adds no entry of its own.
    std::vector<CString> printers{"Kontor", "Skrivare 1", "Lager"};
};

class QtPrintUiTest : public ::testing::Test {
protected:
    // Widgets need an application object, and so does WhenShown, which makes it the parent of its
    // timer.
    void SetUp() override { EnsureApplication(); }

    // Each call makes fresh copies of the names and the mode and hands them out as shared blocks
    // of const data. A change therefore means putting a new block into the data, not editing the
    // old one.
    PrintDialogData StartData() const {
        PrintDialogData data;
        data.names = std::make_shared<const CPrinterNames>(printers.names);
        data.mode = std::make_shared<const CPrinterMode>(printers.mode);
        return data;
    }

    ListingPrinters printers;
    // Constructed before SetUp runs, so in the first test its constructor may run without an
    // application.
    CQtPrintUi ui;
};

// The dialog is a QDialog subclass without a meta object of its own.
CQtPrintDialog& AsPrintDialog(QDialog& dialog) { return static_cast<CQtPrintDialog&>(dialog); }

TEST_F(QtPrintUiTest, ThePrintDialogStartsFromTheSetupAndOffersThePrinters) {
    PrintDialogData data = StartData();
    CPrinterMode mode = printers.mode;
    mode.orientation = 2;
    mode.duplex = 3;
    mode.copies = 4;
    mode.collate = 1;
    data.mode = std::make_shared<const CPrinterMode>(mode);
    CQtPrintDialog dialog(data, printers.printers);
    // The default printer is found among the three listed, so it is selected and not added again.
    EXPECT_EQ(dialog.printerBox()->count(), 3);
    EXPECT_EQ(FromQString(dialog.printerBox()->currentText()), "Skrivare 1");
    EXPECT_TRUE(dialog.landscapeButton()->isChecked());
    EXPECT_TRUE(dialog.duplexBox()->isChecked());
    EXPECT_EQ(dialog.copiesBox()->value(), 4);
    EXPECT_TRUE(dialog.collateBox()->isChecked());
    // The engine's flags leave page numbers and the selection out.
    EXPECT_TRUE(dialog.allPagesButton()->isChecked());
    EXPECT_FALSE(dialog.pagesButton()->isEnabled());
    EXPECT_FALSE(dialog.selectionButton()->isEnabled());

    // A printer the system does not list is still the one shown.
    data.names = std::make_shared<const CPrinterNames>(CPrinterNames{"CUPS", "Borttagen", "", false});
    CQtPrintDialog other(data, printers.printers);
    // Three listed printers plus the unlisted one from the setup.
    EXPECT_EQ(other.printerBox()->count(), 4);
    EXPECT_EQ(FromQString(other.printerBox()->currentText()), "Borttagen");
}

TEST_F(QtPrintUiTest, AcceptedChoicesLandInTheDialogData) {
    PrintDialogData data = StartData();
    // Holding the old blocks keeps them alive after the dialog has replaced them, so the end of
    // the test can show that they were not edited in place.
    const PrinterNamesHandle originalNames = data.names;
    const PrinterModeHandle originalMode = data.mode;
    WhenShown<QDialog>([](QDialog& shown) {
        CQtPrintDialog& dialog = AsPrintDialog(shown);
        // findText gives -1 for an unknown name, which would clear the selection, so this relies
        // on the dialog offering the fixture's printers.
        dialog.printerBox()->setCurrentIndex(dialog.printerBox()->findText(QStringLiteral("Lager")));
        dialog.copiesBox()->setValue(3);
        dialog.collateBox()->setChecked(true);
        dialog.landscapeButton()->setChecked(true);
        dialog.duplexBox()->setChecked(true);
        dialog.accept();
    });
    ASSERT_TRUE(ui.ShowPrintDialog(data));
    ASSERT_TRUE(data.names && data.mode);
    EXPECT_EQ(data.names->device, "Lager");
    EXPECT_FALSE(data.names->isDefault);
    EXPECT_EQ(data.mode->deviceName, "Lager");
    EXPECT_EQ(data.mode->copies, 3);
    EXPECT_EQ(data.mode->collate, 1);
    EXPECT_EQ(data.mode->orientation, 2);
    // Ticking the box gives 2 here, while a setup that already has 3 keeps it, as
    // OneSidedPrintingTurnsDuplexOff shows.
    EXPECT_EQ(data.mode->duplex, 2);
    // A setting the test does not touch has to be carried over into the new block.
    EXPECT_EQ(data.mode->paperSize, printers.mode.paperSize);
    EXPECT_EQ(data.flags & (PD_PAGENUMS | PD_SELECTION), 0u);
    // The blocks the dialog started from are not changed.
    EXPECT_EQ(originalNames->device, "Skrivare 1");
    EXPECT_EQ(originalMode->orientation, 1);
    EXPECT_EQ(originalMode->copies, 1);
}

TEST_F(QtPrintUiTest, APageRangeIsReadBackWhenTheFlagsOfferIt) {
    PrintDialogData data = StartData();
    // Assigning the flags anew, without the bits that rule out page numbers and the selection, is
    // what enables those buttons here.
    data.flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
    data.minPage = 1;
    data.maxPage = 12;
    WhenShown<QDialog>([](QDialog& shown) {
        CQtPrintDialog& dialog = AsPrintDialog(shown);
        dialog.pagesButton()->setChecked(true);
        dialog.fromBox()->setValue(9);
        dialog.toBox()->setValue(4);  // typed backwards: the range is 4..9
        dialog.accept();
    });
    ASSERT_TRUE(ui.ShowPrintDialog(data));
    EXPECT_NE(data.flags & PD_PAGENUMS, 0u);
    EXPECT_EQ(data.fromPage, 4);
    EXPECT_EQ(data.toPage, 9);

    // Without the mode taking them, copies and collate come back in the data.
    data = StartData();
    // PD_USEDEVMODECOPIESANDCOLLATE is now absent, so the 2 copies land in data.copies and collate
    // becomes a flag, while the mode block stays at 1 copy.
    data.flags = PD_HIDEPRINTTOFILE;
    WhenShown<QDialog>([](QDialog& shown) {
        CQtPrintDialog& dialog = AsPrintDialog(shown);
        dialog.selectionButton()->setChecked(true);
        dialog.copiesBox()->setValue(2);
        dialog.collateBox()->setChecked(true);
        dialog.accept();
    });
    ASSERT_TRUE(ui.ShowPrintDialog(data));
    EXPECT_NE(data.flags & PD_SELECTION, 0u);
    EXPECT_NE(data.flags & PD_COLLATE, 0u);
    EXPECT_EQ(data.copies, 2);
    EXPECT_EQ(data.mode->copies, 1);
}

TEST_F(QtPrintUiTest, CancellingThePrintDialogLeavesTheDataAlone) {
    PrintDialogData data = StartData();
    const PrinterModeHandle mode = data.mode;
    WhenShown<QDialog>([](QDialog& shown) {
        CQtPrintDialog& dialog = AsPrintDialog(shown);
        // A choice is changed before cancelling, so that the test would notice if it leaked into
        // the data.
        dialog.landscapeButton()->setChecked(true);
        dialog.reject();
    });
    EXPECT_FALSE(ui.ShowPrintDialog(data));
    // Compares the handles, not the contents: after a cancel the very same block must still be
    // there.
    EXPECT_EQ(data.mode, mode);
    EXPECT_EQ(data.mode->orientation, 1);
}

TEST_F(QtPrintUiTest, OneSidedPrintingTurnsDuplexOff) {
    PrintDialogData data = StartData();
    CPrinterMode mode = printers.mode;
    mode.duplex = 3;
    data.mode = std::make_shared<const CPrinterMode>(mode);
    CQtPrintDialog dialog(data, printers.printers);
    // Apply is called directly on a dialog that is never run, so no timer is needed. The box is
    // ticked for 3 and untouched, so the value is not reduced to a plain "on".
    dialog.Apply(data);
    EXPECT_EQ(data.mode->duplex, 3);  // kept as set up
    dialog.duplexBox()->setChecked(false);
    dialog.Apply(data);
    EXPECT_EQ(data.mode->duplex, 1);
}

TEST_F(QtPrintUiTest, TheQuestionIsTheProgramsBoxAnsweringTheButtonNumberFromOne) {
    struct Case {
        // The buttons come from one text split at semicolons and are numbered from 1. The last two
        // arguments of AskQuestion are the default button, 2, which Return presses, and the answer
        // for Escape, 7, which cannot be mistaken for one of the three buttons.
        const char* name;
        int press;  // 0: the Escape key, -1: the Return key
        int expected;
    };
    for (const Case& c : {Case{"first", 1, 1}, Case{"second", 2, 2}, Case{"third", 3, 3}, Case{"Escape", 0, 7},
                          Case{"Return on the default", -1, 2}}) {
        SCOPED_TRACE(c.name);
        WhenShown<QDialog>([c](QDialog& shown) {
            // The cast fails for any other dialog class, so this also proves that the program's
            // own box is used.
            auto* box = qobject_cast<CPMessageBox*>(&shown);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetIconKind(), static_cast<int>(MB_ICONQUESTION));
            // Control ids run on from the first button, so + 1 is the second one.
            EXPECT_EQ(FromQString(static_cast<QPushButton*>(box->GetDlgItem(IDC_MSGBOX_BUTTON1 + 1))->text()),
                      "Stäng");
            if (c.press <= 0) {
                QKeyEvent key(QEvent::KeyPress, c.press == 0 ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
                // sendEvent delivers at once and does not take ownership, so an event on the stack
                // is fine here.
                QApplication::sendEvent(box, &key);
            } else {
                // Button n has the id of the first button plus n - 1, so 3 presses the one at + 2.
                static_cast<QPushButton*>(box->GetDlgItem(IDC_MSGBOX_BUTTON1 + c.press - 1))->click();
            }
        });
        EXPECT_EQ(ui.AskQuestion("Klar. Vill du förhandsgranska?", "Förhandsgranska;Stäng;Hjälp", 2, 7), c.expected);
    }
}

// The engine's reports of work done show the information sign; only a
// text that asks shows the question mark.
TEST_F(QtPrintUiTest, AReportOfWorkDoneShowsTheInformationSign) {
    struct IconCase {
        const char* name;
        CString text;
        unsigned icon;
    };
    // The question ends with a space after its question mark and must still count as a question.
    const IconCase cases[] = {
        {"a PDF file written", LoadResString(776), MB_ICONINFORMATION},
        {"a mail handed over", LoadResString(777), MB_ICONINFORMATION},
        {"pages printed", FormatResString(792, 3), MB_ICONINFORMATION},
        {"a workbook written", LoadResString(931), MB_ICONINFORMATION},
        {"a question", "Klar. Vill du förhandsgranska? ", MB_ICONQUESTION},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text from a missing string resource would make the icon check meaningless.
        ASSERT_FALSE(c.text.IsEmpty());
        // Stays at -1 if the box was never examined, which then fails the comparison. Capturing it
        // by reference works because AskQuestion returns only after the box has closed.
        int shownIcon = -1;
        WhenShown<QDialog>([&shownIcon](QDialog& shown) {
            auto* box = qobject_cast<CPMessageBox*>(&shown);
            ASSERT_NE(box, nullptr);
            shownIcon = box->GetIconKind();
            static_cast<QPushButton*>(box->GetDlgItem(IDC_MSGBOX_BUTTON1 + 1))->click();
        });
        // The Escape answer is 1, so a result of 2 cannot come from a cancelled box.
        EXPECT_EQ(ui.AskQuestion(c.text, LoadResString(778), 2, 1), 2);
        EXPECT_EQ(shownIcon, static_cast<int>(c.icon));
    }
}

TEST(QtFileFilterTest, WindowsFiltersBecomeQtFilters) {
    struct Case {
        const char* windows;
        const char* qt;
    };
    // Windows filters are pairs of label and pattern. A label that already ends in its pattern
    // stays as it is, semicolons become spaces, and *.* becomes * because Qt's *.* would leave out
    // names without a dot. "Tom" has an empty pattern and is dropped, yet the reading goes on to
    // the Excel pair after it.
    for (const Case& c : {
             Case{"PDF-filer (*.pdf)|*.pdf||", "PDF-filer (*.pdf)"},
             Case{"PDF-filer (*.pdf)|*.pdf|Alla filer (*.*)|*.*||", "PDF-filer (*.pdf);;Alla filer (*)"},
             Case{"Text|*.txt;*.csv||", "Text (*.txt *.csv)"},
             Case{"Text (txt)|*.txt||", "Text (*.txt)"},  // Qt takes the pattern from the parentheses
             Case{"Tom||Excel|*.xlsx||", "Excel (*.xlsx)"},
             Case{"", ""},
         })
        EXPECT_EQ(QtFileFilter(c.windows).toStdString(), c.qt) << c.windows;
    // Swedish names cross as text, not as bytes.
    EXPECT_EQ(QtFileFilter("Sökfiler|*.sök||"), QStringLiteral("Sökfiler (*.sök)"));
}

TEST(QtFileFilterTest, TheDefaultExtensionBecomesASuffix) {
    EXPECT_EQ(QtDefaultSuffix("*.pdf"), QStringLiteral("pdf"));
    EXPECT_EQ(QtDefaultSuffix(".pdf"), QStringLiteral("pdf"));
    EXPECT_EQ(QtDefaultSuffix("pdf"), QStringLiteral("pdf"));
    // No suffix at all, since otherwise a literal * would be appended to the name.
    EXPECT_EQ(QtDefaultSuffix("*.*"), QString());
    EXPECT_EQ(QtDefaultSuffix(""), QString());
}

TEST_F(QtPrintUiTest, TheSaveDialogReturnsThePathWithTheDefaultExtension) {
    TempFolder temp;
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // The option is a negative one: false means that Qt asks before an existing file is
        // overwritten.
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.nameFilters(), QStringList({QStringLiteral("PDF-filer (*.pdf)"), QStringLiteral("Alla filer (*)")}));
        // Typed without an extension, so the ".pdf" in the expected path has to come from the
        // default suffix.
        dialog.selectFile(QStringLiteral("Årsbokslut"));
        static_cast<QDialog&>(dialog).accept();  // QFileDialog's own is protected
    });
    CString path;
    ASSERT_TRUE(ui.ShowSaveFileDialog("Utskrift till PDF-fil", "*.pdf", "PDF-filer (*.pdf)|*.pdf|Alla filer (*.*)|*.*||",
                                      temp.Cp1252(), path));
    // Cp1252() is joined to the name directly, so it has to end with a separator.
    EXPECT_EQ(path, temp.Cp1252() + "Årsbokslut.pdf");

    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    // A non-empty start value makes it visible if a cancelled dialog clears or overwrites the
    // path.
    CString unchanged = "orörd";
    EXPECT_FALSE(ui.ShowSaveFileDialog("Utskrift till PDF-fil", "*.pdf", "PDF-filer (*.pdf)|*.pdf||", temp.Cp1252(),
                                       unchanged));
    EXPECT_EQ(unchanged, "orörd");
}

// A proposed file (the export's "Dokument/Samtraktablå.xlsx") opens the
// dialog in its folder with its name in the name field, whether the file
// is there already or not.
TEST_F(QtPrintUiTest, TheSaveDialogShowsTheProposedNameInItsFolder) {
    TempFolder temp;
    // The order matters, as both rounds share one folder: the test creates "Dokument" and the file
    // in the second round only, so the first also covers a folder it has not made.
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "file there" : "no file yet");
        const CString proposed = temp.Cp1252() + "Dokument/Samtraktablå.xlsx";
        if (exists) {
            ASSERT_TRUE(QDir().mkpath(ToQString(temp.Cp1252() + "Dokument")));
            QFile file(ToQString(proposed));
            // Opening for writing creates the empty file, and the QFile closes it at the end of
            // this block, before the dialog looks at the folder.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QString lookIn;
        QString name;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            // Lets the dialog finish filling in its fields before they are read.
            QApplication::processEvents();
            // This is the object name inside Qt's own file dialog. If it is not found, name stays
            // empty and the check after the dialog fails.
            if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name = edit->text();
            lookIn = dialog.directory().absolutePath();
            dialog.reject();
        });
        CString path = proposed;
        EXPECT_FALSE(CQtPrintUi().ShowSaveFileDialog("Utskrift av samtraktablå till Excel-fil", "*.xlsx",
                                                     "xlsx-filer (*.xlsx)|*.xlsx|Alla filer (*.*)|*.*||", proposed,
                                                     path));
        EXPECT_EQ(lookIn, ToQString(temp.Cp1252() + "Dokument"));
        EXPECT_EQ(name, QStringLiteral("Samtraktablå.xlsx"));
    }
}

TEST_F(QtPrintUiTest, InstallingMakesItTheEnginesInterface) {
    IPrintUi* previous = GetPrintUi();
    CQtPrintUi& installed = InstallQtPrintUi();
    EXPECT_EQ(GetPrintUi(), &installed);
    // The interface is global to the program, so the previous one is put back for the tests that
    // follow.
    SetPrintUi(previous);
}

}  // namespace
