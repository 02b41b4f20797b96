// The template copies beside the group data file and the export of the
// whole template set.
#include <string>

#include "foundation/env/Message.h"
#include "taggedtext/SieFile.h"
#include "model/data/GroupFiles.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"

namespace {

// One copy, written all or nothing in the group's "bin"; a tree without
// rows, and a group that may not be written, write nothing.
bool SaveCopy(const filesys::HeldFolder& bin, const CRowTemplateTree* tree, const char* name) {
    if (!tree || tree->IsEmpty() || !GroupMayBeWritten()) return false;
    return WriteGroupSieFile(bin, name, [tree](CSieFile& file) { return tree->WriteToFile(file); });
}

bool SavePair(const CRowTemplateTree* br, const char* brName, const CRowTemplateTree* rr,
              const char* rrName) {
    filesys::HeldFolder bin;
    if (!br || !OpenGroupBinForWrite(bin)) return false;  // a refused folder has been told
    return SaveCopy(bin, br, brName) && rr && SaveCopy(bin, rr, rrName);
}

void WriteTree(CSieFile& file, const char* part, const CRowTemplateTree* tree) {
    file.WriteRecord("PART", part);
    if (tree) tree->WriteRows(file);
    file.WriteRecord("PART", (CString(part) + " SLUT").c_str());
}

const char* KursKeyword(int kursTyp) {
    switch (kursTyp) {
        case kKursIngBK: return "INGBK";
        case kKursUtgBK: return "UTGBK";
        case kKursGK: return "GK";
        case kKursEK: return "EK";
        default: return "";
    }
}

// One row of the group table as a row block of the template files.
void WriteTableRow(CSieFile& file, const CKolumnHanterare& table, int row) {
    const CInfoCell& info = table.m_Info.GetAt(row);
    const CString keyword = info.GetRadTypText();
    if (keyword.IsEmpty()) return;
    file.WriteRecord(keyword, table.m_Tablarad.GetAt(row).m_strText);
    const CString& radId = table.m_RadId.GetAt(row).m_strText;
    if (!radId.IsEmpty()) file.WriteRecord("RADID", radId);
    if (info.m_nNiva != -1) file.WriteRecord("NIVÅ", std::to_string(info.m_nNiva).c_str());
    if (!info.m_strIntervall.IsEmpty()) file.WriteRecord("INTERVALL", info.m_strIntervall);
    if (!info.m_strStdRadId.IsEmpty()) file.WriteRecord("STANDARDTABLÅRAD", info.m_strStdRadId);
    if (info.m_bUnderRad) {
        file.WriteRecord("UNDERRADFTABLA");
        file.WriteRecord("KURS", KursKeyword(table.m_Kurs.GetAt(row).m_nKursTyp));
    }
    if (info.m_bSidbrytning) file.WriteRecord("SIDBRYTNING");
    if (info.m_bVisaNollSaldo) file.WriteRecord("VISANOLLSALDO");
    file.WriteRecord("SLUT");
    file.WriteEmptyLine();
}

}  // namespace

bool CSamtrakData::WriteModerMallar() const {
    return SavePair(m_pBrModer.get(), "BrModer.bin", m_pRrModer.get(), "RrModer.bin");
}

bool CSamtrakData::WriteSamtrakMallar() const {
    return SavePair(m_pBrSamtrak.get(), "BrSamk.bin", m_pRrSamtrak.get(), "RrSamk.bin");
}

bool CSamtrakData::ExportMallfiler(const CString& path, bool tellUser) const {
    // Written under a name of its own beside the target and renamed over it
    // only when complete, so that a failed export leaves an earlier file
    // whole.
    CSieFile file(true);
    if (!file.OpenWriteBeside(path)) return false;
    const CString temp = file.GetWritePath();

    if (m_nRegelverk == 3) file.WriteRecord("K3");
    if (m_nRRTyp == 0) file.WriteRecord("RRTYP", "RRFUNK");
    if (m_nRRTyp == 1) file.WriteRecord("RRTYP", "RRKOST");
    WriteTree(file, "BRM", m_pBrModer.get());
    WriteTree(file, "RRM", m_pRrModer.get());
    WriteTree(file, "BRK", m_pBrSamtrak.get());
    WriteTree(file, "RRK", m_pRrSamtrak.get());

    const CKolumnHanterare& table = m_KolumnHanterare;
    file.WriteRecord("PART", "RRTAB");
    const int rows = table.GetCommonCellCount();
    for (int row = 0; row < rows; ++row) {
        if (table.m_RadId.GetAt(row).m_strText.CompareNoCase("T") == 0) {
            file.WriteRecord("PART", "RRTAB SLUT");
            file.WriteRecord("PART", "BRTAB");
        }
        WriteTableRow(file, table, row);
    }
    file.WriteRecord("PART", "BRTAB SLUT");
    file.WriteRecord("FILSLUT");
    const bool written = !file.HasWriteError();
    file.CloseFile();

    if (!written || !filesys::Rename(temp, path, true)) {
        filesys::DeleteFile(temp);
        return false;
    }
    if (tellUser && !ShellServices().silent) MessageInfo("Export av mallfiler klar.");
    return true;
}
