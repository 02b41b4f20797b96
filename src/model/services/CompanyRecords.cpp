#include "model/services/CompanyRecords.h"

#include <array>

#include "foundation/values/Num.h"
#include "model/data/DataFile.h"
#include "platform/CString.h"

namespace {

// The free-equity amounts: thirteen whole-unit amounts, each stored as its
// amount text, with no version gate of their own.
class CDefaultFrEKData : public CBolagDelPost {
public:
    Typ GetTyp() const override { return kFrEKData; }
    void Save(CPCacheFile& file) const override {
        for (const CNum0E& amount : m_amounts) file.WriteNum(amount);
    }
    bool Load(CRecordReader& in) override {
        std::array<CNum0E, 13> amounts;
        for (CNum0E& amount : amounts) in.ReadNum(amount);
        if (!in.IsOK()) return false;
        m_amounts = amounts;
        return true;
    }
    void CopyFrom(const CBolagDelPost& other) override {
        const auto* same = dynamic_cast<const CDefaultFrEKData*>(&other);
        if (same) m_amounts = same->m_amounts;
        else Clear();
    }
    void Clear() override { m_amounts = {}; }

private:
    std::array<CNum0E, 13> m_amounts;
};

// The annual-report references: the unit text (stored from version 84), the
// electronic-accounts mark (from version 103), then the count of the
// references and the references (from version 78).
class CDefaultArRefHanterare : public CBolagDelPost {
public:
    Typ GetTyp() const override { return kArRefHanterare; }
    void Save(CPCacheFile& file) const override {
        file.WriteString(m_strEnhet);
        file.WriteString(m_strEMark);
        file.WriteInt(0);
    }
    bool Load(CRecordReader& in) override {
        const int version = in.Version();
        if (version < 78) return true;
        CString unit = m_strEnhet;
        CString mark = m_strEMark;
        if (version > 83) unit = in.ReadString();
        if (version > 102) mark = in.ReadString();
        const int32_t count = in.ReadInt();
        if (!in.IsOK()) return false;
        if (count > 0) {
            in.Fail();
            return false;
        }
        m_strEnhet = unit;
        m_strEMark = mark;
        return true;
    }
    void CopyFrom(const CBolagDelPost& other) override {
        Clear();
        if (const auto* same = dynamic_cast<const CDefaultArRefHanterare*>(&other)) {
            m_strEnhet = same->m_strEnhet;
            m_strEMark = same->m_strEMark;
        }
    }
    void Clear() override {
        m_strEnhet.Empty();
        m_strEMark = "Nej";
    }

private:
    CString m_strEnhet;
    CString m_strEMark;
};

// The annual-report values: the count of the entries and the entries, read
// from version 42.
class CDefaultMatrixValues : public CBolagDelPost {
public:
    Typ GetTyp() const override { return kMatrixValues; }
    void Save(CPCacheFile& file) const override { file.WriteInt(0); }
    bool Load(CRecordReader& in) override {
        if (in.Version() <= 41) return true;
        const int32_t count = in.ReadInt();
        if (!in.IsOK()) return false;
        if (count > 0) {
            in.Fail();
            return false;
        }
        return true;
    }
    void CopyFrom(const CBolagDelPost&) override {}
    void Clear() override {}
};

// The marked-done list of the closing check: the count of the marks and the
// marks (code, signature, date and detail each). A count of 0 is no marks;
// any other count holds marks this record cannot keep (or is damaged), so
// the read fails.
class CDefaultKlarCheckList : public CBolagDelPost {
public:
    Typ GetTyp() const override { return kKlarCheckList; }
    void Save(CPCacheFile& file) const override { file.WriteInt(0); }
    bool Load(CRecordReader& in) override {
        const int32_t count = in.ReadInt();
        if (!in.IsOK()) return false;
        if (count != 0) {
            in.Fail();
            return false;
        }
        return true;
    }
    void CopyFrom(const CBolagDelPost&) override {}
    void Clear() override {}
};

constexpr int kKinds = 4;

std::array<CBolagDelPostFactory, kKinds>& Factories() {
    static std::array<CBolagDelPostFactory, kKinds> factories;
    return factories;
}

}  // namespace

CBolagDelPostFactory SetBolagDelPostFactory(CBolagDelPost::Typ typ, CBolagDelPostFactory factory) {
    CBolagDelPostFactory& slot = Factories()[static_cast<size_t>(typ)];
    CBolagDelPostFactory previous = std::move(slot);
    slot = std::move(factory);
    return previous;
}

std::unique_ptr<CBolagDelPost> CreateBolagDelPost(CBolagDelPost::Typ typ) {
    if (const CBolagDelPostFactory& factory = Factories()[static_cast<size_t>(typ)]) {
        if (auto record = factory()) return record;
    }
    switch (typ) {
        case CBolagDelPost::kFrEKData: return std::make_unique<CDefaultFrEKData>();
        case CBolagDelPost::kArRefHanterare: return std::make_unique<CDefaultArRefHanterare>();
        case CBolagDelPost::kMatrixValues: return std::make_unique<CDefaultMatrixValues>();
        case CBolagDelPost::kKlarCheckList: return std::make_unique<CDefaultKlarCheckList>();
    }
    return nullptr;
}
