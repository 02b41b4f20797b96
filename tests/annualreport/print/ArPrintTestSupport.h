// Shared set-up of the annual report's printout tests: the shipped group
// with the annual-report controller, a data document read by the program's
// own parser and builder from the report language, and the print job laid
// out on the fixed-metrics device with every page dumped.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/language/RepLangTestSupport.h"
#include "annualreport/language/ReportBuilder.h"
#include "setup/print/ReportStatements.h"
#include "shell/print/ArReportPrintouts.h"
#include "annualreport/print/RepVisitorPrint.h"
#include "setup/print/BrRrReportLink.h"
#include "annualreport/values/ValuesTestSupport.h"
#include "model/services/ShellServices.h"
#include "printroad/JobTestSupport.h"
#include "printroad/print/PrintEngine.h"

namespace arprinttest {

// A print job that keeps the laid-out pages' command dumps and the click
// map of the heading marks.
class ArDumpJob : public CPrintHandler {
public:
    void CollectPageItems(CMetaHandleStorage& store, int pageCount,
                          std::vector<std::unique_ptr<CPageItem>>& items) override {
        pages.clear();
        for (int i = 0; i < pageCount; ++i) pages.push_back(printtest::DumpPage(store.GetLinePrint(), i));
        MapClickToItem(store, pageCount, items, 96);
    }
    std::vector<std::string> pages;
};

// The texts a page shows, in order, one per line: the quoted text of each
// text command, "{x}" for a late-filled text as it reads now, "[n]" for a
// page number, "<name>" for a heading's mark and "ml n" for a part of a
// wrapped text.
inline std::string PageTexts(const std::string& dump) {
    std::string out;
    size_t start = 0;
    auto quoted = [](const std::string& line) {
        const size_t open = line.find('\'');
        return open == std::string::npos || line.size() < open + 2 ? std::string()
                                                                     : line.substr(open + 1, line.size() - open - 2);
    };
    while (start < dump.size()) {
        size_t end = dump.find('\n', start);
        if (end == std::string::npos) end = dump.size();
        const std::string line = dump.substr(start, end - start);
        start = end + 1;
        if (line.rfind("Text ", 0) == 0)
            out += quoted(line) + "\n";
        else if (line.rfind("TextRef ", 0) == 0)
            out += "{" + quoted(line) + "}\n";
        else if (line.rfind("PageNumber ", 0) == 0)
            out += "[" + quoted(line) + "]\n";
        else if (line.rfind("PlaceHolder", 0) == 0)
            out += "<" + line.substr(line.find('"')) + ">\n";
        else if (line.rfind("MLText part=", 0) == 0)
            out += "ml " + line.substr(12, line.find(' ', 12) - 12) + "\n";
    }
    return out;
}

class ArPrintTest : public reporttest::ShippedReportTest {
protected:
    void SetUp() override {
        reporttest::ShippedReportTest::SetUp();
        ResetPrintEngine();
        m_ctrl = std::make_unique<valuestest::ArCtrlScope>(group);
        PrintoutProviders().annualReport = std::make_shared<CArPrintouts>(&OpenArReportContext);
        InstallReportStatements(&OpenArReportContext);
        group.m_FgPeriodStart = modeltest::Date("2022-01-01");
        group.m_FgPeriodSlut = modeltest::Date("2022-12-31");
    }
    void TearDown() override {
        m_job.reset();
        m_ctrl.reset();
        RemoveReportStatements();
        PrintoutProviders().annualReport.reset();
        ResetPrintEngine();
        reporttest::ShippedReportTest::TearDown();
    }

    CArReportCtrl& Ctrl() { return m_ctrl->Ctrl(); }

    // Reads the report text (cp1252, the report language) into the
    // controller's data document.
    CReportDoc& LoadReport(std::string_view text) {
        CReportBuilder builder(&reporttest::TestReport());
        EXPECT_EQ(1, replangtest::ParseInto(builder, text));
        EXPECT_TRUE(Ctrl().AdoptData(builder.TakeDocument()));
        return *Ctrl().GetDataDoc();
    }

    // Lays the visitor out as the print centre adds it (page header and
    // data) and keeps the pages' dumps.
    ArDumpJob& Layout(CRepVisitorPrint& visitor) {
        m_job = std::make_unique<ArDumpJob>();
        m_job->AddHeaderObject(&visitor, 0);
        m_job->AddPrintDataRef(&visitor, 0);
        EXPECT_TRUE(m_job->CreatePages(1, 10000));
        return *m_job;
    }

    // The texts of every page, pages separated by a line "--- n".
    std::string AllTexts(const ArDumpJob& job) const {
        std::string out;
        for (size_t i = 0; i < job.pages.size(); ++i)
            out += "--- " + std::to_string(i + 1) + "\n" + PageTexts(job.pages[i]);
        return out;
    }

    printtest::CScriptedPrinterSystem printers;
    printtest::CScriptedPrintUi printUi;
    std::unique_ptr<valuestest::ArCtrlScope> m_ctrl;
    std::unique_ptr<ArDumpJob> m_job;
};

}  // namespace arprinttest
