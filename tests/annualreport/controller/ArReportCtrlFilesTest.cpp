// The controller's files in temporary template and group folders, every
// file made by the program's own writer: the load with and without
// "ArDok.bin", the save that writes only a modified document and keeps the
// old file whole when it fails, every ending the writer makes read back, the
// import's checks, the export and import of note definitions between two
// groups, damaged files that lose nothing and a file that could not be read
// that is never written over, nor a link planted under its name read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "FaultHookGuard.h"
#include "annualreport/ArInstallGuard.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/fields/MatrixReference.h"
#include "annualreport/language/GeneratedReportDocs.h"
#include "annualreport/language/RepByteStream.h"
#include "annualreport/language/RepLangTestSupport.h"
#include "annualreport/language/ReportSaver.h"
#include "annualreport/values/ArCheckReport.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "shell/groupio/GroupIoServices.h"

namespace {

using namespace reporttest;

// Calls back from inside a box, as an event loop may.
class ArReentrantOutput : public CScriptedMessageOutput {
public:
    int ShowButtonBox(const CString& text, const CString& captions, unsigned icon, int defaultButton,
                      int escapeResult, unsigned helpId) override {
        if (onBox) onBox();
        return CScriptedMessageOutput::ShowButtonBox(text, captions, icon, defaultButton, escapeResult, helpId);
    }
    std::function<void()> onBox;
};

class ArCtrlFilesTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        ShellServices().programDataFolder = folder.Cp1252() + "program/";
        ShellServices().groupFolder = folder.Cp1252() + "grupp/";
        std::filesystem::create_directories(folder.File("program/mall"));
        std::filesystem::create_directories(folder.File("grupp/bin"));
        // The report's files are reached only through the folder the
        // group's lock holds.
        ASSERT_TRUE(group.Lock());
    }
    void TearDown() override {
        filesys::SetFaultHook(nullptr);
        group.Unlock();
        ShippedReportTest::TearDown();
    }

    std::string MallPath() const { return folder.File("program/mall/ardok.mal"); }
    std::string BinPath() const { return folder.File("grupp/bin/ArDok.bin"); }
    std::string UsrPath(const char* name) const { return folder.File(name); }
    std::string Bytes(const std::string& path) const { return TempFolder::ReadText(path); }

    // The template: "A" with an alternative and a help text, "B" with a
    // sub-heading, and the note "Not". (A written template keeps one
    // alternative per heading: the writer writes the chosen one.)
    static std::unique_ptr<CReportDoc> MakeTemplate() {
        auto doc = std::make_unique<CReportDoc>("Mall");
        auto a = Rub("A", 1);
        a->m_strHelpText = "Hjälp om A";
        doc->InsertRub(0, std::move(a));
        auto b = Rub("B");
        auto b1 = Rub("B1");
        b1->SetLevel(2);
        b->AddSubRub(std::move(b1));
        doc->InsertRub(1, std::move(b));
        auto note = Rub("Not", 1);
        note->m_nNoteMark = 1;
        doc->InsertRub(2, std::move(note));
        return doc;
    }
    // The group's report: "A" with an alternative of its own chosen, the
    // note, one user field.
    static std::unique_ptr<CReportDoc> MakeData() {
        auto doc = std::make_unique<CReportDoc>("Data");
        auto a = Rub("A");
        a->AddAlt(AltWithParts("Egen"));
        a->SelectAlt(0);
        a->SetTitleTexts("Rubrik A^^Heading A");
        doc->InsertRub(0, std::move(a));
        auto note = Rub("Not", 1);
        note->m_nNoteMark = 1;
        note->SelectAlt(0);
        doc->InsertRub(1, std::move(note));
        doc->GetFieldTab().SetField("Styrelsens säte", "Växjö");
        doc->MarkAll();
        return doc;
    }
    void WriteTemplate() {
        CArReportCtrl writer{GetSamtrakData()};
        ASSERT_TRUE(writer.AdoptTemplate(MakeTemplate()));
        ASSERT_TRUE(writer.SaveTemplateTo(MallPath().c_str()));
    }
    void WriteData(const std::string& path) {
        CArReportCtrl writer{GetSamtrakData()};
        ASSERT_TRUE(writer.AdoptData(MakeData()));
        ASSERT_TRUE(writer.SaveDataTo(path.c_str()));
    }
    // A data document of the user's own, as an edit made it.
    static std::unique_ptr<CReportDoc> OwnDoc() {
        auto doc = std::make_unique<CReportDoc>("Egen");
        doc->MarkAll();
        return doc;
    }
    std::string LastMessage() const { return messages.boxes.empty() ? "" : messages.boxes.back().text.str(); }
    // The document's tree as the files carry it (GeneratedReportDocs.h).
    static std::string FileTree(CReportDoc& doc) {
        reportgen::FileFlagForms::Normalize(doc);
        return replangtest::TreeDump::Of(doc);
    }
    // Saved as "ArDok.bin" through one controller and read through another:
    // the read succeeds without a message and gives the same tree, which is
    // written as the same bytes again. The bytes written.
    std::string SaveAndLoadBack(std::unique_ptr<CReportDoc> doc) {
        CArReportCtrl writer{GetSamtrakData()};
        EXPECT_TRUE(writer.AdoptData(std::move(doc)));
        EXPECT_TRUE(writer.SaveDataTo(BinPath().c_str()));
        const std::string written = Bytes(BinPath());
        messages.boxes.clear();
        CArReportCtrl reader{GetSamtrakData()};
        EXPECT_TRUE(reader.LoadData(BinPath().c_str()));
        EXPECT_EQ("", LastMessage());
        if (reader.HasNoData()) return written;
        EXPECT_EQ(FileTree(*writer.GetDataDoc()), FileTree(*reader.GetDataDoc()));
        EXPECT_TRUE(reader.SaveDataTo(BinPath().c_str()));
        EXPECT_EQ(written, Bytes(BinPath()));
        return written;
    }

    static constexpr const char* kUnreadNotSaved =
        "Årsredovisningen har inte sparats: filen ArDok.bin i samtrakbokslutet kunde inte läsas in när "
        "samtrakbokslutet öppnades, och den skrivs inte över. Dina ändringar finns kvar så länge "
        "samtrakbokslutet är öppet. Flytta eller ta bort filen ArDok.bin, så sparas årsredovisningen nästa gång.";
};

