// The file and folder pickers: the filter and folder rules without a
// window, the start-folder check with a scripted message box, and the
// pickers themselves offscreen (with a picture of the folder picker in the
// build folder, tests/folder_picker.png).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TempFolder.h"
#include "foundation/env/AppSupport.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/Path.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/desktop/FolderChoiceUi.h"
#include "uiframework/text/QtText.h"

namespace {

// The application's side: a documents folder of the test's own.
class PickerAppSupport : public CAppSupport {
public:
    // The tests hand this object to nobody, so it must be alive before a picker asks for the
    // documents folder.
    explicit PickerAppSupport(const CString& documents) : m_documents(documents) {}
    CString GetDocumentsFolder() const override { return m_documents; }
    unsigned GetSettingsSectionId() const override { return 0; }

private:
    CString m_documents;
};

// Finds the button by its role, because its text differs between the pickers. The object name is
// the one Qt gives the button box of its own file dialog; a native dialog has no such child, and
// the result is then null.
QPushButton* AcceptButton(QFileDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box) return nullptr;
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

TEST(FilePickerRules, TheDefaultExtensionPicksItsFilterEntry) {
    struct FilterIndexCase {
        const char* name;
        const char* filter;
        const char* extension;
        int index;
    };
    // A filter is a run of label and pattern pairs, so the entry index is half the pattern's field
    // number: counted from 0, "*.xlsx" in the second row is field 3 and belongs to entry 1. No
    // match, an empty extension and an empty filter all give -1.
    const FilterIndexCase cases[] = {
        {"first pattern", "PDF-filer (*.pdf)|*.pdf|Alla filer (*.*)|*.*||", "*.pdf", 0},
        {"second entry's pattern, field 3", "Text (*.txt)|*.txt|Excel (*.xlsx)|*.xlsx||", "*.xlsx", 1},
        {"letter case does not count", "Text|*.TXT|Alla|*.*||", "*.txt", 0},
        {"no entry matches", "Text|*.txt||", "*.pdf", -1},
        {"no extension", "Text|*.txt||", "", -1},
        {"no filter", "", "*.txt", -1},
    };
    for (const FilterIndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindFilterIndex(c.filter, c.extension), c.index);
    }
}

TEST(FilePickerRules, LongPathsAreShortenedAfter35Characters) {
    const CString exact35 = "/hem/anna/Dokument/Bokslut/2014/abc";
    ASSERT_EQ(exact35.GetLength(), 35);
    EXPECT_EQ(ShortenPath(exact35), exact35);
    // One character over the limit: the first 35 are kept and three dots added, so the result is
    // 38 characters long, longer than the path it stands for.
    const CString long36 = exact35 + "d";
    EXPECT_EQ(ShortenPath(long36), exact35 + "...");
    EXPECT_EQ(ShortenPath(""), "");
}

TEST(FilePickerRules, OkInTheFolderPickerChoosesShownOrTypedFolders) {
    TempFolder temp;
    // Gives the last case a path that exists but is not a folder.
    temp.Write("fil.txt", "x");
    struct FolderOkCase {
        const char* name;
        CString typed;
        bool selection;
        FolderOkAction action;
    };
    // An empty text leaves the choice to the selection, or to the folder shown. A typed text
    // counts only if it names an existing folder; a missing path and an existing file are refused
    // alike.
    const FolderOkCase cases[] = {
        {"nothing typed or selected: the folder shown", "", false, FolderOkAction::kChooseShown},
        {"a selected folder is opened", "", true, FolderOkAction::kEnterSelection},
        {"the root stands for a drive root", "/", false, FolderOkAction::kChooseTyped},
        {"an existing folder typed", temp.Cp1252(), false, FolderOkAction::kChooseTyped},
        {"a missing path beeps", temp.Cp1252() + "saknas/fil.txt", false, FolderOkAction::kRefuse},
        {"a file is no folder", temp.Cp1252() + "fil.txt", false, FolderOkAction::kRefuse},
    };
    for (const FolderOkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecideFolderOk(c.typed, c.selection), c.action);
    }
}

