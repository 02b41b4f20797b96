/*
 * Fills the client record from a parameter file named on the command line, copies it, and stores
 * it in and loads it from the group data file. ReadStartParameters splits the command line, reads
 * the file into m_paramText and lets ReadClientSection, ReadBoard and ReadSubsidiaries pick their
 * values from that text, the client section first because the later steps use its values.
 * CopyFrom, Save and Load share two field tables, whose order is the stored order. The launch
 * deletes the parameter files after reading them; WriteParamFile can write the main one again from
 * the kept text.
 */
#include "model/services/KHAppData.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/files/CacheFile.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "foundation/values/Num.h"
#include "foundation/values/OrgNo.h"
#include "foundation/files/ReplacingFile.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"
#include "platform/File.h"
#include "platform/PrivateProfile.h"

namespace {

constexpr const char kParamFileName[] = "@Param.ini";
constexpr const char kParam2FileName[] = "@Param2.ini";
constexpr const char kParamDatFileName[] = "@Param.dat";
constexpr const char kClientSection[] = "Klient";
constexpr const char kCounselLink[] = "CounselLink";
// Longest value taken from the parameter file.
constexpr int kMaxParamValue = 199;

// Versions of the group data file from which fields of the record exist.
constexpr int kGroupNameVersion = 32;
constexpr int kBoardTownVersion = 94;
constexpr int kUserValuesVersion = 99;
constexpr int kPostcodeVersion = 101;
constexpr int kBoardLastRolesVersion = 104;

// The fields of the record before the board, in their order, with the
// version from which each is stored and whether it holds a decimal number.
struct BlockField {
    // A pointer to member lets CopyFrom, Save and Load handle the fields in one loop each instead
    // of naming them three times.
    CDString CKHAppData::*member;
    int fromVersion;
    bool decimal;
};

// The order is the file format: nothing in the file names a field, so moving or inserting a row
// shifts everything read after it. A new field needs the version that introduced it. In a version
// 100 file, for example, m_signature follows m_postAddress directly, since the postcode and the
// town exist only from 101.
constexpr BlockField kBlockFields[] = {
    {&CKHAppData::m_customerNo, 0, false},
    {&CKHAppData::m_orgNo, 0, false},
    {&CKHAppData::m_fiscalYear, 0, false},
    {&CKHAppData::m_name, 0, false},
    {&CKHAppData::m_address, 0, false},
    {&CKHAppData::m_postAddress, 0, false},
    {&CKHAppData::m_postcode, kPostcodeVersion, false},
    {&CKHAppData::m_town, kPostcodeVersion, false},
    {&CKHAppData::m_signature, 0, false},
    {&CKHAppData::m_userName, 0, false},
    {&CKHAppData::m_companyType, 0, false},
    {&CKHAppData::m_extra, 0, false},
    {&CKHAppData::m_contact, 0, false},
    {&CKHAppData::m_visitAddress, 0, false},
    {&CKHAppData::m_phone, 0, false},
    {&CKHAppData::m_fax, 0, false},
    {&CKHAppData::m_email, 0, false},
    {&CKHAppData::m_category, 0, false},
    {&CKHAppData::m_responsible, 0, false},
    {&CKHAppData::m_sharesA, 0, false},
    {&CKHAppData::m_sharesB, 0, false},
    {&CKHAppData::m_nominalA, 0, true},
    {&CKHAppData::m_nominalB, 0, true},
    {&CKHAppData::m_votesA, 0, false},
    {&CKHAppData::m_votesB, 0, false},
    {&CKHAppData::m_womenNow, 0, true},
    {&CKHAppData::m_womenPrev, 0, true},
    {&CKHAppData::m_menNow, 0, true},
    {&CKHAppData::m_menPrev, 0, true},
    {&CKHAppData::m_boardTown, kBoardTownVersion, false},
    {&CKHAppData::m_boardCount, 0, false},
};
constexpr int kBlockFieldCount = static_cast<int>(sizeof(kBlockFields) / sizeof(kBlockFields[0]));

// The board's texts in their stored order, with the version from which each
// is stored.
struct BoardField {
    CDString CKHAppData::Board::*member;
    int fromVersion;
};

// The order is the stored order here too. A file before version 94 holds the first four texts,
// versions 94 to 103 hold six, and from 104 all eight.
constexpr BoardField kBoardFields[] = {
    {&CKHAppData::Board::md, 0},
    {&CKHAppData::Board::chairman, 0},
    {&CKHAppData::Board::authorisedAuditor, 0},
    {&CKHAppData::Board::approvedAuditor, 0},
    {&CKHAppData::Board::members, kBoardTownVersion},
    {&CKHAppData::Board::deputies, kBoardTownVersion},
    {&CKHAppData::Board::employeeRep, kBoardLastRolesVersion},
    {&CKHAppData::Board::deputyAuditor, kBoardLastRolesVersion},
};
constexpr int kBoardFieldCount = static_cast<int>(sizeof(kBoardFields) / sizeof(kBoardFields[0]));

// A decimal number as the files carry it ('.') and as memory holds it (the
// amounts' decimal character).
CString ToFileDecimal(const CString& text) {
    CString out(text);
    // With ',' as the decimal character "12,50" is stored as "12.50", so a file can be read under
    // another setting.
    out.Replace(CNum::GetDecimalSeparator(), '.');
    return out;
}

CString FromFileDecimal(const CString& text) {
    CString out(text);
    // Serves both the parameter file and the group data file; text without a '.' comes back as it
    // was.
    out.Replace('.', CNum::GetDecimalSeparator());
    return out;
}

// One value of the parameter file, cut to the length the file's values may
// have.
CString ReadParam(const profile::CProfileText& params, const char* section, const char* key) {
    CString value = params.GetString(section, key, "");
    if (value.GetLength() > kMaxParamValue) value = value.Left(kMaxParamValue);
    return value;
}

// How many of the numbered sections ("Styrelse %d", "DOTTER%d", from 1)
// to read for the count the file gives: up to the last such section the
// file really holds, and never more than the program takes.
int NumberedSectionCount(const profile::CProfileText& params, const char* format, const CString& count) {
    // Empty or non-numeric text gives 0, and the clamp turns a negative count into 0, so no
    // section is read then.
    const long given = std::strtol(count.c_str(), nullptr, 10);
    const int limit = static_cast<int>(std::clamp<long>(given, 0, CKHAppData::kMaxParamSections));
    // Gaps do not end the search. With a count of 5 and sections 1, 2 and 4 present the answer is
    // 4; callers then visit number 3 as well and get empty values for it.
    int last = 0;
    for (int i = 1; i <= limit; ++i)
        if (params.HasSection(FormatString(format, i).c_str())) last = i;
    return last;
}

// A file's whole content; false when it cannot be opened or read.
bool ReadWholeFile(const CString& path, CString& text) {
    CFile file;
    // Other programs may read the file meanwhile but not write to it, so the text cannot change
    // halfway through.
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) return false;
    std::string bytes;
    try {
        char buffer[8192];
        for (;;) {
            const unsigned got = file.Read(buffer, sizeof buffer);
            if (got == 0) break;
            bytes.append(buffer, got);
        }
    } catch (const CFileException&) {
        return false;
    }
    // Set only when the whole file has been read; on failure the caller's string keeps what it
    // held.
    text = CString(std::move(bytes));
    return true;
}

