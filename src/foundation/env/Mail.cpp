/*
 * Hands mails over to the desktop's mail program through xdg-email. SendMapiMail unpacks a packed
 * request and SendMailTo takes one recipient and a text; both build a CMapiMessage and pass it to
 * SendMapiMailRaw, which admits one hand-over at a time and calls the current CMailSender. That is
 * the built-in CXdgEmailSender unless SetMailSender has set another. The message holds cp1252
 * text, which is converted to UTF-8 when the command line is built.
 */
#include "foundation/env/Mail.h"

#include <string>

#include "foundation/env/TraceLog.h"
#include "foundation/format/TextUtil.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

namespace {

// How long the hand-over may take before the mail program is left to run
// on its own (some composers only return when their window closes).
constexpr int kHandOverTimeoutMs = 15000;

// Positions of the fields in the packed text. They must follow the order in which
// CMailRequest::Pack writes them.
enum PackedField : int { kFieldTo, kFieldCc, kFieldBcc, kFieldSubject, kFieldBody, kFieldAttachments };

constexpr char kSmtpPrefix[] = "SMTP:";

// Not owned: whoever sets a sender keeps it alive until it is replaced. Null selects the built-in
// one.
CMailSender* g_sender = nullptr;
// True while a hand-over runs. A plain flag, meant for a call that arrives from within another
// one.
bool g_busy = false;

CMailSender& Sender() {
    static CXdgEmailSender xdgEmail;
    return g_sender ? *g_sender : xdgEmail;
}

// The non-empty entries of a list, as they stand.
std::vector<CString> Entries(const CString& list, char separator) {
    std::vector<CString> entries;
    int start = 0;
    // For "a,,b" the entries found are "a" and "b": the two separators in a row give end equal to
    // start, and nothing is added. After the last entry start is one past the length, which ends
    // the loop.
    while (start <= list.GetLength()) {
        int end = list.Find(separator, start);
        if (end < 0) end = list.GetLength();
        if (end > start) entries.push_back(list.Mid(start, end - start));
        start = end + 1;
    }
    return entries;
}

// Addresses for xdg-email: ';' and ',' separate, blanks around go.
void AppendAddresses(std::vector<std::string>& argv, const char* option, const CString& list) {
    CString current;
    // Adds the collected address with its option before it, so two Cc addresses become "--cc"
    // twice. A null option adds the bare address, the form used for the To recipients.
    auto flush = [&] {
        current.Trim();
        if (!current.IsEmpty()) {
            if (option) argv.emplace_back(option);
            argv.push_back(codepage::Cp1252ToUtf8(current.view()));
        }
        current.Empty();
    };
    for (int i = 0; i < list.GetLength(); ++i) {
        const char c = list[i];
        if (c == ';' || c == ',')
            flush();
        else
            current += c;
    }
    // The last address has no separator behind it and would be lost without this call.
    flush();
}

// What xdg-email gets for a recipient: the address without its "SMTP:"
// prefix, else the name.
CString XdgAddress(const CMapiRecipient& recipient) {
    CString address = recipient.address;
    const int prefix = static_cast<int>(std::char_traits<char>::length(kSmtpPrefix));
    // The prefix is matched without regard to letter case: "smtp:kund" becomes "kund". An address
    // that is nothing but the prefix becomes empty, and the name is used instead.
    if (address.Left(prefix).CompareNoCase(kSmtpPrefix) == 0) address = address.Mid(prefix);
    return address.IsEmpty() ? recipient.name : address;
}

// Puts the current folder back when the hand-over ends.
class CurrentFolderScope {
public:
    CurrentFolderScope() : m_folder(filesys::GetCurrentFolder()) {}
    ~CurrentFolderScope() {
        // An empty text means the folder was not known at the start, so there is nothing to go
        // back to. A failure is just logged, as a destructor has no result to return.
        if (!m_folder.IsEmpty() && !filesys::SetCurrentFolder(m_folder))
            WriteTraceLog(CString("The current folder could not be restored: ") + m_folder);
    }
    // A copy would put the folder back a second time, at a moment of its own.
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

private:
    CString m_folder;
};

}  // namespace

CString CMailRequest::Pack() const {
    // Fields are joined without escaping, so none may contain kMailFieldSeparator, nor a path
    // kMailAttachmentSeparator. An empty field keeps its separator, which holds the later fields
    // at their positions.
    CString packed = to + kMailFieldSeparator + cc + kMailFieldSeparator + bcc + kMailFieldSeparator + subject +
                     kMailFieldSeparator + body + kMailFieldSeparator;
    for (size_t i = 0; i < attachments.size(); ++i) {
        if (i > 0) packed += kMailAttachmentSeparator;
        packed += attachments[i];
    }
    return packed;
}

CMailRequest CMailRequest::Unpack(const CString& packed) {
    CMailRequest request;
    request.to = GetField(packed, kFieldTo, kMailFieldSeparator);
    request.cc = GetField(packed, kFieldCc, kMailFieldSeparator);
    request.bcc = GetField(packed, kFieldBcc, kMailFieldSeparator);
    request.subject = GetField(packed, kFieldSubject, kMailFieldSeparator);
    request.body = GetField(packed, kFieldBody, kMailFieldSeparator);
    // Empty entries are dropped, so a request without attachments gives an empty list, not one
    // empty path.
    request.attachments = Entries(GetField(packed, kFieldAttachments, kMailFieldSeparator), kMailAttachmentSeparator);
    return request;
}

