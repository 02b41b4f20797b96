// The import of annual-report data into the matrix values: which ids the
// matrix lacks and how their list prints (golden dump), the on-demand
// update with its refusals and questions, the automatic import of the
// parent and its own companies, the buttons of the dialog, a new import
// from a file and from the year-end program with the confined clean-up of
// the exported file, the sub-group hook, and the picture
// build-test/tests/import_bokslut.png. Set SAMTRAK_UPDATE_GOLDEN=1 to write
// the dump anew.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/FixedClock.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/job/PrintHandler.h"
#include "import/ImportTestSupport.h"
#include "import/arimport/ArImportErrorList.h"
#include "import/arimport/ImportBokslutDlg.h"
#include "import/dialogs/ImportDialogSupport.h"
#include "import/dialogs/SieImportFileListDlg.h"
#include "import/review/ExportedClosingFile.h"
#include "model/company/ArRef.h"
#include "model/company/BolagHanterare.h"
#include "model/company/MatrixIDDictionaryTmp.h"
#include "model/services/DocWindows.h"
#include "platform/CodePage.h"
#include "uiframework/controls/PCheckList.h"

namespace {

// The matrix of the tests: the ids it has rows for, case ignored.
class FakeMatrix : public CArMatrixColumns {
public:
    explicit FakeMatrix(std::set<std::string> ids) {
        for (std::string id : ids) m_ids.insert(Upper(std::move(id)));
    }
    bool HasColumn(const CString& id) const override { return m_ids.count(Upper(id.str())) != 0; }

private:
    static std::string Upper(std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    std::set<std::string> m_ids;
};

// Takes the previews: per preview the lines of its missing-id list as
// "company:id".
class PreviewRecorder : public CDocWindowHost {
public:
    CDocView* OpenDocumentWindow(CDocTempl&, int, const CString&) override { return nullptr; }
    void SelectInDocumentTree(CDocTempl&) override {}
    void PreviewModal(std::unique_ptr<CPrintHandler> job) override {
        std::vector<std::string> lines;
        for (int i = 0; i < job->GetPrintDataCount(); ++i) {
            const auto* list = dynamic_cast<const CImportBokslutErrorList*>(job->GetPrintData(i));
            if (!list) continue;
            for (int r = 0; r < list->GetCount(); ++r)
                lines.push_back(std::to_string(list->GetAt(r).m_nBolagID) + ":" + list->GetAt(r).m_strID.str());
            break;
        }
        previews.push_back(lines);
    }
    std::vector<std::vector<std::string>> previews;
};

// The dialog with its new-import steps scripted.
class ScriptedImportBokslutDlg : public CImportBokslutDlg {
public:
    using CImportBokslutDlg::CImportBokslutDlg;

    int RunFileList(CSieImportFileListDlg& files) override {
        expectedOrgNr = files.GetExpectedOrgNr().str();
        expectedYears = files.GetExpectedYears().str();
        ++fileListRuns;
        if (filePaths.empty()) return 0;
        files.m_strSelectedPath = filePaths.front();
        filePaths.erase(filePaths.begin());
        return 1;
    }
    int ExportFromSibling(const CBolag&, CString& path, CString& dataFolder) override {
        ++siblingRuns;
        path = siblingPath;
        dataFolder = siblingDataFolder;
        return siblingResult;
    }

    std::vector<CString> filePaths;
    int fileListRuns = 0;
    std::string expectedOrgNr;
    std::string expectedYears;
    CString siblingPath;
    CString siblingDataFolder;
    int siblingResult = 1;
    int siblingRuns = 0;
};

class ArImportTest : public importtest::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallArRefRecords();
        InstallMatrixValueRecords();
        m_previousHost = SetDocWindowHost(&previews);
        moder = &Add(1, CBolag::kModer, 0, "Moder AB", "556000-0001");
        dotter = &Add(2, CBolag::kDotter, 1, "Dotter AB", "556000-0002");
        dotterdotter = &Add(3, CBolag::kDotter, 2, "Dotterdotter AB", "556000-0003");
        intresse = &Add(4, CBolag::kIntresse, 1, "Intresse AB", "556000-0004");
        under = &Add(5, CBolag::kUndersamtrak, 1, "Undersamtrak AB", "556000-0005");
        for (CBolag* company : {moder, dotter, under}) tmps.push_back(std::make_unique<CMatrixIDDictionaryTmp>(*company));
    }
    void TearDown() override {
        tmps.clear();
        group.m_BolagHanterare.RemoveAll();
        SetDocWindowHost(m_previousHost);
        UninstallMatrixValueRecords();
        UninstallArRefRecords();
        ImportTest::TearDown();
    }

