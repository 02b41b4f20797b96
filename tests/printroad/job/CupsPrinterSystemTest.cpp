// The CUPS printers: the default destination and the queue, through
// stand-ins for lpstat and lp that record their arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "TempFolder.h"
#include "printroad/job/PrintHandler.h"
#include "printroad/job/PrinterSystem.h"
#include "platform/CodePage.h"

namespace {

// Writes a shell script into the test's folder and returns its path, to be given to
// CCupsPrinterSystem as the program to run. Without the execute permission set here it could not
// be started.
std::string Script(const TempFolder& temp, const std::string& name, const std::string& body) {
    const std::string path = temp.File(name);
    TempFolder::WriteText(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

// Keeps the destination variables of the environment out of a test.
class CupsTest : public ::testing::Test {
protected:
    // GetDefaultPrinter lets these variables go before lpstat, so a value from the developer's own
    // shell would decide the result. A null value is stored as an empty string, since std::string
    // cannot be built from null; m_had tells the two apart.
    void SetUp() override {
        for (const char* name : {"LPDEST", "PRINTER"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? value : "");
            m_had.push_back(value != nullptr);
            unsetenv(name);
        }
    }
    void TearDown() override {
        // The last argument of setenv makes it replace a value the test has set meanwhile.
        for (size_t i = 0; i < m_saved.size(); ++i)
            if (m_had[i]) setenv(m_saved[i].first.c_str(), m_saved[i].second.c_str(), 1);
    }
    TempFolder temp;

private:
    std::vector<std::pair<std::string, std::string>> m_saved;
    // Runs parallel to m_saved: the same index is the same variable.
    std::vector<bool> m_had;
};

TEST_F(CupsTest, TheDefaultDestinationComesFromLpstat) {
    // The script answers only when called with -d and with LC_ALL set to C, so a found printer
    // also proves the call. The fixed locale matters because the name is taken from a sentence
    // that lpstat would otherwise translate.
    const std::string lpstat = Script(temp, "lpstat", "[ \"$1\" = -d ] && [ \"$LC_ALL\" = C ] || exit 1\n"
                                                      "echo 'system default destination: Kontor_2'\n");
    CCupsPrinterSystem cups(CString(lpstat), "lp");
    CPrinterMode setup;
    // Set only to be recognised below: the returned mode is the application's set-up with the
    // device name filled in.
    setup.paperSize = 1;
    cups.SetPrinterMode(setup);
    PrinterNamesHandle names;
    PrinterModeHandle mode;
    ASSERT_TRUE(cups.GetDefaultPrinter(names, mode));
    EXPECT_EQ(names->device, "Kontor_2");
    EXPECT_TRUE(names->isDefault);
    EXPECT_EQ(mode->deviceName, "Kontor_2");
    EXPECT_EQ(mode->paperSize, 1);

    // The user's own choice of destination comes first.
    setenv("PRINTER", "Hemma", 1);
    ASSERT_TRUE(cups.GetDefaultPrinter(names, mode));
    EXPECT_EQ(names->device, "Hemma");
    // PRINTER is still set here, so this shows that LPDEST wins over it.
    setenv("LPDEST", "Lpdest", 1);
    ASSERT_TRUE(cups.GetDefaultPrinter(names, mode));
    EXPECT_EQ(names->device, "Lpdest");
}

// Pages are laid out on the application's page set-up without asking the
// spooler, with or without a default destination.
TEST_F(CupsTest, PagesAreLaidOutOnThePageSetUpWithoutAskingTheSpooler) {
    // Each run would add a line to a file beside the script, so the absence of that file at the
    // end proves that the script was never started.
    const std::string counted = Script(temp, "lpstat-counted", "echo run >> \"$(dirname \"$0\")/lpstat-runs.txt\"\n"
                                                               "echo 'system default destination: Kontor_2'\n");
    for (const std::string& lpstat : {counted, std::string("samtrak-inget-lpstat")}) {
        for (const bool landscape : {false, true}) {
            SCOPED_TRACE(lpstat + (landscape ? " landscape" : " portrait"));
            CCupsPrinterSystem cups(CString(lpstat.c_str()), "lp");
            CPrinterMode setup;
            setup.paperSize = 8;
            setup.orientation = landscape ? 2 : 1;
            cups.SetPrinterMode(setup);
            // The previous system is put back before the assertions, because a failing ASSERT
            // leaves the function and would keep a pointer to the destroyed local cups.
            CPrinterSystem* previous = SetPrinterSystem(&cups);
            PrinterNamesHandle names;
            PrinterModeHandle mode;
            GetLayoutPrinter(names, mode);
            (void)SetPrinterSystem(previous);
            ASSERT_NE(names, nullptr);
            ASSERT_NE(mode, nullptr);
            EXPECT_EQ(mode->paperSize, 8);
            EXPECT_EQ(mode->orientation, landscape ? 2 : 1);
        }
    }
    EXPECT_FALSE(temp.Exists("lpstat-runs.txt"));
}

// Three ways to have no default: lpstat says so, lpstat fails, or there is no such program. Each
// returns false, and the handle is still null after all three.
TEST_F(CupsTest, NoDefaultDestinationIsNoPrinter) {
    PrinterNamesHandle names;
    PrinterModeHandle mode;
    const std::string none = Script(temp, "lpstat-none", "echo 'no system default destination'\n");
    EXPECT_FALSE(CCupsPrinterSystem(CString(none), "lp").GetDefaultPrinter(names, mode));
    const std::string failing = Script(temp, "lpstat-fails", "exit 1\n");
    EXPECT_FALSE(CCupsPrinterSystem(CString(failing), "lp").GetDefaultPrinter(names, mode));
    EXPECT_FALSE(CCupsPrinterSystem("samtrak-inget-lpstat", "lp").GetDefaultPrinter(names, mode));
    EXPECT_EQ(names, nullptr);
}

TEST_F(CupsTest, DocumentsGoToLpWithTheirSettings) {
    struct Case {
        int duplex, copies;
        const char* sides;
        const char* copiesText;
    };
    // The last case asks for 0 copies and is sent as 1.
    for (const Case c : {Case{1, 1, "sides=one-sided", "1"}, Case{2, 3, "sides=two-sided-long-edge", "3"},
                         Case{3, 0, "sides=two-sided-short-edge", "1"}}) {
        CPrintSubmission document;
        CPrinterNames names;
        names.device = "Kontor";
        CPrinterMode mode;
        mode.duplex = c.duplex;
        mode.copies = c.copies;
        document.names = std::make_shared<const CPrinterNames>(names);
        document.mode = std::make_shared<const CPrinterMode>(mode);
        document.title = "Pelgo Samtrak";
        document.pdfPath = "/tmp/samtrak-x/document-1.pdf";
        // SubmitArguments only builds the list and runs nothing, so the order can be compared
        // directly. The file comes last, after the options.
        EXPECT_EQ(CCupsPrinterSystem::SubmitArguments(document),
                  (std::vector<std::string>{"-d", "Kontor", "-t", "Pelgo Samtrak", "-n", c.copiesText, "-o", c.sides,
                                            "/tmp/samtrak-x/document-1.pdf"}));
    }

    // Collated copies ask the queue to collate; a single copy needs no asking.
    for (const int copies : {1, 2}) {
        // This document has no names, and so the list has no -d and leaves the destination to lp.
        CPrintSubmission document;
        CPrinterMode mode;
        mode.copies = copies;
        mode.collate = 1;
        document.mode = std::make_shared<const CPrinterMode>(mode);
        document.title = "T";
        document.pdfPath = "/tmp/d.pdf";
        std::vector<std::string> expected{"-t", "T", "-n", std::to_string(copies)};
        if (copies > 1) expected.insert(expected.end(), {"-o", "collate=true"});
        expected.insert(expected.end(), {"-o", "sides=one-sided", "/tmp/d.pdf"});
        EXPECT_EQ(CCupsPrinterSystem::SubmitArguments(document), expected) << copies;
    }

    // Writes each argument it receives on a line of its own, so a title or path split at its
    // blanks would show up as extra lines.
    const std::string lp =
        Script(temp, "lp", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n"
                           "echo 'request id is Kontor-12 (1 file(s))'\n");
    CCupsPrinterSystem cups("lpstat", CString(lp));
    CPrintSubmission document;
    CPrinterNames names;
    names.device = "Kontor";
    document.names = std::make_shared<const CPrinterNames>(names);
    document.mode = std::make_shared<const CPrinterMode>();
    // Blanks, quotes, a semicolon and $(x) must reach lp as one unchanged argument; a command line
    // put together for a shell would split or expand them.
    document.title = "Bokslut för Åkesson; 'test' $(x)";
    document.pdfPath = "/tmp/mapp med blanksteg/d.pdf";
    EXPECT_TRUE(cups.Submit(document));
    // The title is held in code page 1252 but arrives at the program as UTF-8.
    EXPECT_EQ(TempFolder::ReadText(temp.File("args.txt")),
              codepage::Cp1252ToUtf8("-d\nKontor\n-t\nBokslut för Åkesson; 'test' $(x)\n-n\n1\n-o\nsides=one-sided\n"
                                     "/tmp/mapp med blanksteg/d.pdf\n"));

    // Submit reports failure both when lp exits with an error and when it cannot be started.
    EXPECT_FALSE(CCupsPrinterSystem("lpstat", CString(Script(temp, "lp-refuses", "exit 1\n"))).Submit(document));
    EXPECT_FALSE(CCupsPrinterSystem("lpstat", "samtrak-inget-lp").Submit(document));
}

// Sizes in pixels are worked out at 600 to the inch: 210 mm is 210 / 25.4 * 600 = 4960.6, so 4961.
// Size 1 comes from inches, 8.5 * 600 = 5100, not from its rounded 216 mm. Orientation 2 swaps the
// sides, and the unknown size 77 falls back to 210 by 297 mm.
TEST(PrinterModeTest, PaperSizesAndOrientation) {
    struct Case {
        int paperSize, width, length, orientation;
        int physicalWidth, physicalHeight, horzMm, vertMm;
    };
    for (const Case c : {Case{9, 0, 0, 1, 4961, 7016, 210, 297}, Case{9, 0, 0, 2, 7016, 4961, 297, 210},
                         Case{1, 0, 0, 1, 5100, 6600, 216, 279}, Case{8, 0, 0, 1, 7016, 9921, 297, 420},
                         Case{11, 0, 0, 1, 3496, 4961, 148, 210}, Case{77, 0, 0, 1, 4961, 7016, 210, 297},
                         Case{9, 1000, 2000, 1, 2362, 4724, 100, 200}}) {
        CPrinterMode mode;
        mode.paperSize = c.paperSize;
        // Width and length are in tenths of a millimetre and go before the paper size when given:
        // 1000 is 100 mm, or 2362 pixels, even though size 9 is set.
        mode.paperWidth = c.width;
        mode.paperLength = c.length;
        mode.orientation = c.orientation;
        const PDeviceCaps caps = PrinterModeCaps(mode);
        EXPECT_EQ(caps.logPixelsX, 600);
        EXPECT_EQ(caps.logPixelsY, 600);
        EXPECT_EQ(caps.physicalWidth, c.physicalWidth) << c.paperSize;
        EXPECT_EQ(caps.physicalHeight, c.physicalHeight) << c.paperSize;
        EXPECT_EQ(caps.horzSizeMm, c.horzMm) << c.paperSize;
        EXPECT_EQ(caps.vertSizeMm, c.vertMm) << c.paperSize;
    }
}

}  // namespace

namespace {

TEST_F(CupsTest, ThePrintersAreTheDestinationsLpstatLists) {
    // The output mixes in a carriage return, an empty line and blanks around a name. Names are
    // trimmed, empty lines are skipped and the order is kept.
    const std::string lpstat = Script(temp, "lpstat-e", "[ \"$1\" = -e ] && [ \"$LC_ALL\" = C ] || exit 1\n"
                                                        "printf 'Kontor_2\\nLager\\r\\n\\n  Hemma \\n'\n");
    EXPECT_EQ(CCupsPrinterSystem(CString(lpstat), "lp").ListPrinters(),
              (std::vector<CString>{"Kontor_2", "Lager", "Hemma"}));
    // A failing or missing lpstat gives an empty list, the same as having no printers.
    EXPECT_TRUE(CCupsPrinterSystem(CString(Script(temp, "lpstat-fails2", "exit 1\n")), "lp").ListPrinters().empty());
    EXPECT_TRUE(CCupsPrinterSystem("samtrak-inget-lpstat", "lp").ListPrinters().empty());
}

}  // namespace
