// The file list dialogs 210 and 209 offscreen: the shared SIE samples
// listed with their heads, the company's file preselected, going on with
// the information line, the way back, the confirmed cancel, browsing to
// another folder, XML mode, and a screenshot of 210.
#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QItemSelectionModel>

#include "ImportDialogSupport.h"
#include "import/ImportTestSupport.h"
#include "import/dialogs/MySelectFolderDialog.h"
#include "import/dialogs/SieImportFileListDlg.h"
#include "import/sources/SieFileHeader.h"
#include "taggedtext/SieFile.h"
#include "uiframework/controls/PList.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/list/ListHeader.h"

namespace {

using namespace importtest;
namespace fs = std::filesystem;

// Lists the SIE or XML files of a temporary folder in the file list dialog and checks what each
// line shows and which file it stands for. The fixture copies the samples with a fixed date, and
// Open hands over the expected company, the mode and the folder before the dialog is shown. A line
// is a text of seven tab-separated fields, read back with GetSieHeaderField, while the path that
// goes on to the import uses the file's name on the disk. The last test drives the folder picker
// from within its modal loop.
void SetFileNoon(const std::string& path, int year, int month, int day) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so the year 2014 and month 3 become 114
    // and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // Noon keeps the time well away from midnight, so an hour's shift cannot move the shown date
    // to another day. The -1 below leaves it to mktime to find out whether summer time applies.
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    utimbuf times{when, when};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

// The file list with a folder picker that answers from the test.
class TestFileListDlg : public CSieImportFileListDlg {
public:
    using CSieImportFileListDlg::CSieImportFileListDlg;
    CString picked;

protected:
    // An empty picked folder stands for a cancelled picker, and the folder passed in is left as it
    // was.
    bool PickFolder(CString& folder) override {
        if (picked.IsEmpty()) return false;
        folder = picked;
        return true;
    }
};

// Gives each test a folder with copies of five samples, of which the two ending in .se turn up in
// the SIE list. Each call of Open makes a new dialog, so a window still open must be destroyed
// before the next call.
class SieImportFileListDlgTest : public ImportTest {
protected:
    SieImportFileListDlgTest() { EnsureGuiApp(); }
    void SetUp() override {
        ImportTest::SetUp();
        for (const char* name : {"Exempelbolaget_SIE_110322_B_33.si", "LON_Lonekorning.SI", "SIE_exempelfil.se",
                                 "Sie4.si", "typ4.se"}) {
            const std::string target = folder.Native("sie/") + name;
            fs::create_directories(folder.Native("sie"));
            fs::copy_file(std::string(SAMTRAK_SIE_SAMPLES_DIR) + "/" + name, target);
            // A copied file gets the present time, and the list shows the file date; the fixed
            // 2014-03-05 keeps the expected lines the same on each run.
            SetFileNoon(target, 2014, 3, 5);
        }
        // The same folder in two forms: Native for the file system calls, Cp1252 for the dialog's
        // own strings.
        sieFolder = folder.Cp1252() + "sie/";
    }
    void TearDown() override {
        if (dialog) dialog->DestroyWindow();
        dialog.reset();
        ImportTest::TearDown();
    }
    void Open(int templateId = IDD_SIE_FILE_LIST, bool sieMode = true) {
        dialog = std::make_unique<TestFileListDlg>(templateId);
        // The list is filled and the company's file preselected while the dialog opens, so these
        // settings must be in place before OpenModeless.
        dialog->SetExpected(&group, &bolag);
        dialog->m_bSieMode = sieMode;
        dialog->m_strFolder = sieFolder;
        OpenModeless(*dialog);
    }
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        CPList& list = dialog->GetList();
        for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetEntryText(i).str());
        return out;
    }

    // The user clicks the line.
    void ChooseLine(int line) {
        CPList& list = dialog->GetList();
        QRect row;
        // The assertion stops at -1, when there is no rectangle to click in. The click goes to the
        // viewport, which receives the mouse events of the lines.
        ASSERT_NE(list.GetItemRect(line, row), -1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QApplication::processEvents();
        ASSERT_EQ(list.GetCurSel(), line);
    }

    CString sieFolder;
    std::unique_ptr<TestFileListDlg> dialog;
};