    CBolag& Add(int id, int roll, int moderId, const char* name, const char* orgNr) {
        auto company = std::make_unique<CBolag>();
        company->m_nID = id;
        company->m_nRoll = roll;
        company->m_nModerID = moderId;
        company->m_strNamn = name;
        company->m_strOrgNr = orgNr;
        return *group.m_BolagHanterare.Add(std::move(company));
    }
    static CArRefHanterare& Refs(CBolag& company) { return *AsArRefHanterare(company.GetArRefHanterare()); }
    static CMatrixIDDictionary& Stored(CBolag& company) {
        return *AsMatrixIDDictionary(company.GetMatrixIDDictionary());
    }
    static void AddRef(CBolag& company, const char* key, const char* row, const char* note, int amount,
                       int previous) {
        CNum0 a(amount);
        CNum0 p(previous);
        if (amount == 0) a.SetStateQuiet(CNum::kEmpty);
        if (previous == 0) p.SetStateQuiet(CNum::kEmpty);
        Refs(company).Add(std::make_unique<CArRef>(key, row, a, p, note));
    }
    CImportBokslutDlg::DictList Dicts() const {
        CImportBokslutDlg::DictList list;
        for (const auto& tmp : tmps) list.push_back(tmp.get());
        return list;
    }
    // The dictionary's entries as "key=current/previous".
    static std::vector<std::string> Values(const CMatrixIDDictionary& dict) {
        std::vector<std::string> out;
        for (const auto& [key, post] : dict.GetMap())
            out.push_back(key.str() + "=" + post->m_strBelopp.str() + "/" + post->m_strFgBelopp.str());
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : messages.boxes) out.push_back(box.text.str());
        return out;
    }

    PreviewRecorder previews;
    CBolag* moder = nullptr;
    CBolag* dotter = nullptr;
    CBolag* dotterdotter = nullptr;
    CBolag* intresse = nullptr;
    CBolag* under = nullptr;
    std::vector<std::unique_ptr<CMatrixIDDictionaryTmp>> tmps;

private:
    CDocWindowHost* m_previousHost = nullptr;
};

using Lines = std::vector<std::string>;

}  // namespace

