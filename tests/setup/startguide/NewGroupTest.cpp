// The new-group command in a data folder of its own with scripted guide
// answers, the folders it works in, the template import, the structure and
// currency commands and the annual report's drop.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/AccountTestSupport.h"
#include "FaultHookGuard.h"
#include "MallFiles.h"
#include "foundation/files/Path.h"
#include "foundation/files/CacheFile.h"
#include "foundation/format/StrUtil.h"
#include "model/accounts/Konto.h"
#include "model/company/BolagHanterare.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/currency/ValutaData.h"
#include "model/data/DataFile.h"
#include "model/services/KHAppData.h"
#include "model/services/ReportCtrl.h"
#include "setup/SetupTestSupport.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/NewGroupCommand.h"
#include "setup/startguide/NewGroupFolder.h"
#include "setup/startguide/StartGuideFlow.h"
#include "setup/startguide/StructureRules.h"
#include "shell/group/CompanyFolder.h"
#include "shell/group/GroupFrameOps.h"

namespace {

using setuptest::SetupTest;

// The frame's group operations, recorded.
class RecordingOps : public CGroupFrameOps {
public:
    bool IsGroupOpen() override { return GetSamtrakData() && GetSamtrakData()->m_bOpen; }
    bool OpenGroup(const CString& folder, bool showTree, const GroupReadOptions&) override {
        opened.push_back(folder);
        baseGroupAtOpen.push_back(ShellServices().baseGroup);
        if (!readOnOpen || !openResult) return openResult;
        CSamtrakData* group = GetSamtrakData();
        group->Unlock();
        group->Clear();
        ShellServices().groupFolder = folder;
        // Locked first, as the shell opens a group: its files are read
        // through the folder the lock holds.
        if (!group->Lock()) return false;
        CPReadFile file;
        if (!file.Open((folder + "BIN/SamkData.bin").c_str(), CFile::modeRead)) return false;
        bool cancelled = false;
        if (group->ReadFile(file, true, cancelled, false, false, false) != CSamtrakData::kReadOK) return false;
        group->m_bOpen = 1;
        return true;
    }
    bool SaveModified() override { return saveResult; }
    bool CloseGroup(bool) override { return true; }
    bool CloseAllMDIChildren() override { return true; }
    bool CloseAllButInfoLine() override {
        ++closedChildren;
        return true;
    }
    void ResetGroup() override {
        ++resets;
        if (CSamtrakData* group = GetSamtrakData()) group->Clear();
    }
    void SetGroupModified() override {}
    std::vector<CString> opened;
    // The start guide's switch of the annual-report values when each open
    // began.
    std::vector<bool> baseGroupAtOpen;
    bool openResult = true;
    bool readOnOpen = false;
    bool saveResult = true;
    int closedChildren = 0;
    int resets = 0;
};

// The windows around the command, recorded; the guide answers from a
// script.
class RecordingHost : public CNewGroupHost {
public:
    CGroupFrameOps& Ops() override { return ops; }
    int RunParentCompanyDialog(const CString& dataFolder, const CString&, ParentCompanyChoice& choice) override {
        ++parentDialogRuns;
        if (parentChoices.empty()) return IDCANCEL;
        choice = parentChoices.front();
        parentChoices.erase(parentChoices.begin());
        return IDOK;
    }
    std::vector<ParentCompanyChoice> parentChoices;
    int parentDialogRuns = 0;
    int RunStartGuide(CStartGuideFlow& flow, const StartGuideDefaults& proposed, StartGuideAnswers& answers,
                      CBolagHanterare& structure) override {
        ++guideRuns;
        defaults = proposed;
        seenTempFolder = ShellServices().groupFolder;
        if (results.empty()) return IDCANCEL;
        const int result = results.front();
        results.erase(results.begin());
        if (result == IDOK && script) script(flow, answers, structure);
        return result;
    }
    void ShowDocumentTree(bool show) override { calls.push_back(show ? "tree+" : "tree-"); }
    void OpenCompanyTable() override { calls.push_back("companyTable"); }
    void OpenGroupTable() override { calls.push_back("groupTable"); }
    void RefreshTitle() override {}
    void RebuildDocumentList() override {}
    void SelectDefaultDocument() override { calls.push_back("defaultDocument"); }
    void RememberLastOpened(const CString&, const CString&) override {}
    void CopyVouchers() override { calls.push_back("copyVouchers"); }

    RecordingOps ops;
    std::vector<int> results;
    std::function<void(CStartGuideFlow&, StartGuideAnswers&, CBolagHanterare&)> script;
    std::vector<std::string> calls;
    StartGuideDefaults defaults;
    CString seenTempFolder;
    int guideRuns = 0;
    CBolagHanterare* earlierCompanies = nullptr;
};

void AddCompany(CBolagHanterare& list, int id, int role, const char* name, const char* currency = "SEK") {
    auto company = std::make_unique<CBolag>();
    company->m_nID = id;
    company->m_nRoll = role;
    company->m_nModerID = role == CBolag::kModer ? 0 : 1;
    company->m_strNamn = name;
    company->m_strValuta = currency;
    list.Add(std::move(company));
}

void NewGroupAnswers(StartGuideAnswers& answers, CBolagHanterare& structure, const char* name) {
    answers.name = name;
    answers.rakarStart = "2024-01-01";
    answers.rakarSlut = "2024-12-31";
    answers.fgRakarStart = "2023-01-01";
    answers.fgRakarSlut = "2023-12-31";
    answers.unit = "KSEK";
    AddCompany(structure, 1, CBolag::kModer, "Moder AB");
    AddCompany(structure, 2, CBolag::kDotter, "Dotter GmbH", "EUR");
}

class NewGroupTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // The shipped files; the group's default currency table knows the
        // euro.
        for (const std::string& name : malltest::ShippedFileNames())
            folder.Write("data/mall/" + name, malltest::ShippedBytes(name));
        folder.Write("klient/.keep", "");
        StartKHAppData().m_dataFolder = folder.Cp1252() + "klient/";
        StartKHAppData().m_fiscalYear = CString("0101-1231");
        GroupKHAppData().m_bReadWrite = 1;
        ShellServices().standalone = false;
        previousSleeper = SetNewGroupSleeper([this](int ms) { waited.push_back(ms); });
    }
    void TearDown() override {
        SetNewGroupSleeper(previousSleeper);
        group.Unlock();
        SetupDialogs() = SetupDialogHooks();
        SetupTest::TearDown();
    }
    bool Exists(const std::string& relative) const { return folder.Exists(relative); }
    bool AnyTempFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Native("klient")))
            if (entry.path().filename().string().rfind("~tmp #", 0) == 0) return true;
        return false;
    }

    NewGroupSleeper previousSleeper;
    std::vector<int> waited;
};

