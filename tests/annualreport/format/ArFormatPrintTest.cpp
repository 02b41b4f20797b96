// Printing with a format record: the calls each alignment makes on the print
// data, line by line with the lines kept together, null and empty texts, a
// print data writing RTF, and the page the line printer lays out from them.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/format/ArCellFormat.h"
#include "annualreport/format/DefaultPrinterNames.h"
#include "printroad/job/PrinterSystem.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/print/PrintDataRTF.h"

namespace {

// Print data that logs the calls a format makes and passes them on to the
// line printer.
class LoggedPrintData : public CPrintDataRTF {
public:
    // Each override writes its log line first and then calls the base with unchanged arguments, so
    // the log has the calls in order while the line printer still lays out the text. A null face
    // is logged as "(ingen)". Pitch and strikeout are passed on but not logged, so a change in
    // either would not show in the log.
    void SetFont(const char* face, unsigned char pitchAndFamily, int size, bool bold, bool italic, bool underline,
                 bool strikeout) override {
        log += std::string("SetFont ") + (face ? face : "(ingen)") + " " + std::to_string(size) + (bold ? " b" : "") +
               (italic ? " i" : "") + (underline ? " u" : "") + "\n";
        CPrintDataRTF::SetFont(face, pitchAndFamily, size, bold, italic, underline, strikeout);
    }
    void KeepLines(int lines) override {
        log += "KeepLines " + std::to_string(lines) + "\n";
        CPrintDataRTF::KeepLines(lines);
    }
    void NewLine(int percent) override {
        log += "NewLine " + std::to_string(percent) + "\n";
        CPrintDataRTF::NewLine(percent);
    }
    // The last number logged is newLine. The expected logs have 0 there throughout, since line
    // changes come as separate NewLine calls.
    void PrintText(int position, const CString& text, int newLine) override {
        log += "PrintText " + std::to_string(position) + " '" + Visible(text) + "' " + std::to_string(newLine) + "\n";
        CPrintDataRTF::PrintText(position, text, newLine);
    }
    void PrintTextCentered(int from, int to, const CString& text, int newLine) override {
        log += "PrintTextCentered " + std::to_string(from) + "-" + std::to_string(to) + " '" + Visible(text) + "' " +
               std::to_string(newLine) + "\n";
        CPrintDataRTF::PrintTextCentered(from, to, text, newLine);
    }
    void PrintTextRight(int position, const CString& text, int newLine) override {
        log += "PrintTextRight " + std::to_string(position) + " '" + Visible(text) + "' " + std::to_string(newLine) +
               "\n";
        CPrintDataRTF::PrintTextRight(position, text, newLine);
    }

    // CR and LF shown as \r and \n.
    static std::string Visible(const CString& text) {
        // Without the escapes, a line break inside a text would look like the newline that ends a
        // log entry. With them, a text printed whole, 'Första\r\nAndra', can be told from one
        // printed as two lines.
        std::string out;
        for (char c : text.str()) out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
        return out;
    }

    // One entry for each logged call, each ended by a newline. It only grows, so a test that
    // checks several steps clears it between them.
    std::string log;
};

class ArFormatPrint : public printtest::LinePrintTest {
protected:
    // The base is set up before the logged print data is pointed at lp, so what the format prints
    // ends up on the page that lp lays out. The format starts with no alignment set, which prints
    // on the left.
    void SetUp() override {
        LinePrintTest::SetUp();
        logged.SetLinePrint(&lp);
        format.m_strFont = "Times New Roman";
        format.m_nSize = 12;
        format.m_nBold = 1;
    }

