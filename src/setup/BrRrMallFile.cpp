// Reading and writing the row-template files: tagged text in cp1252 with CR
// LF line ends, one block of records per row and "FILSLUT" at the end.
#include "setup/BrRrMallFile.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "taggedtext/SieFile.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "printroad/device/FontPoints.h"
#include "setup/BrRrMall.h"

namespace {

// The records of a template file, by index.
constexpr const char* kMallRecords = "RUBRIK\tSUMMA\tLINJE\tTOMRAD\tFILSLUT\tSIDBRYT\tBR\tBRSLUT\tRR\tRRSLUT\tBFL\tARL\tPART";
enum MallRecord : int {
    kRecRubrik = 0,
    kRecSumma = 1,
    kRecLinje = 2,
    kRecTomRad = 3,
    kRecFilSlut = 4,
    kRecSidbryt = 5,
    kRecPart = 12,
};

// The attribute records of a row block, by index.
constexpr const char* kMallAttributes =
    "RADID\tNIVÅ\tINGÅR\tNOTREF\tINTERVALL\tSLUT\tAVRUNDNINGDIFF\tFONTSTORLEK\tFONTFET\tFONTKURSIV\tTILLGÅNGSIDA\tID\t"
    "DELRUBRIK\tFETSUMMA\tRADHÖJD\tGÖMSALDO0\tRUBRIKRAD";
enum MallAttribute : int {
    kAttrRadId = 0,
    kAttrNiva = 1,
    kAttrIngar = 2,
    kAttrNotRef = 3,
    kAttrIntervall = 4,
    kAttrSlut = 5,
    kAttrAvrundning = 6,
    kAttrFontStorlek = 7,
    kAttrFontFet = 8,
    kAttrFontKursiv = 9,
    kAttrTillgangSida = 10,
    kAttrId = 11,
    kAttrDelrubrik = 12,
    kAttrFetSumma = 13,
    kAttrRadHojd = 14,
    kAttrGomSaldo0 = 15,
    kAttrRubrikRad = 16,
};

// A subheading value is kept only while a group data file of this version
// or later is read; before that the flag meant a heading row.
constexpr int kDelrubrikVersion = 92;

int FieldInt(const CString& line, int n) {
    const CLong value = GetSieFieldLong(line, n);
    return value.GetState() == CLong::kValid ? static_cast<int>(value) : 0;
}

CString IntText(int value) { return CString(std::to_string(value)); }

}  // namespace

// Lines ------------------------------------------------------------------------------

bool CMallLineReader::ReadLine(CString& line) {
    if (m_hasPending) {
        line = m_pending;
        m_hasPending = false;
        return true;
    }
    return m_file.ReadLine(line);
}

// Texts ------------------------------------------------------------------------------

CString DecodeRowName(const CString& field) {
    CString name = field;
    const int at = name.Find("\\n");
    if (at >= 0) name = name.Left(at) + "\r\n" + name.Mid(at + 2);
    return name;
}

CString EncodeRowName(const CString& name) {
    std::string encoded;
    for (const char c : name.view()) {
        if (c == '\n') continue;
        if (c == '\r') {
            encoded += "\\n";
        } else {
            encoded += c;
        }
    }
    return CString(encoded);
}

CString NormalizeKontoIntervall(const CString& text) {
    CString normal = text;
    normal.Replace("-", "..");
    return normal;
}

void WriteRowNameRecord(const char* keyword, CSieFile& file, const CString& name) {
    file.WriteRecord(keyword, EncodeRowName(name));
}

CString UnikIdText(int id) { return CString(std::to_string(static_cast<uint32_t>(id))); }

int ParseUnikId(const CString& field) {
    // Digits up to the first other character, as an unsigned 32-bit number
    // (a larger one keeps its low bits, as the old program's did not occur).
    uint64_t value = 0;
    size_t i = 0;
    const std::string_view text = field.view();
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (value > UINT32_MAX) value = UINT32_MAX;
    }
    uint32_t id = static_cast<uint32_t>(value);
    if (negative) id = 0u - id;
    return static_cast<int>(id);
}

// A row's attributes ---------------------------------------------------------------------