// Where "-k" begins a word outside double-quoted stretches; -1 when nowhere.
// A word that merely holds "-k" (a folder such as "/data/ab-koncern") does
// not count.
int FindClientSwitch(const CString& line) {
    bool quoted = false;
    for (int i = 0; i < line.GetLength(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Each quote flips the state, so in "/a -k b" -K 7, with the folder in quotes, the
            // first switch is passed over and the answer is 10, the place of the second.
            quoted = !quoted;
            continue;
        }
        if (quoted || c != '-' || (line[i + 1] != 'k' && line[i + 1] != 'K')) continue;
        // Only the start of the word is tested. A word such as "-koncern" is found as well, and
        // ReadStartParameters then refuses the start because its first word is not "-k".
        if (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t') return i;
    }
    return -1;
}

// Appends a name to a list of names joined with ", ".
void AppendName(CDString& list, const CString& name) {
    list.Set(list.IsEmpty() ? name : list + ", " + name);
}

}  // namespace

CKHAppData::CKHAppData() {
    // Copies of the subsidiaries are working lists: the company-table window
    // is not rebuilt for them.
    m_subsidiaries.m_bQuiet = true;
}

CKHAppData::~CKHAppData() = default;

// Start parameters --------------------------------------------------------------

bool CKHAppData::ReadStartParameters(CString& commandLine) {
    ShellServicesState& shell = ShellServices();
    // Cleared before anything can fail, so that after a start without parameters or a failed one
    // WriteParamFile finds no path and writes nothing.
    m_paramFile.Empty();
    m_paramText.Empty();

    const int at = FindClientSwitch(commandLine);
    if (at < 0) {
        // Without the switch this is a standalone start: the command line is left as it is, and
        // the data folder comes from the shell, or is empty when the shell has set no hook.
        m_dataFolder.Set(shell.dataFilesFolder ? shell.dataFilesFolder() : CString());
        if (!m_dataFolder.IsEmpty()) CreateFolderTree(m_dataFolder);
        shell.standalone = true;
        return true;
    }

    // The tail keeps everything from the switch on, while the caller's line is cut to what stood
    // before it, without trailing blanks.
    m_kTail = commandLine.Mid(at);
    commandLine = commandLine.Left(at);
    commandLine.TrimRight();

    // Only the first two blanks divide the tail, so the folder may hold blanks itself. In -k 77
    // "/tmp/my dir" they are at 2 and 5: the key is the two characters from 3, "77", and the
    // folder is the rest from 6, less its quotes. Two blanks in a row after -k give an empty key,
    // which is refused below.
    const int firstBlank = m_kTail.Find(' ');
    const int secondBlank = firstBlank < 0 ? -1 : m_kTail.Find(' ', firstBlank + 1);
    const CString firstWord = firstBlank < 0 ? m_kTail : m_kTail.Left(firstBlank);
    CString startKey;
    if (firstBlank >= 0)
        startKey = secondBlank < 0 ? m_kTail.Mid(firstBlank + 1) : m_kTail.Mid(firstBlank + 1, secondBlank - firstBlank - 1);
    CString folder;
    if (secondBlank >= 0) {
        folder = m_kTail.Mid(secondBlank + 1);
        if (folder.GetLength() >= 2 && folder[0] == '"' && folder[folder.GetLength() - 1] == '"')
            folder = folder.Mid(1, folder.GetLength() - 2);
    }
    // The parameter files are named inside the folder, so it takes the
    // folder form whether or not it was given with a final separator.
    AddBackslash(folder);
    m_dataFolder.Set(folder);
    // Key and folder are both required. A refusal here leaves the command line already cut and
    // m_dataFolder already set.
    if (firstWord.CompareNoCase("-k") != 0 || startKey.IsEmpty() || m_dataFolder.IsEmpty()) return false;

    const CString paramFile = m_dataFolder + kParamFileName;
    if (!ReadWholeFile(paramFile, m_paramText)) {
        m_paramText.Empty();
        return false;
    }
    // Recorded only once the text is in memory, so WriteParamFile cannot replace a file that was
    // never read with an empty one.
    m_paramFile = paramFile;

    // The file's text as read is asked for every value.
    const profile::CProfileText params(m_paramText.view());
    // Compared with the key from the command line only at the very end. params was given just a
    // view of m_paramText, so that text must not change until the last value has been read.
    const CString startParam = ReadParam(params, kClientSection, "StartParam");
    // Has to come first: ReadBoard needs m_boardCount, the group name below is taken from m_name,
    // and the check for the second parameter file uses m_client.
    ReadClientSection(params);
    ReadBoard(params);
    m_bookkeepingExe.Set(ReadParam(params, kClientSection, "BokforingExe"));
    m_bookkeepingDir.Set(ReadParam(params, kClientSection, "BokforingDir"));
    // "W" in either case gives 1; any other value, or none, gives 0.
    m_bReadWrite = ReadParam(params, kClientSection, "LasSkriv").CompareNoCase("W") == 0 ? 1 : 0;
    m_groupName.Set(m_name);
    m_bureauGuid = ReadParam(params, "Byra", "GUID");
    ReadSubsidiaries(params);

    // Must stay ahead of the deletions below, which remove the second parameter file too. A failed
    // read leaves the list empty and does not stop the start.
    if (m_client.CompareNoCase(kCounselLink) == 0) {
        if (!ReadWholeFile(m_dataFolder + kParam2FileName, m_counselLinkValue)) m_counselLinkValue.Empty();
    }
    // Read once: a second start with the same command line finds no
    // parameters. A file that cannot be deleted changes nothing here.
    (void)DeleteFileEx(m_paramFile, false);
    (void)DeleteFileEx(m_dataFolder + kParam2FileName, false);
    (void)DeleteFileEx(m_dataFolder + kParamDatFileName, false);

    // A program already marked standalone accepts the parameters without comparing keys. Otherwise
    // the key must match and both the client program and the customer number must be given. By now
    // the record is filled and the deletions have been tried, so false does not mean that nothing
    // changed.
    if (shell.standalone) return true;
    return startParam == startKey && !m_clientExe.IsEmpty() && !m_customerNo.IsEmpty();
}