// Which values are listed as missing, in which order.
TEST_F(ArImportTest, MissingIdsAreValuesWithAnAmountWhoseIdTheMatrixLacks) {
    const FakeMatrix matrix({"K1", "k2"});
    AddRef(*moder, "K1", "Varor", "Not 1", 100, 90);     // known
    AddRef(*moder, "K2", "Tjänster", "Not 1", 50, 0);    // known, other case
    AddRef(*moder, "X1", "Tomma", "Not 2", 0, 0);        // unknown, both amounts empty: not listed
    AddRef(*moder, "X3", "Bara FG", "Not 2", 0, 7);      // unknown, previous year only: listed
    AddRef(*moder, "X2", "Bara i år", "Not 3", 8, 0);    // unknown, current year only: listed
    AddRef(*dotter, "Y1", "Rad Y", "Not 9", 1, 1);
    AddRef(*under, "Z1", "Rad Z", "Not 9", 1, 1);
    CImportBokslutDlg dialog(Dicts(), matrix);
    // Filled as the update fills them; the third is not taken.
    CImportBokslutDlg::DictList list;
    std::vector<std::unique_ptr<CMatrixIDDictionaryTmp>> copies;
    for (CBolag* company : {moder, dotter, under}) {
        copies.push_back(std::make_unique<CMatrixIDDictionaryTmp>(*company));
        company->ImportFgArSaldon(*copies.back(), 0, false);
        copies.back()->m_bImport = company != under;
        list.push_back(copies.back().get());
    }
    const std::unique_ptr<CImportBokslutErrorList> missing = dialog.CollectMissingIds(list);
    Lines lines;
    for (int i = 0; i < missing->GetCount(); ++i) {
        const CImportBokslutMissingRef& r = missing->GetAt(i);
        lines.push_back(std::to_string(r.m_nBolagID) + " " + r.m_strID.str() + " " + r.m_strRadNamn.str() + " " +
                        r.m_strNotNamn.str() + " " + r.m_strBelopp.str() + "/" + r.m_strFgBelopp.str() + " " +
                        std::to_string(r.m_nSortKey));
    }
    // The first company's rows in the order of its references (not of their
    // ids), then the second's, whose key is 10000 further on.
    EXPECT_EQ(lines, (Lines{"1 X3 Bara FG Not 2 /7 3", "1 X2 Bara i år Not 3 8/ 4", "2 Y1 Rad Y Not 9 1/1 10000"}));
    EXPECT_TRUE(dialog.CheckMissingIds({copies[2].get()}));
    EXPECT_TRUE(previews.previews.empty());
    EXPECT_FALSE(dialog.CheckMissingIds(list));
    EXPECT_EQ(previews.previews, (std::vector<Lines>{{"1:X3", "1:X2", "2:Y1"}}));
}

TEST_F(ArImportTest, EqualSortKeysKeepTheOrderInWhichTheyCame) {
    CImportBokslutErrorList list;
    const int keys[] = {5, 3, 5, 10000, 3, 0};
    for (size_t i = 0; i < std::size(keys); ++i) {
        auto ref = std::make_unique<CImportBokslutMissingRef>();
        ref->m_nSortKey = keys[i];
        ref->m_strID = std::to_string(i).c_str();
        list.Add(std::move(ref));
    }
    std::string order;
    for (int i = 0; i < list.GetCount(); ++i) order += list.GetAt(i).m_strID.str();
    EXPECT_EQ(order, "514023");
}

TEST_F(ArImportTest, ACompanyKeepsItsHeadingAndUpToTenLinesTogether) {
    struct Case {
        int lines;
        int kept;
    } cases[] = {{1, 2}, {3, 4}, {9, 10}, {10, 5}, {12, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CImportBokslutErrorList list;
        for (int i = 0; i < c.lines; ++i) {
            auto ref = std::make_unique<CImportBokslutMissingRef>();
            ref->m_nBolagID = 1;
            ref->m_nSortKey = i;
            list.Add(std::move(ref));
        }
        // A second company after it does not count.
        auto other = std::make_unique<CImportBokslutMissingRef>();
        other->m_nBolagID = 2;
        other->m_nSortKey = 10000;
        list.Add(std::move(other));
        EXPECT_EQ(list.KeepLinesFor(0), c.kept);
        EXPECT_EQ(list.KeepLinesFor(c.lines), 2);
    }
}

// The printout on the fixed-metrics device: the group's header, the column
// line over a rule, each company in bold with its notes once per run
// (case ignored) and the rows.
TEST_F(ArImportTest, TheListOfMissingIdsMatchesTheGoldenDump) {
    FixedClock clock{2024, 3, 7, 10, 15};
    ResetPrintEngine();
    group.m_strNamn = "Koncernen";
    moder->m_strKortNamn = "Moder";
    const FakeMatrix matrix({});
    AddRef(*moder, "M1", "Varulager", "Not 4 Varulager", 120000, 110000);
    AddRef(*moder, "M2", "Pågående arbeten", "NOT 4 VARULAGER", 0, 5000);
    AddRef(*moder, "M3", "Medelantal anställda", "Not 7 Anställda", 12, 11);
    AddRef(*dotter, "D1", "Varulager", "Not 4 Varulager", 3000, 0);
    CImportBokslutDlg dialog(Dicts(), matrix);
    CImportBokslutDlg::DictList list;
    std::vector<std::unique_ptr<CMatrixIDDictionaryTmp>> copies;
    for (CBolag* company : {moder, dotter}) {
        copies.push_back(std::make_unique<CMatrixIDDictionaryTmp>(*company));
        company->ImportFgArSaldon(*copies.back(), 0, false);
        copies.back()->m_bImport = 1;
        list.push_back(copies.back().get());
    }
    std::unique_ptr<CImportBokslutErrorList> missing = dialog.CollectMissingIds(list);
    ASSERT_EQ(missing->GetCount(), 4);

    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    CHeader header(nullptr, CString(), CString(), false, false, missing.get(), 0, nullptr);
    header.SetLinePrint(&lp);
    PrintEngine().currentPrintData = &header;
    ASSERT_EQ(header.Print(0), 1);
    missing->SetLinePrint(&lp);
    missing->ResetForPrint();
    PrintEngine().currentPrintData = missing.get();
    ASSERT_EQ(missing->Print(0), 1);
    PrintEngine().currentPrintData = nullptr;
    std::string dump;
    for (int page = 0; page < lp.GetPageCount(); ++page)
        dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
    dump = codepage::Cp1252ToUtf8(dump);
    ResetPrintEngine();

    const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/arimport/missing_ids.txt";
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        std::ofstream(golden, std::ios::binary) << dump;
        GTEST_SKIP() << "golden dump written";
    }
    EXPECT_EQ(dump, TempFolder::ReadText(golden));
}

