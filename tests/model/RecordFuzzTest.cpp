// Damaged records of the group data file: every cut-off prefix and a
// bounded number of randomly changed copies of valid records. A record
// either reads, or fails with the file's error flag set, one message and
// the object as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "AccountTestSupport.h"
#include "ModelTestSupport.h"
#include "model/accounts/KontoHanterare.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"

namespace {

using namespace modeltest;

// The count applies to each Fuzz call. Reads that restore the object after a mutation was accepted
// come on top of it.
constexpr int kMutationsPerRecord = 250;
// Versions handed to the reader with mutated bytes. The bytes start from a record in the current
// layout, so with an older number the reader meets data laid out for another version.
const int kVersions[] = {kSamtrakFileVersion, 114, 88, 81, 64, 36, 22, 8, 3};

// Each test fills one object with non-default values and hands Fuzz a save and a load function for
// that same object. Fuzz takes the saved bytes as the known state, then reads damaged copies back
// into the object. The object must be in the known state before every read, since a failed read is
// judged by saving it again and comparing bytes.
class RecordFuzzTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto company = std::make_unique<CBolag>();
        company->m_nID = 1;
        company->m_nRoll = CBolag::kModer;
        // The company joins before the rows are added, because AddRow also extends the columns of
        // companies already in the group. CompanyColumnHandler relies on this when it fills rows 0
        // and 5.
        group.m_BolagHanterare.Add(std::move(company));
        CKolumnHanterare& table = group.m_KolumnHanterare;
        const char* codes[] = {"RR", "NO", "ÅR", "T", "KA", "EKFÅR"};
        for (const char* code : codes) {
            CRad rad;
            rad.m_strRadId = code;
            rad.m_strNamn = code;
            rad.m_strIntervall = "1910..1979";
            rad.m_nNiva = 1;
            rad.m_strStdRadId = "ATI7";
            table.AddRow(&rad);
        }
        table.m_Samtrak.GetAt(1).SetFileText("-1234");
        table.m_Samtrakjust.GetAt(2).SetFileText("0.5");
        table.SetDefaultKursTyp(true);
    }

    // Fuzzes the reader of one kind of record whose object writes its
    // current state with save.
    void Fuzz(const char* name, const std::function<void(CPCacheFile&)>& save,
              const std::function<bool(CPCacheFile&)>& load) {
        SCOPED_TRACE(name);
        const Bytes valid = WriteRecord(folder, save);
        const Bytes before = valid;
        auto check = [&](const Bytes& input, int version, const std::string& what) {
            // Emptied for each read, so that the count below covers this read alone.
            messages.boxes.clear();
            const ReadResult r = ReadRecord(folder, input, version, load);
            if (!r.result) {
                EXPECT_FALSE(r.fileOK) << what;
                EXPECT_EQ(messages.boxes.size(), 1u) << what;
                // Saving again shows whether a failed read left a partial change behind, in
                // whatever fields the record stores.
                EXPECT_EQ(WriteRecord(folder, save), before) << what;
            } else {
                EXPECT_TRUE(r.fileOK) << what;
                EXPECT_TRUE(messages.boxes.empty()) << what;
            }
            return r.result;
        };

        // Every cut-off prefix of a current record fails and changes nothing.
        for (size_t length = 0; length < valid.size(); ++length) {
            // Lengths run from 0, the empty file, to one byte short of the whole record.
            const Bytes cut(valid.begin(), valid.begin() + static_cast<long>(length));
            EXPECT_FALSE(check(cut, kSamtrakFileVersion, "cut at " + std::to_string(length)));
        }
        // The whole record reads back.
        ASSERT_TRUE(check(valid, kSamtrakFileVersion, "whole"));

        // The fixed seed and plain remainders give the same mutations on every run, so the number
        // in a failure message identifies the input. Each input depends on all draws before it, so
        // repeating one means running the loop from the start.
        std::mt19937 random(20240307u);
        for (int i = 0; i < kMutationsPerRecord; ++i) {
            Bytes input = valid;
            const int changes = 1 + static_cast<int>(random() % 4);
            // A cut at position 0 empties the input. The loop must then stop, as the next position
            // would be a remainder by zero.
            for (int c = 0; c < changes && !input.empty(); ++c) {
                const size_t at = random() % input.size();
                // Overwrite with a random byte, overwrite with 0xFF, cut off, or insert. An
                // insertion at 4 in 10 bytes gives 11 and moves the old byte 4 to position 5. An
                // overwrite can hit an equal byte, so a mutated record may still be valid and
                // either outcome is accepted.
                switch (random() % 4) {
                    case 0: input[at] = static_cast<unsigned char>(random()); break;
                    case 1: input[at] = 0xFF; break;
                    case 2: input.resize(at); break;
                    default: input.insert(input.begin() + static_cast<long>(at), static_cast<unsigned char>(random()));
                }
            }
            const int version = kVersions[random() % std::size(kVersions)];
            if (check(input, version, "mutation " + std::to_string(i))) {
                // What was read writes again; restore the known state.
                WriteRecord(folder, save);
                // An accepted mutation has replaced the object's contents. Without this read the
                // next failure would be compared with the wrong state.
                ASSERT_TRUE(check(valid, kSamtrakFileVersion, "restore"));
            }
        }
    }
};