TEST(FilePickerRules, AMissingLastLevelIsCreatedWhenTheUserAgrees) {
    TempFolder temp;
    // Creates Data, so that only the last level of the path below is missing.
    temp.Write("Data/keep.txt", "x");
    const CString missing = temp.Cp1252() + "Data/Ny";
    const CString documents = temp.Cp1252() + "Dokument/";
    PickerAppSupport support(documents);
    CScriptedMessageOutput messages;
    // The constructor below already asks its question, so the answer has to be queued before the
    // dialog is made. Answer 1 stands for the first button, the one that creates the folder.
    messages.QueueAnswer(1);
    // The path is given with a trailing slash, but the question and the initial folder show it
    // without one.
    CSelectFolderDialog create("Mappar|*.~~xx~~||||", nullptr, (missing + "/").c_str());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Katalogen '" + missing + "' finns inte.\r\n\r\nSka katalogen 'Ny' skapas under '" +
                                          temp.Cp1252() + "Data/'?");
    EXPECT_EQ(messages.boxes[0].captions, "&Skapa katalogen;Avbryt");
    EXPECT_EQ(GetPathState(missing), kPathIsFolder);
    EXPECT_EQ(create.GetInitialFolder(), missing);
    // A start folder is not yet a choice: GetFolder stays empty because the dialog was never run.
    EXPECT_TRUE(create.GetFolder().IsEmpty());

    // The second button (or Escape) opens the documents folder instead.
    const CString other = temp.Cp1252() + "Data/Annan";
    messages.QueueAnswer(2);
    // Made without a start folder, so the queued answer is still there when ValidateFolder asks.
    CSelectFolderDialog declined("Mappar|*.~~xx~~||||", nullptr, nullptr);
    // False tells that the folder asked for was not taken, even though a usable start folder, the
    // documents folder, has been set.
    EXPECT_FALSE(declined.ValidateFolder(other.c_str()));
    EXPECT_EQ(declined.GetInitialFolder(), documents);
    EXPECT_NE(GetPathState(other), kPathIsFolder);
    EXPECT_TRUE(declined.ValidateFolder(nullptr));  // nothing given: the documents folder
    EXPECT_EQ(declined.GetInitialFolder(), documents);
    // Escape answers 2 as well.
    CSelectFolderDialog escaped("Mappar|*.~~xx~~||||", nullptr, nullptr);
    // Nothing is queued for this question, so the scripted box answers by itself, the way Escape
    // does.
    EXPECT_FALSE(escaped.ValidateFolder(other.c_str()));
    EXPECT_EQ(escaped.GetInitialFolder(), documents);
}

TEST(FilePickerRules, ARelativeStartFolderWarnsAndOpensTheDocumentsFolder) {
    TempFolder temp;
    CScriptedMessageOutput messages;
    {
        // The block ends this support object before the one without a documents folder is made, so
        // the two never overlap.
        PickerAppSupport support(temp.Cp1252());
        CSelectFolderDialog dialog("Mappar|*.~~xx~~||||", nullptr, "Data");
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text,
                  "'Data' är en ogiltig sökväg.\r\n\r\nProgrammet kommer att välja in '" + temp.Cp1252() + "' istället.");
        EXPECT_EQ(dialog.GetInitialFolder(), temp.Cp1252());
    }
    // Without a documents folder nothing is shown and there is no start
    // folder (none is made relative to the current one).
    PickerAppSupport none("");
    CSelectFolderDialog dialog("Mappar|*.~~xx~~||||", nullptr, "Data");
    // The same message output lives through both parts, so this is still the single box from the
    // first; a second warning would make it 2.
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(dialog.GetInitialFolder().IsEmpty());
    // Guards against the relative name being created below the directory the tests run in.
    EXPECT_NE(GetPathState("Data"), kPathIsFolder);
}

