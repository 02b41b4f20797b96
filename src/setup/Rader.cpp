/*
 * Parses the tagged text files that define company-table rows into CRad objects kept in file
 * order. ReadOneFile serves both the standard and the combined files: in a combined one it first
 * skips to the part "RRTAB", then it makes a CRad of each row record and lets ReadRadAttributes
 * take the attribute lines from the same line reader. Reading appends, so a fresh set needs
 * RemoveAll first. The CRad pointers given out belong to the object and last until RemoveAll or
 * its end. GetFirst and GetNext share one position, so two walks over the same object disturb each
 * other.
 */
#include "setup/Rader.h"

#include "taggedtext/SieFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "setup/BrRrMallFile.h"

namespace {

// The place in this list becomes the row's type: "RAD" is 0, "RUBRIK" 1, "SUMMA" 2 and "TOMRAD" 3.
// Reordering the words would change the types.
constexpr const char* kRadRecords = "RAD\tRUBRIK\tSUMMA\tTOMRAD";
constexpr const char* kRadFileRecords = "PART\tRRTYP";
enum RadFileRecord : int { kRadRecPart = 0, kRadRecRRTyp = 1 };

constexpr const char* kRadAttributes =
    "RADID\tNIVÅ\tINGÅR\tNOTREF\tINTERVALL\tSLUT\tAVRUNDNINGDIFF\tFONTSTORLEK\tFONTFET\tFONTKURSIV\tTILLGÅNGSIDA\tID\t"
    "DELRUBRIK\tFETSUMMA\tELIMINERAS\tVISANOLLSALDO\tSTANDARDTABLÅRAD\tUNDERRADFTABLA\tKURS\tSIDBRYTNING";
// The values are places in kRadAttributes and must move with it. A word without a value here, such
// as "INGÅR" at 2, is still recognised as an attribute and so does not end the block.
enum RadAttribute : int {
    kRadAttrRadId = 0,
    kRadAttrNiva = 1,
    kRadAttrIntervall = 4,
    kRadAttrSlut = 5,
    kRadAttrEliminera = 14,
    kRadAttrVisaNollSaldo = 15,
    kRadAttrStdRadId = 16,
    kRadAttrUnderRad = 17,
    kRadAttrKurs = 18,
    kRadAttrSidbrytning = 19,
};

// One past the last place in kRadRecords, so no record word yields it; ReadOneFile sets it from
// the row id.
constexpr int kRadKindEkfar = 4;
constexpr int kK3RuleSet = 3;

// An unknown word keeps the type the row already has.
int KursTypOf(const CString& field, int current) {
    if (field == "INGBK") return 0;
    if (field == "UTGBK") return 1;
    if (field == "GK") return 2;
    if (field == "EK") return 3;
    return current;
}

// Reads a row's attributes up to "SLUT"; a record that is no attribute ends
// the block and is handed back to the reader.
void ReadRadAttributes(CMallLineReader& file, CRad& rad) {
    CString line;
    while (file.ReadLine(line)) {
        const int attribute = GetSieKeywordIndex(line, kRadAttributes);
        if (attribute < 0) {
            // The line is already consumed when it proves to be no attribute. Without putting it
            // back, a row record right behind a block that lacks "SLUT" would be lost to
            // ReadOneFile.
            file.PutBack(line);
            return;
        }
        switch (attribute) {
            case kRadAttrSlut:
                return;
            case kRadAttrRadId:
                rad.m_strRadId = GetSieFieldText(line, 1);
                break;
            case kRadAttrNiva: {
                const CLong level = GetSieFieldLong(line, 1);
                // A level that does not read as a valid number becomes 0.
                rad.m_nNiva = level.GetState() == CLong::kValid ? static_cast<int>(level) : 0;
                break;
            }
            case kRadAttrIntervall:
                rad.m_strIntervall = NormalizeKontoIntervall(GetSieFieldText(line, 1));
                break;
            case kRadAttrEliminera:
                rad.m_bEliminera = true;
                break;
            case kRadAttrVisaNollSaldo:
                rad.m_bVisaNollSaldo = true;
                break;
            case kRadAttrStdRadId:
                rad.m_strStdRadId = GetSieFieldText(line, 1);
                break;
            case kRadAttrUnderRad:
                rad.m_bUnderRad = true;
                break;
            case kRadAttrKurs:
                rad.m_nKursTyp = KursTypOf(GetSieFieldText(line, 1), rad.m_nKursTyp);
                break;
            case kRadAttrSidbrytning:
                rad.m_bSidbrytning = true;
                break;
            default:
                break;  // accepted and ignored
        }
    }
}

}  // namespace

