// Handing a mail over to the user's mail program. The program opens a new
// message with the fields filled in; the user sends it from there.
//
// A request travels packed as one text: the fields recipients, copies,
// blind copies, subject, body and attachments in that order, separated by
// the byte 0x01; a field may be empty and trailing fields may be left out.
// The attachment field holds one path; further fields after it are further
// attachments.
//
// The mail program may read its attachments after the hand-over returns,
// so attached files must stay in place until the program ends.
#pragma once

#include <vector>

#include "platform/CString.h"

// Answers of a hand-over.
enum MailResult : int {
    kMailHandedOver = 0,
    kMailCancelled = 1,
    kMailNoProgram = 2,  // no mail program could be started
    kMailFailed = 3,
};

inline constexpr char kMailFieldSeparator = '\x01';

struct CMailRequest {
    CString to;
    CString cc;
    CString bcc;
    CString subject;
    CString body;
    std::vector<CString> attachments;  // paths (cp1252)

    CString Pack() const;
    static CMailRequest Unpack(const CString& packed);
};

// Where mails go. The default hands them to xdg-email.
class CMailSender {
public:
    virtual ~CMailSender() = default;
    virtual int Send(const CMailRequest& request) = 0;
};

// Starts the desktop's mail composer through xdg-email (or the program
// given), with an argument vector.
class CXdgEmailSender : public CMailSender {
public:
    explicit CXdgEmailSender(CString program = "xdg-email") : m_program(program) {}
    int Send(const CMailRequest& request) override;

private:
    CString m_program;
};

// Installs the process's sender (null: the xdg-email one) and returns the
// one it replaces; the caller keeps ownership.
CMailSender* SetMailSender(CMailSender* sender);

// Unpacks the request and hands it to the sender; a MailResult.
int SendMapiMail(const CString& packed);