TEST_F(SieImportFileListDlgTest, TheSeFilesOfTheFolderWithTheirHeads) {
    // Not the company of any file: nothing is preselected.
    Open();
    EXPECT_EQ(GetWindowText(dialog.get()), "Välj SIE-fil");
    EXPECT_EQ(CtrlText(*dialog, IDC_SIE_FILE_FOLDER), sieFolder);
    // A missing value keeps its place as an empty field: SBMDEMO Lars has no organisation number,
    // so two tabs follow the name. The samples ending in .si or .SI are not listed.
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{
                  "SBMDEMO Lars\t\t110101 - 111231 och 100101 - 101231\tSIE_exempelfil.se\t2014-03-05\t\tSIE 4",
                  "Övningsföretaget AB\t000000-0000\t120101 - 121231 och 110101 - 111231\ttyp4.se\t2014-03-05\t\tSIE 4",
              }));
    CPListHeader* header = dialog->GetList().GetHeader();
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->GetColumnCount(), 7);
    EXPECT_EQ(header->GetColumn(0)->GetTitle(), "&Namn");
    EXPECT_EQ(header->GetColumn(2)->GetTitle(), "Räk.år");
    EXPECT_EQ(header->GetColumn(6)->GetTitle(), "Typ");
    EXPECT_EQ(dialog->GetList().GetCurSel(), -1);
    EXPECT_FALSE(IsCtrlEnabled(*dialog, IDC_SIE_FILE_NEXT));
    EXPECT_EQ(dialog->GetHelpId(), kSieFileListHelpSie);
    EXPECT_TRUE(messages.boxes.empty());

    // The user's selection enables "&Nästa >>".
    CPList& list = dialog->GetList();
    QRect row;
    ASSERT_NE(list.GetItemRect(1, row), -1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QApplication::processEvents();
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_TRUE(IsCtrlEnabled(*dialog, IDC_SIE_FILE_NEXT));
    // A click on a title sorts by its column; the selection goes with its
    // line.
    CPListHeader* titles = list.GetHeader();
    // The header gives a CRect, not a QRect, so the middle of the title is worked out from its
    // edges.
    const CRect name = titles->GetColumnRect(0);
    QTest::mouseClick(titles, Qt::LeftButton, Qt::NoModifier,
                      QPoint((name.left + name.right) / 2, (name.top + name.bottom) / 2));
    QApplication::processEvents();
    EXPECT_EQ(GetSieHeaderField(list.GetEntryText(list.GetCurSel()), 3), "typ4.se");
}

TEST_F(SieImportFileListDlgTest, TheCompanysFileIsPreselected) {
    struct Case {
        const char* name;
        int roll;
        const char* orgNr;
        int selected;
    } cases[] = {
        // The group's year 2012; typ4.se names 2012 first.
        {"a subsidiary: the group's year", CBolag::kDotter, "000000-0000", 1},
        // The parent's own year is 2011: no file begins with it.
        {"the parent: its own year", CBolag::kModer, "000000-0000", -1},
        {"another number", CBolag::kDotter, "556000-0001", -1},
    };
    group.m_RakStart.SetText("2012-01-01");
    group.m_RakSlut.SetText("2012-12-31");
    group.m_ModerPeriodStart = CPDate(2011, 1, 1);
    group.m_ModerRakSlut = CPDate(2011, 12, 31);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (dialog) dialog->DestroyWindow();
        bolag.m_nRoll = c.roll;
        bolag.m_strOrgNr = c.orgNr;
        Open();
        EXPECT_EQ(dialog->GetList().GetCurSel(), c.selected);
        EXPECT_EQ(IsCtrlEnabled(*dialog, IDC_SIE_FILE_NEXT), c.selected >= 0);
    }
    // These are the values of the last case, a subsidiary: 2012-01-01 and 2012-12-31 are written
    // as 120101 - 121231, the form the lines of the list use.
    EXPECT_EQ(dialog->GetExpectedYears(), "120101 - 121231");
    EXPECT_EQ(dialog->GetExpectedOrgNr(), "556000-0001");
    // Without a company nothing is expected.
    dialog->SetExpected(&group, nullptr);
    EXPECT_EQ(dialog->GetExpectedYears(), "");
    EXPECT_EQ(dialog->GetExpectedOrgNr(), "");
}