bool CKHAppData::ReadSubsidiariesFromFile(const CString& path) {
    CString text;
    // A file that cannot be read leaves the present list alone. Unlike the launch, this neither
    // deletes the file nor records its path.
    if (!ReadWholeFile(path, text)) return false;
    const profile::CProfileText params(text.view());
    ReadSubsidiaries(params);
    return true;
}

void CKHAppData::ReadClientSection(const profile::CProfileText& params) {
    auto read = [&params](const char* key) { return ReadParam(params, kClientSection, key); };
    m_clientExe.Set(read("KlientExe"));
    m_productName = read("Produktnamn");
    if (m_productName.IsEmpty()) m_productName = "XELD Klient";
    m_client = read("Klient");
    m_counselLinkVer = read("CounselLinkVer");
    // Written in both directions, so a start from another client clears a flag set earlier.
    ShellServices().counselLink = m_client.CompareNoCase(kCounselLink) == 0;
    m_customerNo.Set(read("KundNr"));
    m_clientData = read("KlientData");
    m_comServer = read("ComServer");
    m_comDatabaseInfo = read("ComDatabaseInfo");
    m_signature.Set(read("Signatur"));
    // "NuvRakarLong" is the client manager's own; the launch data keep no
    // copy of it.
    m_baseDir.Set(read("BasDir"));

    const CString orgNo = read("OrgNr");
    CPOrgNo number;
    // The number is put into its standard form only when it parses and is set; otherwise the text
    // is kept exactly as the file gave it.
    m_orgNo.Set(number.SetText(orgNo, 1) && number.IsSet() ? number.Format(0) : orgNo);
    m_fiscalYear.Set(read("Rakar"));
    m_name.Set(read("Namn"));
    m_address.Set(read("Adress"));
    m_postAddress.Set(read("Postadress"));
    m_postcode.Set(read("Postnummer"));
    m_town.Set(read("Ort"));
    m_companyType.Set(read("FtgTyp"));

    // "Svensson, Anna" is kept as "Anna Svensson".
    CString first, last;
    SplitPair(first, last, read("Kontakt"), true, ',');
    // With only one part there is no joining blank, so the contact never begins with a space for
    // want of a first name.
    m_contact.Set(first.IsEmpty() ? last : first + " " + last);

    m_visitAddress.Set(read("Besoksadress"));
    m_phone.Set(read("Telefon"));
    m_fax.Set(read("Fax"));
    m_email.Set(read("EPost"));
    m_category.Set(read("Kategori"));
    m_responsible.Set(read("Ansvarig"));
    m_userName.Set(read("AnvandarNamn"));
    m_userEmail = read("AnvandarEpost");
    m_sharesA.Set(read("AntalA"));
    m_sharesB.Set(read("AntalB"));
    // Converted because the record holds the amounts' decimal character in memory. The six values
    // read this way are the ones marked decimal in kBlockFields; a new decimal field has to be
    // treated alike in both places.
    m_nominalA.Set(FromFileDecimal(read("NominelltA")));
    m_nominalB.Set(FromFileDecimal(read("NominelltB")));
    m_votesA.Set(read("RosterA"));
    m_votesB.Set(read("RosterB"));
    m_womenNow.Set(FromFileDecimal(read("KvinnorNuv")));
    m_womenPrev.Set(FromFileDecimal(read("KvinnorFg")));
    m_menNow.Set(FromFileDecimal(read("ManNuv")));
    m_menPrev.Set(FromFileDecimal(read("ManFg")));
    m_boardTown.Set(read("StyrelseOrt"));
    // Kept as text, as the record stores it; ReadBoard turns it into a number.
    m_boardCount.Set(read("AntalStyrelse"));
}