TEST_F(NewGroupTest, NewGroupEndsOpenAndModifiedInItsFolderAndOpensAgainOnceSaved) {
    RecordingHost host;
    host.results = {IDOK};
    host.script = [](CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare& structure) {
        flow.m_nKind = kStartGuideNew;
        NewGroupAnswers(answers, structure, "2024-12-31");
    };
    RunNewGroupAccounts(host);
    EXPECT_EQ(host.seenTempFolder, folder.Cp1252() + "klient/~tmp #1/");
    EXPECT_EQ(host.defaults.startMonthDay, "01-01");
    EXPECT_EQ(host.defaults.endMonthDay, "12-31");
    EXPECT_EQ(ShellServices().groupFolder, folder.Cp1252() + "klient/2024-12-31/");
    EXPECT_TRUE(Exists("klient/2024-12-31/BIN"));
    EXPECT_FALSE(AnyTempFolder());
    EXPECT_TRUE(group.m_bOpen);
    EXPECT_TRUE(group.IsModified());
    EXPECT_FALSE(group.m_bSkapas);
    EXPECT_EQ(group.m_strNamn, "2024-12-31");
    EXPECT_EQ(group.m_RakSlut.FormatFull('-'), "2024-12-31");
    EXPECT_EQ(group.m_nPeriodTyp, 1);
    // The parent company's year is the group's until the user says
    // otherwise: the import of its file expects that year.
    EXPECT_EQ(group.m_ModerPeriodStart.FormatFull('-'), group.m_RakStart.FormatFull('-'));
    EXPECT_EQ(group.m_ModerRakSlut.FormatFull('-'), "2024-12-31");
    EXPECT_EQ(group.m_ModerPeriodSlut.FormatFull('-'), "2024-12-31");
    EXPECT_EQ(group.m_ModerFgPeriodStart.FormatFull('-'), group.m_FgPeriodStart.FormatFull('-'));
    EXPECT_EQ(group.m_ModerFgRakSlut.FormatFull('-'), group.m_FgRakSlut.FormatFull('-'));
    EXPECT_EQ(group.m_ModerFgPeriodSlut.FormatFull('-'), group.m_FgPeriodSlut.FormatFull('-'));
    EXPECT_TRUE(group.m_ModerFgRakSlut.IsSet());
    ASSERT_EQ(group.m_BolagHanterare.GetSize(), 2);
    EXPECT_EQ(group.m_BolagHanterare.GetAt(1)->m_strValuta, "EUR");
    EXPECT_TRUE(group.m_BolagHanterare.GetAt(1)->m_bISaldoBokslut);
    EXPECT_FALSE(group.m_BolagHanterare.GetAt(0)->m_bISaldoBokslut);
    const int rows = group.m_KolumnHanterare.GetRowCount();
    EXPECT_GT(rows, 50);
    EXPECT_GT(BrSamtrak().GetCount(), 10);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tree-", "defaultDocument", "tree+"}));
    EXPECT_EQ(waited, std::vector<int>{1000});

    // Every row has its rate type from the start, the one an open gives an
    // unset row: the group translates the same before and after it was
    // saved and opened.
    auto rates = [&] {
        std::vector<int> types;
        for (CKolumnHanterare* table : {&group.m_KolumnHanterare, &group.m_KolumnHanterareFg})
            for (int r = 0; r < table->m_Kurs.GetCount(); ++r) types.push_back(table->m_Kurs.GetAt(r).m_nKursTyp);
        return types;
    };
    const std::vector<int> created = rates();
    EXPECT_EQ(std::count(created.begin(), created.end(), kKursEjSatt), 0);

    // Saved, it opens again with its companies, rows and templates.
    ASSERT_TRUE(group.SaveFile());
    group.Unlock();
    group.Clear();
    EXPECT_EQ(group.m_BolagHanterare.GetSize(), 0);
    ASSERT_TRUE(group.Lock());  // as the shell opens it
    CPReadFile file;
    ASSERT_TRUE(file.Open(folder.File("klient/2024-12-31/BIN/SamkData.bin").c_str(), CFile::modeRead));
    bool cancelled = false;
    ASSERT_EQ(group.ReadFile(file, true, cancelled, false, false, false), CSamtrakData::kReadOK);
    EXPECT_EQ(group.m_BolagHanterare.GetSize(), 2);
    EXPECT_EQ(group.m_KolumnHanterare.GetRowCount(), rows);
    EXPECT_GT(BrSamtrak().GetCount(), 10);
    EXPECT_EQ(rates(), created);
}