CString GetRuleMallFileName(const CSamtrakData* group, const char* base) {
    return CString(base) + (group && group->m_nRegelverk == kK3RuleSet ? "K3.mal" : ".mal");
}

bool CRader::ReadStandardFiles() {
    const CSamtrakData* group = GetSamtrakData();
    // Without an open group the type is -1, which picks no file name, so the method ends before a
    // file is opened.
    const int rrTyp = group ? group->m_nRRTyp : -1;
    const char* rrBase = rrTyp == 0 ? "RrfTab" : (rrTyp == 1 ? "RrkTab" : nullptr);
    if (!rrBase) return false;
    // Both results are taken before they are combined; a single && over the calls would skip the
    // balance sheet when the first file fails. The rows of the file that could be read stay in the
    // list even when the result is false.
    const bool rr = ReadOneFile(GetTemplateFilePath(GetRuleMallFileName(group, rrBase)), false);
    const bool br = ReadOneFile(GetTemplateFilePath(GetRuleMallFileName(group, "BrTab")), false);
    return rr && br;
}

bool CRader::ReadFile(const CString& path) { return ReadOneFile(path, true); }

bool CRader::ReadOneFile(const CString& path, bool combined) {
    CSieFile sie(true);
    if (!sie.OpenRead(path)) {
        ReportModelWarning("Kan ej öppna '" + path + "'");
        return false;
    }
    CMallLineReader file(sie);
    CString line;
    if (combined) {
        bool found = false;
        // The search ends at "RRTAB", so an "RRTYP" record counts only when it stands ahead of
        // that part; the row loop below does not look for it.
        while (!found && file.ReadLine(line)) {
            const int record = GetSieKeywordIndex(line, kRadFileRecords);
            if (record == kRadRecPart) {
                found = GetSieFieldText(line, 1).CompareNoCase("RRTAB") == 0;
            } else if (record == kRadRecRRTyp) {
                const CString kind = GetSieFieldText(line, 1);
                CSamtrakData* group = GetSamtrakData();
                if (group && kind == "RRFUNK") group->m_nRRTyp = 0;
                if (group && kind == "RRKOST") group->m_nRRTyp = 1;
            }
        }
        if (!found) return false;
    }
    while (file.ReadLine(line)) {
        // Only the mark "BRTAB SLUT" ends a combined file early. Other part records are no row
        // records and are skipped, so the rows of both tables run into one list. Reaching the end
        // of the file gives true as well.
        if (combined && GetSieKeywordIndex(line, kRadFileRecords) == kRadRecPart &&
            GetSieFieldText(line, 1).CompareNoCase("BRTAB SLUT") == 0)
            return true;
        const int kind = GetSieKeywordIndex(line, kRadRecords);
        if (kind < 0) continue;
        auto rad = std::make_unique<CRad>();
        rad->m_strNamn = GetSieFieldText(line, 1);
        rad->m_nTyp = kind;
        ReadRadAttributes(file, *rad);
        // This has to wait for the attributes, since the row id is known only after them. Only a
        // plain "RAD" row changes its type.
        if (rad->m_nTyp == 0 && rad->m_strRadId.CompareNoCase("EKFÅR") == 0) rad->m_nTyp = kRadKindEkfar;
        m_rader.push_back(std::move(rad));
    }
    return true;
}

const CRad* CRader::GetFirst() {
    m_position = 0;
    return GetNext();
}

// At the end the position stays put, so further calls keep giving null until GetFirst starts over.
const CRad* CRader::GetNext() {
    if (m_position >= m_rader.size()) return nullptr;
    return m_rader[m_position++].get();
}

std::vector<const CRad*> CRader::GetAll() const {
    std::vector<const CRad*> all;
    all.reserve(m_rader.size());
    for (const auto& rad : m_rader) all.push_back(rad.get());
    return all;
}