void CKHAppData::ReadBoard(const profile::CProfileText& params) {
    // These two are built by appending, so without the clearing a second read would list the names
    // twice.
    m_board.members.Empty();
    m_board.deputies.Empty();
    const int count = NumberedSectionCount(params, "Styrelse %d", m_boardCount);
    for (int i = 1; i <= count; ++i) {
        const CString section = FormatString("Styrelse %d", i);
        const CString name = ReadParam(params, section, "Namn");
        const CString role = ReadParam(params, section, "Styrelseuppdrag");
        // Tested apart from the role, so one person can be entered both here and, say, as
        // chairman.
        if (ReadParam(params, section, "VD") == "1") m_board.md.Set(name);
        // Roles match regardless of case, and the abbreviated auditor titles with or without their
        // final dot. An unknown role is passed over. For an office with a single holder the last
        // matching section wins.
        auto is = [&role](const char* text) { return role.CompareNoCase(text) == 0; };
        if (is("Styrelseordf.")) {
            m_board.chairman.Set(name);
        } else if (is("Aukt. rev.") || is("Aukt. rev")) {
            m_board.authorisedAuditor.Set(name);
        } else if (is("Godk. rev.") || is("Godk. rev")) {
            m_board.approvedAuditor.Set(name);
        } else if (is("Styrelseled.")) {
            // Two such sections, for Anna and then Bo, give "Anna, Bo".
            AppendName(m_board.members, name);
        } else if (is("Styrelsesuppleant")) {
            AppendName(m_board.deputies, name);
        } else if (is("Arbetstagarerepr")) {
            m_board.employeeRep.Set(name);
        } else if (is("Rev. supp.") || is("Rev. supp")) {
            m_board.deputyAuditor.Set(name);
        }
    }
}

