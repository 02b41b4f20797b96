// The company list: ids, lookups, the texts of the structure, the changes
// and its record in the group data file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CompanyRecordSupport.h"
#include "foundation/FixedClock.h"
#include "model/company/BolagHanterare.h"

namespace {

using namespace modeltest;

class BolagHanterareTest : public ModelTest {
protected:
    // The base set-up runs first, then the group gets its currencies. The currency test relies on
    // their order: "SEK" at 0 and "EUR" at 1.
    void SetUp() override {
        ModelTest::SetUp();
        AddStandardValutor(group);
    }

    // The list takes over ownership, and the reference returned is to the company inside the list.
    // It stays good when companies are moved, but not after the company has been removed and
    // released. With id 0 the list assigns the id itself.
    CBolag& Add(CBolagHanterare& list, int id, int roll, const char* name, int moderId = 0) {
        auto company = std::make_unique<CBolag>();
        company->m_nID = id;
        company->m_nRoll = roll;
        company->m_strNamn = name;
        company->m_nModerID = moderId;
        return *list.Add(std::move(company));
    }

    // Gives the names in list order, so one comparison checks the size, the contents and the
    // order.
    std::vector<std::string> Names(const CBolagHanterare& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetSize(); ++i) names.push_back(list.GetAt(i)->m_strNamn.str());
        return names;
    }

    CBolagHanterare list;
    FixedClock clock{2024, 3, 7};
};

TEST_F(BolagHanterareTest, TheNextIdFollowsTheLargest) {
    EXPECT_EQ(list.GetNextBolagID(), 1);
    Add(list, 1, CBolag::kModer, "A");
    Add(list, 5, CBolag::kDotter, "B");
    Add(list, 3, CBolag::kDotter, "C");
    // The next id is the largest plus one, 5 + 1 = 6; neither the count of three nor the id added
    // last, 3, decides it.
    EXPECT_EQ(list.GetNextBolagID(), 6);
    // A company without an id gets the next one when it is added.
    CBolag& added = Add(list, 0, CBolag::kDotter, "D");
    EXPECT_EQ(added.m_nID, 6);
}

TEST_F(BolagHanterareTest, FindBolagRightAfterMoving) {
    CBolag& a = Add(list, 1, CBolag::kModer, "A");
    CBolag& b = Add(list, 2, CBolag::kDotter, "B");
    CBolag& c = Add(list, 3, CBolag::kDotter, "C");
    // Every id is in the cache now.
    EXPECT_EQ(list.FindBolag(1), &a);
    EXPECT_EQ(list.FindBolag(2), &b);
    EXPECT_EQ(list.FindBolag(3), &c);

    // A move returns the company's new index. C goes from 2 to 1, giving A, C, B; then A goes from
    // 0 to 1, giving C, A, B.
    EXPECT_EQ(list.MoveUp(&c), 1);
    EXPECT_EQ(list.FindBolag(3), &c);
    EXPECT_EQ(list.FindBolag(2), &b);
    EXPECT_EQ(list.MoveDown(&a), 1);
    EXPECT_EQ(list.FindBolag(1), &a);
    EXPECT_EQ(list.FindBolag(3), &c);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"C", "A", "B"}));

    // At either end nothing moves and the present index is returned, so a result of 0 or more does
    // not by itself mean that the order changed. A company outside the list gives -1.
    EXPECT_EQ(list.MoveUp(&c), 0);    // first already
    EXPECT_EQ(list.MoveDown(&b), 2);  // last already
    CBolag stranger;
    EXPECT_EQ(list.MoveUp(&stranger), -1);
    EXPECT_EQ(list.MoveDown(&stranger), -1);
    EXPECT_EQ(list.FindBolag(-1), nullptr);
    EXPECT_EQ(list.FindBolag(9), nullptr);

    // Another list with the same ids at other places answers for itself.
    CBolagHanterare other;
    CBolag& b2 = Add(other, 2, CBolag::kDotter, "B2");
    EXPECT_EQ(other.FindBolag(2), &b2);
    EXPECT_EQ(list.FindBolag(2), &b);
    // Remove hands ownership back to the caller. Holding it in "removed" keeps b alive, so that
    // its address can still be passed to the second Remove, which finds nothing and returns null.
    std::unique_ptr<CBolag> removed = list.Remove(&b);
    EXPECT_EQ(removed.get(), &b);
    EXPECT_EQ(list.FindBolag(2), nullptr);
    EXPECT_EQ(list.Remove(&b), nullptr);
}

