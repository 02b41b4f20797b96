/*
 * Answers a caller's requests with XML: the version, a list of company folders with their group
 * accounts, or an export written to a file. Each of the three calls first takes a lock file that
 * stays held afterwards, so a second caller gets an error reply. The request is parsed into an
 * InfoRequest, carried out through the host, and the result is wrapped by Reply. A silent program
 * opens and closes groups and changes its settings for the caller; one the user works in keeps its
 * open group, and requests that would need another are refused.
 */
#include "links/automation/AutomationApplication.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/files/RuntimeFolder.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/OrgNo.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "links/automation/AutomationHost.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "shell/group/DataFolders.h"

namespace {

constexpr const char* kLockFileName = "JqComLock.dat";
// The number tried is appended, so the first folder is XELDSamtrakComTemp0.
constexpr const char* kTempFolderPrefix = "XELDSamtrakComTemp";
// The export names can be fixed because each export gets a folder of its own.
constexpr const char* kSubGroupExportName = "XVCOMSMKExport.smk";
constexpr const char* kTemplateExportName = "COMTABExport.usr";
// Numbers tried for a fresh export folder before giving up.
constexpr int kMaxTempFolders = 10000;

// The request's "Info" attributes; false when the request is no usable
// document with that element.
struct InfoRequest {
    CString path;
    CString orgNr;
    // Not empty switches both requests to client manager mode; in GetSamtrakInfo it then also
    // names the one folder to look in.
    CString kundNr;
    // Not a year: "JA", in any case, asks for the dates of each set.
    CString rakenskapsAr;
    // "SMK" or "TAB", in any case; needed by DoSamtrakExport only.
    CString exportKind;
};

bool ReadInfoRequest(const CString& request, InfoRequest& info) {
    // Checked before parsing, so an oversized request is never loaded.
    if (request.GetLength() > kMaxAutomationRequest) return false;
    CPXMLReader reader;
    if (!reader.Load(request)) return false;
    if (!reader.SelectNode("XELDSamtrakCOM/Info")) return false;
    info.path = reader.GetAttribute("Path");
    info.orgNr = reader.GetAttribute("OrgNr");
    info.kundNr = reader.GetAttribute("KundNr");
    info.rakenskapsAr = reader.GetAttribute("RakenskapsAr");
    info.exportKind = reader.GetAttribute("Export");
    // The customer number becomes part of a path.
    if (!info.kundNr.IsEmpty() && !IsValidFolderName(info.kundNr)) return false;
    return true;
}

// A folder name up to its last full stop.
CString NameBeforeLastPoint(const CString& name) {
    // "a.b.c" gives "a.b"; a name without a full stop is returned whole.
    const int point = name.ReverseFind('.');
    return point < 0 ? name : name.Left(point);
}

// Entry n of a tab-joined list.
std::vector<CString> SplitTabs(const CString& list, int count) {
    // Gives exactly count entries, so that folder names and company names split with the same
    // count stay paired by index. "A\tB" with count 3 gives "A", "B" and an empty entry: after the
    // last tab, start is put at the end of the list and the remaining entries come out empty.
    std::vector<CString> entries;
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int tab = list.Find('\t', start);
        if (tab < 0) {
            entries.push_back(list.Mid(start));
            start = list.GetLength();
        } else {
            entries.push_back(list.Mid(start, tab - start));
            start = tab + 1;
        }
    }
    return entries;
}

// Whether a company folder's name passes the organisation-number filter.
bool MatchesOrgNr(const CString& entry, const CString& orgNr, const CPOrgNo& wanted) {
    // A filter that is no organisation number is compared with the folder name as plain text,
    // ignoring case.
    if (!wanted.IsSet()) return entry.CompareNoCase(orgNr) == 0;
    CPOrgNo candidate;
    // With a real number as filter, a folder whose name does not parse as one is left out.
    if (!candidate.SetText(entry.c_str(), 0) || !candidate.IsSet()) return false;
    // Both sides are compared in formatted form, so that the way either was written does not
    // matter.
    return candidate.Format().CompareNoCase(wanted.Format()) == 0;
}

