/*
 * Keeps a company's references in memory, writes them to the group data file and reads them back
 * under the version gates. The store owns its references through unique pointers, so copying one
 * store to another clones each of them. Reading goes into locals first and reaches the members
 * once everything has been read. The balance queries get at the same data through a stateless
 * accessor, which install and uninstall put in place and take away together with the record
 * factory.
 */
#include "model/company/ArRef.h"

#include <utility>

#include "foundation/files/CacheFile.h"
#include "model/data/DataFile.h"
#include "model/services/BalanceServices.h"
#include "platform/File.h"

namespace {

// The versions from which each part of the layout is stored.
constexpr int kArRefFirstVersion = 78;
// The constants named Above are compared with >, so the part is stored from the next version on,
// while the first version is compared with < and counts itself. A version 84 file thus has the
// unit (84 > 83) and the row names, but neither note names (84 > 84 fails) nor the mark.
constexpr int kArRefTextAbove = 79;
constexpr int kArRefUnitAbove = 83;
constexpr int kArRefSecondTextAbove = 84;
constexpr int kArRefMarkAbove = 102;

// The least a stored reference takes: its key and its two amounts.
constexpr uint64_t kArRefMinBytes = 3 * kTextBytes;

// The store read by the balance queries and the annual-report import.
class CArRefHanterareAtkomst : public CArRefAtkomst {
public:
    // The entries come in store order, and a record of another class gives an empty list.
    std::vector<CArRefPostInfo> GetPoster(const CBolagDelPost& refs) const override {
        std::vector<CArRefPostInfo> poster;
        const CArRefHanterare* store = AsArRefHanterare(refs);
        if (!store) return poster;
        for (int i = 0; i < store->GetCount(); ++i) {
            const CArRef& ref = store->GetAt(i);
            CArRefPostInfo info;
            info.m_strKey = ref.m_strName;
            info.m_Belopp.CopyFrom(ref.m_Amount);
            info.m_FgBelopp.CopyFrom(ref.m_SecondAmount);
            info.m_strText1 = ref.m_strText;
            info.m_strText2 = ref.m_strSecondText;
            poster.push_back(std::move(info));
        }
        return poster;
    }
    void NollstallFgBelopp(CBolagDelPost& refs) const override {
        CArRefHanterare* store = AsArRefHanterare(refs);
        if (!store) return;
        // The amount becomes a real 0, not the empty state a CNum0 can also have.
        for (int i = 0; i < store->GetCount(); ++i) store->GetAt(i).m_SecondAmount = CNum0(0);
    }
};

// The one accessor, made at the first call; its address stays the same, which the uninstall relies
// on to recognise it.
CArRefHanterareAtkomst& ArRefAtkomst() {
    static CArRefHanterareAtkomst atkomst;
    return atkomst;
}

}  // namespace

// CArRef -----------------------------------------------------------------------

CArRef::CArRef() = default;

CArRef::CArRef(const CString& name, const CString& text, const CNum& amount, const CNum& secondAmount,
               const CString& secondText)
    : m_strName(name), m_strText(text), m_strSecondText(secondText) {
    m_Amount.Assign(amount);
    m_SecondAmount.Assign(secondAmount);
}

// The order of these writes is the file layout, so Load has to read in the same order.
void CArRef::Save(CPCacheFile& file) const {
    file.WriteString(m_strName.c_str());
    file.WriteNum(m_Amount);
    file.WriteNum(m_SecondAmount);
    file.WriteString(m_strText.c_str());
    file.WriteString(m_strSecondText.c_str());
}

bool CArRef::Load(CRecordReader& in) {
    const int version = in.Version();
    const CString name = in.ReadString();
    CNum0 amount;
    CNum0 secondAmount;
    in.ReadNum(amount);
    in.ReadNum(secondAmount);
    CString text;
    CString secondText;
    if (version > kArRefTextAbove) text = in.ReadString();
    if (version > kArRefSecondTextAbove) secondText = in.ReadString();
    // One check covers all the reads above. Texts the version lacks are still empty here and
    // overwrite what the reference held.
    if (!in.IsOK()) return false;
    m_strName = name;
    m_Amount = amount;
    m_SecondAmount = secondAmount;
    m_strText = text;
    m_strSecondText = secondText;
    return true;
}

