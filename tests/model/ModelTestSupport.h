// Shared set-up of the group data model's tests: an open group with test
// answers for the parts that belong to the shell, records written to and
// read from real files, and synthetic records of older file versions built
// byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NumSeparatorsGuard.h"
#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/CacheFile.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"

namespace modeltest {

using Bytes = std::vector<unsigned char>;

// The open group with fixed answers where the shell's launch data would
// answer.
class TestGroup : public CSamtrakData {
public:
    CString GetKundnr() const override { return "K-1001"; }
    CString GetOrgnr() const override { return "556000-0001"; }
    CString GetNamn() const override { return name; }
    CString GetFtgNamn() const override { return GetNamn(); }

    // The name the launch data gives; a test of long names sets its own.
    CString name = "Koncernen AB";
};

// The amounts' separators as the tests write them (',' and a blank) for
// the life of the object; the process's own come back afterwards.
class SwedishSeparators : public NumSeparatorsGuard {
public:
    SwedishSeparators() : NumSeparatorsGuard(',', ' ') {}
};

// A date from its text; the empty text gives the empty date.
inline CPDateEx Date(const char* text) {
    CPDateEx date;
    if (*text) date.SetText(text);
    return date;
}

// A two-decimal amount from its stored form ('.' and no grouping).
inline CNum2 StoredNum2(const char* text) {
    CNum2 amount;
    amount.ParseStored(text);
    return amount;
}

// The stored form of an amount; "#" for an invalid one.
inline std::string StoredText(const CNum& amount) {
    return amount.IsInvalid() ? "#" : amount.Format(0, '.', 0).str();
}

// Appends a currency to the group's currency table; the amounts in the
// stored form.
inline CValuta& AddValuta(CSamtrakData& group, const char* name, const char* code, const char* antal,
                          const char* ingBK, const char* utgBK, const char* gk, const char* ek = "0") {
    auto valuta = std::make_unique<CValuta>();
    valuta->m_strNamn = name;
    valuta->m_strKod = code;
    valuta->SetFileField(CValuta::kAntal, antal);
    valuta->SetFileField(CValuta::kIngBK, ingBK);
    valuta->SetFileField(CValuta::kUtgBK, utgBK);
    valuta->SetFileField(CValuta::kGK, gk);
    valuta->SetFileField(CValuta::kEK, ek);
    return *group.GetValutaData().Add(std::move(valuta));
}

// The currency table most tests start from: kronor, euro and US dollars.
inline void AddStandardValutor(CSamtrakData& group) {
    AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
    AddValuta(group, "Euro", "EUR", "1", "10.85", "11.1", "10.95", "11");
    AddValuta(group, "Amerikanska dollar", "USD", "1", "9.5", "9.75", "9.6");
}

// A record built field by field in the typed stream's encoding.
class RecordBuilder {
public:
    RecordBuilder& I32(int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    RecordBuilder& Text(const std::string& text) {
        bytes.push_back(static_cast<unsigned char>(text.size()));
        bytes.push_back(static_cast<unsigned char>(text.size() >> 8));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return *this;
    }
    RecordBuilder& Append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Bytes bytes;
};

// Writes a record through the typed writer and returns the file's bytes.
inline Bytes WriteRecord(const TempFolder& folder, const std::function<void(CPCacheFile&)>& write) {
    const std::string path = folder.File("record.bin");
    CPWriteFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    file.SetWriteMode();
    write(file);
    file.Close();
    EXPECT_TRUE(file.IsOK());
    return TempFolder::ReadAll(path);
}

// Where two records part, with the bytes that follow in each.
inline std::string FirstDifference(const Bytes& a, const Bytes& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    auto tail = [i](const Bytes& bytes) {
        std::string out;
        for (size_t j = i; j < bytes.size() && j < i + 24; ++j) out += std::to_string(bytes[j]) + " ";
        return out;
    };
    return std::to_string(i) + ": " + tail(a) + "| " + tail(b);
}

// Reads bytes as a record of the given file version; the reader's result
// and whether the file kept its error flag clear.
struct ReadResult {
    bool result = false;
    bool fileOK = false;
};

// readBlockSize: the bytes a block read asks for (small blocks meet many
// block ends in a small record).
inline ReadResult ReadRecord(const TempFolder& folder, const Bytes& bytes, int version,
                             const std::function<bool(CPCacheFile&)>& read,
                             unsigned readBlockSize = CPCacheFile::kReadBlockSize) {
    const std::string path = folder.File("input.bin");
    TempFolder::WriteAll(path, bytes);
    CReadFileVersionScope scope(version);
    CPReadFile file(readBlockSize);
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    file.SetReadMode();
    ReadResult out;
    out.result = read(file);
    out.fileOK = file.IsOK();
    return out;
}

// Every test runs with the shell's defaults, an open group and a scripted
// message output.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { ResetShellServices(); }
    void TearDown() override {
        ResetShellServices();
        SetReadFileVersion(-1);
    }

    TempFolder folder;
    CScriptedMessageOutput messages;
    TestGroup group;
};

}  // namespace modeltest