    LoggedPrintData logged;
    CArCellFormat format;
};

TEST_F(ArFormatPrint, EachAlignmentPrintsItsOwnWay) {
    struct Case {
        const char* name;
        const char* alignment;
        // Matters only when the alignment is "Enligt kolumntyp": there 1 centres, 2 sets to the
        // right and 3 prints nothing. "Vänster" with 2 still prints left.
        int defaultCode;
        bool allowLines;
        bool rtf;
        const char* text;
        const char* calls;
    };
    // Expected in front of the calls of every case, because the font is set even when no text
    // follows.
    const char* const kFont = "SetFont Times New Roman 12 b\n";
    // Left alignment prints from 10, right uses only 90, and centring uses both. The alignment
    // words match in any case, also for Ä. Lines split at CR, and one LF right after the CR goes
    // with it: "a\n\nb\r\n\nc" gives 'a\n\nb' and '\nc', hence KeepLines 2. NewLine comes between
    // lines and not after the last, so three lines have two.
    const Case cases[] = {
        {"left, line by line", "Vänster", 2, true, false, "Första\r\nAndra",
         "KeepLines 2\nPrintText 10 'Första' 0\nNewLine 100\nPrintText 10 'Andra' 0\n"},
        {"left without lines", "VÄNSTER", 2, false, false, "Första\r\nAndra", "PrintText 10 'Första\\r\\nAndra' 0\n"},
        {"left while writing RTF", "", 0, true, true, "Första\r\nAndra", "PrintText 10 'Första\\r\\nAndra' 0\n"},
        {"centred", "centrerad", 0, true, false, "Mitt", "PrintTextCentered 10-90 'Mitt' 0\n"},
        {"right", "höger", 0, true, false, "Höger", "PrintTextRight 90 'Höger' 0\n"},
        {"by column type, right", "Enligt kolumntyp", 2, true, false, "1 234", "PrintTextRight 90 '1 234' 0\n"},
        {"by column type, centred", "enligt kolumntyp", 1, false, false, "x", "PrintTextCentered 10-90 'x' 0\n"},
        {"an unknown default prints nothing", "Enligt kolumntyp", 3, true, false, "x", ""},
        {"an unknown word prints left", "Mitten", 2, true, false, "x", "KeepLines 1\nPrintText 10 'x' 0\n"},
        {"three lines, one of them empty", "", 0, true, false, "a\r\rb",
         "KeepLines 3\nPrintText 10 'a' 0\nNewLine 100\nPrintText 10 '' 0\nNewLine 100\nPrintText 10 'b' 0\n"},
        {"a line feed inside a line stays", "", 0, true, false, "a\n\nb\r\n\nc",
         "KeepLines 2\nPrintText 10 'a\\n\\nb' 0\nNewLine 100\nPrintText 10 '\\nc' 0\n"},
        {"an empty text keeps nothing together", "", 0, true, false, "", ""},
    };
    // The cases share one format and one log, so the log is cleared and the RTF mode and alignment
    // are set anew each time; otherwise a case would depend on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.log.clear();
        logged.m_rtfMode = c.rtf;
        format.m_strAlignment = c.alignment;
        format.PrintText(logged, c.text, 10, 90, c.defaultCode, c.allowLines);
        EXPECT_EQ(logged.log, std::string(kFont) + c.calls);
    }
}

// Null and "" differ when printing line by line: null counts as one empty line, with a KeepLines
// and a PrintText, while "" makes no call at all.
TEST_F(ArFormatPrint, NullAndEmptyTextsLineByLine) {
    PrintArMultiLine(logged, 5, nullptr);
    EXPECT_EQ(logged.log, "KeepLines 1\nPrintText 5 '' 0\n");
    logged.log.clear();
    PrintArMultiLine(logged, 5, "");
    EXPECT_EQ(logged.log, "");
    // A null text through the format: one empty line on the left, nothing
    // printed elsewhere either.
    logged.log.clear();
    format.PrintText(logged, nullptr, 10, 90, 0, true);
    EXPECT_EQ(logged.log, "SetFont Times New Roman 12 b\nKeepLines 1\nPrintText 10 '' 0\n");
    logged.log.clear();
    format.m_strAlignment = "Höger";
    format.PrintText(logged, nullptr, 10, 90, 0, true);
    EXPECT_EQ(logged.log, "SetFont Times New Roman 12 b\nPrintTextRight 90 '' 0\n");
}