namespace {

// The dialog open on the matrix's three dictionaries.
class ImportBokslutDlgTest : public ArImportTest {
protected:
    void SetUp() override {
        ArImportTest::SetUp();
        AddRef(*moder, "K1", "Varor", "Not 1", 100, 90);
        AddRef(*dotter, "K1", "Varor", "Not 1", 40, 30);
        AddRef(*dotter, "X9", "Okänd", "Not 5", 5, 0);
        // What the matrix holds before.
        for (const auto& tmp : tmps) {
            CArRefPost& post = tmp->GetOrAdd("K1");
            post.m_strBelopp = "1";
            post.m_strFgBelopp = "2";
        }
    }
    void TearDown() override {
        if (dialog) dialog->DestroyWindow();
        dialog.reset();
        ArImportTest::TearDown();
    }
    ScriptedImportBokslutDlg& Open() {
        dialog = std::make_unique<ScriptedImportBokslutDlg>(Dicts(), matrix);
        importtest::OpenModeless(*dialog);
        return *dialog;
    }
    std::vector<int> Ticks() const {
        std::vector<int> ticks;
        for (int i = 0; i < dialog->GetList().GetCount(); ++i) ticks.push_back(dialog->GetList().GetCheck(i));
        return ticks;
    }
    void Tick(int entry, int check) {
        dialog->GetList().SetCheck(entry, check);
        dialog->OnCmdMsg(IDC_IMPORT_BOKSLUT_LIST, CLBN_CHKCHANGE);
    }

    FakeMatrix matrix{{"K1"}};
    std::unique_ptr<ScriptedImportBokslutDlg> dialog;
};

}  // namespace

