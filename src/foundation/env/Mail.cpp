#include "foundation/env/Mail.h"

#include <string>

#include "foundation/env/TraceLog.h"
#include "platform/CodePage.h"
#include "platform/Process.h"

namespace {

// How long the hand-over may take before the mail program is left to run
// on its own (some composers only return when their window closes).
constexpr int kHandOverTimeoutMs = 15000;

CMailSender* g_sender = nullptr;

std::vector<CString> SplitFields(const CString& packed) {
    std::vector<CString> fields;
    int start = 0;
    while (true) {
        const int end = packed.Find(kMailFieldSeparator, start);
        if (end < 0) {
            fields.push_back(packed.Mid(start));
            return fields;
        }
        fields.push_back(packed.Mid(start, end - start));
        start = end + 1;
    }
}

// Addresses may be separated by ';' or ','.
void AppendAddresses(std::vector<std::string>& argv, const char* option, const CString& list) {
    CString current;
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
    flush();
}

}  // namespace

CString CMailRequest::Pack() const {
    CString packed = to + kMailFieldSeparator + cc + kMailFieldSeparator + bcc + kMailFieldSeparator + subject +
                     kMailFieldSeparator + body + kMailFieldSeparator;
    for (size_t i = 0; i < attachments.size(); ++i) {
        if (i > 0) packed += kMailFieldSeparator;
        packed += attachments[i];
    }
    return packed;
}

CMailRequest CMailRequest::Unpack(const CString& packed) {
    const std::vector<CString> fields = SplitFields(packed);
    CMailRequest request;
    CString* const texts[] = {&request.to, &request.cc, &request.bcc, &request.subject, &request.body};
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i < 5)
            *texts[i] = fields[i];
        else if (!fields[i].IsEmpty())
            request.attachments.push_back(fields[i]);
    }
    return request;
}

int CXdgEmailSender::Send(const CMailRequest& request) {
    std::vector<std::string> argv{codepage::Cp1252ToUtf8(m_program.view()), "--utf8"};
    AppendAddresses(argv, "--cc", request.cc);
    AppendAddresses(argv, "--bcc", request.bcc);
    if (!request.subject.IsEmpty()) {
        argv.emplace_back("--subject");
        argv.push_back(codepage::Cp1252ToUtf8(request.subject.view()));
    }
    if (!request.body.IsEmpty()) {
        argv.emplace_back("--body");
        argv.push_back(codepage::Cp1252ToUtf8(request.body.view()));
    }
    for (const CString& path : request.attachments) {
        argv.emplace_back("--attach");
        argv.push_back(codepage::Cp1252ToUtf8(path.view()));
    }
    AppendAddresses(argv, nullptr, request.to);

    RunOptions options;
    options.timeoutMs = kHandOverTimeoutMs;
    const RunResult run = RunProgram(argv, options);
    if (!run.started) {
        WriteTraceLog(CString("The mail program could not be started: ") + m_program);
        return kMailNoProgram;
    }
    if (!run.finished) return kMailHandedOver;
    switch (run.exitCode) {
    case 0:
        return kMailHandedOver;
    case 3:  // no tool to open a mail with
    case 4:  // the tool failed
        return kMailNoProgram;
    default:
        WriteTraceLog(CString("The mail program refused the mail, exit code ") + CString(std::to_string(run.exitCode)));
        return kMailFailed;
    }
}

CMailSender* SetMailSender(CMailSender* sender) {
    CMailSender* previous = g_sender;
    g_sender = sender;
    return previous;
}

int SendMapiMail(const CString& packed) {
    static CXdgEmailSender xdgEmail;
    CMailSender* sender = g_sender ? g_sender : &xdgEmail;
    return sender->Send(CMailRequest::Unpack(packed));
}