TEST_F(ArCtrlFilesTest, LoadWithoutArDokReadsOnlyTheTemplate) {
    WriteTemplate();
    CArReportCtrl ctrl{GetSamtrakData()};
    EXPECT_TRUE(ctrl.Load(-1));
    ASSERT_NE(nullptr, ctrl.GetTemplateDoc());
    EXPECT_EQ("A B Not", RubNames(*ctrl.GetTemplateDoc()));
    EXPECT_FALSE(ctrl.GetTemplateDoc()->HasDataMark());
    EXPECT_TRUE(ctrl.HasNoData());
    EXPECT_TRUE(messages.boxes.empty());
    // The editor's open makes the document from the template.
    ctrl.AttachDocument();
    ASSERT_FALSE(ctrl.HasNoData());
    EXPECT_TRUE(ctrl.IsDataModified());
    EXPECT_TRUE(ctrl.Save());
    EXPECT_TRUE(std::filesystem::exists(BinPath()));
}

TEST_F(ArCtrlFilesTest, LoadWithArDokReadsAttachesAndIsNotModified) {
    WriteTemplate();
    WriteData(BinPath());
    CArReportCtrl ctrl{GetSamtrakData()};
    EXPECT_TRUE(ctrl.Load(kSamtrakFileVersion));
    ASSERT_FALSE(ctrl.HasNoData());
    CReportDoc& doc = *ctrl.GetDataDoc();
    EXPECT_EQ("DataOut", doc.GetName().str());
    EXPECT_EQ("A Not", RubNames(doc));
    EXPECT_EQ("Rubrik A", doc.GetRub(0)->GetTitleText1().str());
    // The update from the template merged the alternative and help text.
    ASSERT_EQ(1, doc.GetRub(0)->GetAltCount());
    EXPECT_EQ("Alt 1", doc.GetRub(0)->GetAltName(0).str());
    EXPECT_EQ("Egen", doc.GetRub(0)->PeekCurrentAlt()->GetName().str());
    EXPECT_EQ("Hjälp om A", doc.GetRub(0)->m_strHelpText.str());
    EXPECT_EQ(1, doc.GetRub(1)->m_nNoteNumber);
    EXPECT_EQ("Växjö", doc.GetFieldTab().GetValue("Styrelsens säte").str());
    EXPECT_EQ("", doc.m_strCustomerNo.str()) << "made from no group's file";
    EXPECT_FALSE(ctrl.IsDataModified());
    // The comparison is fresh: "B" is missing.
    EXPECT_TRUE(ctrl.GetDiffDoc().GetTopEntry(1)->IsMissing());

    // An unmodified save writes nothing.
    int writes = 0;
    filesys::SetFaultHook([&](filesys::Operation op, const CString&) {
        if (op == filesys::Operation::kOpenForWrite) ++writes;
        return 0;
    });
    EXPECT_TRUE(ctrl.Save());
    EXPECT_EQ(0, writes);
}