void CKHAppData::ReadSubsidiaries(const profile::CProfileText& params) {
    // Emptied before the count is known, so a file without subsidiaries leaves an empty list, not
    // the former one.
    m_subsidiaries.RemoveAll();
    const int count = NumberedSectionCount(params, "DOTTER%d", ReadParam(params, kClientSection, "AntalDotterbolag"));
    for (int i = 1; i <= count; ++i) {
        const CString section = FormatString("DOTTER%d", i);
        auto company = std::make_unique<CBolag>();
        company->m_strNamn = ReadParam(params, section, "Namn");
        company->m_strOrgNr = ReadParam(params, section, "OrgNr");
        // The client manager's company-form code: "H" a trading or limited
        // partnership, as for the parent company.
        if (ReadParam(params, section, "FtgTyp").CompareNoCase("H") == 0) company->m_nFtgForm = CBolag::kHandelsbolag;
        company->m_bFranKlient = true;
        // The list takes over the company; the local pointer is empty afterwards.
        m_subsidiaries.Add(std::move(company));
    }
}

// Copy ----------------------------------------------------------------------------

void CKHAppData::CopyFrom(const CKHAppData& other) {
    // Keeps m_subsidiaries.Copy from being given its own list as the source.
    if (&other == this) return;
    m_bFilling = other.m_bFilling;
    m_dataFolder.Set(other.m_dataFolder);
    m_clientData = other.m_clientData;
    m_clientExe.Set(other.m_clientExe);
    m_productName = other.m_productName;
    m_client = other.m_client;
    m_counselLinkVer = other.m_counselLinkVer;
    m_baseDir.Set(other.m_baseDir);
    m_comServer = other.m_comServer;
    m_comDatabaseInfo = other.m_comDatabaseInfo;
    // Covers the fields in the table only. A member outside the two tables has to be copied by a
    // line of its own here, or copies will lack it.
    for (const BlockField& field : kBlockFields) (this->*field.member).Set(other.*field.member);
    m_userEmail = other.m_userEmail;
    m_bookkeepingExe.Set(other.m_bookkeepingExe);
    m_bookkeepingDir.Set(other.m_bookkeepingDir);
    for (const BoardField& field : kBoardFields) (m_board.*field.member).Set(other.m_board.*field.member);
    m_bureauGuid = other.m_bureauGuid;
    m_counselLinkValue = other.m_counselLinkValue;
    m_bReadWrite = other.m_bReadWrite;
    m_kTail = other.m_kTail;
    // Path and text go together, so WriteParamFile works from a copy just as from the source.
    m_paramFile = other.m_paramFile;
    m_paramText = other.m_paramText;
    m_groupName.Set(other.m_groupName);
    m_subsidiaries.Copy(other.m_subsidiaries);
    m_userValues = other.m_userValues;
}

