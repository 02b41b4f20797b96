// The annual-report references of a company: the store's record under
// every version gate, its golden bytes, generated round trips, copying and
// clearing, its answers to the balance queries, and a group holding
// references that is saved and opened byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CompanyRecordSupport.h"
#include "GroupTestSupport.h"
#include "RoundTripProperty.h"
#include "model/company/ArRef.h"
#include "model/company/Bolag.h"
#include "model/services/BalanceServices.h"
#include "platform/File.h"

namespace {

using namespace modeltest;

// The store registered as the companies' record for the life of the object.
class InstalledArRefs {
public:
    // Registration is tied to a scope, so a failed ASSERT that leaves the test early still removes
    // it and the next test starts without it.
    InstalledArRefs() { InstallArRefRecords(); }
    ~InstalledArRefs() { UninstallArRefRecords(); }
    // A copy would unregister the store a second time, and while the first object still counts on
    // it.
    InstalledArRefs(const InstalledArRefs&) = delete;
    InstalledArRefs& operator=(const InstalledArRefs&) = delete;
};

// One reference as the tests compare it: key, row name, note name and the
// two amounts in their stored form.
std::string Describe(const CArRef& ref) {
    // Both amounts are compared as stored text, so a mismatch prints readably and no number
    // formatting of the platform plays in.
    return ref.m_strName.str() + "|" + ref.m_strText.str() + "|" + ref.m_strSecondText.str() + "|" +
           StoredText(ref.m_Amount) + "|" + StoredText(ref.m_SecondAmount);
}

// The first element is the unit and the mark joined by "/", followed by one element per reference
// in list order. A cleared store is therefore the single element "/Nej".
std::vector<std::string> Describe(const CArRefHanterare& store) {
    std::vector<std::string> out{store.m_strEnhet.str() + "/" + store.m_strEMark.str()};
    for (int i = 0; i < store.GetCount(); ++i) out.push_back(Describe(store.GetAt(i)));
    return out;
}

// The argument order here, with the note last, follows the constructor and not the stored record,
// where both amounts come before the row name.
std::unique_ptr<CArRef> Ref(const char* key, const char* text, int amount, int previous, const char* note) {
    return std::make_unique<CArRef>(key, text, CNum0(amount), CNum0(previous), note);
}

class ArRefTest : public ModelTest {
protected:
    Bytes Write(const CArRefHanterare& store) {
        return WriteRecord(folder, [&](CPCacheFile& f) { store.Save(f); });
    }
    // Reads bytes of a version into the store; the answer of its load.
    bool Read(const Bytes& bytes, int version, CArRefHanterare& store) {
        // The whole result is kept in last, because tests check the file's state (fileOK) apart
        // from the answer of Load. It describes only the latest Read.
        last = ReadRecord(folder, bytes, version, [&](CPCacheFile& f) {
            CRecordReader in(f);
            return store.Load(in);
        });
        return last.result;
    }

