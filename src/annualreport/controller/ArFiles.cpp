/*
 * Opens annual-report files for reading and writes them all or nothing, turning each failure it
 * detects into a Swedish warning box. A caller passes the file's role; a failed step yields a
 * CFileException cause, and role and cause together pick the text. The functions keep no state
 * between calls, and their bool result tells the caller whether to go on, the user having been
 * told already.
 */
#include "annualreport/controller/ArFiles.h"

#include "foundation/env/Message.h"
#include "foundation/files/ReplacingFile.h"
#include "model/data/GroupFiles.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace {

struct ArFileTexts {
    const char* notFound;
    const char* accessDenied;
    const char* hardIO;
    const char* diskFull;  // null: the "any other" text
    const char* other;
};

// The tables are function statics, so the returned reference stays valid after the call. The
// import texts are returned after the switch, which gives every path a result; a value outside the
// enum would get them too.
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
        // The read roles have no disk-full text, so a full disk with kTemplateRead gives "Fel
        // under öppnande eller inläsning av mallfil.", while kDataWrite has its own message.
        case CFileException::diskFull: return texts.diskFull ? texts.diskFull : texts.other;
        default: return texts.other;
    }
}

void ShowArFileError(ArFileRole role, int cause) {
    (void)PWarningBox(ArFileErrorText(role, cause).c_str(), "OK", 1, -1, 0);
}

bool OpenArFileForRead(CFile& file, const CString& path, ArFileRole role) {
    // Tests fail the open through the file-system layer's fault hook, as
    // they do every other open.
    if (const int fault = filesys::InjectedFault(filesys::Operation::kOpenForRead, path)) {
        // An injected fault is an operating-system error number and must be converted first,
        // because the texts are chosen by CFileException cause.
        ShowArFileError(role, CFileException::OsErrorToCause(fault));
        return false;
    }
    CFileException error;
    if (file.Open(path, CFile::modeRead | CFile::typeText, &error)) return true;
    ShowArFileError(role, error.m_cause);
    return false;
}

bool OpenArFileIn(CFile& file, const filesys::HeldFolder& folder, const char* name, ArFileRole role) {
    CFileException error;
    if (file.OpenIn(folder, name, CFile::modeRead, &error)) return true;
    ShowArFileError(role, error.m_cause);
    return false;
}

bool WriteArFileIn(const filesys::HeldFolder& folder, const char* name, ArFileRole role,
                   const std::function<void(CFile&)>& write) {
    // Should the writer fail without setting a cause, the value stays none, which falls to the
    // default case and shows the role's general text.
    int cause = CFileException::none;
    if (WriteGroupFile(folder, name,
                       [&write](CFile& file) {
                           // The caller's function returns nothing, so the wrapper always answers
                           // true; a failed write can only show itself as an exception.
                           write(file);
                           return true;
                       },
                       &cause))
        return true;
    ShowArFileError(role, cause);
    return false;
}

bool WriteArFileBeside(const CString& path, ArFileRole role, const std::function<void(CFile&)>& write) {
    // The program's all-or-nothing writer: the private file is made and
    // written through one descriptor, and nothing planted under its name is
    // ever opened.
    CReplacingFile file;
    // When the private file cannot be made, write is never called.
    if (!file.Open(path)) {
        ShowArFileError(role, file.GetCause());
        return false;
    }
    int cause = CFileException::none;
    try {
        write(file.File());
    } catch (const CFileException& e) {
        // The cause is only noted here; the clean-up and the message follow after the handler.
        // Exceptions of other types are not caught and leave the function before Commit.
        cause = e.m_cause;
    }
    if (cause != CFileException::none) {
        // Discarding comes before the warning box, so the half-written private file is not kept
        // while the user reads the message.
        file.Discard();
        ShowArFileError(role, cause);
        return false;
    }
    // The target is replaced only at this step, so a failure here still has to be reported
    // although write itself went well.
    if (!file.Commit()) {
        ShowArFileError(role, file.GetCause());
        return false;
    }
    return true;
}