TEST_F(ArCtrlFilesTest, AnEditIsSavedAndThereAfterReopening) {
    WriteTemplate();
    WriteData(BinPath());
    {
        CArReportCtrl ctrl{GetSamtrakData()};
        ASSERT_TRUE(ctrl.Load(kSamtrakFileVersion));
        ctrl.GetDataDoc()->GetRub(0)->SetTitleTexts("Ändrad^^Changed");
        EXPECT_TRUE(ctrl.IsDataModified());
        EXPECT_TRUE(ctrl.Save());
        EXPECT_FALSE(ctrl.IsDataModified());
    }
    CArReportCtrl again{GetSamtrakData()};
    ASSERT_TRUE(again.Load(kSamtrakFileVersion));
    EXPECT_EQ("Ändrad", again.GetDataDoc()->GetRub(0)->GetTitleText1().str());
    EXPECT_EQ("Changed", again.GetDataDoc()->GetRub(0)->GetTitleText2().str());
}

// The four endings that a read once refused or cut: each is saved as
// "ArDok.bin" and loaded back whole.
TEST_F(ArCtrlFilesTest, EveryEndingTheWriterMakesLoadsBackWhole) {
    struct Case {
        const char* name;
        int regime;
        std::function<std::unique_ptr<CReportDoc>()> make;
        const char* fileEnd;
    };
    // A heading as the program holds one: its page settings decided.
    const auto rubOf = [](const char* name) {
        auto rub = Rub(name);
        rub->m_nShowPageHeader = 1;
        rub->m_nShowPageNumber = 1;
        rub->m_nStartPageNumbering = 0;
        return rub;
    };
    const auto withRub = [&](std::unique_ptr<CReportRub> rub) {
        auto doc = std::make_unique<CReportDoc>("Data");
        doc->InsertRub(0, rubOf("Förvaltningsberättelse"));
        doc->GetRub(0)->SetCurrentAlt(AltWithParts("Egen"));
        doc->InsertRub(1, std::move(rub));
        doc->MarkAll();
        return doc;
    };
    const Case cases[] = {
        {"a table without columns and rows last", 0,
         [&] {
             auto rub = rubOf("Noter");
             auto alt = Alt("Ny tabell");
             alt->AddTabell(std::make_unique<CRepTabell>(1));
             rub->SetCurrentAlt(std::move(alt));
             return withRub(std::move(rub));
         },
         "\\ALT \"Ny tabell\" \\VERSIONALT \"0\" \r\n\\TABELL\r\n"},
        {"a K3 heading without an alternative last", 3,
         [&] {
             auto rub = rubOf("Not 1");
             rub->m_bK3Default = 1;
             rub->SetCondition("KTRE ");
             return withRub(std::move(rub));
         },
         "\\STATUS \"0\" \\K3DEFAULT \r\n"},
        {"an alternative with marks and no part last", 0,
         [&] {
             auto rub = rubOf("Noter");
             auto alt = Alt("Tom");
             alt->m_bXbrlAlt = 1;
             alt->m_bK3Only = 1;
             rub->SetCurrentAlt(std::move(alt));
             return withRub(std::move(rub));
         },
         "\\ALT \"Tom\" \\XBRLALT \\K3ONLY \\VERSIONALT \"0\" \r\n"},
        {"a report without headings and field definitions", 0,
         [] {
             auto doc = std::make_unique<CReportDoc>("Data");
             doc->MarkAll();
             return doc;
         },
         "\\SIDRUBRIK\r\n\\TEXTSLUT\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.m_nRegelverk = c.regime;
        const std::string written = SaveAndLoadBack(c.make());
        EXPECT_TRUE(written.ends_with(c.fileEnd)) << written;
    }
    group.m_nRegelverk = 0;
}

TEST_F(ArCtrlFilesTest, GeneratedDocumentsSavedAsArDokLoadBackWhole) {
    for (const int regime : {0, 3}) {
        SCOPED_TRACE(regime);
        group.m_nRegelverk = regime;
        reportgen::ReportDocGenerator generator(4711u + static_cast<uint32_t>(regime), regime == 3);
        for (int i = 0; i < 100; ++i) {
            SCOPED_TRACE(i);
            (void)SaveAndLoadBack(generator.Make("Data"));
            if (HasFailure()) return;
        }
    }
    group.m_nRegelverk = 0;
}

// A file the load could not read: a save writes nothing, says so and keeps
// what the user made; once nothing has the file's name, it is written.
TEST_F(ArCtrlFilesTest, WhileArDokIsUnreadASaveWritesNothingAndSaysSo) {
    WriteTemplate();
    WriteData(BinPath());
    // Cut inside a quoted value: no legal end.
    const std::string whole = Bytes(BinPath());
    const std::string cut = whole.substr(0, whole.find("Växjö") + 2);
    TempFolder::WriteText(BinPath(), cut);
    CArReportCtrl ctrl{GetSamtrakData()};
    EXPECT_FALSE(ctrl.Load(kSamtrakFileVersion));
    EXPECT_NE(std::string::npos, LastMessage().find("Oväntat slut på datafil"));
    // The editor makes a document and the user types.
    ctrl.AttachDocument();
    ctrl.GetDataDoc()->InsertRub(0, Rub("Inskrivet"));
    for (int save = 0; save < 2; ++save) {
        messages.boxes.clear();
        EXPECT_FALSE(ctrl.Save());
        ASSERT_EQ(1u, messages.boxes.size());
        EXPECT_EQ(kUnreadNotSaved, LastMessage());
        EXPECT_EQ("OK", messages.boxes.back().captions.str());
        EXPECT_TRUE(ctrl.IsDataModified());
        EXPECT_EQ(cut, Bytes(BinPath()));
    }
    // The user moves the file away: the next save writes what was typed.
    std::filesystem::rename(BinPath(), UsrPath("trasig.bin"));
    messages.boxes.clear();
    EXPECT_TRUE(ctrl.Save());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(ctrl.IsDataModified());
    EXPECT_NE(std::string::npos, Bytes(BinPath()).find("Inskrivet"));
}

// "ArDok.bin" planted as a link - to another group's report, or to nothing
// yet - is not read as this group's report, not written over and not
// written through, and the user is told both times.
TEST_F(ArCtrlFilesTest, ArDokPlantedAsALinkIsNeitherReadNorWrittenOver) {
    struct Case {
        const char* name;
        bool targetExists;
    };
    const Case cases[] = {{"a link to another group's report", true}, {"a link to nothing", false}};
    WriteTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(BinPath());
        std::filesystem::remove(UsrPath("offer.bin"));
        if (c.targetExists) WriteData(UsrPath("offer.bin"));
        const std::string victim = c.targetExists ? Bytes(UsrPath("offer.bin")) : std::string();
        std::filesystem::create_symlink(UsrPath("offer.bin"), BinPath());
        messages.boxes.clear();
        CArReportCtrl ctrl{GetSamtrakData()};
        EXPECT_FALSE(ctrl.Load(kSamtrakFileVersion));
        EXPECT_EQ("Fel under öppnande eller inläsning av datafil.", LastMessage());
        EXPECT_TRUE(ctrl.HasNoData()) << "nothing of the other file was read";
        ctrl.AttachDocument();
        ctrl.GetDataDoc()->InsertRub(0, Rub("Inskrivet"));
        messages.boxes.clear();
        EXPECT_FALSE(ctrl.Save());
        EXPECT_EQ(kUnreadNotSaved, LastMessage());
        EXPECT_TRUE(std::filesystem::is_symlink(BinPath()));
        EXPECT_EQ(c.targetExists, std::filesystem::exists(UsrPath("offer.bin")));
        if (c.targetExists) {
            EXPECT_EQ(victim, Bytes(UsrPath("offer.bin")));
        }
    }
}