TEST_F(ImportBokslutDlgTest, OpensWithEveryNamedCompanyTickedAndTheButtonsFollowTheTicks) {
    tmps.push_back(std::make_unique<CMatrixIDDictionaryTmp>());  // a company that is gone: no entry
    tmps.back()->m_nBolagID = 99;
    tmps.back()->m_bImport = 1;
    Open();
    CPCheckList& list = dialog->GetList();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetEntryText(0), "Moder AB");
    EXPECT_EQ(list.GetEntryText(2), "Undersamtrak AB");
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(tmps.back()->m_bImport, 0);  // every take flag cleared
    EXPECT_FALSE(importtest::IsCtrlEnabled(*dialog, IDC_IMPORT_BOKSLUT_NEW));
    EXPECT_TRUE(importtest::IsCtrlEnabled(*dialog, IDC_IMPORT_BOKSLUT_UPDATE));

    struct Step {
        int entry;
        int check;
        bool newImport;
        bool update;
    } steps[] = {{0, 0, false, true}, {1, 0, true, true}, {1, 1, false, true}, {1, 0, true, true},
                 {2, 0, false, false}, {0, 1, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.entry * 10 + s.check);
        Tick(s.entry, s.check);
        EXPECT_EQ(importtest::IsCtrlEnabled(*dialog, IDC_IMPORT_BOKSLUT_NEW), s.newImport);
        EXPECT_EQ(importtest::IsCtrlEnabled(*dialog, IDC_IMPORT_BOKSLUT_UPDATE), s.update);
    }
    // A double click toggles the current entry.
    list.SetCurSel(1);
    dialog->OnCmdMsg(IDC_IMPORT_BOKSLUT_LIST, LBN_DBLCLK);
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 1, 0}));
    EXPECT_FALSE(importtest::IsCtrlEnabled(*dialog, IDC_IMPORT_BOKSLUT_NEW));
    importtest::SaveScreenshot(*dialog, "import_bokslut.png");
}

TEST_F(ImportBokslutDlgTest, RefusedCompaniesAreToldAndNothingMovesWhenNoneQualifies) {
    Refs(*moder).m_strEMark = "JA";
    Refs(*dotter).m_strEnhet = "tkr";
    Open();
    Tick(2, 0);
    EXPECT_FALSE(dialog->UpdateMarked(true));
    const Lines texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0],
              "Bolaget 'Moder AB' du valt att importera ÅR-uppgifter till har skapat sitt bokslut i Pelgo Saldex för "
              "E-räkenskap.\n\nUppgifter från årsredovisningen kan inte importeras.");
    EXPECT_EQ(texts[1],
              "Valutaenheten för 'Dotter AB' stämmer inte med importfilens. I importfilen används 'tkr' medan "
              "samtrakbokslutet är upprättat i 'kr'. \n\nUppgifter från årsredovisningen kan inte importeras.");
    EXPECT_EQ(messages.boxes[0].captions, "OK");
    EXPECT_EQ(messages.boxes[1].captions, "OK");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(previews.previews.empty());
    for (const auto& tmp : tmps) EXPECT_EQ(Values(*tmp), (Lines{"K1=1/2"}));
}

