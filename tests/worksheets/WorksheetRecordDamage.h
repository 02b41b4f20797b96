// The damage check every worksheet type's record tests share: the group's
// worksheet store, holding the worksheets under test and the vouchers they
// posted, is cut at every length and changed at random, and each input
// either reads, or fails with the file marked damaged, one message and the
// store as it was.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "model/ModelTestSupport.h"
#include "model/data/DataFile.h"
#include "model/documents/DocHant.h"

namespace wstest {

using modeltest::Bytes;
using modeltest::ReadRecord;
using modeltest::ReadResult;
using modeltest::WriteRecord;

// `versions` are the file versions a changed copy is read at (each type's
// version gates); `seed` and `mutations` fix the random changes.
inline void ExpectDamagedStoresLeaveTheStoreAsItWas(const TempFolder& folder, CScriptedMessageOutput& messages,
                                                    CDocHant& store, const std::vector<int>& versions,
                                                    uint32_t seed, int mutations) {
    auto save = [&store](CPCacheFile& file) { store.Save(file); };
    const Bytes valid = WriteRecord(folder, save);
    auto check = [&](const Bytes& input, int version, const std::string& what) {
        messages.boxes.clear();
        const ReadResult r = ReadRecord(folder, input, version, [&store](CPCacheFile& file) {
            CRecordReader in(file);
            return store.Load(in);
        });
        if (!r.result) {
            EXPECT_FALSE(r.fileOK) << what;
            EXPECT_EQ(messages.boxes.size(), 1u) << what;
            if (!messages.boxes.empty()) {
                EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.") << what;
            }
            EXPECT_EQ(WriteRecord(folder, save), valid) << what;
        } else {
            EXPECT_TRUE(r.fileOK) << what;
            EXPECT_TRUE(messages.boxes.empty()) << what;
        }
        return r.result;
    };
    for (size_t length = 0; length < valid.size(); ++length) {
        const Bytes cut(valid.begin(), valid.begin() + static_cast<long>(length));
        EXPECT_FALSE(check(cut, kSamtrakFileVersion, "cut at " + std::to_string(length)));
    }
    ASSERT_TRUE(check(valid, kSamtrakFileVersion, "whole"));
    std::mt19937 random(seed);
    for (int i = 0; i < mutations; ++i) {
        Bytes input = valid;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int c = 0; c < changes && !input.empty(); ++c) {
            const size_t at = random() % input.size();
            switch (random() % 4) {
                case 0: input[at] = static_cast<unsigned char>(random()); break;
                case 1: input[at] = 0xFF; break;
                case 2: input.resize(at); break;
                default: input.insert(input.begin() + static_cast<long>(at), static_cast<unsigned char>(random()));
            }
        }
        const int version = versions[random() % versions.size()];
        if (check(input, version, "mutation " + std::to_string(i))) {
            // What was read stands; the known store comes back.
            ASSERT_TRUE(check(valid, kSamtrakFileVersion, "restore"));
        }
    }
}

}  // namespace wstest