TEST_F(NewGroupTest, ACancelledGuideLeavesNoTemporaryFolder) {
    folder.Write("klient/~tmp #1/x", "");
    folder.Write("klient/~tmp #2/x", "");
    RecordingHost host;
    RunNewGroupAccounts(host);
    EXPECT_EQ(host.seenTempFolder, folder.Cp1252() + "klient/~tmp #3/");
    EXPECT_FALSE(Exists("klient/~tmp #3"));
    EXPECT_TRUE(Exists("klient/~tmp #1/x"));
    EXPECT_FALSE(group.m_bOpen);
    EXPECT_FALSE(group.m_bSkapas);
}

TEST_F(NewGroupTest, WithoutWriteAccessNothingHappens) {
    GroupKHAppData().m_bReadWrite = 0;
    RecordingHost host;
    RunNewGroupAccounts(host);
    EXPECT_EQ(host.guideRuns, 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(NewGroupTest, TheRenameNeverReplacesAnExistingFolderAndAsksAsTold) {
    folder.Write("klient/2024-12-31/.keep", "");
    RecordingHost host;
    host.results = {IDOK, IDCANCEL};
    host.script = [](CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare& structure) {
        NewGroupAnswers(answers, structure, "2024-12-31");
    };
    messages.QueueAnswer(IDOK);      // "Skapar samtrakbokslutet i katalogen ..."
    messages.QueueAnswer(IDRETRY);   // try once more
    messages.QueueAnswer(IDCANCEL);  // then give up: the guide again
    messages.QueueAnswer(IDYES);
    RunNewGroupAccounts(host);
    EXPECT_EQ(host.guideRuns, 2);
    ASSERT_GE(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[0].text, "Skapar samtrakbokslutet i katalogen " + folder.Cp1252() + "klient/2024-12-31.");
    EXPECT_NE(messages.boxes[1].text.Find("Kan inte döpa om katalog till angivet namn (felkod 183)."), -1);
    EXPECT_EQ(waited, (std::vector<int>{1000, 10000, 1000, 1000}));
    // The user's folder is as it was, and nothing temporary is left.
    EXPECT_TRUE(Exists("klient/2024-12-31/.keep"));
    EXPECT_FALSE(Exists("klient/2024-12-31/BIN"));
    EXPECT_FALSE(AnyTempFolder());
}

TEST_F(NewGroupTest, ACopyCopiesTheGroupFilesAndOpensTheGroupTable) {
    for (const char* name : {"BrSamk.bin", "BrModer.bin", "SamkData.bin", "RrSamk.bin", "RrModer.bin", "Valuta.mal"})
        folder.Write(std::string("klient/gammal/bin/") + name, name);
    RecordingHost host;
    host.results = {IDOK};
    host.script = [](CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare&) {
        flow.m_nKind = kStartGuideCopy;
        flow.m_strName = "gammal";
        answers.name = "kopia";
    };
    RunNewGroupAccounts(host);
    ASSERT_EQ(host.ops.opened.size(), 1u);
    EXPECT_EQ(host.ops.opened[0], folder.Cp1252() + "klient/kopia/");
    EXPECT_EQ(folder.Read("klient/kopia/BIN/SamkData.bin"), "SamkData.bin");
    EXPECT_EQ(folder.Read("klient/kopia/BIN/Valuta.mal"), "Valuta.mal");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tree-", "groupTable", "tree+"}));
    EXPECT_FALSE(group.m_bSkapas);
    // The copy is read as the base of new accounts: an old file's matrix
    // texts stay untranslated; the switch is off again afterwards.
    EXPECT_EQ(host.ops.baseGroupAtOpen, std::vector<bool>{true});
    EXPECT_FALSE(ShellServices().baseGroup);
}

TEST_F(NewGroupTest, ACopyWithoutTheDataFileFailsAndShowsTheGuideAgain) {
    folder.Write("klient/gammal/BIN/BrSamk.bin", "x");
    RecordingHost host;
    host.results = {IDOK, IDCANCEL};
    host.script = [](CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare&) {
        flow.m_nKind = kStartGuideCopy;
        flow.m_strName = "gammal";
        answers.name = "kopia";
    };
    messages.QueueAnswer(IDOK);
    messages.QueueAnswer(IDYES);
    RunNewGroupAccounts(host);
    EXPECT_EQ(host.guideRuns, 2);
    EXPECT_EQ(messages.boxes[0].text, "Kunde inte skapa kopia av bokslutet");
    EXPECT_FALSE(Exists("klient/kopia"));
    EXPECT_FALSE(AnyTempFolder());
}

TEST_F(NewGroupTest, ATemporaryFolderSwappedForALinkIsNeitherRenamedNorLockedNorWritten) {
    // While the user types in the guide another user of the data folder
    // moves the temporary folder away and puts a link to the user's own
    // group at its name.
    folder.Write("klient/Eget/BIN/SamkData.bin", "eget");
    RecordingHost host;
    host.results = {IDOK};
    host.script = [this](CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare& structure) {
        ASSERT_EQ(std::rename(folder.Native("klient/~tmp #1").c_str(), folder.Native("klient/flyttad").c_str()), 0);
        ASSERT_EQ(symlink(folder.Native("klient/Eget").c_str(), folder.Native("klient/~tmp #1").c_str()), 0);
        flow.m_nKind = kStartGuideNew;
        NewGroupAnswers(answers, structure, "2024-12-31");
    };
    RunNewGroupAccounts(host);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan inte döpa om katalogen '" + folder.Cp1252() +
                                          "klient/~tmp #1'. Den är inte längre den temporära katalog som skapades "
                                          "för samtrakbokslutet.");
    // The link was not renamed, the user's group neither locked nor
    // written, and no group is left open.
    EXPECT_FALSE(Exists("klient/2024-12-31"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Native("klient/~tmp #1")));
    EXPECT_FALSE(Exists("klient/Eget/BsLock.dat"));
    EXPECT_EQ(folder.Read("klient/Eget/BIN/SamkData.bin"), "eget");
    EXPECT_FALSE(group.IsLockHeld());
    EXPECT_FALSE(group.m_bOpen);
    EXPECT_FALSE(group.SaveFile());
    EXPECT_EQ(folder.Read("klient/Eget/BIN/SamkData.bin"), "eget");
}

TEST_F(NewGroupTest, ATemporaryFolderIsMadeNewNeverTakenOverFromALink) {
    // A link at the first temporary name (another user's, to the user's own
    // group) is passed over: the folder is made under the next name.
    folder.Write("klient/Eget/BIN/SamkData.bin", "eget");
    ASSERT_EQ(symlink(folder.Native("klient/Eget").c_str(), folder.Native("klient/~tmp #1").c_str()), 0);
    RecordingHost host;
    RunNewGroupAccounts(host);
    EXPECT_EQ(host.seenTempFolder, folder.Cp1252() + "klient/~tmp #2/");
    EXPECT_FALSE(Exists("klient/Eget/BsLock.dat"));
    EXPECT_FALSE(Exists("klient/Eget/BIN/BsLock.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Native("klient/~tmp #1")));
    EXPECT_FALSE(Exists("klient/~tmp #2"));
}

TEST_F(NewGroupTest, AnEarlierClosingIsNeverCopiedThroughALink) {
    // A link in the data folder, named as an earlier closing, to a private
    // group of the user's elsewhere: nothing of it reaches the new group.
    for (const char* name : {"BrSamk.bin", "BrModer.bin", "SamkData.bin", "RrSamk.bin", "RrModer.bin", "Valuta.mal"})
        folder.Write(std::string("privat/gammal/BIN/") + name, name);
    ASSERT_EQ(symlink(folder.Native("privat/gammal").c_str(), folder.Native("klient/gammal").c_str()), 0);
    RecordingHost host;
    host.results = {IDOK, IDCANCEL};
    host.script = [](CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare&) {
        flow.m_nKind = kStartGuideCopy;
        flow.m_strName = "gammal";
        answers.name = "kopia";
    };
    messages.QueueAnswer(IDOK);
    RunNewGroupAccounts(host);
    EXPECT_EQ(host.guideRuns, 2);
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes[0].text, "Kunde inte skapa kopia av bokslutet");
    EXPECT_TRUE(host.ops.opened.empty());
    EXPECT_FALSE(Exists("klient/kopia"));
    EXPECT_FALSE(AnyTempFolder());
}

TEST_F(NewGroupTest, ARefusedSaveOfTheOpenGroupEndsTheCommand) {
    group.m_bOpen = 1;
    group.SetModified(1);
    RecordingHost host;
    host.ops.saveResult = false;
    RunNewGroupAccounts(host);
    EXPECT_EQ(host.guideRuns, 0);
    EXPECT_FALSE(AnyTempFolder());
}

TEST_F(NewGroupTest, AnUnwritableDataFolderTellsAndLeavesNothing) {
    RecordingHost host;
    {
        FaultHookGuard fail([](filesys::Operation operation, const CString&) {
            return operation == filesys::Operation::kCreateDir ? EACCES : 0;
        });
        RunNewGroupAccounts(host);
    }
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan inte skapa temporär datakatalog.");
    EXPECT_EQ(host.guideRuns, 0);
    EXPECT_FALSE(AnyTempFolder());
    {
        FaultHookGuard fail([](filesys::Operation operation, const CString& path) {
            return operation == filesys::Operation::kCreateDir && path.Right(3) == "BIN" ? EACCES : 0;
        });
        RunNewGroupAccounts(host);
    }
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[1].text, "Kan inte skapa temporär BIN-katalog.");
    EXPECT_FALSE(AnyTempFolder());
    EXPECT_FALSE(group.m_bOpen);
}

TEST_F(NewGroupTest, StandaloneRefusesADotAsOrganisationNumberAndCreatesTheCompanyFolder) {
    ShellServices().standalone = true;
    RecordingHost host;
    ParentCompanyChoice dot;
    dot.createNew = true;
    dot.orgNr = "..";
    ParentCompanyChoice good;
    good.createNew = true;
    good.orgNr = "556036-0793";
    good.name = "Moder AB";
    host.parentChoices = {dot, good};
    host.results = {IDOK};
    host.script = [](CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare& structure) {
        NewGroupAnswers(answers, structure, "2024-12-31");
    };
    RunNewGroupAccounts(host);
    EXPECT_EQ(host.parentDialogRuns, 2);
    ASSERT_GE(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Organisationsnummret får ej vara '.' eller '..'");
    EXPECT_EQ(folder.Read("klient/556036-0793/BOLAG.BIN"), "#BOLAG \"Moder AB\"\r\n");
    EXPECT_EQ(host.seenTempFolder, folder.Cp1252() + "klient/556036-0793/~tmp #1/");
    EXPECT_TRUE(Exists("klient/556036-0793/2024-12-31/BIN"));
    EXPECT_EQ(CString(GroupKHAppData().m_name), "Moder AB");
    EXPECT_EQ(CString(GroupKHAppData().m_orgNo), "556036-0793");
}

// The annual-report controller of the roll-over tests: it holds a document
// and records what the command asks of it.
class RecordingReport : public CReportCtrl {
public:
    RecordingReport(std::vector<std::string>& log, std::vector<int>& loads) : m_log(log), m_loads(loads) {}
    bool Load(int) override {
        // How many rows the group's balance-sheet template had when the
        // report was loaded.
        const CSamtrakData* group = GetSamtrakData();
        const auto* tree = group ? dynamic_cast<const CBrRrTreeNodePtrList*>(group->m_pBrSamtrak.get()) : nullptr;
        m_loads.push_back(tree ? tree->GetCount() : -1);
        return true;
    }
    bool HasDocument() const override { return true; }
    void DropDocument() override { m_log.push_back("drop"); }
    void ConvertToNewYear() override { m_log.push_back("convert"); }

private:
    std::vector<std::string>& m_log;
    std::vector<int>& m_loads;
};

// The matrix value records are the annual-report dictionaries from before
// the group of the fixture is made.
struct MatrixValuesFirst {
    MatrixValuesFirst() { InstallMatrixValueRecords(); }
    ~MatrixValuesFirst() { UninstallMatrixValueRecords(); }
};

// A roll-over of earlier group accounts made and saved by the command
// itself, with amounts in the tables, the annual-report matrices and a
// template of the group's own.
class RollOverTest : public MatrixValuesFirst, public NewGroupTest {
protected:
    static constexpr int kRow = 3;

    void SetUp() override {
        NewGroupTest::SetUp();
        previousFactory = SetReportCtrlFactory([this] { return std::make_unique<RecordingReport>(reportLog, reportLoads); });
        group.ResetReportCtrl();
    }
    void TearDown() override {
        SetReportCtrlFactory(previousFactory);
        NewGroupTest::TearDown();
    }

    void MakeEarlierGroup() {
        RecordingHost first;
        first.results = {IDOK};
        first.script = [](CStartGuideFlow&, StartGuideAnswers& answers, CBolagHanterare& structure) {
            NewGroupAnswers(answers, structure, "2023-12-31");
        };
        RunNewGroupAccounts(first);
        ASSERT_TRUE(group.m_bOpen);
        CBolag& moder = *group.m_BolagHanterare.GetAt(0);
        CBolag& dotter = *group.m_BolagHanterare.GetAt(1);
        dotter.SetSkattesats(CNum2(20.6));
        ASSERT_GT(dotter.m_Kolumner.GetRowCount(), 10);
        earlierRows = group.m_KolumnHanterare.GetRowCount();
        dotter.m_strTablaNot = "Not i år";
        // The year's figures: the companies' amounts of one row (the group's
        // is their sum), what was typed as the year before, the matrices.
        group.m_KolumnHanterare.m_FgSamtrak.GetAt(kRow).SetText("400");
        moder.m_Kolumner.m_SaldoSEK.GetAt(kRow).SetText("700");
        dotter.SetValuta("SEK");
        dotter.m_bISaldoBokslut = false;
        dotter.m_Kolumner.m_SaldoSEK.GetAt(kRow).SetText("300");
        CMatrixIDDictionary* matrix = AsMatrixIDDictionary(dotter.GetMatrixIDDictionary());
        CMatrixIDDictionary* groupMatrix = AsMatrixIDDictionary(group.GetMatrixIDDictionary(false));
        ASSERT_TRUE(matrix && groupMatrix);
        matrix->GetOrAdd("EKB4").m_strBelopp = "5000";
        matrix->GetOrAdd("EKB4").m_strJustering = "50";
        groupMatrix->GetOrAdd("EKB4").m_strBelopp = "9000";
        BrSamtrak().First()->text = "Egen rubrik";
        ASSERT_TRUE(group.SaveFile());
        folder.Write("klient/2023-12-31/BIN/ArDok.bin", "årsredovisning");
        // The earlier companies as the source page takes them over.
        group.Unlock();
        group.Clear();
        CPReadFile file;
        ASSERT_TRUE(file.Open(folder.File("klient/2023-12-31/BIN/SamkData.bin").c_str(), CFile::modeRead));
        bool cancelled = false;
        ShellServices().groupFolder = folder.Cp1252() + "klient/2023-12-31/";
        ASSERT_EQ(group.ReadFile(file, true, cancelled, false, false, false), CSamtrakData::kReadOK);
        earlier.m_bQuiet = true;
        earlier.Copy(group.m_BolagHanterare);
        group.Clear();
        reportLog.clear();
    }

    void RollOver(bool k3) {
        host.ops.readOnOpen = true;
        host.results = {IDOK};
        host.script = [this, k3](CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare& structure) {
            flow.m_nKind = kStartGuideEarlier;
            flow.m_strName = "2023-12-31";
            answers.name = "2024-12-31";
            answers.rakarStart = "2024-01-01";
            answers.rakarSlut = "2024-12-31";
            answers.fgRakarStart = "2023-01-01";
            answers.fgRakarSlut = "2023-12-31";
            answers.k3 = k3;
            // The structure page starts from the earlier group's companies.
            structure.Copy(earlier);
        };
        RunNewGroupAccounts(host);
    }

    CReportCtrlFactory previousFactory;
    std::vector<std::string> reportLog;
    std::vector<int> reportLoads;
    CBolagHanterare earlier;
    RecordingHost host;
    int earlierRows = 0;
};

TEST_F(RollOverTest, NewGroupAccountsLoadTheAnnualReportOnceMoreOverTheirTemplates) {
    RecordingHost host;
    host.results = {IDOK};
    host.script = [](CStartGuideFlow&, StartGuideAnswers& answers, CBolagHanterare& structure) {
        NewGroupAnswers(answers, structure, "2024-12-31");
    };
    RunNewGroupAccounts(host);
    ASSERT_TRUE(group.m_bOpen);
    ASSERT_EQ(reportLoads.size(), 2u);
    EXPECT_EQ(reportLoads[0], 0);
    EXPECT_EQ(reportLoads[1], BrSamtrak().GetCount());
    EXPECT_GT(reportLoads[1], 10);
    EXPECT_TRUE(reportLog.empty());
}

TEST_F(RollOverTest, ARollOverMovesTheYearAndReimportsTheTemplatesOfOtherRules) {
    MakeEarlierGroup();
    messages.boxes.clear();
    // The copy of the previous year's vouchers is offered last.
    messages.QueueAnswer(IDYES);
    RollOver(true);
    ASSERT_EQ(host.ops.opened.size(), 1u);
    EXPECT_EQ(host.ops.opened[0], folder.Cp1252() + "klient/2024-12-31/");
    EXPECT_EQ(host.ops.baseGroupAtOpen, std::vector<bool>{true});
    EXPECT_FALSE(ShellServices().baseGroup);
    EXPECT_TRUE(Exists("klient/2023-12-31/BIN/SamkData.bin"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tree-", "companyTable", "tree+", "copyVouchers"}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Vill du kopiera samtrakverifikationer från föregående år?\r\n\r\nDu kan även göra detta senare via "
              "'Arbeta med-Kopiera verifikationer från fg år/period'");
    EXPECT_EQ(messages.boxes[0].type & 0xfu, MB_YESNO);
    EXPECT_EQ(group.m_strNamn, "2024-12-31");
    EXPECT_EQ(group.m_RakStart.FormatFull('-'), "2024-01-01");
    // The parent company moves into the new year with the group.
    EXPECT_EQ(group.m_ModerPeriodStart.FormatFull('-'), "2024-01-01");
    EXPECT_EQ(group.m_ModerRakSlut.FormatFull('-'), "2024-12-31");
    ASSERT_EQ(group.m_BolagHanterare.GetSize(), 2);
    const CBolag& rolled = *group.m_BolagHanterare.GetAt(1);
    EXPECT_TRUE(rolled.m_Skattesats.IsEmptyState());
    EXPECT_EQ(rolled.m_strFgTablaNot, "Not i år");
    EXPECT_TRUE(rolled.m_strTablaNot.IsEmpty());
    EXPECT_TRUE(rolled.m_bHarFgAr);
    // Other rules: the company table's rows are the K3 rows now, the
    // previous year's table keeps its rows, the standard templates replace
    // the group's own and the annual report goes.
    EXPECT_EQ(group.m_nRegelverk, 3);
    EXPECT_EQ(group.m_KolumnHanterareFg.GetRowCount(), earlierRows);
    EXPECT_GT(group.m_KolumnHanterare.GetRowCount(), 10);
    EXPECT_NE(BrSamtrak().First()->text, "Egen rubrik");
    EXPECT_EQ(reportLog, (std::vector<std::string>{"convert", "drop"}));
    EXPECT_FALSE(Exists("klient/2024-12-31/BIN/ArDok.bin"));
    EXPECT_TRUE(group.IsModified());
    EXPECT_FALSE(group.m_bSkapas);
    // No "Importen klar." after the standard import of a roll-over.
    for (const auto& box : messages.boxes) EXPECT_NE(box.text, "Importen klar.");
}

TEST_F(RollOverTest, ARollOverWithTheSameRulesKeepsItsTemplatesAndCarriesTheFiguresBack) {
    MakeEarlierGroup();
    RollOver(false);
    ASSERT_EQ(host.ops.opened.size(), 1u);
    // The document is converted, not dropped; the templates stay the
    // group's own.
    EXPECT_EQ(reportLog, std::vector<std::string>{"convert"});
    EXPECT_EQ(folder.Read("klient/2024-12-31/BIN/ArDok.bin"), "årsredovisning");
    EXPECT_EQ(BrSamtrak().First()->text, "Egen rubrik");
    EXPECT_EQ(group.m_nRegelverk, 0);
    EXPECT_EQ(group.m_KolumnHanterare.GetRowCount(), earlierRows);

    // The year just closed is the previous year: in the previous year's
    // table, and in the two previous-year columns the annual report reads.
    const CKolumnHanterare& table = group.m_KolumnHanterare;
    EXPECT_EQ(group.m_KolumnHanterareFg.m_Samtrak.GetAt(kRow).GetText(), "1\xa0" "000");  // grouped with a no-break space
    EXPECT_EQ(group.m_KolumnHanterareFg.m_FgSamtrak.GetAt(kRow).GetText(), "400");
    EXPECT_EQ(table.m_FgSamtrak.GetAt(kRow).GetText(), "1\xa0" "000");  // grouped with a no-break space
    EXPECT_EQ(table.m_FgModer.GetAt(kRow).GetText(), "700");
    EXPECT_TRUE(table.m_Samtrak.GetAt(kRow).GetText().IsEmpty());
    const CBolag& moder = *group.m_BolagHanterare.GetAt(0);
    EXPECT_EQ(moder.m_KolumnerFg.m_SaldoSEK.GetAt(kRow).GetText(), "700");
    EXPECT_TRUE(moder.m_Kolumner.m_SaldoSEK.GetAt(kRow).GetText().IsEmpty());

    // The annual-report matrices start the year from last year's values.
    const CMatrixIDDictionary* matrix = AsMatrixIDDictionary(group.m_BolagHanterare.GetAt(1)->GetMatrixIDDictionary());
    ASSERT_NE(matrix, nullptr);
    const CArRefPost* post = matrix->Lookup("EKB4");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->m_strFgBelopp, "5000");
    EXPECT_EQ(post->m_strFgJustering, "50");
    EXPECT_TRUE(post->m_strBelopp.IsEmpty());
    EXPECT_TRUE(post->m_strJustering.IsEmpty());
    const CMatrixIDDictionary* groupMatrix = AsMatrixIDDictionary(group.GetMatrixIDDictionary(false));
    ASSERT_NE(groupMatrix, nullptr);
    ASSERT_NE(groupMatrix->Lookup("EKB4"), nullptr);
    EXPECT_EQ(groupMatrix->Lookup("EKB4")->m_strFgBelopp, "9000");
    EXPECT_TRUE(groupMatrix->Lookup("EKB4")->m_strBelopp.IsEmpty());
}

TEST(NewGroupFolder, FetchedTemplatesAreDeletedOnlyInsideTheTemporaryFolder) {
    TempFolder folder;
    folder.Write("tmp/x/y/mall.usr", "x");
    folder.Write("tmp/x/other", "x");
    folder.Write("ute/a/mall.usr", "x");
    folder.Write("ute/b/mall.usr", "x");
    const char* before = std::getenv("TMPDIR");
    const std::string kept = before ? before : "";
    setenv("TMPDIR", folder.Native("tmp").c_str(), 1);
    DeleteFetchedTemplate(folder.Cp1252() + "ute/a/mall.usr");
    DeleteFetchedTemplate(folder.Cp1252() + "tmp/x/y/mall.usr");
    // A path that begins with the temporary folder but leads out of it.
    DeleteFetchedTemplate(folder.Cp1252() + "tmp/../ute/b/mall.usr");
    if (before) {
        setenv("TMPDIR", kept.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    // A file named from outside the temporary folder stays, and only the
    // folders that became empty inside it go.
    EXPECT_TRUE(folder.Exists("ute/a/mall.usr"));
    EXPECT_TRUE(folder.Exists("ute/b/mall.usr"));
    EXPECT_FALSE(folder.Exists("tmp/x/y"));
    EXPECT_TRUE(folder.Exists("tmp/x/other"));
    EXPECT_TRUE(folder.Exists("tmp"));
}

TEST_F(NewGroupTest, TemplateImportRefusesAFileOfOtherRulesOrNoTemplateBeforeAnyChange) {
    group.m_bOpen = 1;
    group.m_nRRTyp = 1;
    RecordingOps ops;
    ASSERT_TRUE(ImportTemplates(ops, true, false));
    const int rows = group.m_KolumnHanterare.GetRowCount();
    ASSERT_GT(rows, 0);
    EXPECT_TRUE(messages.boxes.empty());  // standard only: no closing message

    const CString k3File = WriteFile("k3.usr", "#K3\r\n#RRTYP RRKOST\r\n#PART RRTAB\r\n#RAD X\r\n#PART \"BRTAB SLUT\"\r\n");
    const CString noTemplate = WriteFile("ingen.usr", "bara text\r\n");
    SetupDialogs().pickTemplateFile = [&](CString& path) {
        path = k3File;
        return true;
    };
    messages.QueueAnswer(1);
    EXPECT_FALSE(ImportTemplates(ops, false, false));
    EXPECT_EQ(messages.boxes.back().text,
              "Mallfilen som är vald har ett annat regelverk än det som valt för bokslutet. Mallfilen kan därför inte "
              "läsas in.");
    EXPECT_EQ(group.m_KolumnHanterare.GetRowCount(), rows);

    SetupDialogs().pickTemplateFile = [&](CString& path) {
        path = noTemplate;
        return true;
    };
    messages.QueueAnswer(1);
    EXPECT_FALSE(ImportTemplates(ops, false, false));
    EXPECT_NE(messages.boxes.back().text.Find("Inläsningen av mallfilen misslyckades."), -1);
    EXPECT_EQ(group.m_KolumnHanterare.GetRowCount(), rows);

    // "Avbryt" and a cancelled file choice change nothing either.
    messages.QueueAnswer(4);
    EXPECT_FALSE(ImportTemplates(ops, false, false));
    SetupDialogs().pickTemplateFile = [](CString&) { return false; };
    messages.QueueAnswer(1);
    EXPECT_FALSE(ImportTemplates(ops, false, false));
    EXPECT_EQ(group.m_KolumnHanterare.GetRowCount(), rows);

    messages.QueueAnswer(3);
    EXPECT_TRUE(ImportTemplates(ops, false, false));
    EXPECT_EQ(messages.boxes.back().text, "Importen klar.");
}

TEST_F(NewGroupTest, TemplateImportRelinksTheAccountsAndPostsTheBalancesAgain) {
    group.m_bOpen = 1;
    group.m_nRRTyp = 1;
    RecordingOps ops;
    ASSERT_TRUE(ImportTemplates(ops, true, false));
    AddCompany(group.m_BolagHanterare, 1, CBolag::kModer, "Moder AB");
    AddCompany(group.m_BolagHanterare, 2, CBolag::kDotter, "Dotter AB");
    group.m_BolagHanterare.ResetKolumner();
    CBolag& moder = *group.m_BolagHanterare.GetAt(0);
    moder.m_bISaldoBokslut = true;
    CKonto account(1930);
    account.SetSaldo(accounttest::StoredAmount("500"));
    ASSERT_TRUE(moder.m_KontoHanterare.AddKonto(account));
    CKonto& bank = *moder.m_KontoHanterare.FindKonto(1930);
    ASSERT_TRUE(moder.m_KontoHanterare.SetKoppling(bank, 1930));
    const int row = bank.m_nRadIndex;
    ASSERT_GE(row, 0);
    const CString rowText = bank.GetRadText();
    // A link left from the rows before, and nothing posted yet.
    bank.m_nRadIndex = -1;
    bank.SetRadText({});
    ASSERT_TRUE(moder.m_Kolumner.m_SaldoBokslut.GetAt(row).GetFileText().IsEmpty());

    ASSERT_TRUE(ImportTemplates(ops, true, false));
    EXPECT_EQ(bank.m_nRadIndex, row);
    EXPECT_EQ(bank.GetRadText(), rowText);
    EXPECT_EQ(moder.m_Kolumner.m_SaldoBokslut.GetAt(row).GetFileText(), "500.00");
    // The company without accounts gets the rows, empty.
    const CBolag& dotter = *group.m_BolagHanterare.GetAt(1);
    EXPECT_EQ(dotter.m_Kolumner.GetRowCount(), group.m_KolumnHanterare.GetRowCount());
    EXPECT_TRUE(dotter.m_Kolumner.m_SaldoBokslut.GetAt(row).GetFileText().IsEmpty());
}

TEST_F(NewGroupTest, StructureCommandKeepsTheCompanyFormOfTheCompanyFile) {
    group.m_bOpen = 1;
    ShellServices().standalone = true;
    GroupKHAppData().m_dataFolder = folder.Cp1252() + "klient/";
    GroupKHAppData().m_name = CString("Moder AB");
    folder.Write("klient/BOLAG.BIN", "#BOLAG \"Moder AB\"\r\n#COMPANYTYPE HB\r\n");
    AddCompany(group.m_BolagHanterare, 1, CBolag::kModer, "Moder AB");
    SetupDialogs().runStructureDialog = [](CBolagHanterare& list) {
        list.GetAt(0)->m_strNamn = "Nya Moder AB";
        list.GetAt(0)->m_strOrgNr = "556000-0000";
        return IDOK;
    };
    EditGroupStructure();
    EXPECT_EQ(folder.Read("klient/BOLAG.BIN"), "#BOLAG \"Nya Moder AB\"\r\n#COMPANYTYPE HB\r\n");
    EXPECT_EQ(CString(GroupKHAppData().m_name), "Nya Moder AB");
    EXPECT_EQ(CString(GroupKHAppData().m_orgNo), "556000-0000");
    EXPECT_EQ(group.m_BolagHanterare.GetAt(0)->m_strNamn, "Nya Moder AB");

    // Cancelled, the group keeps its list.
    SetupDialogs().runStructureDialog = [](CBolagHanterare& list) {
        list.RemoveAll();
        return IDCANCEL;
    };
    EditGroupStructure();
    EXPECT_EQ(group.m_BolagHanterare.GetSize(), 1);
}

TEST_F(NewGroupTest, StructureCommandNeitherReadsNorWritesThroughWhatIsNoCompanyFile) {
    // Another user has put a link to a private file of the user's, or a
    // pipe, at the company file's name in the shared company folder.
    const std::string secret = "#BOLAG \"Hemligt AB\"\r\n#HEMLIGT 42\r\n";
    folder.Write("privat/hemligt.txt", secret);
    struct PlantedEntry {
        const char* name;
        bool link;  // else a pipe
    };
    const PlantedEntry planted[] = {{"a link to a private file", true}, {"a pipe", false}};
    group.m_bOpen = 1;
    ShellServices().standalone = true;
    GroupKHAppData().m_dataFolder = folder.Cp1252() + "klient/";
    AddCompany(group.m_BolagHanterare, 1, CBolag::kModer, "Moder AB");
    int round = 0;
    for (const PlantedEntry& c : planted) {
        SCOPED_TRACE(c.name);
        const std::string bolag = folder.Native("klient/BOLAG.BIN");
        std::filesystem::remove(bolag);
        if (c.link)
            ASSERT_EQ(symlink(folder.Native("privat/hemligt.txt").c_str(), bolag.c_str()), 0);
        else
            ASSERT_EQ(mkfifo(bolag.c_str(), 0600), 0);
        GroupKHAppData().m_name = CString("Moder AB");
        const CString newName = FormatString("Nya Moder AB %d", ++round);
        SetupDialogs().runStructureDialog = [newName](CBolagHanterare& list) {
            list.GetAt(0)->m_strNamn = newName;
            return IDOK;
        };
        EditGroupStructure();
        // The entry is as it was put, the private file unread and unchanged,
        // and the group takes the new name all the same.
        if (c.link)
            EXPECT_TRUE(std::filesystem::is_symlink(bolag));
        else
            EXPECT_TRUE(std::filesystem::is_fifo(bolag));
        EXPECT_EQ(folder.Read("privat/hemligt.txt"), secret);
        EXPECT_EQ(CString(GroupKHAppData().m_name), newName);
    }
}

TEST_F(NewGroupTest, CurrencyCommandTakesTheEditedTableOnlyOnOk) {
    group.m_bOpen = 1;
    auto valuta = std::make_unique<CValuta>();
    valuta->m_strKod = "EUR";
    group.GetValutaData().Add(std::move(valuta));
    SetupDialogs().runCurrencyDialog = [](CValutaData& table) {
        auto added = std::make_unique<CValuta>();
        added->m_strKod = "NOK";
        table.Add(std::move(added));
        return IDCANCEL;
    };
    EditCurrencyTable();
    EXPECT_EQ(group.GetValutaData().GetSize(), 1);
    SetupDialogs().runCurrencyDialog = [](CValutaData& table) {
        auto added = std::make_unique<CValuta>();
        added->m_strKod = "NOK";
        table.Add(std::move(added));
        return IDOK;
    };
    EditCurrencyTable();
    EXPECT_EQ(group.GetValutaData().GetSize(), 2);
    EXPECT_TRUE(group.IsModified());
}

class LoadedReport : public CReportCtrl {
public:
    bool HasDocument() const override { return loaded; }
    void DropDocument() override { loaded = false; }
    bool loaded = true;
};

TEST_F(NewGroupTest, TheAnnualReportIsDroppedOnlyWhenLoaded) {
    group.m_bOpen = 1;
    ASSERT_TRUE(group.Lock());  // the document goes only where the lock holds
    folder.Write("grupp/bin/ArDok.bin", "x");
    RecordingOps ops;
    DeleteAnnualReportDocument(ops);  // the default controller holds none
    EXPECT_TRUE(folder.Exists("grupp/bin/ArDok.bin"));
    EXPECT_FALSE(group.IsModified());
    const CReportCtrlFactory previous = SetReportCtrlFactory([] { return std::make_unique<LoadedReport>(); });
    group.ResetReportCtrl();
    DeleteAnnualReportDocument(ops);
    SetReportCtrlFactory(previous);
    EXPECT_FALSE(folder.Exists("grupp/bin/ArDok.bin"));
    EXPECT_TRUE(group.IsModified());
    EXPECT_EQ(ops.closedChildren, 2);
}

}  // namespace