// Whether two folders are the same group folder: their canonical forms
// (CanonicalGroupFolder) are one text. An empty one is no folder.
bool IsSameFolder(const CString& a, const CString& b) {
    if (a.IsEmpty() || b.IsEmpty()) return false;
    return CanonicalGroupFolder(a) == CanonicalGroupFolder(b);
}

void AddDateAttribute(CPXmlWriter& writer, const char* name, const CPDate& date) {
    // An unset date leaves the attribute out of the reply altogether.
    if (date.IsSet()) writer.AddAttribute(name, date);
}

}  // namespace

CString GetAutomationRuntimeFolder() { return GetPrivateRuntimeFolder(); }

bool MakeAutomationTempFolder(const CString& baseFolder, CString& folder) {
    // Emptied first, so that a caller never sees an old folder name after a failure.
    folder.Empty();
    if (baseFolder.IsEmpty()) return false;
    for (int n = 0; n < kMaxTempFolders; ++n) {
        const CString candidate = CombineFolderPath(baseFolder, FormatString("%s%d", kTempFolderPrefix, n).c_str());
        // Trailing slashes are removed before the call, except that a lone "/" is kept.
        std::string native = filesys::ToNative(candidate.view());
        while (native.size() > 1 && native.back() == '/') native.pop_back();
        // Creating the folder is also the test for whether the name is free, so two programs can't
        // both get the same one. If 0 and 1 exist, the result is number 2. Only the owner has
        // access.
        if (::mkdir(native.c_str(), 0700) == 0) {
            folder = candidate;
            return true;
        }
        // Any other error, such as a missing base folder, would meet the next number too, so the
        // search stops.
        if (errno != EEXIST) return false;
    }
    return false;
}

// CAutomationLock ------------------------------------------------------------------

CAutomationLock::~CAutomationLock() { Release(); }

bool CAutomationLock::Take(const CString& path) {
    // Taking a held lock again succeeds at once, without looking at the path.
    if (m_fd >= 0) return true;
    const std::string native = filesys::ToNative(path.view());
    // A symbolic link in the file's place is refused. Close-on-exec keeps a started child program
    // from inheriting the descriptor, which would hold the lock after this program has let go.
    const int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Does not wait: a lock held elsewhere fails at once. The lock is what counts, not the file,
    // which is left in place on release.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CAutomationLock::Release() {
    if (m_fd < 0) return;
    ::close(m_fd);  // the lock goes with the last descriptor
    m_fd = -1;
}

// CAutomationApplication --------------------------------------------------------------

CString BuildAutomationInfo(const char* status, const CString& errorText, const CString* path) {
    CPXmlWriter writer;
    writer.Append("<Info");
    // Null leaves the attribute out, while a pointer to an empty text still hands it to the
    // writer.
    if (path) writer.AddAttribute("Path", *path);
    writer.AddAttribute("Status", status);
    writer.AddAttribute("ErrorText", errorText);
    writer.Append("></Info>");
    return writer.buffer;
}

CAutomationApplication::CAutomationApplication(CAutomationHost& host) : m_host(host) {}

CAutomationApplication::~CAutomationApplication() = default;

bool CAutomationApplication::TakeLock() {
    // Taken by the first call that needs it and not given back between calls, so the first caller
    // keeps its place.
    if (m_lock.IsHeld()) return true;
    const CString folder = GetAutomationRuntimeFolder();
    if (folder.IsEmpty()) return false;
    return m_lock.Take(CombinePath(folder, kLockFileName));
}

CString CAutomationApplication::Reply(const CString& body) const {
    CPXmlWriter writer;
    writer.Append("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>");
    writer.Append("<XELDSamtrakCOM Program=\"Pelgo Samtrak\"");
    writer.AddAttribute("Version", m_host.VersionText());
    writer.Append(">");
    // Inserted as it stands, so body must already be finished XML.
    writer.Append(body);
    writer.Append("</XELDSamtrakCOM>");
    return writer.buffer;
}