TEST_F(SieImportFileListDlgTest, GoingOnWithTheSelectedFile) {
    group.m_RakStart.SetText("2012-01-01");
    group.m_RakSlut.SetText("2012-12-31");
    bolag.m_nRoll = CBolag::kDotter;
    bolag.m_strOrgNr = "000000-0000";
    Open();
    // Next is clicked without choosing a line, so the rest of the test depends on this
    // preselection.
    ASSERT_EQ(dialog->GetList().GetCurSel(), 1);
    ClickCtrl(*dialog, IDC_SIE_FILE_NEXT);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_EQ(dialog->m_strSelectedPath, sieFolder + "typ4.se");
    EXPECT_EQ(dialog->m_strInfo,
              "{b:Information från den inlästa filen:}\n{b:Ftg.namn:} Övningsföretaget AB {b:Org.nr:} 000000-0000 "
              "{b:Räk.år:} 120101 - 121231 och 110101 - 111231\n{b:Filnamn:} typ4.se {b:Fildatum:} 2014-03-05 "
              "{b:Kontoplan:} %s {b:Sietyp:} SIE 4");
}

TEST_F(SieImportFileListDlgTest, BackAndACancelThatIsAskedFor) {
    Open();
    ClickCtrl(*dialog, IDC_SIE_FILE_PREVIOUS);
    EXPECT_EQ(dialog->result(), -1);
    EXPECT_FALSE(dialog->isVisible());
    dialog->DestroyWindow();

    Open();
    // "Nej" keeps the dialog open, "Ja" ends it with 0.
    messages.QueueAnswer(IDNO);
    ClickCtrl(*dialog, IDCANCEL);
    EXPECT_TRUE(dialog->isVisible());
    // The answer is queued before the click, because the box asks for it while the click is still
    // being handled.
    messages.QueueAnswer(IDYES);
    ClickCtrl(*dialog, IDCANCEL);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    // One box for each of the two cancels; going back has asked nothing.
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text, "Vill du avbryta importen?");
    // The type packs the button set and the default button into separate bits: MB_TYPEMASK takes
    // out the first, the mask 0xF00 below the second.
    EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_YESNO);
    // "Nej" the default: an Enter does not end the import.
    EXPECT_EQ(messages.boxes[0].type & 0xF00, MB_DEFBUTTON2);
}

TEST_F(SieImportFileListDlgTest, TheOkFormHasNoWayBack) {
    Open(IDD_SIE_FILE_LIST_OK);
    EXPECT_EQ(CtrlText(*dialog, IDC_SIE_FILE_NEXT), "&OK");
    // Null means that this template has no such control at all, not that the button is hidden.
    EXPECT_EQ(dialog->GetDlgItem(IDC_SIE_FILE_PREVIOUS), nullptr);
    EXPECT_EQ(dialog->GetList().GetCount(), 2);
}

TEST_F(SieImportFileListDlgTest, BrowsingListsAnotherFolder) {
    Open();
    // Written after Open, so the file can come into the list only through browsing. The upper case
    // ending .SE is accepted, while the XML file beside it stays out in SIE mode.
    folder.Write("annan/moder.SE", "#FNAMN \"Moder AB\"\r\n#ORGNR 556000-0001\r\n#KPTYP BAS2014\r\n");
    folder.Write("annan/export.xml", "<SIE SIEType=\"4\"><Company name=\"X\"/></SIE>");
    // Given without a closing slash, which the dialog adds, so that a file name can be appended to
    // the folder directly.
    dialog->picked = folder.Cp1252() + "annan";
    ClickCtrl(*dialog, IDC_SIE_FILE_BROWSE);
    EXPECT_EQ(dialog->m_strFolder, folder.Cp1252() + "annan/");
    EXPECT_EQ(CtrlText(*dialog, IDC_SIE_FILE_FOLDER), folder.Cp1252() + "annan/");
    ASSERT_EQ(dialog->GetList().GetCount(), 1);
    EXPECT_EQ(GetSieHeaderField(dialog->GetList().GetEntryText(0), 0), "Moder AB");
    EXPECT_FALSE(IsCtrlEnabled(*dialog, IDC_SIE_FILE_NEXT));
    // A cancelled picker keeps the folder.
    dialog->picked.Empty();
    ClickCtrl(*dialog, IDC_SIE_FILE_BROWSE);
    EXPECT_EQ(dialog->m_strFolder, folder.Cp1252() + "annan/");
}

