/*
 * Sends warnings and questions into a collect buffer or to one installed output, with the trace
 * log as fallback. Messages with standard buttons end in ShowOrLog, while boxes with captions of
 * their own end in PMessageBox, which does not look at collect mode. The output pointer, the
 * collect flag and the buffer are shared, unlocked state. StartCollectMessages must come before
 * the messages to be gathered, since it empties the buffer.
 */
#include "foundation/env/Message.h"

#include "foundation/env/TraceLog.h"
#include "foundation/format/TextUtil.h"

int EditClickState = 0;

namespace {

// Not owned: nothing here deletes it, so whoever installs an output must keep it alive until it
// has been replaced.
CMessageOutput* g_output = nullptr;
bool g_collectMode = false;
CString g_collected;

// Without an output (a tool without user interface) the text goes to the
// trace log and a question gets the answer it would get in collect mode.
int ShowOrLog(const CString& text, unsigned type, unsigned helpId) {
    if (g_output) return g_output->ShowMessageBox(text, type, helpId);
    WriteTraceLog(CString("Message box without user interface: ") + text);
    return DefaultMessageAnswer(type);
}

void Beep() {
    if (g_output) g_output->Beep();
}

void WarnOrInform(const char* text, unsigned icon, unsigned helpId) {
    // The beep sounds in collect mode too, because it comes before the test of the flag.
    Beep();
    if (g_collectMode) {
        CollectMessage(text);
        return;
    }
    NoteMessageBoxDuringClick();
    ShowOrLog(CString(text), MB_OK | icon, helpId);
}

int ShowWithIcon(const char* text, unsigned type, unsigned icon) {
    NoteMessageBoxDuringClick();
    // An icon already in type wins: MB_YESNO (0x4) with the warning icon becomes 0x34, while 0x24
    // stays as it is.
    if ((type & MB_ICONMASK) == 0) type |= icon;
    return ShowOrLog(CString(text), type, kDefaultMessageHelpId);
}

}  // namespace

void MessageBeep() { Beep(); }

