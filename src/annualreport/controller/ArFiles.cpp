#include "annualreport/controller/ArFiles.h"

#include "foundation/env/Message.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

struct ArFileTexts {
    const char* notFound;
    const char* accessDenied;
    const char* hardIO;
    const char* diskFull;  // null: the "any other" text
    const char* other;
};

const ArFileTexts& ArFileTextsOf(ArFileRole role) {
    static const ArFileTexts templateRead = {
        "Mallfilen hittades inte.", "Nekad åtkomst till mallfil.",
        "Mallfil kunde ej läsas in p g a hårdvarufel.", nullptr,
        "Fel under öppnande eller inläsning av mallfil."};
    static const ArFileTexts dataRead = {
        "Datafilen hittades inte.", "Nekad åtkomst till datafil.",
        "Datafil kunde ej läsas in p g a hårdvarufel.", nullptr,
        "Fel under öppnande eller inläsning av datafil."};
    static const ArFileTexts dataWrite = {
        "Datafilen hittades inte.", "Nekad åtkomst till datafil.",
        "Datafil kunde ej skrivas ut p g a hårdvarufel.", "Datafil kunde ej skrivas ut p g a full disk.",
        "Fel under öppnande eller utskrift till datafil."};
    static const ArFileTexts exportWrite = {
        "Exportfilen hittades inte.", "Nekad åtkomst till exportfil.",
        "Exportfil kunde ej skrivas ut p g a hårdvarufel.", "Exportfil kunde ej skrivas ut p g a full disk.",
        "Fel under öppnande eller utskrift till exportfil."};
    static const ArFileTexts importRead = {
        "Importfilen hittades inte.", "Nekad åtkomst till importfil.",
        "Importfil kunde ej läsas in p g a hårdvarufel.", nullptr,
        "Fel under öppnande eller inläsning av importfil."};
    switch (role) {
        case ArFileRole::kTemplateRead: return templateRead;
        case ArFileRole::kDataRead: return dataRead;
        case ArFileRole::kDataWrite: return dataWrite;
        case ArFileRole::kExportWrite: return exportWrite;
        case ArFileRole::kImportRead: break;
    }
    return importRead;
}

}  // namespace

CString ArFileErrorText(ArFileRole role, int cause) {
    const ArFileTexts& texts = ArFileTextsOf(role);
    switch (cause) {
        case CFileException::fileNotFound: return texts.notFound;
        case CFileException::accessDenied: return texts.accessDenied;
        case CFileException::hardIO: return texts.hardIO;
        case CFileException::diskFull: return texts.diskFull ? texts.diskFull : texts.other;
        default: return texts.other;
    }
}

void ShowArFileError(ArFileRole role, int cause) {
    (void)PWarningBox(ArFileErrorText(role, cause).c_str(), "OK", 1, -1, 0);
}

int ArFileCauseOfLastError() {
    switch (winerr::GetLast()) {
        case winerr::kFileNotFound: return CFileException::fileNotFound;
        case winerr::kPathNotFound: return CFileException::badPath;
        case winerr::kAccessDenied:
        case winerr::kWriteProtect: return CFileException::accessDenied;
        case winerr::kDiskFull: return CFileException::diskFull;
        case winerr::kTooManyOpenFiles: return CFileException::tooManyOpenFiles;
        case winerr::kSharingViolation: return CFileException::sharingViolation;
        default: return CFileException::genericException;
    }
}

bool OpenArFileForRead(CFile& file, const CString& path, ArFileRole role, ArLinks links) {
    // Tests fail the open through the file-system layer's fault hook, as
    // they do every other open.
    if (const int fault = filesys::InjectedFault(filesys::Operation::kOpenForRead, path)) {
        ShowArFileError(role, CFileException::OsErrorToCause(fault));
        return false;
    }
    unsigned flags = CFile::modeRead | CFile::typeText;
    if (links == ArLinks::kRefuse) {
        // A pipe would block the open; the open itself refuses a link put
        // in the file's place after this look.
        const filesys::EntryKind kind = filesys::GetEntryKind(path);
        if (filesys::IsSymbolicLink(path) || kind == filesys::EntryKind::kFolder ||
            kind == filesys::EntryKind::kOther) {
            ShowArFileError(role, CFileException::badPath);
            return false;
        }
        flags |= CFile::modeNoFollow;
    }
    CFileException error;
    if (file.Open(path, flags, &error)) return true;
    ShowArFileError(role, error.m_cause);
    return false;
}

bool ArFileEntryExists(const CString& path) {
    return filesys::IsSymbolicLink(path) || filesys::GetEntryKind(path) != filesys::EntryKind::kMissing;
}

bool WriteArFileBeside(const CString& path, ArFileRole role, const std::function<void(CFile&)>& write) {
    // The private file is made and written through one descriptor: nothing
    // planted under its name is ever opened.
    CString temp;
    int cause = CFileException::none;
    {
        CFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeCreatePrivate | CFile::typeBinary, &error)) {
            ShowArFileError(role, error.m_cause);
            return false;
        }
        temp = file.GetFilePath();
        try {
            write(file);
            file.Flush();
            file.Close();
        } catch (const CFileException& e) {
            cause = e.m_cause;
            file.Abort();
        }
    }
    if (cause == CFileException::none && !filesys::Rename(temp, path, true)) cause = ArFileCauseOfLastError();
    if (cause != CFileException::none) {
        filesys::DeleteFile(temp);
        ShowArFileError(role, cause);
        return false;
    }
    return true;
}