TEST_F(BolagHanterareTest, NamesById) {
    CBolag& a = Add(list, 1, CBolag::kModer, "Moder AB");
    a.m_strKortNamn = "Moder";
    struct Case {
        int id;
        const char* namn;
        const char* visningsNamn;
    };
    // The id -100 stands for the group itself and gives "Samtrak" from both methods. Unknown ids
    // give empty texts, and for company 1 the second method prefers the short name "Moder" to the
    // full one.
    const Case cases[] = {{-100, "Samtrak", "Samtrak"}, {-1, "", ""}, {1, "Moder AB", "Moder"}, {2, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(list.GetBolagNamn(c.id), c.namn);
        EXPECT_EQ(list.GetBolagNamnEllerSamtrak(c.id), c.visningsNamn);
    }
    // The result is not a zero-based position: the company stands at 0 in the list and has id 1.
    // The name must match in case as well, and -1 means not found.
    EXPECT_EQ(list.FindBolagIndex("Moder AB"), 1);
    EXPECT_EQ(list.FindBolagIndex("moder ab"), -1);
}

TEST_F(BolagHanterareTest, FindByOrganisationAndCustomerNumber) {
    CBolag& a = Add(list, 1, CBolag::kModer, "A");
    a.m_strOrgNr = "556000-000A";
    a.m_strKundNr = "k-1";
    CBolag& b = Add(list, 2, CBolag::kDotter, "B");
    b.m_strOrgNr = "556000-000a";
    // The second argument is the id of a company to leave out, and 0 leaves out none. Both numbers
    // match here, as case is ignored, so the first in list order is returned.
    EXPECT_EQ(list.FindByOrgNr("556000-000A", 0), &a);
    EXPECT_EQ(list.FindByOrgNr("556000-000A", 1), &b);  // the company itself is skipped
    EXPECT_EQ(list.FindByOrgNr("556000-000A", 2), &a);
    EXPECT_EQ(list.FindByKundNr("K-1", 0), &a);
    // The only company with this number is the one left out, so the result is null.
    EXPECT_EQ(list.FindByKundNr("K-1", 1), nullptr);
}

TEST_F(BolagHanterareTest, TheParentCompany) {
    EXPECT_EQ(list.GetModerBolagID(), 0);
    EXPECT_EQ(list.GetModerBolagNamn(), "");
    // Without a parent company the type falls back to "1", while the id is 0 and the name empty.
    // Callers that need to know whether there is a parent must ask HasModerBolag.
    EXPECT_EQ(list.GetModerFtgTyp(), "1");
    EXPECT_FALSE(list.HasModerBolag());
    // Another company stands before the parent, so the parent has to be found by its role: its
    // index is 1 and its id 5.
    Add(list, 2, CBolag::kUndersamtrak, "X");
    CBolag& moder = Add(list, 5, CBolag::kModer, "Moder");
    moder.m_nFtgForm = CBolag::kHandelsbolag;
    EXPECT_EQ(list.GetModerBolag(), &moder);
    EXPECT_EQ(list.GetModerBolagID(), 5);
    EXPECT_EQ(list.GetModerBolagNamn(), "Moder");
    EXPECT_EQ(list.GetModerFtgTyp(), "3");
    EXPECT_TRUE(list.HasUndersamtrak());
    EXPECT_FALSE(list.HasFgAr());
    EXPECT_FALSE(list.HasKonton());
    // X still has neither a previous year nor accounts; one company that has them is enough for
    // the whole list to answer true.
    moder.m_bHarFgAr = true;
    moder.m_KontoHanterare.AddKonto(CKonto(1910));
    EXPECT_TRUE(list.HasFgAr());
    EXPECT_TRUE(list.HasKonton());
    EXPECT_EQ(list.IndexOf(&moder), 1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);

    list.ClearKonton();
    EXPECT_FALSE(list.HasKonton());
}

TEST_F(BolagHanterareTest, TextsOfTheStructure) {
    Add(list, 1, CBolag::kModer, "Moder");
    Add(list, 2, CBolag::kDotter, "Dotter 1", 1);
    Add(list, 3, CBolag::kDotter, "Barnbarn", 2);  // an indirect subsidiary
    Add(list, 4, CBolag::kUndersamtrak, "Dotter 2", 1);
    Add(list, 5, CBolag::kIntresse, "Intresse", 1);
    Add(list, 6, CBolag::kDotter, "Ingen moder", 0);
    // The company whose parent is 2 is left out, since just the companies directly under the
    // parent company 1 are listed, and so is the one with parent id 0. Line breaks stand between
    // the names here, with none at the end.
    EXPECT_EQ(list.GetSamtrakText(), "Samtrak\nModer\nDotter 1\nDotter 2\nIntresse");
    // The associated company is left out of this text, while the kDotter and kUndersamtrak roles
    // both count. Unlike the text above, each name is followed by a line break, the last one too.
    EXPECT_EQ(list.GetDotterBolagText(), "Dotter 1\nDotter 2\n");

    // Without a parent company there is no structure below "Samtrak"; the
    // companies without a parent are not taken as its subsidiaries.
    CBolagHanterare utan;
    // GetModerBolagID gives 0 when there is no parent company, and A's parent id is also 0.
    // Comparing the two without first checking that a parent exists would list A as a subsidiary.
    Add(utan, 1, CBolag::kDotter, "A", 0);
    EXPECT_EQ(utan.GetSamtrakText(), "Samtrak");
    EXPECT_EQ(utan.GetDotterBolagText(), "");
}

TEST_F(BolagHanterareTest, EnsureModerBolagPutsTheNewParentFirst) {
    // The new parent takes its name and organisation number from these client details, and
    // m_bFranKlient marks that it came from them.
    ShellServices().klientStart = {"Klient AB", "556000-0009", "K-9", ""};
    Add(list, 2, CBolag::kDotter, "A");
    Add(list, 3, CBolag::kDotter, "B");
    list.EnsureModerBolag();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Klient AB", "A", "B"}));
    const CBolag* moder = list.GetAt(0);
    EXPECT_EQ(moder->m_nRoll, CBolag::kModer);
    // The id is the largest plus one, 3 + 1 = 4, although the company is placed first; position
    // and id do not follow each other.
    EXPECT_EQ(moder->m_nID, 4);
    EXPECT_EQ(moder->m_strOrgNr, "556000-0009");
    EXPECT_TRUE(moder->m_bFranKlient);
    // A parent exists now, so a second call adds nothing and the method can be called repeatedly.
    list.EnsureModerBolag();
    EXPECT_EQ(list.GetSize(), 3);
}

TEST_F(BolagHanterareTest, MinorityFollowsTheShareOfCapital) {
    struct Case {
        const char* name;
        int roll;
        const char* andel;  // stored form; "#" invalid
        bool minoritet;
    };
    // Minority needs a valid, filled-in share below 100. An empty or invalid share does not count
    // as 0 %, and 99.999999 must not be rounded up to 100 before the comparison.
    const Case cases[] = {
        {"below 100 %", CBolag::kDotter, "60", true},
        {"100 %", CBolag::kDotter, "100", false},
        {"just below", CBolag::kDotter, "99.999999", true},
        {"an empty share", CBolag::kDotter, "", false},
        {"an invalid share", CBolag::kDotter, "#", false},
        {"the parent is left alone", CBolag::kModer, "60", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, as the company has id 1 each time and must not meet the one
        // from the case before.
        CBolagHanterare companies;
        CBolag& company = Add(companies, 1, c.roll, "A");
        // Both flags start as false, so a true afterwards can only come from UpdateAndelar, which
        // sets the two together.
        company.m_bMinoritetFTab = false;
        company.m_bAutoMinoritet = false;
        if (std::string(c.andel) == "#") {
            company.m_Andel.SetInvalid();
        } else {
            company.m_Andel.ParseStored(c.andel);
        }
        companies.UpdateAndelar();
        EXPECT_EQ(company.m_bMinoritetFTab, c.minoritet);
        EXPECT_EQ(company.m_bAutoMinoritet, c.minoritet);
    }
    // With the setting off nothing changes.
    ShellServices().minoritetFTab = false;
    CBolag& company = Add(list, 1, CBolag::kDotter, "A");
    company.m_Andel.ParseStored("10");
    company.m_bMinoritetFTab = false;
    list.UpdateAndelar();
    EXPECT_FALSE(company.m_bMinoritetFTab);
}

TEST_F(BolagHanterareTest, UpdateValutorRefreshesEveryCompany) {
    CBolag& a = Add(list, 1, CBolag::kModer, "A");
    CBolag& b = Add(list, 2, CBolag::kDotter, "B");
    b.SetValuta("EUR");
    // The rate is changed after B got its currency, so B has to fetch it again. "EUR" is reached
    // by index 1 and must be changed before the removal below, which shifts it to 0.
    group.GetValutaData().GetAt(1)->SetFileField(CValuta::kUtgBK, "12.5");
    group.GetValutaData().Remove(group.GetValutaData().GetAt(0));  // "SEK" goes
    list.UpdateValutor();
    // A was given no currency in this test and ends with an empty one once "SEK" is gone. B's
    // "EUR" still exists, so B keeps it and takes over the new rate, shown with four decimals.
    EXPECT_EQ(a.m_strValuta, "");
    EXPECT_EQ(b.m_strValuta, "EUR");
    EXPECT_EQ(b.m_Valuta.GetField(CValuta::kUtgBK, true), "12.5000");
}

TEST_F(BolagHanterareTest, ResetKolumnerGivesEmptyColumnSetsTheGroupsRows) {
    for (const char* code : {"A", "B", "C"}) {
        CRad rad;
        rad.m_strRadId = code;
        group.m_KolumnHanterare.AddRow(&rad);
    }
    CBolag& filled = Add(list, 1, CBolag::kModer, "A");
    // One row is enough for the column set to count as filled: it keeps its single row and is not
    // extended to the group's three.
    filled.m_Kolumner.InsertRow(-1);
    CBolag& empty = Add(list, 2, CBolag::kDotter, "B");
    list.ResetKolumner();
    EXPECT_EQ(filled.m_Kolumner.GetRowCount(), 1);
    EXPECT_EQ(empty.m_Kolumner.GetRowCount(), 3);
    // The balances are kept in step with the rows, one for each of the three rows taken over.
    EXPECT_EQ(empty.m_Kolumner.m_SaldoTillTabla.GetCount(), 3);
}

TEST_F(BolagHanterareTest, CopyMakesAWorkingCopy) {
    int rebuilt = 0;
    ShellServices().rebuildCompanyTableWindow = [&] { ++rebuilt; };
    list.SetNamn("Koncernen");
    list.SetNamn2("Andra");
    Add(list, 3, CBolag::kModer, "A");
    CBolagHanterare copy;
    // Has to be set before Copy, which otherwise has the company-table window rebuilt, as the copy
    // back into the group's list does further down.
    copy.m_bQuiet = true;
    copy.Copy(list);
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(copy.GetNamn(), "Koncernen");
    EXPECT_EQ(copy.GetNamn2(), "Andra");
    ASSERT_EQ(copy.GetSize(), 1);
    // The companies are duplicated, not shared, so changes to the working copy do not reach the
    // group's list until it is copied back.
    EXPECT_NE(copy.GetAt(0), list.GetAt(0));

    // A company added to the copy without an id gets one; copied back, the
    // group's list has the company-table window rebuilt.
    auto added = std::make_unique<CBolag>();
    added->m_strNamn = "Ny";
    copy.Add(std::move(added));
    list.Copy(copy);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "Ny"}));
    // The copy's largest id was 3, so the new company got 4, and the id came along when the list
    // was copied back.
    EXPECT_EQ(list.GetAt(1)->m_nID, 4);
}