TEST_F(SieImportFileListDlgTest, XmlModeListsTheXmlFilesHoldingAnSieElement) {
    // The SIE element is found although it sits inside another root element. annat.xml has none
    // and is left out, as are the .se files of the same folder.
    folder.Write("sie/bokslut.xml",
                 "<Export><SIE SIEType=\"4\"><Company name=\"Xml AB\" organizationalnumber=\"556000-0001\"/></SIE>"
                 "</Export>");
    folder.Write("sie/annat.xml", "<Annat/>");
    Open(IDD_SIE_FILE_LIST, false);
    EXPECT_EQ(GetWindowText(dialog.get()), "Välj XML-fil");
    EXPECT_EQ(dialog->GetHelpId(), kSieFileListHelpXml);
    ASSERT_EQ(dialog->GetList().GetCount(), 1);
    EXPECT_EQ(GetSieHeaderField(dialog->GetList().GetEntryText(0), 3), "bokslut.xml");
}

TEST_F(SieImportFileListDlgTest, TheChosenLineImportsItsOwnFileWhateverItsTextsHold) {
    // A file of the folder, written by the program's own writer, whose name
    // text forges the fields of another file, a line break and a second
    // line with the expected company; and a file whose name holds a tab.
    const std::string forged = folder.Native("sie/falsk.se");
    {
        // The file is closed within this block, so that it is complete on the disk before the
        // dialog reads the folder.
        CSieFile file;
        ASSERT_TRUE(file.OpenWrite(forged.c_str()));
        ASSERT_EQ(file.WriteRecord("FNAMN", "Falsk\t\t\t../../x.se\t\t\tSIE 4\rMitt AB\t556000-0001\t120101 - 121231"),
                  1);
        file.CloseFile();
    }
    folder.Write("sie/a\tb.se", "#FNAMN Tabb\r\n#ORGNR 556000-0002\r\n");
    group.m_RakStart.SetText("2012-01-01");
    group.m_RakSlut.SetText("2012-12-31");
    bolag.m_nRoll = CBolag::kDotter;
    bolag.m_strOrgNr = "556000-0001";
    Open();
    CPList& list = dialog->GetList();
    // One line per file, seven fields each; the forged company is no line of
    // its own and is not preselected.
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetCurSel(), -1);
    // The whole list text also splits into four lines, two samples and the two new files, so no
    // line break inside a value makes a fifth.
    EXPECT_EQ(SplitSieFileListText(dialog->GetListText()).size(), 4u);
    // -1 means not found; the assertions after the loop stop the test before it could be used as a
    // line number.
    int forgedLine = -1;
    int tabLine = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        const std::string line = list.GetEntryText(i).str();
        // Six tabs part seven fields. One more would shift the fields behind it, and field 3 would
        // no longer be the file name.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6) << line;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        if (GetSieHeaderField(line.c_str(), 3) == "falsk.se") forgedLine = i;
        if (GetSieHeaderField(line.c_str(), 3) == "a b.se") tabLine = i;
    }
    ASSERT_GE(forgedLine, 0);
    ASSERT_GE(tabLine, 0);
    // Each tab or line break in the name shows as one space: the three tabs after Falsk give three
    // spaces, the carriage return before Mitt AB a single one.
    EXPECT_EQ(GetSieHeaderField(list.GetEntryText(forgedLine), 0),
              "Falsk   ../../x.se   SIE 4 Mitt AB 556000-0001 120101 - 121231");

    // Going on imports the file of the line, by its name on the disk.
    ChooseLine(forgedLine);
    ClickCtrl(*dialog, IDC_SIE_FILE_NEXT);
    EXPECT_EQ(dialog->result(), IDOK);
    // The path ends in the name on the disk, not in the ../../x.se that the company name carries.
    EXPECT_EQ(dialog->m_strSelectedPath, sieFolder + "falsk.se");
    EXPECT_EQ(dialog->m_strInfo.Find("\r"), -1);
    dialog->DestroyWindow();

    // After a sort the lines still carry their own files.
    Open();
    CPListHeader* titles = dialog->GetList().GetHeader();
    const CRect name = titles->GetColumnRect(0);
    QTest::mouseClick(titles, Qt::LeftButton, Qt::NoModifier,
                      QPoint((name.left + name.right) / 2, (name.top + name.bottom) / 2));
    QApplication::processEvents();
    // The sort may have moved the lines, so the file is looked up by its company name and not by a
    // remembered index.
    for (int i = 0; i < dialog->GetList().GetCount(); ++i)
        if (GetSieHeaderField(dialog->GetList().GetEntryText(i), 0) == "Tabb") ChooseLine(i);
    ClickCtrl(*dialog, IDC_SIE_FILE_NEXT);
    EXPECT_EQ(dialog->result(), IDOK);
    // The list shows a b.se, yet the path keeps the tab: it is not made from the text on display.
    EXPECT_EQ(dialog->m_strSelectedPath, sieFolder + "a\tb.se");
}

