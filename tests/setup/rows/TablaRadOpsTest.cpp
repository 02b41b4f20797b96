// The company-table row commands on a small group table: a new row takes
// its accounts out of the other rows, the update question only when the
// interval changed (its second button the default, Escape "Avbryt"), Cancel
// and Avbryt, and the delete refusals.
#include <gtest/gtest.h>

#include <memory>

#include "model/AccountTestSupport.h"
#include "setup/SetupTestSupport.h"
#include "foundation/format/StrUtil.h"
#include "setup/TablaFixture.h"
#include "model/accounts/Konto.h"
#include "model/company/Bolag.h"
#include "model/documents/VerifPost.h"
#include "setup/rows/TablaRadOps.h"

namespace {

using setuptest::SetupTest;

// Answers the row dialog with a prepared result, or Cancel.
class FakeChangeRadRunner : public CChangeRadRunner {
public:
    FakeChangeRadRunner() : m_previous(SetChangeRadRunner(this)) {}
    ~FakeChangeRadRunner() override { SetChangeRadRunner(m_previous); }
    FakeChangeRadRunner(const FakeChangeRadRunner&) = delete;
    FakeChangeRadRunner& operator=(const FakeChangeRadRunner&) = delete;

    bool Run(const CString& rowId, CBolag* company, ChangeRadResult& answer) override {
        ++runs;
        askedRowId = rowId;
        if (!ok) return false;
        answer = result;
        return true;
    }

    bool ok = true;
    ChangeRadResult result;
    CString askedRowId;
    int runs = 0;

private:
    CChangeRadRunner* m_previous;
};

const char* const kUpdateCaptions = "&Uppdatera;Uppdatera, &inkl fg år;Avbryt";

class TablaRadOps : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        tablatest::FillTable(group);
        // A group that is not open forgets its changes on recalculation.
        group.m_bOpen = true;
        group.SetModified(0);
    }

    CString Interval(const char* id) const {
        const CKolumnHanterare& table = group.m_KolumnHanterare;
        const int index = table.FindRadId(id);
        return index >= 0 ? table.m_Info.GetAt(index).m_strIntervall : CString("<no row>");
    }

    // A parent company with one account, so that the group has accounts.
    void AddCompanyWithAccount() {
        auto company = std::make_unique<CBolag>();
        company->m_nID = 1;
        company->m_nRoll = CBolag::kModer;
        company->m_strNamn = "Moder AB";
        CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
        CKonto konto(3010);
        konto.SetSaldo(accounttest::StoredAmount("-100"));
        EXPECT_TRUE(added.m_KontoHanterare.AddKonto(konto));
        // The company's columns get the rows with the table.
        Refill();
    }

    void Refill() {
        group.m_KolumnHanterare.Clear();
        group.m_KolumnHanterareFg.Clear();
        tablatest::FillTable(group);
    }

    void NewRow(const char* id, const char* interval) {
        runner.result = ChangeRadResult{};
        runner.result.radId = id;
        runner.result.namn = "Ny rad";
        runner.result.tillhorRadId = "RRI";
        runner.result.placeraInomRadId = "RR";
        runner.result.intervall = interval;
    }

    bool AskedUpdate() const {
        for (const auto& box : messages.boxes)
            if (box.captions == kUpdateCaptions) return true;
        return false;
    }

    FakeChangeRadRunner runner;
};