// The list record of a version: the names from 16 and 49, the count and
// the companies.
Bytes BuildListRecord(int v, const std::vector<Bytes>& companies, int count) {
    RecordBuilder b;
    if (v >= 16) b.Text("Koncernen");
    if (v >= 49) b.Text("Andra namnet");
    // The count is a separate argument and not taken from the companies, so that a record can
    // claim more companies than it holds.
    b.I32(count);
    for (const Bytes& company : companies) b.Append(company);
    return b.bytes;
}

TEST_F(BolagHanterareTest, TheRecordReadsBack) {
    StoredCompany moder;
    moder.roll = CBolag::kModer;
    moder.id = 1;
    moder.moderId = 0;
    moder.namn = "Moder AB";
    moder.visaSamtrak = 1;
    moder.autoMinoritet = 0;
    StoredCompany dotter;
    dotter.autoMinoritet = 0;  // kept only with minority
    const Bytes record = BuildListRecord(kSamtrakFileVersion,
                                         {BuildCompanyRecord(kSamtrakFileVersion, moder),
                                          BuildCompanyRecord(kSamtrakFileVersion, dotter)},
                                         2);
    const ReadResult r = ReadRecord(folder, record, kSamtrakFileVersion, [&](CPCacheFile& f) { return list.Load(f); });
    ASSERT_TRUE(r.result);
    EXPECT_EQ(list.GetNamn(), "Koncernen");
    EXPECT_EQ(list.GetNamn2(), "Andra namnet");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Moder AB", "Dotter AB"}));
    // The second company shows up under the first, so the roles and the parent ids were read along
    // with the names.
    EXPECT_EQ(list.GetSamtrakText(), "Samtrak\nModer AB\nDotter AB");
    // Saving the loaded list must give the same bytes, which covers the fields not compared one by
    // one above.
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(list.Save(f)); }), record);
}

