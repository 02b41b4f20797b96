#include "shell/group/CompanyFolder.h"

#include <vector>

#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/files/ReplacingFile.h"
#include "taggedtext/SieFile.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

// The first field of the first record with the keyword; empty without one.
// The company folder is shared: only a regular file is read, and a pipe put
// at the name never holds the listing.
CString ReadCompanyFileRecord(const CString& path, const char* keyword) {
    CSieFile file(true);
    if (!file.OpenRead(path)) return CString();
    CString line;
    while (file.ReadLine(line))
        if (GetSieKeywordIndex(line, keyword) == 0) return GetSieFieldText(line, 1);
    return CString();
}

}  // namespace

CString GetCompanyFolderPath(const CString& dataFolder, const CString& orgNr, const CString& subPath) {
    CString path(dataFolder);
    if (orgNr.IsEmpty() || orgNr[0] != '/') AddBackslash(path);
    path += orgNr;
    if (subPath.IsEmpty()) {
        AddBackslash(path);
        return path;
    }
    if (subPath[0] != '/') AddBackslash(path);
    return path + subPath;
}

CString FormatBolagRecord(const char* keyword, const CString& value) {
    CString record("#");
    record += keyword;
    AppendSieField(record, value.c_str());
    record += "\r\n";
    return record;
}

CString SetCompanyTypeRecord(const CString& fileText, const CString& companyType) {
    const CString record = FormatBolagRecord("COMPANYTYPE", companyType);
    int start = 0;
    while (start < fileText.GetLength()) {
        int end = fileText.Find('\n', start);
        end = end < 0 ? fileText.GetLength() : end + 1;
        CString line = fileText.Mid(start, end - start);
        line.TrimRight("\r\n");
        NormaliseSieLine(line);
        if (GetSieKeywordIndex(line, "COMPANYTYPE") == 0) {
            // The line keeps its place; a last line without a line end
            // keeps none.
            CString replaced = record;
            if (fileText[end - 1] != '\n') replaced = replaced.Left(replaced.GetLength() - 2);
            return fileText.Left(start) + replaced + fileText.Mid(end);
        }
        start = end;
    }
    CString text(fileText);
    if (!text.IsEmpty() && text[text.GetLength() - 1] != '\n') text += "\r\n";
    return text + record;
}

bool CreateBolagDataFolder(const CString& dataFolder, const CString& orgNr, const CString& name) {
    // The number becomes a folder name: one that cannot be one (or that
    // would name the data folder itself or its parent) is refused.
    if (!IsValidFolderName(orgNr)) {
        MessageWarning("Namnet får inte innehålla följande tecken /\\:*?\"<>|.");
        return false;
    }
    CString folder = GetCompanyFolderPath(dataFolder, orgNr);
    CString entry(folder);
    RemoveBackslash(entry);
    if (FileExists(entry) || filesys::IsSymbolicLink(entry)) {
        MessageWarning(FormatString("Det finns redan ett företag med organisationsnumret '%s'", orgNr));
        return false;
    }
    if (!CreateFolder(entry)) {
        MessageWarning("Kan inte skapa datakatalog.");
        return false;
    }
    CReplacingFile file;
    const CString record = FormatBolagRecord("BOLAG", name);
    if (!file.Open(folder + kBolagFileName) || !file.Write(record.c_str(), static_cast<size_t>(record.GetLength())) ||
        !file.Commit()) {
        // A folder without its company file would be no company folder and
        // would block the number: it goes again.
        file.Discard();
        (void)filesys::RemoveDir(entry);
        MessageWarning(FormatString("Kan inte skapa datafil i '%s'", orgNr));
        return false;
    }
    return true;
}

CString ReadCompanyName(const CString& folder, const CString& fileName) {
    return ReadCompanyFileRecord(CombinePath(folder, fileName.IsEmpty() ? kBolagFileName : fileName.c_str()),
                                 "BOLAG");
}

CString ReadCompanyType(const CString& folder) {
    if (folder.IsEmpty()) return CString();
    return ReadCompanyFileRecord(CombinePath(folder, kBolagFileName), "COMPANYTYPE");
}

bool ReadWholeFile(const CString& folder, const CString& fileName, CString& text) {
    const CString path = CombinePath(folder, fileName.c_str());
    CFile file;
    CFileException error;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        if (error.m_cause == CFileException::fileNotFound)
            MessageWarning(FormatString("Hittar ej filen '%s'.", path));
        else
            MessageWarning(FormatString("Kan inte öppna '%s'.", path));
        return false;
    }
    try {
        std::string bytes;
        char buffer[65536];
        for (;;) {
            const unsigned got = file.Read(buffer, sizeof buffer);
            if (got == 0) break;
            bytes.append(buffer, got);
        }
        file.Close();
        // The text ends at the first zero byte.
        const size_t zero = bytes.find('\0');
        if (zero != std::string::npos) bytes.resize(zero);
        text = CString(bytes.c_str());
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

bool WriteBolagBin(const CString& folder, const CString& text) {
    CReplacingFile file;
    if (!file.Open(CombinePath(folder, kBolagFileName))) {
        MessageWarning(FormatString("Kan ej spara '%s%s'.", folder, kBolagFileName));
        return false;
    }
    if (!file.Write(text.c_str(), static_cast<size_t>(text.GetLength()))) return false;
    return file.Commit();
}