// CArRefHanterare --------------------------------------------------------------

void CArRefHanterare::RemoveAll() {
    m_strEnhet.Empty();
    m_strEMark = "Nej";
    m_Refs.clear();
    m_Refs.shrink_to_fit();
}

void CArRefHanterare::CopyFrom(const CArRefHanterare& other) {
    // Without this, copying a store to itself would delete the references before they are cloned.
    if (&other == this) return;
    RemoveAll();
    m_strEnhet = other.m_strEnhet;
    m_strEMark = other.m_strEMark;
    m_Refs.reserve(other.m_Refs.size());
    for (const auto& ref : other.m_Refs) m_Refs.push_back(std::make_unique<CArRef>(*ref));
}

CArRef& CArRefHanterare::GetAt(int index) {
    // Tested before the cast below, where -1 would turn into a huge index. In an empty store every
    // index throws.
    if (index < 0 || index >= GetCount()) throw CInvalidArgException();
    return *m_Refs[static_cast<size_t>(index)];
}

const CArRef& CArRefHanterare::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) throw CInvalidArgException();
    return *m_Refs[static_cast<size_t>(index)];
}

void CArRefHanterare::Add(std::unique_ptr<CArRef> ref) {
    // A null is dropped, which lets GetAt, Save and CopyFrom dereference each entry unchecked.
    if (ref) m_Refs.push_back(std::move(ref));
}

void CArRefHanterare::Save(CPCacheFile& file) const {
    file.WriteString(m_strEnhet.c_str());
    file.WriteString(m_strEMark.c_str());
    file.WriteInt(GetCount());
    for (const auto& ref : m_Refs) ref->Save(file);
}

bool CArRefHanterare::Load(CRecordReader& in) {
    const int version = in.Version();
    // Success with nothing read, since such a file has no bytes for this record.
    if (version < kArRefFirstVersion) return true;
    // Starting from the present values keeps them when the file is too old: version 90 replaces
    // the unit but leaves the mark as it was.
    CString unit = m_strEnhet;
    CString mark = m_strEMark;
    if (version > kArRefUnitAbove) unit = in.ReadString();
    if (version > kArRefMarkAbove) mark = in.ReadString();
    const int32_t count = in.ReadInt();
    if (!in.IsOK()) return false;
    // References gather here, so a failure halfway discards them and leaves the store alone.
    std::vector<std::unique_ptr<CArRef>> read;
    if (count > 0) {
        // A count the rest of the file cannot hold is damage, not a reason
        // to make that many references.
        if (!in.CheckCount(count, kArRefMinBytes)) return false;
        read.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            auto ref = std::make_unique<CArRef>();
            if (!ref->Load(in)) return false;
            read.push_back(std::move(ref));
        }
    }
    m_strEnhet = unit;
    m_strEMark = mark;
    for (auto& ref : read) m_Refs.push_back(std::move(ref));
    return true;
}

void CArRefHanterare::CopyFrom(const CBolagDelPost& other) {
    // The pointer's type selects the cloning overload rather than this one again.
    if (const CArRefHanterare* same = AsArRefHanterare(other)) CopyFrom(*same);
    else RemoveAll();
}

CArRefHanterare* AsArRefHanterare(CBolagDelPost& record) { return dynamic_cast<CArRefHanterare*>(&record); }

const CArRefHanterare* AsArRefHanterare(const CBolagDelPost& record) {
    return dynamic_cast<const CArRefHanterare*>(&record);
}

void InstallArRefRecords() {
    SetBolagDelPostFactory(CBolagDelPost::kArRefHanterare, [] { return std::make_unique<CArRefHanterare>(); });
    SetArRefAtkomst(&ArRefAtkomst());
}

void UninstallArRefRecords() {
    SetBolagDelPostFactory(CBolagDelPost::kArRefHanterare, {});
    // An accessor that someone else has set since stays in place.
    if (&GetArRefAtkomst() == &ArRefAtkomst()) SetArRefAtkomst(nullptr);
}