// A folder or a pipe under the name is a file that cannot be read; the
// load never blocks on a pipe.
TEST_F(ArCtrlFilesTest, ArDokThatIsNoFileIsUnreadable) {
    WriteTemplate();
    struct Case {
        const char* name;
        std::function<void(const std::string&)> plant;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(BinPath());
        c.plant(BinPath());
        messages.boxes.clear();
        CArReportCtrl ctrl{GetSamtrakData()};
        EXPECT_FALSE(ctrl.Load(kSamtrakFileVersion));
        EXPECT_EQ("Fel under öppnande eller inläsning av datafil.", LastMessage());
        ctrl.AttachDocument();
        EXPECT_FALSE(ctrl.Save());
        EXPECT_EQ(kUnreadNotSaved, LastMessage());
    }
}

TEST_F(ArCtrlFilesTest, ASaveFailingAtAnyStepKeepsArDokByteIdentical) {
    using O = filesys::Operation;
    struct Case {
        O operation;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {O::kOpenForWrite, EACCES, "Nekad åtkomst till datafil."},
        {O::kWrite, EIO, "Datafil kunde ej skrivas ut p g a hårdvarufel."},
        {O::kFlush, ENOSPC, "Datafil kunde ej skrivas ut p g a full disk."},
        {O::kRename, EACCES, "Nekad åtkomst till datafil."},
    };
    WriteTemplate();
    WriteData(BinPath());
    const std::string before = Bytes(BinPath());
    CArReportCtrl ctrl{GetSamtrakData()};
    ASSERT_TRUE(ctrl.Load(kSamtrakFileVersion));
    for (const Case& c : cases) {
        ctrl.GetDataDoc()->GetRub(0)->SetTitleTexts("Ny titel");
        messages.boxes.clear();
        {
            FaultHookGuard fault(FailOperation(c.operation, c.error));
            EXPECT_FALSE(ctrl.Save());
        }
        EXPECT_EQ(before, Bytes(BinPath()));
        EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.File("grupp/bin")),
                                   std::filesystem::directory_iterator()));
        EXPECT_EQ(c.text, LastMessage());
        EXPECT_TRUE(ctrl.IsDataModified()) << "the next save tries again";
    }
}