bool CXdgEmailSender::IsInstalled() const { return !FindProgram(codepage::Cp1252ToUtf8(m_program.view())).empty(); }

int CXdgEmailSender::Send(const CMapiMessage& message, unsigned flags) {
    // "--utf8" announces the encoding of the arguments, so every text added below has to be
    // converted first. Each argument is an element of its own, and blanks in a subject or path
    // need no quoting.
    std::vector<std::string> argv{codepage::Cp1252ToUtf8(m_program.view()), "--utf8"};
    for (const CMapiRecipient& r : message.recipients)
        if (r.recipClass == MAPI_CC) AppendAddresses(argv, "--cc", XdgAddress(r));
    for (const CMapiRecipient& r : message.recipients)
        if (r.recipClass == MAPI_BCC) AppendAddresses(argv, "--bcc", XdgAddress(r));
    if (!message.subject.IsEmpty()) {
        argv.emplace_back("--subject");
        argv.push_back(codepage::Cp1252ToUtf8(message.subject.view()));
    }
    if (!message.noteText.IsEmpty()) {
        argv.emplace_back("--body");
        argv.push_back(codepage::Cp1252ToUtf8(message.noteText.view()));
    }
    for (const CString& path : message.files) {
        argv.emplace_back("--attach");
        argv.push_back(codepage::Cp1252ToUtf8(path.view()));
    }
    // The To addresses come last because xdg-email takes them as plain arguments after the
    // options.
    for (const CMapiRecipient& r : message.recipients)
        if (r.recipClass == MAPI_TO) AppendAddresses(argv, nullptr, XdgAddress(r));

    RunOptions options;
    options.timeoutMs = kHandOverTimeoutMs;
    const RunResult run = RunProgram(argv, options);
    if (!run.started) {
        WriteTraceLog(CString("The mail program could not be started: ") + m_program);
        return kMailNoProgram;
    }
    // Running out of time counts as success: the program did start, and a composer window may
    // still be open.
    if (!run.finished) return kMailHandedOver;
    switch (run.exitCode) {
    case 0:
        return kMailHandedOver;
    case 3:  // no tool to open a mail with
    case 4:  // the tool failed
        return kMailNoProgram;
    // Other exit codes mean the program ran but did not accept this mail, which is told apart from
    // having no usable mail program.
    default:
        WriteTraceLog(CString("The mail program refused the mail, exit code ") + CString(std::to_string(run.exitCode)));
        return kMailFailed;
    }
}

CMailSender* SetMailSender(CMailSender* sender) {
    // The previous sender is returned so that a caller can put it back afterwards; it is null when
    // the built-in one was in use.
    CMailSender* previous = g_sender;
    g_sender = sender;
    return previous;
}

int SendMapiMail(const CString& packed) {
    const CMailRequest request = CMailRequest::Unpack(packed);
    const CurrentFolderScope folder;
    CMapiMessage message;
    const std::pair<const CString*, int> lists[] = {{&request.to, MAPI_TO}, {&request.cc, MAPI_CC}, {&request.bcc, MAPI_BCC}};
    for (const auto& [list, recipClass] : lists) {
        // The entry is stored as the name and the address stays empty, so XdgAddress falls back to
        // the name. An entry that still contains ';' is split further by AppendAddresses.
        for (const CString& entry : Entries(*list, ','))
            message.recipients.push_back(CMapiRecipient{recipClass, entry, CString()});
    }
    for (const CString& path : request.attachments) {
        // Paths of missing files are left out without a word.
        const filesys::EntryKind kind = filesys::GetEntryKind(path);
        // Folders and other kinds of entries are left out as well, not just missing files.
        if (kind == filesys::EntryKind::kDocument || kind == filesys::EntryKind::kProgram) message.files.push_back(path);
    }
    message.subject = request.subject;
    message.noteText = request.body;
    return SendMapiMailRaw(message, MAPI_LOGON_UI | MAPI_DIALOG);
}

int SendMailTo(const char* recipient, const char* text) {
    const CString name(recipient ? recipient : "");
    const CurrentFolderScope folder;
    CMapiMessage message;
    CMapiRecipient to;
    to.recipClass = MAPI_TO;
    if (!name.IsEmpty()) {
        to.name = name;
        // A ':' is taken as a sign that the address already has a type prefix: "kund" becomes
        // "SMTP:kund", while "SMTP:kund" stays as it is.
        to.address = name.Find(':') >= 0 ? name : CString(kSmtpPrefix) + name;
    }
    // The recipient is added even when empty. It then yields no argument in CXdgEmailSender::Send,
    // so the mail is handed over without an addressee.
    message.recipients.push_back(to);
    message.noteText = CString(text ? text : "");
    return SendMapiMailRaw(message, MAPI_LOGON_UI | MAPI_DIALOG);
}

int SendMapiMailRaw(const CMapiMessage& message, unsigned flags) {
    // Tested before BusyScope exists; otherwise the refused inner call would clear the flag of the
    // outer one still running.
    if (g_busy) return kMailBusy;
    // The destructor clears the flag on every way out, including the early return below and an
    // exception from the sender.
    struct BusyScope {
        BusyScope() { g_busy = true; }
        ~BusyScope() { g_busy = false; }
    } busy;
    CMailSender& sender = Sender();
    if (!sender.IsInstalled()) return kMailNoProgram;
    return sender.Send(message, flags);
}

bool IsMapiInstalled() { return Sender().IsInstalled(); }
