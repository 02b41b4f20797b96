#include "model/services/KHAppData.h"

#include "foundation/format/TextUtil.h"
#include "foundation/values/Num.h"
#include "model/company/BolagHanterare.h"
#include "model/data/DataFile.h"

namespace {

// The first version whose block holds postcode and town apart from the post
// address, the seat of the board and the board's members and deputies, the
// user values, and the board's last two texts.
constexpr int kPostcodeVersion = 101;
constexpr int kBoardTownVersion = 94;
constexpr int kUserValuesVersion = 99;
constexpr int kBoardRestVersion = 104;

using TextMember = CDString CKHAppData::*;

// The texts before the board, in the order of the block.
constexpr TextMember kTexts[] = {
    &CKHAppData::m_customerNo, &CKHAppData::m_orgNo,      &CKHAppData::m_fiscalYear,  &CKHAppData::m_name,
    &CKHAppData::m_address,    &CKHAppData::m_postAddress, &CKHAppData::m_postcode,   &CKHAppData::m_town,
    &CKHAppData::m_signature,  &CKHAppData::m_userName,   &CKHAppData::m_companyType, &CKHAppData::m_extra,
    &CKHAppData::m_contact,    &CKHAppData::m_visitAddress, &CKHAppData::m_phone,     &CKHAppData::m_fax,
    &CKHAppData::m_email,      &CKHAppData::m_category,   &CKHAppData::m_responsible, &CKHAppData::m_sharesA,
    &CKHAppData::m_sharesB,    &CKHAppData::m_nominalA,   &CKHAppData::m_nominalB,    &CKHAppData::m_votesA,
    &CKHAppData::m_votesB,     &CKHAppData::m_womenNow,   &CKHAppData::m_womenPrev,   &CKHAppData::m_menNow,
    &CKHAppData::m_menPrev,    &CKHAppData::m_boardTown,  &CKHAppData::m_boardCount,
};

using BoardMember = CDString CKHAppData::Board::*;
constexpr BoardMember kBoard[] = {
    &CKHAppData::Board::md,       &CKHAppData::Board::chairman,    &CKHAppData::Board::authorisedAuditor,
    &CKHAppData::Board::approvedAuditor, &CKHAppData::Board::members, &CKHAppData::Board::deputies,
    &CKHAppData::Board::employeeRep, &CKHAppData::Board::deputyAuditor,
};

bool IsNumberText(TextMember member) {
    return member == &CKHAppData::m_nominalA || member == &CKHAppData::m_nominalB ||
           member == &CKHAppData::m_womenNow || member == &CKHAppData::m_womenPrev ||
           member == &CKHAppData::m_menNow || member == &CKHAppData::m_menPrev;
}

CString ReplaceChar(CString text, char from, char to) {
    text.Replace(from, to);
    return text;
}

}  // namespace

CKHAppData::CKHAppData() : m_subsidiaries(std::make_unique<CBolagHanterare>()) {
    m_subsidiaries->m_bQuiet = true;
}

CKHAppData::~CKHAppData() = default;

void CKHAppData::CopyFrom(const CKHAppData& other) {
    if (&other == this) return;
    for (TextMember member : kTexts) this->*member = other.*member;
    for (BoardMember member : kBoard) m_board.*member = other.m_board.*member;
    m_groupName = other.m_groupName;
    m_subsidiaries->Copy(*other.m_subsidiaries);
    m_userValues = other.m_userValues;
    m_bReadWrite = other.m_bReadWrite;
}

bool CKHAppData::Save(CPCacheFile& file) const {
    const char decimal = CNum::GetDecimalSeparator();
    for (TextMember member : kTexts) {
        const CString& text = this->*member;
        file.WriteString(IsNumberText(member) ? ReplaceChar(text, decimal, '.') : text);
    }
    for (BoardMember member : kBoard) file.WriteString(m_board.*member);
    file.WriteString(m_groupName);
    m_subsidiaries->Save(file);
    file.WriteInt(static_cast<int32_t>(m_userValues.size()));
    for (const auto& [name, value] : m_userValues) {
        file.WriteString(name);
        file.WriteString(value);
    }
    return file.IsOK();
}

bool CKHAppData::Load(CRecordReader& in) {
    const int version = in.Version();
    const char decimal = CNum::GetDecimalSeparator();
    CKHAppData read;
    for (TextMember member : kTexts) {
        if ((member == &CKHAppData::m_postcode || member == &CKHAppData::m_town) && version < kPostcodeVersion)
            continue;
        if (member == &CKHAppData::m_boardTown && version < kBoardTownVersion) continue;
        const CString text = in.ReadString();
        read.*member = IsNumberText(member) ? ReplaceChar(text, '.', decimal) : text;
    }
    if (version < kPostcodeVersion) {
        CString postcode;
        CString town;
        SplitPostCode(read.m_postAddress, postcode, town);
        read.m_postcode = postcode;
        read.m_town = town;
    }
    for (BoardMember member : kBoard) {
        if ((member == &Board::members || member == &Board::deputies) && version < kBoardTownVersion) continue;
        if ((member == &Board::employeeRep || member == &Board::deputyAuditor) && version < kBoardRestVersion)
            continue;
        read.m_board.*member = in.ReadString();
    }
    read.m_groupName = in.ReadString();
    if (!in.IsOK() || !read.m_subsidiaries->Load(in)) return false;
    if (version >= kUserValuesVersion) {
        int32_t count = 0;
        if (!in.ReadCount(count, 2 * kTextBytes)) return false;
        for (int32_t i = 0; i < count && in.IsOK(); ++i) {
            CString name = in.ReadString();
            CString value = in.ReadString();
            read.m_userValues.emplace_back(std::move(name), std::move(value));
        }
    }
    if (!in.IsOK()) return false;
    read.m_bReadWrite = m_bReadWrite;
    CopyFrom(read);
    return true;
}

bool CKHAppData::Load(CPCacheFile& file) {
    CRecordReader in(file);
    return Load(in);
}