TEST_F(ArCtrlFilesTest, ASaveEnteredWhileAnotherRunsGivesZero) {
    WriteTemplate();
    WriteData(BinPath());
    ArReentrantOutput output;
    CArReportCtrl ctrl{GetSamtrakData()};
    ASSERT_TRUE(ctrl.Load(kSamtrakFileVersion));
    ctrl.GetDataDoc()->GetRub(0)->SetTitleTexts("Ny titel");
    int inner = -1;
    output.onBox = [&] { inner = ctrl.Save() ? 1 : 0; };
    {
        FaultHookGuard fault(FailOperation(filesys::Operation::kRename, EACCES));
        EXPECT_FALSE(ctrl.Save());
    }
    EXPECT_EQ(0, inner);
    output.onBox = nullptr;
    EXPECT_TRUE(ctrl.Save());
}

TEST_F(ArCtrlFilesTest, LoadDataAnsweredNoOrYes) {
    WriteData(UsrPath("annan.bin"));
    TempFolder::WriteText(UsrPath("trasig.bin"), Bytes(UsrPath("annan.bin")).substr(0, 60));
    CArReportCtrl ctrl{GetSamtrakData()};
    ASSERT_TRUE(ctrl.AdoptData(OwnDoc()));
    CReportDoc* own = ctrl.GetDataDoc();

    messages.QueueAnswer(2);
    EXPECT_FALSE(ctrl.LoadData(UsrPath("annan.bin").c_str()));
    EXPECT_EQ(own, ctrl.GetDataDoc());
    EXPECT_EQ("Det finns ett editerat dokument. Vill du fortsätta och förlora ändringar?",
              messages.boxes.back().text.str());
    // "&Nej" the default: an Enter does not throw the edited report away.
    EXPECT_EQ(2, messages.boxes.back().defaultButton);
    EXPECT_EQ(2, messages.boxes.back().escapeResult);

    // "Ja" and a file that does not parse: the document the user has stays.
    messages.QueueAnswer(1);
    const size_t boxes = messages.boxes.size();
    EXPECT_FALSE(ctrl.LoadData(UsrPath("trasig.bin").c_str()));
    EXPECT_EQ(own, ctrl.GetDataDoc());
    EXPECT_GT(messages.boxes.size(), boxes + 1) << "the parse told why";

    messages.QueueAnswer(1);
    EXPECT_TRUE(ctrl.LoadData(UsrPath("annan.bin").c_str()));
    EXPECT_EQ("A Not", RubNames(*ctrl.GetDataDoc()));
}