// The record in the group data file ----------------------------------------------

bool CKHAppData::Save(CPCacheFile& file) const {
    // Writes all fields whatever their fromVersion. The file must therefore carry version 104 or
    // later, or Load would skip fields that are there and misread what follows.
    for (const BlockField& field : kBlockFields) {
        const CString& text = this->*field.member;
        file.WriteString(field.decimal ? ToFileDecimal(text) : text);
    }
    for (const BoardField& field : kBoardFields) file.WriteString(m_board.*field.member);
    // From here on the order is fixed by hand and must match Load: group name, subsidiaries, the
    // number of user values, then each name with its value.
    file.WriteString(m_groupName);
    m_subsidiaries.Save(file);
    file.WriteInt(static_cast<int32_t>(m_userValues.size()));
    for (const auto& [name, value] : m_userValues) {
        file.WriteString(name);
        file.WriteString(value);
    }
    // The single writes are not checked; the file's state is asked once, after the last of them.
    return file.IsOK();
}

// Works in two passes. Everything is first read into locals, and the record is changed only when
// the last read has succeeded, so a damaged or cut-off file leaves the record as it was.
bool CKHAppData::Load(CRecordReader& in) {
    const int version = in.Version();
    CString fields[kBlockFieldCount];
    for (int i = 0; i < kBlockFieldCount; ++i) {
        const BlockField& field = kBlockFields[i];
        // A field newer than the file takes no room in it, so nothing may be read for it; a read
        // here would take the next field's text.
        if (version < field.fromVersion) continue;
        fields[i] = in.ReadString();
        if (field.decimal) fields[i] = FromFileDecimal(fields[i]);
    }
    CString board[kBoardFieldCount];
    for (int i = 0; i < kBoardFieldCount; ++i) {
        if (version >= kBoardFields[i].fromVersion) board[i] = in.ReadString();
    }
    if (!in.IsOK()) return false;

    CString groupName;
    CBolagHanterare subsidiaries;
    // The working list is made quiet for the same reason as the member list in the constructor.
    subsidiaries.m_bQuiet = true;
    if (version >= kGroupNameVersion) {
        groupName = in.ReadString();
        if (!in.IsOK() || !subsidiaries.Load(in)) return false;
    }
    std::vector<std::pair<CString, CString>> userValues;
    if (version >= kUserValuesVersion) {
        int32_t count = 0;
        // Each entry is two texts, a name and a value, hence the factor. A refused count ends the
        // load before it can reach reserve.
        if (!in.ReadCount(count, 2 * kTextBytes)) return false;
        userValues.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            CString name = in.ReadString();
            CString value = in.ReadString();
            userValues.emplace_back(std::move(name), std::move(value));
        }
    }
    // The last point at which the load can fail; below this the record is overwritten.
    if (!in.IsOK()) return false;

    for (int i = 0; i < kBlockFieldCount; ++i) {
        // A field the file is too old to hold keeps its present value and is not emptied.
        if (version >= kBlockFields[i].fromVersion) (this->*kBlockFields[i].member).Set(fields[i]);
    }
    // Older files have the postcode and town only inside the postal address. This must follow the
    // loop above, which has just loaded m_postAddress.
    if (version < kPostcodeVersion) {
        CString postcode, town;
        SplitPostCode(m_postAddress, postcode, town);
        m_postcode.Set(postcode);
        m_town.Set(town);
    }
    for (int i = 0; i < kBoardFieldCount; ++i) {
        if (version >= kBoardFields[i].fromVersion) (m_board.*kBoardFields[i].member).Set(board[i]);
    }
    if (version >= kGroupNameVersion) {
        m_groupName.Set(groupName);
        m_subsidiaries.Copy(subsidiaries);
    } else {
        // Files before version 32 hold no group name, so the company's name stands in, as at a
        // start from the parameter file. The subsidiaries already in the record stay.
        m_groupName.Set(m_name);
    }
    if (version >= kUserValuesVersion) m_userValues = std::move(userValues);
    return true;
}