TEST_F(ImportBokslutDlgTest, MissingIdsAreShownAndNoKeepsEverythingAsItWas) {
    Open();
    Tick(2, 0);
    messages.QueueAnswer(IDNO);
    EXPECT_FALSE(dialog->UpdateMarked(true));
    EXPECT_EQ(previews.previews, (std::vector<Lines>{{"2:X9"}}));
    EXPECT_EQ(Texts(),
              (Lines{"Det fanns ID från Pelgo Saldex/Pelgo Samtrak som inte finns i bokslutet. Vill du uppdatera?"}));
    for (const auto& tmp : tmps) EXPECT_EQ(Values(*tmp), (Lines{"K1=1/2"}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ImportBokslutDlgTest, YesMovesTheValuesAndEachCompanyIsAskedForItsPreviousYear) {
    moder->m_bFranArsbokslut = true;
    Open();
    Tick(2, 0);
    messages.QueueAnswer(IDYES);  // update in spite of the missing id
    messages.QueueAnswer(IDYES);  // the parent's previous year too
    messages.QueueAnswer(IDNO);   // not the subsidiary's
    EXPECT_TRUE(dialog->UpdateMarked(true));
    EXPECT_EQ(Texts(), (Lines{"Det fanns ID från Pelgo Saldex/Pelgo Samtrak som inte finns i bokslutet. Vill du "
                              "uppdatera?",
                              "Skall även föregående års värden importeras för Moder AB?",
                              "Skall även föregående års värden importeras för Dotter AB?"}));
    EXPECT_EQ(Values(*tmps[0]), (Lines{"K1=100/90"}));
    // No: the previous year stays as the matrix had it; the missing id
    // stays in the dictionary.
    EXPECT_EQ(Values(*tmps[1]), (Lines{"K1=40/2", "X9=5/"}));
    EXPECT_EQ(Values(*tmps[2]), (Lines{"K1=1/2"}));  // not ticked
    EXPECT_EQ(tmps[0]->m_bImport, 1);
    EXPECT_EQ(tmps[2]->m_bImport, 0);
    EXPECT_FALSE(dialog->isVisible());  // ended with OK
    // The on-demand update leaves the companies' import flags alone.
    EXPECT_TRUE(moder->m_bFranArsbokslut);
}

TEST_F(ArImportTest, TheAutomaticImportTakesOnlyTheParentAndItsOwnMarkedCompanies) {
    const FakeMatrix matrix({"K1"});
    for (CBolag* company : {moder, dotter, dotterdotter, intresse, under}) {
        AddRef(*company, "K1", "Varor", "Not 1", 100 + company->m_nID, 50 + company->m_nID);
        AddRef(*company, ("X" + std::to_string(company->m_nID)).c_str(), "Okänd", "Not 5", 5, 0);
        company->m_bFranArsbokslut = true;
        company->m_bMedFgArVarden = true;
    }
    under->m_bFranArsbokslut = false;  // its last import carried no annual-report data
    for (const auto& tmp : tmps) {
        CArRefPost& post = tmp->GetOrAdd("K1");
        post.m_strBelopp = "1";
        post.m_strFgBelopp = "2";
    }
    dotter->m_bMedFgArVarden = false;  // keeps the matrix's previous year
    CImportBokslutDlg dialog(Dicts(), matrix);
    EXPECT_TRUE(dialog.ImportMarkedArUppgifter());
    EXPECT_EQ(Values(*tmps[0]), (Lines{"K1=101/51", "X1=5/"}));
    EXPECT_EQ(Values(*tmps[1]), (Lines{"K1=102/2", "X2=5/"}));
    EXPECT_EQ(Values(*tmps[2]), (Lines{"K1=1/2"}));
    // Each preview lists the company just handled.
    EXPECT_EQ(previews.previews, (std::vector<Lines>{{"1:X1"}, {"2:X2"}}));
    // Both flags cleared on the companies that moved, kept on the others.
    EXPECT_FALSE(moder->m_bFranArsbokslut);
    EXPECT_FALSE(moder->m_bMedFgArVarden);
    EXPECT_FALSE(dotter->m_bFranArsbokslut);
    EXPECT_TRUE(dotterdotter->m_bFranArsbokslut);
    EXPECT_TRUE(dotterdotter->m_bMedFgArVarden);
    EXPECT_TRUE(intresse->m_bFranArsbokslut);
    EXPECT_TRUE(under->m_bMedFgArVarden);
    EXPECT_EQ(tmps[0]->m_bImport, 1);
    EXPECT_EQ(tmps[2]->m_bImport, 0);
    // Nothing left to move the second time.
    previews.previews.clear();
    EXPECT_FALSE(dialog.ImportMarkedArUppgifter());
    EXPECT_TRUE(previews.previews.empty());
}

// "&Ny import ..." reads for the company of the last ticked entry, which
// the file list also expects (not the selected entry's company).
TEST_F(ImportBokslutDlgTest, ANewImportFromAnExportedFileReadsForTheLastTickedCompany) {
    const std::string fixture = TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/yearend/BSLCOMXMLExport.xml");
    folder.Write("export.xml", fixture);
    matrix = FakeMatrix({"K1", "S1001", "S1002", "S2001"});
    Open();
    Tick(0, 0);
    Tick(2, 0);
    dialog->GetList().SetCurSel(0);  // the parent selected, the subsidiary ticked
    dialog->filePaths.push_back(folder.Cp1252() + "export.xml");
    messages.QueueAnswer(1);       // "Exporterad fil"
    messages.QueueAnswer(IDYES);   // the subsidiary's previous year too
    dialog->OnNyImport();
    EXPECT_EQ(dialog->fileListRuns, 1);
    EXPECT_EQ(dialog->expectedOrgNr, "556000-0002");
    ASSERT_GE(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Hur ska importen ske? Från en exporterad fil eller direkt ifrån Pelgo Saldex?");
    EXPECT_EQ(messages.boxes[0].captions, "Exporterad fil;Pelgo Saldex;Avbryt");
    // The subsidiary's references are the file's, and moved.
    EXPECT_EQ(Refs(*dotter).GetCount(), 3);
    EXPECT_EQ(Values(*tmps[1]), (Lines{"K1=/", "S1001=400000/350000", "S1002=100000/", "S2001=12/11"}));
    EXPECT_EQ(Values(*tmps[0]), (Lines{"K1=1/2"}));
    EXPECT_TRUE(previews.previews.empty());
    // The file chosen is the user's own: it stays.
    EXPECT_TRUE(std::filesystem::exists(folder.Native("export.xml")));
}

TEST_F(ImportBokslutDlgTest, CancellingTheQuestionOrTheFileListReadsNothing) {
    Open();
    Tick(0, 0);
    Tick(2, 0);
    messages.QueueAnswer(3);  // "Avbryt"
    dialog->OnNyImport();
    EXPECT_EQ(dialog->fileListRuns, 0);
    EXPECT_EQ(dialog->siblingRuns, 0);
    messages.QueueAnswer(1);
    dialog->OnNyImport();  // the file list cancelled
    EXPECT_EQ(dialog->fileListRuns, 1);
    EXPECT_EQ(Refs(*dotter).GetCount(), 2);
    for (const auto& tmp : tmps) EXPECT_EQ(Values(*tmp), (Lines{"K1=1/2"}));
}

// Straight from the year-end program: the exported file is read and then
// deleted, but only inside the data folder the program named.
TEST_F(ImportBokslutDlgTest, AFileExportedByTheYearEndProgramIsReadAndDeletedInsideItsDataFolder) {
    const std::string fixture = TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/yearend/BSLCOMXMLExport.xml");
    std::filesystem::create_directories(folder.Native("data/ftg/2014/tom"));
    folder.Write("data/ftg/2014/BSLCOMXMLExport.xml", fixture);
    folder.Write("outside.xml", fixture);
    matrix = FakeMatrix({"K1", "S1001", "S1002", "S2001"});
    Open();
    Tick(0, 0);
    Tick(2, 0);
    struct Case {
        const char* path;
        bool deleted;
    } cases[] = {{"outside.xml", false}, {"data/ftg/2014/BSLCOMXMLExport.xml", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        dialog->siblingPath = folder.Cp1252() + c.path;
        dialog->siblingDataFolder = folder.Cp1252() + "data/";
        messages.QueueAnswer(2);      // "Pelgo Saldex"
        messages.QueueAnswer(IDNO);   // not the previous year
        dialog->OnNyImport();
        EXPECT_EQ(std::filesystem::exists(folder.Native(c.path)), !c.deleted);
        EXPECT_EQ(Refs(*dotter).GetCount(), 3);
    }
    // The empty folder below the file's folder went, and with it the
    // folders that became empty up to the data folder, which stays.
    EXPECT_FALSE(std::filesystem::exists(folder.Native("data/ftg/2014/tom")));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("data/ftg")));
    EXPECT_TRUE(std::filesystem::exists(folder.Native("data")));
}

TEST_F(ImportBokslutDlgTest, AMissingExportFileIsToldWithABeep) {
    Open();
    Tick(0, 0);
    Tick(2, 0);
    dialog->siblingPath = folder.Cp1252() + "data/saknas.xml";
    dialog->siblingDataFolder = folder.Cp1252() + "data/";
    messages.QueueAnswer(2);
    dialog->OnNyImport();
    EXPECT_EQ(Texts().back(), "Importen misslyckades. Fil kunde ej skapas.");
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(Refs(*dotter).GetCount(), 2);
}

TEST_F(ImportBokslutDlgTest, ASubGroupIsImportedThroughTheShellsHook) {
    Open();
    Tick(0, 0);
    Tick(1, 0);  // only the sub-group ticked
    AddRef(*under, "K1", "Varor", "Not 1", 77, 66);
    under->m_bMedFgArVarden = true;
    // No hook: nothing happens.
    dialog->OnNyImport();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Values(*tmps[2]), (Lines{"K1=1/2"}));

    std::vector<std::string> calls;
    bool answer = false;
    const SubGroupArImport previous = SetSubGroupArImport([&](CBolag& company, bool force) {
        calls.push_back(company.m_strNamn.str() + (force ? " ÅR" : ""));
        return answer;
    });
    dialog->OnNyImport();  // the hook fails: nothing moves
    EXPECT_EQ(Values(*tmps[2]), (Lines{"K1=1/2"}));
    answer = true;
    dialog->OnNyImport();  // it succeeds: the update without questions
    SetSubGroupArImport(previous);
    EXPECT_EQ(calls, (Lines{"Undersamtrak AB ÅR", "Undersamtrak AB ÅR"}));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Values(*tmps[2]), (Lines{"K1=77/66"}));
    EXPECT_EQ(dialog->fileListRuns + dialog->siblingRuns, 0);
}