CString CAutomationApplication::GetSamtrakVersion() {
    if (!TakeLock()) return Reply(BuildAutomationInfo("FEL", kAutomationOneCallerText));
    // The version itself is the attribute that Reply puts on the root element.
    return Reply(BuildAutomationInfo("OK", CString()));
}

CString CAutomationApplication::GetSamtrakInfo(const CString& request) {
    if (!TakeLock()) return Reply(BuildAutomationInfo("FEL", kAutomationOneCallerText));
    InfoRequest info;
    if (!ReadInfoRequest(request, info)) return Reply(BuildAutomationInfo("FEL", kAutomationBadInputText));
    const bool clientManager = !info.kundNr.IsEmpty();
    // A program the user works in keeps its mode, caller name and data root.
    const bool silent = m_host.IsSilent();
    if (silent) {
        m_host.SetClientManager(clientManager);
        m_host.SetCallerNameIfEmpty("COM");
    }
    if (clientManager && info.path.IsEmpty()) return Reply(BuildAutomationInfo("FEL", kAutomationBadInputText));

    CString path = info.path;
    // Without a path in the request the data folder setting is used, and if that is empty too, the
    // data files folder.
    if (path.IsEmpty()) path = m_host.DataFolderSetting();
    if (path.IsEmpty()) path = m_host.DataFilesFolder();
    CPOrgNo wantedOrgNr;
    if (!info.orgNr.IsEmpty()) (void)wantedOrgNr.SetText(info.orgNr.c_str(), 0);

    std::vector<CString> entries;
    std::vector<CString> names;
    if (clientManager) {
        // One entry, so the loop below runs once, on the customer's own folder.
        entries.push_back(info.kundNr);
    } else {
        const CompanyFolderLists lists = FindCompanyFolders(path);
        entries = SplitTabs(lists.folderNames, lists.count);
        names = SplitTabs(lists.names, lists.count);
    }
    AddBackslash(path);
    if (silent) m_host.SetDataRootOf(path);
    // Kept before a customer's subfolders are added to path, since the data root is set from it
    // again after each open.
    const CString dataFolder = path;
    // The group the user has open in the window: the one set whose dates
    // a program the user works in can give without opening another.
    const CString shown = silent ? CString() : m_host.ShownGroupFolder();
    if (clientManager) path = CombineFolderPath(CombineFolderPath(path, info.kundNr.c_str()), "Samtrak");

    const bool withDates = info.rakenskapsAr.CompareNoCase("JA") == 0;
    CPXmlWriter body;
    body.Append("<Companies");
    body.AddAttribute("Path", path);
    body.Append(">");
    int unreachable = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CString& entry = entries[i];
        if (!clientManager && !info.orgNr.IsEmpty() && !MatchesOrgNr(entry, info.orgNr, wantedOrgNr)) continue;
        const CString companyFolder = clientManager ? path : CombineFolderPath(path, entry.c_str());
        bool opened = false;
        for (const CString& set : FindGroupFolders(companyFolder)) {
            CPDate start;
            CPDate end;
            CPDate interimEnd;
            // The first set that is not the shown group ends the whole request, and what was
            // gathered so far is dropped. Dates are thus given only when no other set passes the
            // filter.
            if (withDates && !silent) {
                // Any other set would close the user's group: refused, with
                // nothing of the window changed.
                if (!IsSameFolder(CombineFolderPath(companyFolder, set.c_str()), shown))
                    return Reply(BuildAutomationInfo("FEL", kAutomationCannotOpenText));
                m_host.GetGroupDates(start, end, interimEnd);
            } else if (withDates) {
                // A set that can't be read is counted and still listed, only without dates. The
                // group is closed before the next set is opened.
                const bool read = m_host.OpenGroup(CombineFolderPath(companyFolder, set.c_str()), clientManager);
                m_host.SetDataRootOf(dataFolder);
                if (read && m_host.IsGroupOpen())
                    m_host.GetGroupDates(start, end, interimEnd);
                else
                    ++unreachable;
                m_host.CloseGroup();
            }
            // The element starts at the first set found, so a company folder without any leaves no
            // trace in the reply.
            if (!opened) {
                body.Append("<Company");
                body.AddAttribute("Directory", clientManager ? info.kundNr : entry);
                if (!clientManager) body.AddAttribute("Name", i < names.size() ? names[i] : CString());
                body.Append(">");
                opened = true;
            }
            body.Append("<Samtrak ");
            body.AddAttribute("Directory", NameBeforeLastPoint(set));
            AddDateAttribute(body, "RakenskapsArStart", start);
            AddDateAttribute(body, "RakenskapsArSlut", end);
            AddDateAttribute(body, "DelarsSlutDatum", interimEnd);
            body.Append("/>");
        }
        if (opened) body.Append("</Company>");
    }
    body.Append("</Companies>");
    // Sets that could not be opened turn the status into a warning with their number; the list is
    // still returned.
    if (unreachable == 0)
        body.Append(BuildAutomationInfo("OK", CString()));
    else
        body.Append(BuildAutomationInfo("VARNING", FormatString(kAutomationUnreachableText, unreachable)));
    return Reply(body.buffer);
}