TEST_F(ArCtrlFilesTest, TheImportsChecksInTheirOrder) {
    // The files: one written in a group of another regime, one in a K3
    // group, one whose writer announced K2, a template, a cut one.
    WriteData(UsrPath("vanlig.usr"));
    group.m_nRegelverk = 3;
    WriteData(UsrPath("k3.usr"));
    group.m_nRegelverk = 0;
    {
        std::string bytes;
        CRepStringSink sink(bytes);
        CReportSaver saver(sink);
        saver.Begin("DataOut");
        saver.FormatVersion("");
        saver.FileKind(kRepFileKindData, "", "");
        saver.RegimeK2();
        TempFolder::WriteText(UsrPath("k2.usr"), bytes);
    }
    WriteTemplate();
    std::filesystem::copy_file(MallPath(), UsrPath("mall.usr"));
    TempFolder::WriteText(UsrPath("trasig.usr"), Bytes(UsrPath("vanlig.usr")).substr(0, 60));

    const char* k2 = "Mallen du försöker importera är anpassad för K2-bokslut och kan inte importeras i detta bokslut.";
    const char* k3 = "Mallen du försöker importera är anpassad för K3-bokslut och kan inte importeras i detta bokslut.";
    const char* notK3 =
        "Mallen du försöker importera är inte anpassad för K3-bokslut och kan inte importeras i detta bokslut.";
    struct Case {
        const char* file;
        int regime;
        int result;
        int k2Flag;
        int k3Flag;
        const char* text;  // null: none
    };
    const Case cases[] = {
        {"k2.usr", 0, 0, 1, 0, k2},
        {"k2.usr", 3, 0, 1, 0, k2},
        {"k3.usr", 0, 0, 0, 1, k3},
        {"vanlig.usr", 3, 0, 0, 0, notK3},
        {"trasig.usr", 0, 0, 0, 0, "Fel i mallfilen. Importen avbryts."},
        {"mall.usr", 0, 0, 0, 0, "Filen som lästes var av fel typ. Importen avbryts."},
        {"saknas.usr", 3, 0, 0, 0, "Importfilen hittades inte."},
        {"vanlig.usr", 0, 1, 0, 0, nullptr},
        {"k3.usr", 3, 1, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.regime));
        group.m_nRegelverk = c.regime;
        CArReportCtrl ctrl{GetSamtrakData()};
        ASSERT_TRUE(ctrl.AdoptData(OwnDoc()));
        CReportDoc* own = ctrl.GetDataDoc();
        messages.boxes.clear();
        int k2Flag = -1;
        int k3Flag = -1;
        EXPECT_EQ(c.result, ctrl.ImportTemplate(UsrPath(c.file).c_str(), k2Flag, k3Flag));
        EXPECT_EQ(c.k2Flag, k2Flag);
        EXPECT_EQ(c.k3Flag, k3Flag);
        if (c.text) {
            EXPECT_EQ(c.text, LastMessage());
            EXPECT_EQ("OK", messages.boxes.back().captions.str());
            EXPECT_EQ(own, ctrl.GetDataDoc()) << "a refused import keeps the document";
        } else {
            EXPECT_TRUE(messages.boxes.empty());
            EXPECT_EQ("A Not", RubNames(*ctrl.GetDataDoc()));
            EXPECT_TRUE(ctrl.GetDataDoc()->IsTracked());
        }
        // The missing file says that alone.
        if (std::string(c.file) == "saknas.usr") {
            EXPECT_EQ(1u, messages.boxes.size());
        }
    }
    group.m_nRegelverk = 0;
}