// The clean-up after the year-end program's export touches nothing outside
// the data folder it named.
TEST_F(ArImportTest, TheExportedFileGoesOnlyWhenItIsARegularXmlFileInsideTheDataFolder) {
    namespace fs = std::filesystem;
    const std::string data = "data/";
    fs::create_directories(folder.Native("data/ftg"));
    fs::create_directories(folder.Native("other"));
    struct Case {
        const char* name;
        const char* path;  // as the program names it
        bool deleted;
    } cases[] = {
        {"inside", "data/ftg/a.xml", true},
        {"upper case", "data/ftg/b.XML", true},
        {"directly in the data folder", "data/c.xml", true},
        {"not xml", "data/ftg/d.txt", false},
        {"outside", "other/e.xml", false},
        {"out by ..", "data/../other/f.xml", false},
        {"beside with the data folder's name as prefix", "data2/g.xml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder.Path() / fs::path(c.path).lexically_normal();
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "<x/>";
        EXPECT_EQ(DeleteSiblingExportFile(folder.Cp1252() + c.path, folder.Cp1252() + data.c_str()), c.deleted);
        EXPECT_EQ(fs::exists(file), !c.deleted);
    }
    // A link inside the data folder to a file outside: neither goes.
    std::ofstream(folder.File("other/target.xml")) << "<x/>";
    fs::create_symlink(folder.Path() / "other/target.xml", folder.Path() / "data/ftg/link.xml");
    EXPECT_FALSE(DeleteSiblingExportFile(folder.Cp1252() + "data/ftg/link.xml", folder.Cp1252() + "data/"));
    EXPECT_TRUE(fs::exists(folder.Path() / "other/target.xml"));
    // Nothing without a data folder.
    std::ofstream(folder.File("data/ftg/h.xml")) << "<x/>";
    EXPECT_FALSE(DeleteSiblingExportFile(folder.Cp1252() + "data/ftg/h.xml", CString()));
    EXPECT_TRUE(fs::exists(folder.Path() / "data/ftg/h.xml"));
    // Empty folders below the file's folder go, a folder with a file stays,
    // and so does everything above.
    fs::create_directories(folder.Native("data/ftg/x/y"));
    fs::create_directories(folder.Native("data/ftg/full"));
    std::ofstream(folder.File("data/ftg/full/keep.txt")) << "1";
    fs::create_directories(folder.Native("data/empty"));
    EXPECT_TRUE(DeleteSiblingExportFile(folder.Cp1252() + "data/ftg/h.xml", folder.Cp1252() + "data/"));
    EXPECT_FALSE(fs::exists(folder.Native("data/ftg/x")));
    EXPECT_TRUE(fs::exists(folder.Native("data/ftg/full/keep.txt")));
    EXPECT_TRUE(fs::exists(folder.Native("data/empty")));
    EXPECT_TRUE(fs::exists(folder.Native("data/ftg")));
}