CString CAutomationApplication::DoSamtrakExport(const CString& request) {
    if (!TakeLock()) return Reply(BuildAutomationInfo("FEL", kAutomationOneCallerText));
    InfoRequest info;
    // Unlike GetSamtrakInfo, an export has no default folder: path and kind are both required.
    if (!ReadInfoRequest(request, info) || info.exportKind.IsEmpty() || info.path.IsEmpty())
        return Reply(BuildAutomationInfo("FEL", kAutomationBadInputText));
    const bool clientManager = !info.kundNr.IsEmpty();
    const bool silent = m_host.IsSilent();
    if (silent) {
        m_host.SetClientManager(clientManager);
        m_host.SetCallerNameIfEmpty("COM");
    }

    // The caller's folder in its one form, so that any spelling of the
    // user's open group is that group.
    const CString path = CanonicalGroupFolder(info.path);
    bool opened = false;
    bool usable = false;
    if (!silent) {
        // A program the user works in exports only the group open in its
        // window, which stays open; any other would close the user's group.
        usable = IsSameFolder(path, m_host.ShownGroupFolder());
    } else {
        // A folder that holds no group accounts is neither locked nor read:
        // the open would leave its lock file there.
        if (IsGroupAccountsFolder(path)) opened = m_host.OpenGroup(path, clientManager);
        m_host.SetDataRootOf(path);
        // Both are needed: the open must report success and the host must have a group.
        usable = opened && m_host.IsGroupOpen();
    }
    CString errorText;
    CString body;
    if (!usable) {
        errorText = kAutomationCannotOpenText;
    } else if (info.exportKind.CompareNoCase("SMK") == 0 || info.exportKind.CompareNoCase("TAB") == 0) {
        const bool subGroup = info.exportKind.CompareNoCase("SMK") == 0;
        CString folder;
        if (!MakeAutomationTempFolder(GetAutomationRuntimeFolder(), folder)) {
            MessageWarning(kAutomationNoTempFolderText);
            // Nothing was written: the caller is told, not sent to a file
            // that does not exist.
            const CString none;
            body = BuildAutomationInfo("FEL", kAutomationNoTempFolderText, &none);
        } else if (subGroup) {
            const CString file = CombinePath(folder, kSubGroupExportName);
            m_host.ExportSubGroupValues(file);
            body = BuildAutomationInfo("OK", CString(), &file);
        } else {
            const CString file = CombinePath(folder, kTemplateExportName);
            if (m_host.ExportTemplates(file)) {
                body = BuildAutomationInfo("OK", CString(), &file);
            } else {
                const CString none;
                body = BuildAutomationInfo("OK", kAutomationTemplateExportFailedText, &none);
            }
        }
    } else {
        body = BuildAutomationInfo("FEL", kAutomationBadInputText);
    }
    // Depends on opened, not usable: the user's own group was never opened here and so stays open,
    // while one opened here is closed even if it proved unusable.
    if (opened) m_host.CloseGroup();
    if (!errorText.IsEmpty()) {
        const CString none;
        body = BuildAutomationInfo("FEL", errorText, &none);
    }
    return Reply(body);
}