TEST_F(ArCtrlFilesTest, NoteDefinitionsTravelAsReferenceTextsAndResolveInTheOtherGroup) {
    Row(group.m_pBrSamtrak, "Goodwill").m_strNotRef = "@GOODWILL";
    const int goodwill = Id(group.m_pBrSamtrak, "Goodwill");
    const int varulager = Id(group.m_pBrSamtrak, "Varulager m.m.");
    {
        CArReportCtrl from{GetSamtrakData()};
        auto data = MakeData();
        data->GetRub(1)->GetNotDef().AddReference(goodwill);
        from.AdoptData(std::move(data));
        EXPECT_TRUE(from.ExportData(UsrPath("ArDok.usr").c_str()));
        EXPECT_FALSE(from.IsDataModified());
    }
    EXPECT_NE(std::string::npos, Bytes(UsrPath("ArDok.usr")).find("@GOODWILL"));
    EXPECT_EQ(std::string::npos, Bytes(UsrPath("ArDok.usr")).find(std::to_string(goodwill)));

    // In the other group the reference text belongs to another row.
    Row(group.m_pBrSamtrak, "Goodwill").m_strNotRef = "";
    Row(group.m_pBrSamtrak, "Varulager m.m.").m_strNotRef = "@goodwill";
    CArReportCtrl to{GetSamtrakData()};
    int k2 = -1;
    int k3 = -1;
    ASSERT_EQ(1, to.ImportTemplate(UsrPath("ArDok.usr").c_str(), k2, k3));
    CReportRub& note = *to.GetDataDoc()->GetRub(1);
    EXPECT_TRUE(note.GetNotDef().HasReference(varulager));
    EXPECT_FALSE(note.GetNotDef().HasReference(goodwill));
    EXPECT_EQ("1", CRepNotMan::FormatNoteNumbers(to.GetNotMan().GetNoteNumbersFor(varulager)).str());

    // Saved as the group's own file, it keeps the row by its id.
    to.GetDataDoc()->SetModified();
    ASSERT_TRUE(to.SaveDataTo(BinPath().c_str()));
    EXPECT_NE(std::string::npos, Bytes(BinPath()).find(std::to_string(varulager)));
}

TEST_F(ArCtrlFilesTest, ExportWithoutADocumentWritesNothing) {
    CArReportCtrl ctrl{GetSamtrakData()};
    EXPECT_FALSE(ctrl.ExportData(UsrPath("ArDok.usr").c_str()));
    EXPECT_FALSE(std::filesystem::exists(UsrPath("ArDok.usr")));
    EXPECT_FALSE(ctrl.SaveDataTo(BinPath().c_str()));
    EXPECT_FALSE(ctrl.SaveTemplateTo(MallPath().c_str()));
    EXPECT_TRUE(ctrl.Save()) << "nothing to save";
}