namespace message_detail {
locale_t CLocale() {
    // Made once and never freed, so PrintfText can switch to it on each call without building a
    // new locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}
}  // namespace message_detail

CMessageOutput* SetMessageOutput(CMessageOutput* output) {
    CMessageOutput* previous = g_output;
    g_output = output;
    return previous;
}

CMessageOutput* GetMessageOutput() { return g_output; }

int DefaultMessageAnswer(unsigned type) {
    // The mask drops the icon and default-button bits: 0x24 (MB_YESNO with the question icon)
    // gives 4 and so IDNO. MB_OKCANCEL has no case of its own and falls to IDOK.
    switch (type & MB_TYPEMASK) {
        case MB_ABORTRETRYIGNORE:
        case MB_RETRYCANCEL: return IDRETRY;
        case MB_YESNOCANCEL:
        case MB_YESNO: return IDNO;
        default: return IDOK;
    }
}

void MessageWarning(const char* text) { WarnOrInform(text, MB_ICONWARNING, kDefaultMessageHelpId); }
void MessageWarning(const char* text, unsigned helpId) { WarnOrInform(text, MB_ICONWARNING, helpId); }
void MessageWarning(unsigned stringId) { WarnOrInform(LoadResString(stringId), MB_ICONWARNING, kDefaultMessageHelpId); }
void MessageWarning(unsigned stringId, unsigned helpId) { WarnOrInform(LoadResString(stringId), MB_ICONWARNING, helpId); }
void MessageInfo(const char* text) { WarnOrInform(text, MB_ICONINFORMATION, kDefaultMessageHelpId); }
void MessageInfo(const char* text, unsigned helpId) { WarnOrInform(text, MB_ICONINFORMATION, helpId); }
void MessageInfo(unsigned stringId) { WarnOrInform(LoadResString(stringId), MB_ICONINFORMATION, kDefaultMessageHelpId); }
void MessageInfo(unsigned stringId, unsigned helpId) { WarnOrInform(LoadResString(stringId), MB_ICONINFORMATION, helpId); }

int MessageWarningType(const char* text, unsigned type) { return ShowWithIcon(text, type, MB_ICONWARNING); }
int MessageQuestion(const char* text, unsigned type) { return ShowWithIcon(text, type, MB_ICONQUESTION); }

int MessageAsk(unsigned type, const char* text) {
    // This return leaves EditClickState untouched, since no box comes up during the click.
    if (g_collectMode) {
        CollectMessage(text);
        return DefaultMessageAnswer(type);
    }
    NoteMessageBoxDuringClick();
    return ShowOrLog(CString(text), type | MB_ICONQUESTION, kDefaultMessageHelpId);
}

int PMessageBox(const char* text, const char* captions, unsigned icon, int defaultButton, int escapeResult,
                unsigned helpId) {
    NoteMessageBoxDuringClick();
    if (g_output) {
        return g_output->ShowButtonBox(CString(text), CString(captions ? captions : ""), icon, defaultButton,
                                       escapeResult, helpId);
    }
    WriteTraceLog(CString("Message box without user interface: ") + text);
    // The captions are the caller's own, so DefaultMessageAnswer, which knows only the standard
    // button sets, cannot choose here.
    return escapeResult;
}

namespace {

// The message and captions of a wrapper: with no captions they follow the
// message's vertical bar.
int ShowIconBox(const char* text, const char* captions, unsigned icon, int defaultButton, int escapeResult,
                unsigned helpId) {
    // Only a null pointer asks for the split; an empty captions text counts as given, and a bar in
    // the message then stays in it.
    if (captions) return PMessageBox(text, captions, icon, defaultButton, escapeResult, helpId);
    const CString message = GetField(text, 0, '|');
    const CString split = GetField(text, 1, '|');
    return PMessageBox(message.c_str(), split.c_str(), icon, defaultButton, escapeResult, helpId);
}

}  // namespace

int PInfoBox(const char* text, const char* captions, int defaultButton, int escapeResult, unsigned helpId) {
    return ShowIconBox(text, captions, MB_ICONINFORMATION, defaultButton, escapeResult, helpId);
}

int PWarningBox(const char* text, const char* captions, int defaultButton, int escapeResult, unsigned helpId) {
    return ShowIconBox(text, captions, MB_ICONWARNING, defaultButton, escapeResult, helpId);
}

int PQuestionBox(const char* text, const char* captions, int defaultButton, int escapeResult, unsigned helpId) {
    return ShowIconBox(text, captions, MB_ICONQUESTION, defaultButton, escapeResult, helpId);
}

int PInfoBoxById(unsigned textId, unsigned captionsId, int defaultButton, int escapeResult, unsigned helpId) {
    const CString text = LoadResString(textId);
    const CString captions = captionsId != 0 ? LoadResString(captionsId) : CString();
    // The id decides, not the loaded text: a nonzero captionsId with an empty text still passes a
    // non-null pointer, so ShowIconBox does not split the message.
    return PInfoBox(text.c_str(), captionsId != 0 ? captions.c_str() : nullptr, defaultButton, escapeResult, helpId);
}

int PQuestionBoxById(unsigned textId, unsigned captionsId, int defaultButton, int escapeResult, unsigned helpId) {
    const CString text = LoadResString(textId);
    const CString captions = captionsId != 0 ? LoadResString(captionsId) : CString();
    return PQuestionBox(text.c_str(), captionsId != 0 ? captions.c_str() : nullptr, defaultButton, escapeResult,
                        helpId);
}

int PInfoBoxId(unsigned textId, unsigned captionsId, int escapeResult) {
    return PInfoBoxById(textId, captionsId, 1, escapeResult, 0);
}

void StartCollectMessages() {
    g_collected.Empty();
    g_collectMode = true;
}

void CollectMessage(const char* text) {
    if (text) g_collected += text;
    // The line end is added for a null text too, so each call leaves one in the buffer.
    g_collected += '\n';
}

bool IsCollectingMessages() { return g_collectMode; }

CString EndCollectMessages() {
    // The buffer is kept, so GetCollectedMessages can still read it afterwards;
    // StartCollectMessages and CancelCollectMessages empty it.
    g_collectMode = false;
    return g_collected;
}

CString GetCollectedMessages(bool stop) {
    if (stop) g_collectMode = false;
    return g_collected;
}

void CancelCollectMessages() {
    g_collected.Empty();
    g_collectMode = false;
}

bool NoteMessageBoxDuringClick() {
    const bool down = g_output && g_output->IsLeftButtonDown();
    // Only state 1 moves on: at 0 no press is being handled, and 2 already records the box.
    // Without an output, down is false and the state stays.
    if (down && EditClickState == 1) EditClickState = 2;
    return down;
}