// Positions 0 to 100 span the body, from 1417 to 10489. 'Rad ett' has 7 characters of 100 and so
// ends at 2117. At 12 points 'Slut' takes 576 for its 4 characters and starts at 10489 - 576 =
// 9913.
TEST_F(ArFormatPrint, TheLaidOutPage) {
    CArCellFormat plain;  // no font decided: the default face
    plain.m_nSize = 10;
    plain.m_nUnderline = 1;
    plain.PrintText(logged, "Rad ett\r\nRad två", 0, 100, 0, true);
    // Line-by-line printing ends without a line change, so this moves from 1657 to 1897. Without
    // it 'Mitt' would land on the line of 'Rad två'. No such call comes before 'Slut', which
    // therefore shares the line with 'Mitt'.
    logged.NewLine(100);
    format.m_strAlignment = "Centrerad";
    format.PrintText(logged, "Mitt", 0, 100, 0, true);
    format.m_strAlignment = "Höger";
    format.m_nItalic = 1;
    format.PrintText(logged, "Slut", 0, 100, 0, true);
    lp.CheckPageBreak();
    // Underlined Arial 10 line by line (100 wide a character), then bold
    // Times 12 centred over the body and bold italic at its right edge.
    EXPECT_EQ(printtest::DumpPage(lp, 0), printtest::Joined({
                                              "Font 'Arial' 10 pt underline",
                                              "PrintingOffset 0,0 mm",
                                              "Body y=1417",
                                              "Text [1417,1417 2117,1657] flags=920 'Rad ett'",
                                              "LineBreak y=1657",
                                              "Text [1417,1657 2117,1897] flags=920 'Rad två'",
                                              "LineBreak y=1897",
                                              "Font 'Times New Roman' 12 pt bold",
                                              "Text [1417,1897 10489,2185] flags=921 'Mitt'",
                                              "Font 'Times New Roman' 12 pt bold italic",
                                              "Text [9913,1897 10489,2185] flags=922 'Slut'",
                                          }));
}

// A printer system with or without a default printer, installed for the
// life of the object.
class DefaultPrinterOnly : public CPrinterSystem {
public:
    // SetPrinterSystem returns the system it replaces, which is kept for the destructor. Nested
    // objects must therefore end in reverse order, as scopes do. Copying is deleted because a copy
    // would also restore the previous system when it ended.
    explicit DefaultPrinterOnly(bool hasPrinter) : m_hasPrinter(hasPrinter), m_previous(SetPrinterSystem(this)) {}
    ~DefaultPrinterOnly() override { SetPrinterSystem(m_previous); }
    DefaultPrinterOnly(const DefaultPrinterOnly&) = delete;
    DefaultPrinterOnly& operator=(const DefaultPrinterOnly&) = delete;

    // Without a printer both handles are left untouched and only the return value tells.
    bool GetDefaultPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) override {
        if (!m_hasPrinter) return false;
        names = std::make_shared<const CPrinterNames>(CPrinterNames{"winspool", "Kontorets skrivare", "IP_10.0.0.7", true});
        mode = std::make_shared<const CPrinterMode>();
        return true;
    }
    bool Submit(const CPrintSubmission&) override { return false; }

private:
    bool m_hasPrinter;
    CPrinterSystem* m_previous;
};

// The starting values "d", "e" and "p" show whether anything was written: without a default
// printer all three must survive. The inner block ends first, so that system is uninstalled before
// the one with a printer is installed.
TEST(DefaultPrinterNames, TheDefaultPrintersNamesOrNothingChanged) {
    CString driver = "d", device = "e", port = "p";
    {
        DefaultPrinterOnly none(false);
        GetDefaultPrinterNames(driver, device, port);
        EXPECT_EQ(driver + "|" + device + "|" + port, "d|e|p");
    }
    DefaultPrinterOnly printer(true);
    GetDefaultPrinterNames(driver, device, port);
    EXPECT_EQ(driver + "|" + device + "|" + port, "winspool|Kontorets skrivare|IP_10.0.0.7");
}

}  // namespace