bool CKHAppData::Load(CPCacheFile& file) {
    CRecordReader in(file);
    return Load(in);
}

// The client manager's lists and files -------------------------------------------

bool CKHAppData::LookupListValue(const char* key, CString& value) const {
    int start = 0;
    while (start < m_counselLinkValue.GetLength()) {
        // Lines end with CR LF; the last one may lack it and then runs to the end of the text.
        int end = m_counselLinkValue.Find("\r\n", start);
        if (end < 0) end = m_counselLinkValue.GetLength();
        const CString line = m_counselLinkValue.Mid(start, end - start);
        const int tab = line.Find('\t');
        // The first line whose text before the tab equals the key, case ignored, wins. Lines
        // without a tab are passed over, and a null key counts as an empty one.
        if (tab >= 0 && line.Left(tab).CompareNoCase(key ? key : "") == 0) {
            value = line.Mid(tab + 1);
            // All hyphens are dropped from the answer, so "12-34" is returned as "1234".
            value.Remove('-');
            return true;
        }
        // Steps over the CR LF. After a last line without one, start lies beyond the length and
        // the loop ends; value is then left untouched.
        start = end + 2;
    }
    return false;
}

bool CKHAppData::WriteParamFile() const {
    // Empty after a standalone start or when the parameter file could not be read; there is
    // nothing to write back then.
    if (m_paramFile.IsEmpty()) return false;
    CReplacingFile file;
    if (!file.Open(m_paramFile)) return false;
    if (!file.Write(m_paramText.c_str(), static_cast<size_t>(m_paramText.GetLength()))) return false;
    // The file counts as written only when Commit says so; the failures above leave without
    // calling it.
    return file.Commit();
}