TEST_F(BolagHanterareTest, AVersion15ListHasEmptyNames) {
    // Names are set beforehand because a version 15 record starts directly with the count: the
    // load has to empty both, not just leave them unread.
    list.SetNamn("Gammalt");
    list.SetNamn2("Gammalt");
    StoredCompany company;
    company.saldo[0] = "1";
    company.saldo[1] = "2";
    const Bytes record = BuildListRecord(15, {BuildCompanyRecord(15, company)}, 1);
    const ReadResult r = ReadRecord(folder, record, 15, [&](CPCacheFile& f) { return list.Load(f); });
    ASSERT_TRUE(r.result);
    EXPECT_EQ(list.GetNamn(), "");
    EXPECT_EQ(list.GetNamn2(), "");
    EXPECT_EQ(list.GetSize(), 1);

    // Version 48 lies between the two limits, 16 and 49, so the record has the first name but not
    // the second. A count of 0 is valid and loads.
    const Bytes v48 = BuildListRecord(48, {}, 0);
    ASSERT_TRUE(ReadRecord(folder, v48, 48, [&](CPCacheFile& f) { return list.Load(f); }).result);
    EXPECT_EQ(list.GetNamn(), "Koncernen");
    EXPECT_EQ(list.GetNamn2(), "");
}