TEST_F(TablaRadOps, ANewRowTakesItsAccountsOutOfTheOtherRows) {
    struct Case {
        const char* name;
        const char* interval;
        const char* rriAfter;
    };
    const Case cases[] = {
        {"the start of a range", "3000..3099", "3100..3999"},
        {"the middle of a range", "3050..3059", "3000..3049,3060..3999"},
        {"the whole range", "3000..3999", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Refill();
        const CString id = FormatString("NY%d", ++n);
        NewRow(id.c_str(), c.interval);
        CreateTablaRad();
        EXPECT_EQ(Interval(id.c_str()), c.interval);
        EXPECT_EQ(Interval("RRI"), c.rriAfter);
        // Without accounts there is nothing to update.
        EXPECT_FALSE(AskedUpdate());
    }
    EXPECT_EQ(group.m_bModified, 1);
    // Both editions of the table get the row.
    EXPECT_GE(group.m_KolumnHanterareFg.FindRadId("NY3"), 0);
}

TEST_F(TablaRadOps, CancelChangesNothing) {
    runner.ok = false;
    const int rows = group.m_KolumnHanterare.m_RadId.GetCount();
    CreateTablaRad();
    ChangeTablaRad("RRI", nullptr);
    EXPECT_EQ(runner.runs, 2);
    EXPECT_EQ(runner.askedRowId, "RRI");
    EXPECT_EQ(group.m_KolumnHanterare.m_RadId.GetCount(), rows);
    EXPECT_EQ(Interval("RRI"), "3000..3999");
    EXPECT_EQ(group.m_bModified, 0);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(TablaRadOps, WithAccountsANewIntervalAsksForTheUpdate) {
    AddCompanyWithAccount();
    NewRow("NY", "3000..3099");
    messages.QueueAnswer(3);  // Avbryt
    CreateTablaRad();
    ASSERT_EQ(messages.boxes.size(), 1u);
    const auto& box = messages.boxes[0];
    EXPECT_EQ(box.captions, kUpdateCaptions);
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_EQ(box.escapeResult, 3);
    EXPECT_EQ(box.text.Left(26), "Du har skapat ny tablårad.");
    // Avbryt keeps the row and the cleaned intervals.
    EXPECT_EQ(Interval("NY"), "3000..3099");
    EXPECT_EQ(Interval("RRI"), "3100..3999");

    // Uppdatera updates the company and says so.
    NewRow("NY2", "3100..3199");
    messages.QueueAnswer(1);
    CreateTablaRad();
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[2].text, "Uppdateringen klar");
}

TEST_F(TablaRadOps, AChangeAsksOnlyWhenTheIntervalChanged) {
    AddCompanyWithAccount();
    runner.result.radId = "RRI";
    runner.result.namn = "Nettoomsättning (ändrad)";
    runner.result.intervall = "3000..3999";
    ChangeTablaRad("RRI", nullptr);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(group.m_KolumnHanterare.m_Tablarad.GetAt(group.m_KolumnHanterare.FindRadId("RRI")).GetText(),
              "Nettoomsättning (ändrad)");

    // Taking accounts of another row asks, and those accounts leave it.
    runner.result.intervall = "3000..4099";
    messages.QueueAnswer(3);
    ChangeTablaRad("RRI", nullptr);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.Left(25), "Du har ändrat tablåraden.");
    EXPECT_EQ(Interval("RRK"), "4100..7999");
}

TEST_F(TablaRadOps, DeleteRefusesHeadingsAndRowsWithBookings) {
    const int rows = group.m_KolumnHanterare.m_RadId.GetCount();
    DeleteTablaRad("T");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan endast ta bort vanliga tablårader ");

    // A voucher of the previous year books on the row.
    auto voucher = std::make_unique<CVerifPost>();
    voucher->m_strText = "Omföring";
    voucher->AddRad().m_strRadID = "ekb4";
    group.GetDocHant(true).GetVerifLista().Add(std::move(voucher));
    DeleteTablaRad("EKB4");
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[1].text.Left(51), "Kan inte ta bort tablårader det finns bokningar på.");
    EXPECT_NE(messages.boxes[1].text.Find("'Kassa och bank'"), -1);
    EXPECT_NE(messages.boxes[1].text.Find("'Omföring'"), -1);

    // An unknown row does nothing.
    DeleteTablaRad("FINNS_EJ");
    EXPECT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(group.m_KolumnHanterare.m_RadId.GetCount(), rows);
}

TEST_F(TablaRadOps, DeleteAsksWithNoAsTheDefault) {
    const int rows = group.m_KolumnHanterare.m_RadId.GetCount();
    DeleteTablaRad("EKS1");  // no answer queued: Escape
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Ska tablåraden Leverantörsskulder tas bort?");
    EXPECT_EQ(messages.boxes[0].defaultButton, 2);
    EXPECT_EQ(group.m_KolumnHanterare.m_RadId.GetCount(), rows);

    messages.QueueAnswer(1);
    DeleteTablaRad("EKS1");
    EXPECT_EQ(group.m_KolumnHanterare.FindRadId("EKS1"), -1);
    EXPECT_EQ(group.m_KolumnHanterareFg.FindRadId("EKS1"), -1);
    EXPECT_EQ(group.m_KolumnHanterare.m_RadId.GetCount(), rows - 1);
    EXPECT_EQ(group.m_bModified, 1);
}

}  // namespace
