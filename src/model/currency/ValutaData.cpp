#include "model/currency/ValutaData.h"

#include "foundation/files/Path.h"
#include "import/taggedtext/SieFile.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"

namespace {

const char kValutaFile[] = "Valuta.mal";

}  // namespace

CValuta* CValutaData::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_Valutor[static_cast<size_t>(index)].get();
}

int CValutaData::FindValuta(const char* code) {
    if (m_Valutor.empty()) (void)Load(CString());  // a file that cannot be read was reported
    const CString wanted(code);
    for (int i = 0; i < GetSize(); ++i) {
        const CString& own = m_Valutor[static_cast<size_t>(i)]->m_strKod;
        if (own.IsEmpty() ? wanted.IsEmpty() : own.CompareNoCase(wanted) == 0) return i;
    }
    return -1;
}

CValuta* CValutaData::Add(std::unique_ptr<CValuta> valuta) {
    CValuta* added = valuta.get();
    if (valuta) m_Valutor.push_back(std::move(valuta));
    return added;
}

void CValutaData::Remove(const CValuta* valuta) {
    for (auto it = m_Valutor.begin(); it != m_Valutor.end(); ++it) {
        if (it->get() == valuta) {
            m_Valutor.erase(it);
            return;
        }
    }
}

void CValutaData::Copy(const CValutaData& other) {
    if (&other == this) return;
    RemoveAll();
    for (const auto& valuta : other.m_Valutor) m_Valutor.push_back(std::make_unique<CValuta>(*valuta));
}

bool CValutaData::Load(const CString& path) {
    RemoveAll();
    CString source = path;
    if (source.IsEmpty()) {
        source = GetGroupBinFilePath(kValutaFile);
        if (!FileExists(source)) source = GetTemplateFilePath(kValutaFile);
    }
    CSieFile file(true);
    if (!file.OpenRead(source)) {
        ReportModelWarning("Kan ej öppna '" + source + "'");
        return false;
    }
    CString line;
    while (file.ReadLine(line)) {
        if (GetSieKeywordIndex(line, "VALUTA") != 0) continue;
        auto valuta = std::make_unique<CValuta>();
        valuta->m_strNamn = GetSieFieldText(line, 1);
        valuta->m_strKod = GetSieFieldText(line, 2);
        for (int field = CValuta::kAntal; field < CValuta::kFieldCount; ++field)
            valuta->SetFileField(field, GetSieFieldText(line, field + 1));
        m_Valutor.push_back(std::move(valuta));
    }
    file.CloseFile();
    return true;
}

bool CValutaData::Save(const CString& path) const {
    if (m_Valutor.empty()) return true;
    const CString target = path.IsEmpty() ? GetGroupBinFilePath(kValutaFile) : path;
    // A table cut off by a failed write would lose the currency of every
    // company whose currency it no longer holds, at the next open.
    CString temp;
    if (!filesys::CreateTempFileBeside(target, temp)) return false;
    CSieFile file(true);
    bool written = file.OpenWrite(temp);
    for (const auto& valuta : m_Valutor) {
        if (!written) break;
        CString fields[CValuta::kFieldCount];
        for (int i = 0; i < CValuta::kFieldCount; ++i) fields[i] = valuta->GetField(i, true);
        written = file.WriteRecord("VALUTA", fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                                   fields[6]) == 1;
    }
    written = written && !file.HasWriteError();
    file.CloseFile();
    if (!written || !filesys::Rename(temp, target, true)) {
        filesys::DeleteFile(temp);
        return false;
    }
    return true;
}
