// Handing a mail over to the user's mail program. The program opens a new
// message with the fields filled in; the user sends it from there.
//
// A request travels packed as one text: the fields recipients, copies,
// blind copies, subject, body and attachments in that order, separated by
// the byte 0x01; a field may be empty and trailing fields may be left out.
// Recipients within a field are separated by ','; the attachment field holds
// the full paths separated by the byte 0x02.
//
// SendMapiMail turns the packed text into a message (the recipients one by
// one, as they stand; attachments that do not exist left out) and hands it
// to the installed sender, by default one that starts xdg-email.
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
    kMailBusy = 8,       // another hand-over is still running
};

inline constexpr char kMailFieldSeparator = '\x01';
inline constexpr char kMailAttachmentSeparator = '\x02';

// The fields of a packed request.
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

// Classes of recipients.
enum MapiRecipientClass : int { MAPI_TO = 1, MAPI_CC = 2, MAPI_BCC = 3 };

struct CMapiRecipient {
    int recipClass = MAPI_TO;
    CString name;     // empty: none
    CString address;  // empty: none; may carry a scheme ("SMTP:a@b.se")
    friend bool operator==(const CMapiRecipient&, const CMapiRecipient&) = default;
};

// The message handed over.
struct CMapiMessage {
    CString subject;   // empty: none
    CString noteText;  // empty: none
    std::vector<CMapiRecipient> recipients;
    std::vector<CString> files;  // full paths of existing files
};

// Hand-over flags: log on as the user if needed, show the compose window.
inline constexpr unsigned MAPI_LOGON_UI = 0x1;
inline constexpr unsigned MAPI_DIALOG = 0x8;

// Where mails go. The default hands them to xdg-email.
class CMailSender {
public:
    virtual ~CMailSender() = default;
    // Whether this mail route is there at all.
    virtual bool IsInstalled() const { return true; }
    // A MailResult.
    virtual int Send(const CMapiMessage& message, unsigned flags) = 0;
};

// Starts the desktop's mail composer through xdg-email (or the program
// given), with an argument vector. A recipient's address is used without an
// "SMTP:" prefix, else its name; entries within it separated by ';' or ','
// become recipients of their own, trimmed of blanks.
class CXdgEmailSender : public CMailSender {
public:
    explicit CXdgEmailSender(CString program = "xdg-email") : m_program(program) {}
    // True when the program is found (in PATH for a bare name).
    bool IsInstalled() const override;
    int Send(const CMapiMessage& message, unsigned flags) override;

private:
    CString m_program;
};

// Installs the process's sender (null: the xdg-email one) and returns the
// one it replaces; the caller keeps ownership.
CMailSender* SetMailSender(CMailSender* sender);

// Hands the packed request over; a MailResult. The current folder is the
// same afterwards, whatever the mail program did.
int SendMapiMail(const CString& packed);
// A message with the text to one recipient: the recipient as name, and as
// address, with "SMTP:" put in front unless it holds a ':'.
int SendMailTo(const char* recipient, const char* text);
// The one place that hands a message to the sender: kMailBusy while another
// hand-over runs, kMailNoProgram when the sender is not installed.
int SendMapiMailRaw(const CMapiMessage& message, unsigned flags);
// Whether the installed sender is there (the default one: xdg-email found).
bool IsMapiInstalled();