TEST(FilePickerWindow, TheFileDialogPreselectsTheTypeAndKeepsTheUsersChoice) {
    TempFolder temp;
    const char* filter = "Text (*.txt)|*.txt|Excel-filer (*.xlsx)|*.xlsx|Alla filer (*.*)|*.*||";
    // The wanted extension belongs to entry 1 of the filter, the name holds characters that
    // Windows does not allow in file names, and the start folder is two levels deep with neither
    // level made yet.
    CPFileDialog dialog(false, "*.xlsx", "Koncern: 2014?", OFN_OVERWRITEPROMPT, filter, nullptr,
                        (temp.Cp1252() + "Ny/Export").c_str());
    dialog.SetTitle("Exportera tabell");
    // The start folder is made, the name cleaned.
    EXPECT_EQ(GetPathState(temp.Cp1252() + "Ny/Export"), kPathIsFolder);
    EXPECT_EQ(dialog.GetDefaultFileName().Find(':'), -1);
    EXPECT_EQ(dialog.GetFilterIndex(), 1);
    // DoModal does not return until the window closes, so the handler has to be set up first and
    // must itself end the dialog with reject or accept.
    WhenModalShown<QFileDialog>([](QFileDialog& window) {
        // The handlers reach the dialog's parts by object name, which works only with Qt's own
        // dialog and not with a native one.
        EXPECT_TRUE(window.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Exportera tabell"));
        // The pattern *.* becomes * because Qt takes it literally and would leave out names
        // without a dot.
        EXPECT_EQ(window.nameFilters(),
                  QStringList({QStringLiteral("Text (*.txt)"), QStringLiteral("Excel-filer (*.xlsx)"),
                               QStringLiteral("Alla filer (*)")}));
        EXPECT_EQ(window.selectedNameFilter(), QStringLiteral("Excel-filer (*.xlsx)"));
        // The user picks another type.
        auto* types = window.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->currentIndex(), 1);
        types->setFocus();
        // A key press changes the type as a user would. Setting the index from code would not send
        // the combo box's activated signal, so a dialog listening for that would miss the change.
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(types->currentIndex(), 2);
        window.reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The type the user picked is kept even though the dialog was cancelled, and the second run
    // below starts with it.
    EXPECT_EQ(dialog.GetFilterIndex(), 2);
    WhenModalShown<QFileDialog>([](QFileDialog& window) {
        EXPECT_EQ(window.selectedNameFilter(), QStringLiteral("Alla filer (*)"));
        window.selectFile(QStringLiteral("Årsbokslut.xlsx"));
        // QFileDialog makes accept protected while QDialog has it public. The call is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog&>(window).accept();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), temp.Cp1252() + "Ny/Export/Årsbokslut.xlsx");
    EXPECT_EQ(dialog.GetFileName(), "Årsbokslut.xlsx");
}

TEST(FilePickerWindow, ANameWithoutACp1252FormIsRefused) {
    TempFolder temp;
    CScriptedMessageOutput messages;
    CPFileDialog dialog(false, "*.pdf", nullptr, 0, "PDF-filer|*.pdf||", nullptr, temp.Cp1252().c_str());
    WhenModalShown<QFileDialog>([](QFileDialog& window) {
        // Code page 1252 has the letter Å but not U+0100, so the last character alone makes this
        // name unusable.
        window.selectFile(QString::fromUtf16(u"Årsredovisning \u0100"));
        static_cast<QDialog&>(window).accept();
        // Refused: the dialog stays up.
        EXPECT_TRUE(window.isVisible());
        // The refusal leaves the window open, so the test has to close it for DoModal to return.
        window.reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Sökvägen innehåller tecken som programmet inte kan hantera. Välj ett annat namn.");
}

TEST(FilePickerWindow, TheFolderPickerShowsItsLabelsAndChoosesTheFolderShown) {
    TempFolder temp;
    temp.Write("Bokslut 2014/Koncern AB/keep.txt", "x");
    temp.Write("Bokslut 2014/Dotterbolag AB/keep.txt", "x");
    const CString start = temp.Cp1252() + "Bokslut 2014/";
    CSelectFolderDialog dialog("Mappar|*.~~xx~~||||", nullptr, start.c_str());
    WhenModalShown<QFileDialog>([](QFileDialog& window) {
        EXPECT_TRUE(window.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(window.fileMode(), QFileDialog::Directory);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Välj mapp"));
        EXPECT_EQ(window.labelText(QFileDialog::LookIn), QStringLiteral("&Leta i:"));
        EXPECT_EQ(window.labelText(QFileDialog::Reject), QStringLiteral("Avbryt"));
        QPushButton* ok = AcceptButton(window);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        // These are the name and type fields with their labels, which the folder picker has no use
        // for. They must still exist, because the picker only hides them.
        for (const char* hidden : {"fileNameEdit", "fileTypeCombo", "fileNameLabel", "fileTypeLabel"}) {
            auto* w = window.findChild<QWidget*>(QLatin1String(hidden));
            ASSERT_NE(w, nullptr) << hidden;
            EXPECT_FALSE(w->isVisible()) << hidden;
        }
        window.resize(560, 360);
        // Gives the folder list time to fill before the picture is taken; the checks do not depend
        // on it.
        QTest::qWait(50);
        const QImage image = window.grab().toImage();
        ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/folder_picker.png"), "PNG"));
        // Nothing is typed or selected, so OK takes the folder shown, which is the start folder.
        ok->click();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolder(), start);
}

TEST(FilePickerWindow, TheFolderPickerTakesATypedRootAndBeepsAtAMissingPath) {
    TempFolder temp;
    CScriptedMessageOutput messages;
    CSelectFolderDialog dialog("Mappar|*.~~xx~~||||", nullptr, temp.Cp1252().c_str());
    WhenModalShown<QFileDialog>([&temp, &messages](QFileDialog& window) {
        auto* name = window.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // The name field is hidden in this picker, but its text still decides what OK does.
        name->setText(ToQString(temp.Cp1252() + "saknas/fil.txt"));
        AcceptButton(window)->click();
        EXPECT_TRUE(window.isVisible());
        // A missing path is refused with a beep alone and the window stays open, so the same run
        // can go on with another text.
        EXPECT_EQ(messages.beeps, 1);
        name->setText(QStringLiteral("/"));
        AcceptButton(window)->click();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolder(), "/");
}

TEST(FilePickerWindow, TheFolderBrowserShowsItsPromptAndTheShortenedPath) {
    TempFolder temp;
    temp.Write("En mycket lang mappnamnsdel for kortning/keep.txt", "x");
    // The last folder name is 40 characters by itself, so the path is over the limit of 35
    // wherever the temporary folder lies.
    const CString start = temp.Cp1252() + "En mycket lang mappnamnsdel for kortning/";
    CFolderDialog dialog(start.c_str(), "Välj mapp där säkerhetskopian ska sparas:");
    WhenModalShown<QFileDialog>([&dialog, &start](QFileDialog& window) {
        auto* prompt = window.findChild<QLabel*>(QStringLiteral("folderPrompt"));
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->text(), QStringLiteral("Välj mapp där säkerhetskopian ska sparas:"));
        ASSERT_NE(dialog.GetStatusLabel(), nullptr);
        EXPECT_EQ(dialog.GetStatusLabel()->text(), ToQString(ShortenPath(start)));
        EXPECT_TRUE(dialog.GetStatusLabel()->text().endsWith(QStringLiteral("...")));
        window.reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // After a cancel the path is still the start folder, in full; only the label shows the
    // shortened form.
    EXPECT_EQ(dialog.GetPath(), start);
}

// In the folder browser the highlighted folder is the choice, as in every
// folder browser; with nothing highlighted, the folder shown.
TEST(FilePickerWindow, TheFolderBrowserChoosesTheHighlightedFolder) {
    TempFolder temp;
    temp.Write("Data/Kopior/keep.txt", "x");
    temp.Write("Data/Arkiv/keep.txt", "x");
    const CString start = temp.Cp1252() + "Data/";
    CFolderDialog dialog(start.c_str(), "Välj mapp där säkerhetskopian ska sparas:");
    WhenModalShown<QFileDialog>([](QFileDialog& window) {
        auto* view = window.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_NE(view, nullptr);
        // The folder model fills the list on its own thread.
        QModelIndex row;
        // Waits at most 200 × 10 ms, about two seconds, and stops as soon as the folder is found.
        // The root index is fetched anew in each round, since a plain model index should not be
        // kept while the model changes.
        for (int wait = 0; wait < 200 && !row.isValid(); ++wait) {
            QTest::qWait(10);
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r) {
                const QModelIndex index = view->model()->index(r, 0, root);
                if (index.data().toString() == QStringLiteral("Kopior")) row = index;
            }
        }
        if (!row.isValid()) {
            ADD_FAILURE() << "the folder is not listed";
            // Closes the window before leaving, since DoModal would otherwise go on waiting.
            window.reject();
            return;
        }
        view->setFocus();
        view->setCurrentIndex(row);
        // The current row and the selection are separate things in Qt, so both are set, as a click
        // on the row would do.
        view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
        AcceptButton(window)->click();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPath(), start + "Kopior/");

    // The same dialog runs again with nothing highlighted. It gives Data and not the Kopior chosen
    // before, so an earlier choice does not become the new start folder.
    WhenModalShown<QFileDialog>([](QFileDialog& window) { AcceptButton(window)->click(); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPath(), start);
}

TEST(FilePickerWindow, TheGuisFolderChoicePicksThroughTheFolderPicker) {
    TempFolder temp;
    temp.Write("Export/keep.txt", "x");
    // Empties the global slot and keeps what was there, so that the pointer read back below can
    // only come from InstallFolderChoiceUi.
    IFolderChoiceUi* previous = SetFolderChoiceUi(nullptr);
    CFolderChoiceUi& ui = InstallFolderChoiceUi();
    // One call does two things: it returns the object that was installed and puts the previous one
    // back. The rest of the test uses the reference and leaves the global slot alone.
    IFolderChoiceUi* installed = SetFolderChoiceUi(previous);
    EXPECT_EQ(installed, &ui);
    WhenModalShown<QFileDialog>([](QFileDialog& window) {
        EXPECT_EQ(window.fileMode(), QFileDialog::Directory);
        // The label carried no pattern of its own, so the pattern is added in parentheses, the
        // form Qt reads its filters from.
        EXPECT_EQ(window.nameFilters(), QStringList({QStringLiteral("Mappar (*.~~xx~~)")}));
        AcceptButton(window)->click();
    });
    CString chosen;
    ASSERT_TRUE(ui.PickFolder("Mappar|*.~~xx~~||||", temp.Cp1252() + "Export/", chosen));
    EXPECT_EQ(chosen, temp.Cp1252() + "Export/");
    WhenModalShown<QFileDialog>([](QFileDialog& window) { window.reject(); });
    // A cancelled picker is reported as false, which is how a caller tells it from a choice.
    EXPECT_FALSE(ui.PickFolder("Mappar|*.~~xx~~||||", temp.Cp1252(), chosen));
}

}  // namespace
