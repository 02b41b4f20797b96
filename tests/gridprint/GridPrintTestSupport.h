// Shared pieces of the grid print tests: a table that records the boxes it
// prints, the fixture that attaches it to the line printer, and the golden
// dump of the laid-out pages (SAMTRAK_UPDATE_GOLDEN=1 writes it anew).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "printroad/PrintTestSupport.h"
#include "platform/CodePage.h"

namespace gridtest {

struct Box {
    int from, to, left, top, right, bottom;
    unsigned flags;
    std::string text;
    int spacing;  // the line spacing in force
    int wrap;
};

// Records every box the table prints.
template <class Table>
class Recording : public Table {
public:
    void PrintBox(int from, int to, int borderLeft, int borderTop, int borderRight, int borderBottom, unsigned flags,
                  const CString& text, COLORREF background, int lineCount, int wrap) override {
        boxes.push_back({from, to, borderLeft, borderTop, borderRight, borderBottom, flags, text.str(),
                         this->GetLinePrint()->m_lineSpacing, wrap});
        Table::PrintBox(from, to, borderLeft, borderTop, borderRight, borderBottom, flags, text, background,
                        lineCount, wrap);
    }
    std::vector<Box> boxes;
};

class GridPrintTest : public printtest::LinePrintTest {
protected:
    void Attach(CPrintData& d) {
        d.SetLinePrint(&lp);
        d.SetFont(nullptr, 0, 10, false, false, false, false);
    }

    // The pages laid out so far against the golden dump of that name.
    void ExpectGoldenPages(const std::string& name) {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        dump = codepage::Cp1252ToUtf8(dump);
        const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/" + name;
        if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
            std::ofstream(golden, std::ios::binary) << dump;
            GTEST_SKIP() << "golden dump written";
        }
        std::ifstream in(golden, std::ios::binary);
        EXPECT_EQ(dump, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
};

}  // namespace gridtest