void CBrRrMallNodeInfo::ReadAttributes(CMallLineReader& file) {
    CString line;
    while (file.ReadLine(line)) {
        const int attribute = GetSieKeywordIndex(line, kMallAttributes);
        switch (attribute) {
            case kAttrSlut:
                return;
            case kAttrRadId:
                m_strRadId = GetSieFieldText(line, 1);
                break;
            case kAttrNiva:
                level = FieldInt(line, 1);
                break;
            case kAttrIngar:
                break;
            case kAttrNotRef:
                m_strNotRef = GetSieFieldText(line, 1);
                break;
            case kAttrIntervall:
                m_strIntervall = NormalizeKontoIntervall(GetSieFieldText(line, 1));
                break;
            case kAttrAvrundning: {
                const CString which = GetSieFieldText(line, 1);
                if (which == "0") m_nAvrundning = 1;
                if (which == "-1") m_nFgAvrundning = 1;
                break;
            }
            case kAttrFontStorlek:
                // A size no page's line can take is held to the largest; one
                // below 1 point is none (the writer writes none for it).
                m_nFontStorlek = FieldInt(line, 1);
                if (m_nFontStorlek < kMinFontPoints) m_nFontStorlek = -1;
                if (m_nFontStorlek > kMaxPageFontPoints) m_nFontStorlek = kMaxPageFontPoints;
                break;
            case kAttrFontFet:
                m_nFet = FieldInt(line, 1);
                break;
            case kAttrFontKursiv:
                m_nKursiv = FieldInt(line, 1);
                break;
            case kAttrTillgangSida:
                m_nTillgangSida = 1;
                break;
            case kAttrId:
                tag = ParseUnikId(GetSieFieldText(line, 1));
                break;
            case kAttrDelrubrik: {
                const int value = FieldInt(line, 1);
                if (value == 0) break;
                if (GetReadFileVersion() >= kDelrubrikVersion) {
                    m_nDelrubrik = value;
                } else {
                    m_nRubrikRad = 1;
                }
                break;
            }
            case kAttrFetSumma:
                m_nFetSumma = 1;
                break;
            case kAttrRadHojd:
                m_nRadHojd = FieldInt(line, 1);
                break;
            case kAttrGomSaldo0:
                m_nGomSaldo0 = 1;
                break;
            case kAttrRubrikRad:
                m_nRubrikRad = 1;
                break;
            default:
                // A block without "SLUT": the record belongs to what follows.
                file.PutBack(line);
                return;
        }
    }
}

void CBrRrMallNodeInfo::WriteToFile(CSieFile& file) const {
    switch (kind) {
        case kBrRrTopRubrik:
        case kBrRrRubrik:
        case kBrRrSumma:
            WriteRowNameRecord(kind == kBrRrSumma ? "SUMMA" : "RUBRIK", file, text);
            if (!m_strRadId.IsEmpty()) file.WriteRecord("RADID", m_strRadId);
            file.WriteRecord("ID", UnikIdText(tag));
            file.WriteRecord("NIVÅ", IntText(level));
            if (!m_strIntervall.IsEmpty()) file.WriteRecord("INTERVALL", m_strIntervall);
            if (!m_strNotRef.IsEmpty()) file.WriteRecord("NOTREF", m_strNotRef);
            if (m_nAvrundning) file.WriteRecord("AVRUNDNINGDIFF", "0");
            if (m_nFgAvrundning) file.WriteRecord("AVRUNDNINGDIFF", "-1");
            if (m_nFontStorlek > 0) file.WriteRecord("FONTSTORLEK", IntText(m_nFontStorlek));
            if (m_nFet != -1) file.WriteRecord("FONTFET", IntText(m_nFet));
            if (m_nKursiv != -1) file.WriteRecord("FONTKURSIV", IntText(m_nKursiv));
            if (m_nTillgangSida) file.WriteRecord("TILLGÅNGSIDA");
            file.WriteRecord("DELRUBRIK", m_nDelrubrik ? "1" : "0");
            if (m_nFetSumma) file.WriteRecord("FETSUMMA");
            if (m_nRadHojd > 0) file.WriteRecord("RADHÖJD", IntText(m_nRadHojd));
            if (m_nGomSaldo0) file.WriteRecord("GÖMSALDO0");
            if (m_nRubrikRad) file.WriteRecord("RUBRIKRAD");
            break;
        case kBrRrLinje:
            file.WriteRecord("LINJE");
            file.WriteRecord("ID", UnikIdText(tag));
            file.WriteRecord("NIVÅ", IntText(level));
            file.WriteRecord("DELRUBRIK", m_nDelrubrik ? "1" : "0");
            break;
        case kBrRrTomRad:
        case kBrRrSidbryt:
            file.WriteRecord(kind == kBrRrTomRad ? "TOMRAD" : "SIDBRYT");
            file.WriteRecord("ID", UnikIdText(tag));
            file.WriteRecord("NIVÅ", IntText(level));
            break;
        default:
            return;  // the end row and unknown types have no block
    }
    file.WriteRecord("SLUT");
    file.WriteEmptyLine();
}