TEST_F(SieImportFileListDlgTest, Screenshot) {
    // These values fit typ4.se, so the picture has a selected line and an enabled next button.
    group.m_RakStart.SetText("2012-01-01");
    group.m_RakSlut.SetText("2012-12-31");
    bolag.m_nRoll = CBolag::kDotter;
    bolag.m_strOrgNr = "000000-0000";
    Open();
    SaveScreenshot(*dialog, "dialog_210.png");
}

}  // namespace

namespace {

// The picker of "&Bläddra ...": a highlighted folder is not passed over for
// the folder shown. OK opens it, as OK on a folder does in every picker,
// and OK there chooses it.
TEST_F(SieImportFileListDlgTest, TheFolderPickerOpensAHighlightedFolderBeforeChoosing) {
    fs::create_directories(folder.Native("sie/Dotterbolag"));
    const CString start = folder.Cp1252() + "sie/";
    CMySelectFolderDialog picker("Mappar|*.se||||", nullptr, start.c_str());
    int oks = 0;
    QString shownAfterFirstOk;
    // The watcher is set up before DoModal, which blocks until the window closes; the callback
    // does its clicks inside that modal loop.
    auto timer = WatchModal<QFileDialog>([&](QFileDialog& window) {
        // listView and buttonBox are object names inside Qt's own file dialog. A native dialog of
        // the platform has no such children, which the null checks further down catch.
        auto* view = window.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        auto* buttons = window.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QAbstractButton* ok = nullptr;
        if (buttons)
            for (QAbstractButton* b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) ok = b;
        QModelIndex row;
        // Qt's file system model reads folders in the background, so the row may be missing at
        // first. The loop tries up to 200 times with 10 ms between, about two seconds in all.
        for (int wait = 0; view && wait < 200 && !row.isValid(); ++wait) {
            QTest::qWait(10);
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                const QModelIndex index = view->model()->index(r, 0, view->rootIndex());
                if (index.data().toString() == QStringLiteral("Dotterbolag")) row = index;
            }
        }
        if (!ok || !row.isValid()) {
            ADD_FAILURE() << "no OK button or the folder is not listed";
            // The failure alone does not end the modal loop; without this reject DoModal would go
            // on waiting and the test would hang.
            window.reject();
            return;
        }
        view->setCurrentIndex(row);
        view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ok->click();
        ++oks;
        // If the first OK has chosen a folder outright, the window is gone. Leaving here keeps oks
        // at 1, and the check for 2 below reports it.
        if (!window.isVisible()) return;
        QApplication::processEvents();
        shownAfterFirstOk = window.directory().absolutePath();
        // With no folder highlighted any more, the second OK applies to the folder now shown.
        view->clearSelection();
        ok->click();
        ++oks;
    });
    ASSERT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(oks, 2);
    // absolutePath ends without a slash and GetFolder with one, hence the two forms of the same
    // folder.
    EXPECT_EQ(shownAfterFirstOk, ToQString(start + "Dotterbolag"));
    EXPECT_EQ(picker.GetFolder(), start + "Dotterbolag/");
}

}  // namespace