TEST_F(ArCtrlFilesTest, DamagedCopiesOfArDokLoseNothing) {
    WriteTemplate();
    WriteData(UsrPath("hel.bin"));
    const std::string whole = Bytes(UsrPath("hel.bin"));
    std::mt19937 random(4711);
    int failed = 0;
    for (int round = 0; round < 40; ++round) {
        std::string damaged = whole;
        switch (round % 3) {
            case 0: damaged.resize(random() % damaged.size()); break;
            case 1: damaged[random() % damaged.size()] = static_cast<char>(random() % 256); break;
            default: damaged.insert(random() % damaged.size(), "\\\"\x01"); break;
        }
        TempFolder::WriteText(BinPath(), damaged);
        messages.boxes.clear();
        CArReportCtrl ctrl{GetSamtrakData()};
        if (ctrl.Load(kSamtrakFileVersion)) continue;
        ++failed;
        EXPECT_FALSE(messages.boxes.empty()) << round;
        // The editor opens, makes a document and the auto-save runs: the
        // file the user's report is in stays as it was, and the save says
        // that nothing was saved.
        ctrl.AttachDocument();
        messages.boxes.clear();
        EXPECT_FALSE(ctrl.Save());
        EXPECT_EQ(kUnreadNotSaved, LastMessage()) << round;
        EXPECT_TRUE(ctrl.IsDataModified()) << round;
        EXPECT_EQ(damaged, Bytes(BinPath())) << round;
        // Dropped (command 33225), a new document may be written.
        ctrl.DropDocument();
        ctrl.AttachDocument();
        EXPECT_TRUE(ctrl.Save());
        EXPECT_NE(damaged, Bytes(BinPath())) << round;
    }
    EXPECT_GT(failed, 10);
}

TEST_F(ArCtrlFilesTest, TheTemplateAndDefaultDataLoads) {
    CArReportCtrl none{GetSamtrakData()};
    EXPECT_FALSE(none.LoadTemplateAndNewData());
    EXPECT_EQ("Mallfilen hittades inte.", LastMessage());
    EXPECT_TRUE(none.LoadDefaultData()) << "without ArDok.def";
    EXPECT_TRUE(none.HasNoData());

    WriteTemplate();
    WriteData(folder.File("program/mall/ArDok.def"));
    CArReportCtrl ctrl{GetSamtrakData()};
    EXPECT_TRUE(ctrl.LoadTemplateAndNewData());
    EXPECT_EQ(0, ctrl.GetDataDoc()->GetRubCount());
    EXPECT_FALSE(ctrl.IsDataModified());
    messages.QueueAnswer(1);
    EXPECT_TRUE(ctrl.LoadDefaultData());
    EXPECT_EQ("A Not", RubNames(*ctrl.GetDataDoc()));
    EXPECT_FALSE(ctrl.IsDataModified());
}

TEST_F(ArCtrlFilesTest, TheInstalledControllerIsTheGroupsAndServesTheExportCommand) {
    WriteTemplate();
    WriteData(BinPath());
    std::optional<ArInstallGuard> installed(std::in_place);
    (void)SetCheckReportSource(nullptr);
    InstallAnnualReport();
    EXPECT_TRUE(HasReportCtrlFactory());
    EXPECT_NE(nullptr, dynamic_cast<CArCheckReportSource*>(GetCheckReportSource())) << "the closing check's source";
    group.ResetReportCtrl();
    CArReportCtrl* ctrl = GetArReportCtrl();
    ASSERT_NE(nullptr, ctrl);
    // What the shell's export commands ask: the group's report controller.
    CReportCtrl& io = *group.GetReportCtrl();
    ASSERT_EQ(&io, ctrl);
    EXPECT_FALSE(io.HasDocument());
    EXPECT_FALSE(io.ExportData(UsrPath("ArDok.usr").c_str()));
    EXPECT_FALSE(std::filesystem::exists(UsrPath("ArDok.usr")));

    // The group reader's load.
    EXPECT_TRUE(group.GetReportCtrl()->Load(kSamtrakFileVersion));
    EXPECT_TRUE(io.HasDocument());
    ctrl->GetDataDoc()->GetRub(0)->SetTitleTexts("Sparad av kommandot");
    (void)io.Save();
    EXPECT_NE(std::string::npos, Bytes(BinPath()).find("Sparad av kommandot"));
    EXPECT_TRUE(io.ExportData(UsrPath("ArDok.usr").c_str()));
    EXPECT_NE(std::string::npos, Bytes(UsrPath("ArDok.usr")).find("Sparad av kommandot"));

    // The command 33225 drops the document.
    group.GetReportCtrl()->DropDocument();
    EXPECT_FALSE(io.HasDocument());

    installed.reset();
    group.ResetReportCtrl();
    EXPECT_FALSE(HasReportCtrlFactory()) << "the process had none before the test";
}

}  // namespace