// A whole tree ----------------------------------------------------------------------------------

bool CBrRrTreeNodePtrList::ReadFromFile(bool parent, const CString& path, bool br, bool selectPart) {
    CSieFile sie(true);
    return sie.OpenRead(path) && ReadFromFile(parent, sie, br, selectPart);
}

bool CBrRrTreeNodePtrList::ReadFromFile(bool parent, CSieFile& sie, bool br, bool selectPart) {
    CMallLineReader file(sie);
    const char* wanted = br ? (parent ? "BRM" : "BRK") : (parent ? "RRM" : "RRK");
    bool taking = !selectPart;
    bool endSeen = false;
    // The next free id over the four templates, worked out once and kept
    // running as rows come in (with or without ids of their own), so that
    // a long file reads in one pass.
    unsigned nextId = static_cast<unsigned>(GetNextUnikId());
    CString line;
    while (!endSeen && file.ReadLine(line)) {
        const int record = GetSieKeywordIndex(line, kMallRecords);
        if (record == kRecPart) {
            if (selectPart) taking = GetSieFieldText(line, 1).CompareNoCase(wanted) == 0;
            continue;
        }
        if (!taking) continue;
        auto row = std::make_unique<CBrRrMallNodeInfo>();
        row->expanded = 1;
        switch (record) {
            case kRecRubrik:
            case kRecSumma:
                row->text = DecodeRowName(GetSieFieldText(line, 1));
                row->ReadAttributes(file);
                row->kind = record == kRecSumma ? kBrRrSumma : (row->level == 0 ? kBrRrTopRubrik : kBrRrRubrik);
                break;
            case kRecLinje:
            case kRecTomRad:
            case kRecSidbryt:
                row->kind = record == kRecLinje ? kBrRrLinje : (record == kRecTomRad ? kBrRrTomRad : kBrRrSidbryt);
                row->ReadAttributes(file);
                if (row->level == -1) row->level = 1;
                break;
            case kRecFilSlut:
                // The end row is the template's last: what follows it is
                // not the template's.
                row->kind = kBrRrSlut;
                row->tag = 0;
                endSeen = true;
                break;
            default:
                continue;
        }
        if (row->kind != kBrRrSlut) {
            if (row->tag == 0) row->tag = static_cast<int>(nextId);
            if (row->tag != -1) nextId = std::max(nextId, row->GetUnikId() + 1);
        }
        Append(std::move(row));
    }
    if (!endSeen) {
        auto end = std::make_unique<CBrRrMallNodeInfo>();
        end->kind = kBrRrSlut;
        Append(std::move(end));
    }
    return true;
}

bool CBrRrTreeNodePtrList::WriteRows(CSieFile& file) const {
    for (const CBrRrMallNodeInfo* row = First(); row; row = Next(row)) row->WriteToFile(file);
    return !CTreeNodePtrList::IsEmpty();
}

bool CBrRrTreeNodePtrList::SaveToFile(const CString& path) const {
    if (!GroupMayBeWritten() || CTreeNodePtrList::IsEmpty()) return false;
    // Written in full under a private name beside the file and renamed over
    // it in one step: the name holds the old file or the new one, never a
    // part of either.
    CSieFile file(true);
    if (!file.OpenWriteBeside(path)) return false;
    const CString temp = file.GetWritePath();
    const bool written = WriteWholeFile(file);
    file.CloseFile();
    if (!written) {
        (void)filesys::DeleteFile(temp);  // a part of the rows is of no use
        return false;
    }
    if (!filesys::Rename(temp, path, true)) {
        (void)filesys::DeleteFile(temp);
        ReportModelWarning("Kan ej döpa om '" + temp + "' till '" + path + "'");
        return false;
    }
    return true;
}

bool CBrRrTreeNodePtrList::WriteToFile(const CString& path) const {
    CSieFile file(true);
    const bool written = file.OpenWriteReplacing(path) && WriteWholeFile(file);
    file.CloseFile();
    return written;
}

bool CBrRrTreeNodePtrList::WriteToFile(CSieFile& file) const { return WriteWholeFile(file); }

bool CBrRrTreeNodePtrList::WriteWholeFile(CSieFile& file) const {
    WriteRows(file);
    file.WriteRecord("FILSLUT");
    return !file.HasWriteError() && file.FlushToDisk();
}
