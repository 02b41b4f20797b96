// The check run when company details change: headings marked done whose
// chosen alternative shows a changed field in a text or in its first table
// become "changed"; others keep their status and are walked on; the
// editor's refresh runs it over the open report.
#include <gtest/gtest.h>

#include <memory>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/visitors/RepVisitorCheckField.h"
#include "areditor/window/ArMDI.h"

namespace {

// Runs the check for changed company fields over a small document built in memory and reads the
// heading statuses back. CheckDoc puts its headings together with CheckRub, and the tests fetch
// them again by name through CheckFind, so a name changed in one place must be changed in the
// other. The status is a plain number, and the check moves a heading from 1 to 2. Because the
// check writes into the document it walks, the tests that need one build their own. The last test
// gives no report at all and looks only at the list of names.
std::unique_ptr<CReportRub> CheckRub(const char* name, int status, const char* text, const char* table1 = nullptr,
                                     const char* table2 = nullptr) {
    auto rub = std::make_unique<CReportRub>(CString(name));
    rub->SetLevel(1);
    auto alt = std::make_unique<CReportAlt>(CString("Alt"));
    if (text) {
        auto part = std::make_unique<CRepText>();
        part->SetTexts(text);
        alt->AddText(std::move(part));
    }
    // A null cell text adds no table. If only table2 were given, its table would therefore become
    // the alternative's first one, which is why the case for a second table fills table1 with "x".
    // Each table is one text column with one row.
    for (const char* cell : {table1, table2}) {
        if (!cell) continue;
        auto table = std::make_unique<CRepTabell>(1);
        table->AppendNewColumn("Post", kRepTypText, 0, "");
        table->AppendNewRow();
        (void)table->SetCellText(0, 0, cell);
        alt->AddTabell(std::move(table));
    }
    rub->SetCurrentAlt(std::move(alt));
    rub->GetStatus().m_nStatus = status;
    return rub;
}

// Searches the top headings and one level below them, in document order, and returns the first
// match or null. Deeper headings are not reached. The document keeps the ownership of what is
// returned.
CReportRub* CheckFind(CReportDoc& doc, const char* name) {
    for (int i = 0; i < doc.GetRubCount(); ++i) {
        CReportRub* rub = doc.GetRub(i);
        if (rub->GetName() == name) return rub;
        for (int j = 0; j < rub->GetSubRubCount(); ++j)
            if (rub->GetSubRub(j)->GetName() == name) return rub->GetSubRub(j);
    }
    return nullptr;
}

std::unique_ptr<CReportDoc> CheckDoc() {
    auto doc = std::make_unique<CReportDoc>(CString("Data"));
    // The first two parents differ in status, and both have a done child showing the field, so the
    // pair tells whether the walk goes on below. Their texts also vary the letter case, from
    // #Telefon# to #TELEFON#, while the tests ask for "Telefon".
    auto done = CheckRub("Klar med telefon", 1, "Tel: #Telefon#");
    done->AddSubRub(CheckRub("Under klar", 1, "#Telefon#"));
    doc->InsertRub(doc->GetRubCount(), std::move(done));
    auto open = CheckRub("Ej klar med telefon", 0, "#telefon#");
    open->AddSubRub(CheckRub("Under ej klar", 1, "Ring #TELEFON#"));
    doc->InsertRub(doc->GetRubCount(), std::move(open));
    doc->InsertRub(doc->GetRubCount(), CheckRub("Klar utan", 1, "#Adress#"));
    doc->InsertRub(doc->GetRubCount(), CheckRub("Klar tabell", 1, "text", "#Telefon#"));
    doc->InsertRub(doc->GetRubCount(), CheckRub("Klar andra tabell", 1, nullptr, "x", "#Telefon#"));
    doc->InsertRub(doc->GetRubCount(), CheckRub("Klar namn utan tecken", 1, "Telefon"));
    doc->InsertRub(doc->GetRubCount(), CheckRub("Redan ändrad", 2, "#Telefon#"));
    return doc;
}

struct CheckCase {
    const char* heading;
    int status;
};

TEST(CheckField, DoneHeadingsShowingAChangedFieldBecomeChanged) {
    auto doc = CheckDoc();
    doc->Mark();
    CRepVisitorCheckField visitor({"Telefon"}, CArReportContext());
    visitor.VisitDoc(*doc);
    const CheckCase cases[] = {
        {"Klar med telefon", 2},
        {"Under klar", 1},  // not descended into once its parent changed
        {"Ej klar med telefon", 0},
        {"Under ej klar", 2},  // the sub-headings of a heading not done are walked
        {"Klar utan", 1},
        {"Klar tabell", 2},
        {"Klar andra tabell", 1},  // only the first table counts
        {"Klar namn utan tecken", 1},
        {"Redan ändrad", 2},
    };
    for (const CheckCase& c : cases) {
        CReportRub* rub = CheckFind(*doc, c.heading);
        ASSERT_NE(rub, nullptr) << c.heading;
        EXPECT_EQ(rub->GetStatus().m_nStatus, c.status) << c.heading;
    }
    // The three are "Klar med telefon", "Under ej klar" and "Klar tabell". "Redan ändrad" also
    // ends at 2 but started there, so it is not counted.
    EXPECT_EQ(visitor.GetChangedCount(), 3);
    // The change is recorded on the heading (tracked), not on one left alone.
    EXPECT_TRUE(CheckFind(*doc, "Klar med telefon")->IsChanged());
    EXPECT_FALSE(CheckFind(*doc, "Klar utan")->IsChanged());
    doc->ClearDocModified();
}

TEST(CheckField, AnEmptyListOrOtherNamesChangeNothing) {
    // The second list has names, but none that a heading shows, so the walk finds no match.
    for (const std::vector<CString>& names : {std::vector<CString>{}, std::vector<CString>{"Telefax", "Ort"}}) {
        auto doc = CheckDoc();
        CArReportContext report;
        report.document = doc.get();
        EXPECT_EQ(CheckArDocumentFields(report, names), 0);
        EXPECT_EQ(CheckFind(*doc, "Klar med telefon")->GetStatus().m_nStatus, 1);
        EXPECT_EQ(CheckFind(*doc, "Under ej klar")->GetStatus().m_nStatus, 1);
    }
}

TEST(CheckField, UpdateReportFieldsEmptiesTheListAndANullControllerChecksNothing) {
    std::vector<CString> names{"Telefon"};
    // The list is emptied even without a controller, so names already dealt with do not stay for
    // the next call.
    UpdateReportFields(nullptr, names);  // no report: nothing to check
    EXPECT_TRUE(names.empty());
}

}  // namespace