TEST_F(BolagHanterareTest, ACompanyReadWithoutAnIdGetsTheIdAfterThoseRead) {
    std::vector<Bytes> companies;
    // Ids are given in reading order from the largest so far: after 3 the first 0 becomes 4, then
    // 1 is kept, and the last 0 becomes 5.
    for (int id : {3, 0, 1, 0}) {
        StoredCompany company;
        company.id = id;
        companies.push_back(BuildCompanyRecord(kSamtrakFileVersion, company));
    }
    const Bytes record = BuildListRecord(kSamtrakFileVersion, companies, 4);
    ASSERT_TRUE(ReadRecord(folder, record, kSamtrakFileVersion, [&](CPCacheFile& f) { return list.Load(f); }).result);
    std::vector<int> ids;
    for (int i = 0; i < list.GetSize(); ++i) ids.push_back(list.GetAt(i)->m_nID);
    EXPECT_EQ(ids, (std::vector<int>{3, 4, 1, 5}));
}

TEST_F(BolagHanterareTest, TheCompanyCountIsChecked) {
    // This company must survive each failed load. With a count of 2 the first company in the
    // record can be read in full, yet the list still holds "Kvar", so its contents may be replaced
    // only once the whole record has been read.
    Add(list, 1, CBolag::kModer, "Kvar");
    const Bytes one = BuildCompanyRecord(kSamtrakFileVersion, StoredCompany());
    struct Case {
        const char* name;
        int count;
    };
    const Case cases[] = {
        {"a negative count", -1},
        {"more companies than the file holds", 2},
        {"a count beyond any file", 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, since exactly one message is expected from each failed load.
        messages.boxes.clear();
        const ReadResult r = ReadRecord(folder, BuildListRecord(kSamtrakFileVersion, {one}, c.count),
                                        kSamtrakFileVersion, [&](CPCacheFile& f) { return list.Load(f); });
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        EXPECT_EQ(Names(list), std::vector<std::string>{"Kvar"});
    }
}

}  // namespace