    ReadResult last;
};

TEST_F(ArRefTest, ANewStoreAndItsClearing) {
    // A new store and a cleared one are not equal: the mark is empty in the first and "Nej" in the
    // second.
    CArRefHanterare store;
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(store.m_strEnhet, "");
    EXPECT_EQ(store.m_strEMark, "");
    // Clearing a new store gives it the mark "Nej".
    store.RemoveAll();
    EXPECT_EQ(store.m_strEMark, "Nej");

    store.m_strEnhet = "tkr";
    store.m_strEMark = "Ja";
    store.Add(Ref("EKB4", "Balanserat", 10, 9, "Not 5"));
    store.Clear();
    // Clear takes away the unit "tkr" and the reference, and turns the mark "Ja" into "Nej" rather
    // than into an empty text.
    EXPECT_EQ(Describe(store), (std::vector<std::string>{"/Nej"}));

    // A new reference: empty texts, both amounts 0; the full one rounds its
    // amounts to whole units.
    const CArRef empty;
    EXPECT_EQ(Describe(empty), "|||0|0");
    CNum2 amount;
    // An amount with two decimals is passed to a constructor that keeps whole units: 12.50 becomes
    // 13, so the half is rounded up and not cut off.
    amount.ParseStored("12.50");
    const CArRef full("ÅR", "Årets resultat", amount, CNum0(-3), "Not 1");
    EXPECT_EQ(Describe(full), "ÅR|Årets resultat|Not 1|13|-3");
}

// Spelling out the fields one by one catches a change of order or type that a round trip would
// miss, since Save and Load could change together and still agree.
TEST_F(ArRefTest, GoldenBytesOfTheCurrentLayout) {
    CArRefHanterare store;
    store.m_strEnhet = "tkr";
    store.m_strEMark = "Nej";
    store.Add(Ref("EKB4", "Rad", 1200, -5, "Not"));
    const Bytes expected = RecordBuilder()
                               .Text("tkr")
                               .Text("Nej")
                               .I32(1)
                               .Text("EKB4")
                               .Text("1200")
                               .Text("-5")
                               .Text("Rad")
                               .Text("Not")
                               .bytes;
    EXPECT_EQ(Write(store), expected);
}

// Each part of the layout at the version it arrives in, and the one before.
TEST_F(ArRefTest, EveryVersionGateAtItsOwnNumber) {
    // The cases sit on both sides of the version limits: 79 and 80 for the row name, 83 and 84 for
    // the unit, 102 and 103 for the mark.
    struct Case {
        const char* name;
        int version;
        std::vector<std::string> expected;  // unit/mark, then the references
    } cases[] = {
        {"77: nothing stored", 77, {"kept/kept"}},
        {"78: count, key and amounts", 78, {"kept/kept", "A|||1|2"}},
        {"79: still no row name", 79, {"kept/kept", "A|||1|2"}},
        {"80: the row name", 80, {"kept/kept", "A|Rad||1|2"}},
        {"83: still no unit", 83, {"kept/kept", "A|Rad||1|2"}},
        {"84: the unit", 84, {"tkr/kept", "A|Rad||1|2"}},
        {"85: the note name", 85, {"tkr/kept", "A|Rad|Not|1|2"}},
        {"102: still no mark", 102, {"tkr/kept", "A|Rad|Not|1|2"}},
        {"103: the mark", 103, {"tkr/Ja", "A|Rad|Not|1|2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBuilder b;
        // The unit and the mark stand before the count, although they arrived in later versions
        // than the references. For version 90 the record would be unit, count, key, two amounts,
        // row name and note, with no mark.
        if (c.version > 83) b.Text("tkr");
        if (c.version > 102) b.Text("Ja");
        // Below 78 not even a count is written. Load must then succeed without reading, as the
        // only bytes present are the trailing number.
        if (c.version >= 78) {
            b.I32(1).Text("A").Text("1").Text("2");
            if (c.version > 79) b.Text("Rad");
            if (c.version > 84) b.Text("Not");
        }
        b.I32(0x12345678);  // what follows the record stays unread
        CArRefHanterare store;
        // The preset texts show what Load leaves alone: a version that does not store the unit or
        // the mark must keep the "kept" it finds, not blank it.
        store.m_strEnhet = "kept";
        store.m_strEMark = "kept";
        ASSERT_TRUE(Read(b.bytes, c.version, store));
        EXPECT_TRUE(last.fileOK);
        EXPECT_EQ(Describe(store), c.expected);
    }
}

TEST_F(ArRefTest, LoadingAppendsAndACountOfZeroOrLessReadsNothing) {
    CArRefHanterare store;
    // Loading does not empty the store first, so this reference must still stand in front of the
    // two loaded ones. A caller who wants only the loaded references has to clear beforehand.
    store.Add(Ref("FÖRE", "", 0, 0, ""));
    const Bytes two =
        RecordBuilder().Text("").Text("").I32(2).Text("A").Text("1").Text("2").Text("").Text("").Text("B").Text("3")
            .Text("4").Text("").Text("").bytes;
    ASSERT_TRUE(Read(two, kSamtrakFileVersion, store));
    EXPECT_EQ(Describe(store), (std::vector<std::string>{"/", "FÖRE|||0|0", "A|||1|2", "B|||3|4"}));

    // A negative count is treated as an empty list and not as damage: the load succeeds, and the
    // unit and mark in front of the count are taken.
    for (int count : {0, -1}) {
        SCOPED_TRACE(count);
        CArRefHanterare none;
        ASSERT_TRUE(Read(RecordBuilder().Text("kr").Text("Nej").I32(count).bytes, kSamtrakFileVersion, none));
        EXPECT_TRUE(last.fileOK);
        EXPECT_EQ(Describe(none), (std::vector<std::string>{"kr/Nej"}));
    }
}

// Load has to be all or nothing: it may change the store only once the entire record has been
// read.
TEST_F(ArRefTest, ADamagedRecordChangesNothing) {
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        // Two million references cannot stand in a few bytes: refused before
        // anything is made.
        {"count beyond the file", RecordBuilder().Text("").Text("").I32(2000000).Text("A").bytes},
        {"cut inside the second reference",
         RecordBuilder().Text("").Text("").I32(2).Text("A").Text("1").Text("2").Text("").Text("").Text("B").bytes},
        {"cut inside the unit", Bytes{5, 0, 'k'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store starts with a unit and a reference so that a partial load shows. In the second
        // case the first reference, A, is complete in the bytes, yet it must not be added when the
        // second one is cut off.
        CArRefHanterare store;
        store.m_strEnhet = "före";
        store.Add(Ref("X", "", 1, 1, ""));
        EXPECT_FALSE(Read(c.bytes, kSamtrakFileVersion, store));
        EXPECT_FALSE(last.fileOK);
        EXPECT_EQ(Describe(store), (std::vector<std::string>{"före/", "X|||1|1"}));
    }
}

TEST_F(ArRefTest, GeneratedStoresReadBackAsTheyWereWritten) {
    // The fixed seed gives the same stores at each run, so the case number printed on a failure is
    // enough to find the case again.
    roundtrip::Generator gen(441);
    for (int i = 0; i < roundtrip::kCases; ++i) {
        CArRefHanterare store;
        store.m_strEnhet = gen.Text(8);
        store.m_strEMark = gen.Pick<CString>({"Ja", "Nej", ""});
        // Between 0 and 4 references are made, so stores without any reference are covered too.
        for (int n = gen.Int(0, 4); n > 0; --n) {
            CNum0 amount;
            amount.ParseStored(gen.Amount(0, false).c_str());
            CNum0 previous;
            previous.ParseStored(gen.Amount(0).c_str());
            store.Add(std::make_unique<CArRef>(gen.Text(12), gen.Text(30), amount, previous, gen.Text(30)));
        }
        const Bytes written = Write(store);
        CArRefHanterare again;
        ASSERT_TRUE(Read(written, kSamtrakFileVersion, again)) << i;
        EXPECT_EQ(Describe(again), Describe(store)) << i;
        // Writing the loaded store once more compares the bytes themselves, which also catches
        // differences that Describe does not show.
        EXPECT_EQ(Write(again), written) << i;
    }
}

TEST_F(ArRefTest, IndexesOutsideTheListAreRefused) {
    CArRefHanterare store;
    store.Add(Ref("A", "", 1, 2, ""));
    EXPECT_EQ(store.GetAt(0).m_strName, "A");
    // With one reference, index 1 is the first beyond the end. The const overload is asked
    // separately below, because it has to make the same check.
    EXPECT_THROW(store.GetAt(1), CInvalidArgException);
    EXPECT_THROW(store.GetAt(-1), CInvalidArgException);
    const CArRefHanterare& constant = store;
    EXPECT_THROW(constant.GetAt(1), CInvalidArgException);
}

TEST_F(ArRefTest, CopyingTakesTextsAndReferencesInOrder) {
    CArRefHanterare source;
    source.m_strEnhet = "MSEK";
    source.m_strEMark = "Ja";
    source.Add(Ref("A", "a", 1, 2, "n1"));
    source.Add(Ref("B", "b", 3, 4, "n2"));
    CArRefHanterare target;
    // The target is not empty at the start: CopyFrom must replace its content, unlike Load, which
    // appends.
    target.Add(Ref("GAMMAL", "", 0, 0, ""));
    // The cast selects the CopyFrom that takes the base class, so the store has to find out by
    // itself what kind of record it was given.
    target.CopyFrom(static_cast<const CBolagDelPost&>(source));
    EXPECT_EQ(Describe(target), Describe(source));
    // The copy stands on its own.
    source.GetAt(0).m_strName = "ÄNDRAD";
    EXPECT_EQ(target.GetAt(0).m_strName, "A");

    // A record of another class empties the store.
    class OtherRecord : public CBolagDelPost {
    public:
        // This record reports the store's own type number without being a CArRefHanterare. The
        // number alone must therefore not decide the copy; a cast that trusted it would read
        // members that do not exist here.
        Typ GetTyp() const override { return kArRefHanterare; }
        void Save(CPCacheFile&) const override {}
        bool Load(CRecordReader&) override { return true; }
        void CopyFrom(const CBolagDelPost&) override {}
        void Clear() override {}
    } other;
    target.CopyFrom(static_cast<const CBolagDelPost&>(other));
    EXPECT_EQ(Describe(target), (std::vector<std::string>{"/Nej"}));
}

TEST_F(ArRefTest, TheCompaniesAndTheBalanceQueriesUseTheRegisteredStore) {
    // Declared before the company, so the registration is in place when the company is made and is
    // removed only after the company is gone.
    InstalledArRefs installed;
    CBolag company;
    CArRefHanterare* store = AsArRefHanterare(company.GetArRefHanterare());
    ASSERT_NE(store, nullptr);
    store->Add(Ref("EKB4", "Balanserat", 100, 90, "Not 3"));
    store->Add(Ref("ÅR", "Resultat", -7, 5, ""));

    // The query takes the record as the company holds it and gives plain values in list order: the
    // row name becomes the first text and the note name the second.
    const std::vector<CArRefPostInfo> poster = GetArRefAtkomst().GetPoster(company.GetArRefHanterare());
    ASSERT_EQ(poster.size(), 2u);
    EXPECT_EQ(poster[0].m_strKey, "EKB4");
    EXPECT_EQ(StoredText(poster[0].m_Belopp), "100");
    EXPECT_EQ(StoredText(poster[0].m_FgBelopp), "90");
    EXPECT_EQ(poster[0].m_strText1, "Balanserat");
    EXPECT_EQ(poster[0].m_strText2, "Not 3");
    EXPECT_EQ(poster[1].m_strKey, "ÅR");

    // Only last year's amounts are set to zero: 90 and 5 become 0, while this year's 100 and -7,
    // the texts and the order stay.
    GetArRefAtkomst().NollstallFgBelopp(company.GetArRefHanterare());
    EXPECT_EQ(Describe(*store),
              (std::vector<std::string>{"/", "EKB4|Balanserat|Not 3|100|0", "ÅR|Resultat||-7|0"}));

    // Emptying the company's accounts empties its references.
    company.ClearKonton();
    // The store is fetched from the company again instead of using the earlier pointer, so the
    // check does not depend on ClearKonton keeping the same object.
    EXPECT_EQ(Describe(*AsArRefHanterare(company.GetArRefHanterare())), (std::vector<std::string>{"/Nej"}));
}

TEST_F(ArRefTest, WithoutTheRegistrationTheModelsOwnRecordStays) {
    {
        // The inner scope ends the registration before the second company is made, which shows
        // that uninstalling really brings the model's own record back.
        InstalledArRefs installed;
        EXPECT_NE(AsArRefHanterare(CBolag().GetArRefHanterare()), nullptr);
    }
    CBolag company;
    EXPECT_EQ(AsArRefHanterare(company.GetArRefHanterare()), nullptr);
    // For a record that is not this store the query answers with an empty list, so callers need
    // not check the kind first.
    EXPECT_TRUE(GetArRefAtkomst().GetPoster(company.GetArRefHanterare()).empty());
}

class ArRefGroupTest : public GroupTest {
protected:
    // A member is constructed before the test body runs, so the companies that the body builds
    // already get the registered store.
    InstalledArRefs installed;
};

TEST_F(ArRefGroupTest, AGroupWithReferencesIsSavedAndOpenedByteForByte) {
    BuildThreeCompanyGroup(group);
    for (int i = 0; i < group.m_BolagHanterare.GetSize(); ++i) {
        CArRefHanterare* store = AsArRefHanterare(group.m_BolagHanterare.GetAt(i)->GetArRefHanterare());
        ASSERT_NE(store, nullptr);
        store->m_strEMark = "Nej";
        if (i == 1) store->m_strEnhet = "tkr";
        // Company i gets i + 1 references, so the lists differ in length and a mix-up between
        // companies shows. For i = 1 they are EKB4 with 2000 and 0, then ÅR with 2001 and -1. The
        // braces and quotes in the texts must survive the file as well.
        for (int n = 0; n <= i; ++n)
            store->Add(Ref(n == 0 ? "EKB4" : "ÅR", "Rad {x}", 1000 * (i + 1) + n, -n, "Not \"7\""));
    }
    group.m_KolumnHanterare.RecalcAll(false, nullptr);
    ASSERT_TRUE(group.SaveFile());
    // The bytes are taken now because the second save goes to the same path.
    const Bytes saved = TempFolder::ReadAll(GroupFile(folder));

    group.Clear();
    // This is another name for the same group, not a second one; Clear above is what makes sure
    // that the content checked below comes from the file.
    CSamtrakData& opened = group;
    bool cancelled = false;
    ASSERT_EQ(ReadGroupFile(opened, GroupFile(folder), cancelled), CSamtrakData::kReadOK);
    EXPECT_TRUE(messages.boxes.empty());
    ASSERT_EQ(opened.m_BolagHanterare.GetSize(), 3);
    const CArRefHanterare* second = AsArRefHanterare(opened.m_BolagHanterare.GetAt(1)->GetArRefHanterare());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Describe(*second), (std::vector<std::string>{"tkr/Nej", "EKB4|Rad {x}|Not \"7\"|2000|0",
                                                           "ÅR|Rad {x}|Not \"7\"|2001|-1"}));

    ASSERT_TRUE(opened.SaveFile());
    // Equal bytes after open and save mean that nothing in the whole file, not only the
    // references, was lost or reordered on the way.
    EXPECT_EQ(TempFolder::ReadAll(GroupFile(folder)), saved);
}

}  // namespace
