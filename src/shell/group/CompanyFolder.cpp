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

// The company folder held, and the name of the file in it, for the file
// the folder and file name give together (the folder as the program named
// it: the data folder's entry, or a folder the user chose).
bool HoldFileFolder(const CString& folder, const CString& fileName, filesys::HeldFolder& held, CString& name) {
    const CString path = CombinePath(folder, fileName.c_str());
    const int slash = path.ReverseFind('/');
    name = path.Mid(slash + 1);
    return !name.IsEmpty() && filesys::OpenFolder(slash < 0 ? CString(".") : path.Left(slash + 1), held);
}

// The first field of the first record with the keyword; empty without one.
// The company folder is shared: only a regular file is read, never through
// a link, and a pipe put at the name never holds the listing.
CString ReadCompanyFileRecord(const CString& folder, const CString& fileName, const char* keyword) {
    filesys::HeldFolder held;
    CString name;
    if (!HoldFileFolder(folder, fileName, held, name)) return CString();
    CSieFile file(true);
    if (!file.OpenRead(filesys::OpenFileIn(held, name, filesys::FileOpenMode::kRead))) return CString();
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
    // Made new in the held data folder and held from its creation: the
    // company file goes into that folder, never into one another user put
    // at the name (a link to another of the user's folders).
    filesys::HeldFolder data;
    filesys::HeldFolder company;
    if (!filesys::OpenFolder(dataFolder, data) || !filesys::CreateFolderIn(data, orgNr, company)) {
        if (winerr::GetLast() == winerr::kAlreadyExists)
            MessageWarning(FormatString("Det finns redan ett företag med organisationsnumret '%s'", orgNr));
        else
            MessageWarning("Kan inte skapa datakatalog.");
        return false;
    }
    CReplacingFile file;
    const CString record = FormatBolagRecord("BOLAG", name);
    if (!file.OpenIn(company, kBolagFileName) || !file.Write(record.c_str(), static_cast<size_t>(record.GetLength())) ||
        !file.Commit()) {
        // A folder without its company file would be no company folder and
        // would block the number: it goes again.
        file.Discard();
        company.Close();
        (void)DeleteTreeIn(data, orgNr);
        MessageWarning(FormatString("Kan inte skapa datafil i '%s'", orgNr));
        return false;
    }
    return true;
}

CString ReadCompanyName(const CString& folder, const CString& fileName) {
    return ReadCompanyFileRecord(folder, fileName.IsEmpty() ? CString(kBolagFileName) : fileName, "BOLAG");
}

CString ReadCompanyType(const CString& folder) {
    if (folder.IsEmpty()) return CString();
    return ReadCompanyFileRecord(folder, kBolagFileName, "COMPANYTYPE");
}

bool ReadWholeFileIn(const filesys::HeldFolder& folder, const CString& fileName, CString& text) {
    const CString path = folder.Name() + fileName;
    CFile file;
    CFileException error;
    if (!file.OpenIn(folder, fileName, CFile::modeRead, &error)) {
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

bool ReadWholeFile(const CString& folder, const CString& fileName, CString& text) {
    filesys::HeldFolder held;
    CString name;
    if (!HoldFileFolder(folder, fileName, held, name)) {
        MessageWarning(FormatString("Kan inte öppna '%s'.", CombinePath(folder, fileName.c_str())));
        return false;
    }
    return ReadWholeFileIn(held, name, text);
}

bool WriteBolagBinIn(const filesys::HeldFolder& folder, const CString& text) {
    CReplacingFile file;
    if (!file.OpenIn(folder, kBolagFileName)) {
        MessageWarning(FormatString("Kan ej spara '%s%s'.", folder.Name(), kBolagFileName));
        return false;
    }
    if (!file.Write(text.c_str(), static_cast<size_t>(text.GetLength()))) return false;
    return file.Commit();
}

bool WriteBolagBin(const CString& folder, const CString& text) {
    filesys::HeldFolder held;
    if (!filesys::OpenFolder(folder, held)) {
        CString shown(folder);
        AddBackslash(shown);
        MessageWarning(FormatString("Kan ej spara '%s%s'.", shown, kBolagFileName));
        return false;
    }
    return WriteBolagBinIn(held, text);
}