TEST_F(RecordFuzzTest, GroupColumnHandler) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    Fuzz("group handler", [&](CPCacheFile& f) { table.Save(f); }, [&](CPCacheFile& f) { return table.Load(f); });
}

TEST_F(RecordFuzzTest, CompanyColumnHandler) {
    CBolagKolumnHanterare& handler = group.m_BolagHanterare.GetAt(0)->m_Kolumner;
    handler.m_SaldoBokslut.GetAt(0).SetFileText("99.99");
    handler.m_OmrDiff.GetAt(5).SetFileText("-7");
    Fuzz("company handler", [&](CPCacheFile& f) { handler.Save(f); }, [&](CPCacheFile& f) { return handler.Load(f); });
}

TEST_F(RecordFuzzTest, AccountList) {
    CKontoHanterare& list = group.m_BolagHanterare.GetAt(0)->m_KontoHanterare;
    // The numbers are not in numeric order: the five-digit 19300 comes before 2640.
    for (int nr : {1910, 19300, 2640}) {
        CKonto konto(nr);
        konto.SetNamn("Konto");
        konto.SetSaldo(accounttest::StoredAmount("12.5"));
        list.AddKonto(konto);
    }
    list.GetKopplingar()[1910] = CKontoKoppling{1910, 1910, -1, 1, 2, 3, 4};
    list.m_nKontoplanTyp = 2;
    Fuzz("account list", [&](CPCacheFile& f) { list.Save(f); }, [&](CPCacheFile& f) { return list.Load(f); });
}

TEST_F(RecordFuzzTest, CompanyList) {
    AddStandardValutor(group);
    CBolagHanterare& list = group.m_BolagHanterare;
    list.SetNamn("Koncernen");
    CBolag* moder = list.GetAt(0);
    moder->m_strNamn = "Moder AB";
    moder->m_Kolumner.m_SaldoBokslut.GetAt(0).SetFileText("1500.25");
    auto dotter = std::make_unique<CBolag>();
    dotter->m_nRoll = CBolag::kDotter;
    // Refers to the parent added in SetUp, whose id is 1.
    dotter->m_nModerID = 1;
    dotter->m_strNamn = "Dotter GmbH";
    dotter->SetValuta("EUR");
    dotter->m_Andel.ParseStored("75");
    dotter->m_strTablaNot = "Not";
    dotter->m_AvrBRT.ParseStored("-2");
    CKonto konto(1930);
    konto.SetSaldo(accounttest::StoredAmount("-40.5"));
    dotter->m_KontoHanterare.AddKonto(konto);
    // The list takes over the company and dotter is empty afterwards, so later changes go through
    // the returned pointer.
    CBolag* added = list.Add(std::move(dotter));
    // This company joins after the group's rows were added, so its columns get one row for each of
    // them here, before row 2 is filled.
    for (int i = 0; i < group.m_KolumnHanterare.GetRowCount(); ++i) added->m_Kolumner.InsertRow(-1);
    added->m_Kolumner.m_OmrDiff.GetAt(2).SetFileText("3");
    // Only the list is used from here on, so the test does not depend on the company pointers
    // staying valid across a load.
    Fuzz("company list", [&](CPCacheFile& f) { list.Save(f); }, [&](CPCacheFile& f) { return list.Load(f); });
}

TEST_F(RecordFuzzTest, AmountUnit) {
    group.m_Enhet.Set(1, "SEK");
    group.m_Enhet.BuildText("tkr");
    Fuzz("unit", [&](CPCacheFile& f) { group.m_Enhet.Save(f); }, [&](CPCacheFile& f) { return group.m_Enhet.Load(f); });
}

TEST_F(RecordFuzzTest, YearEndDataFields) {
    group.m_RakStart.SetText("2013-01-01");
    group.m_RakSlut.SetText("2013-12-31");
    group.m_PeriodSlut.SetText("2013-12-31");
    group.m_strPeriodNot = "Not";
    group.m_bLastBokslut = 1;
    group.m_strLastAv = "ABC";
    Fuzz("year-end data", [&](CPCacheFile& f) { group.WriteBokfFields(f); },
         [&](CPCacheFile& f) { return group.ReadBokfFields(f); });
}

}  // namespace
