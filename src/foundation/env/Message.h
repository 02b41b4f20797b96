// The library's one-line messages and questions: warnings, information and
// questions from a text or a string-table id.
//
// Every box goes through one output (CMessageOutput): the GUI installs its
// message box at start-up, tests and automation install the scripted output
// (ScriptedMessageOutput.h). Without any output installed the text goes to
// the trace log and questions get the answer collect mode gives.
//
// Collect mode writes warnings, information and MessageAsk questions into a
// buffer, one per line, in place of showing them; MessageQuestion and
// MessageWarningType are shown all the same.
//
// All of this belongs to the GUI thread; nothing is locked.
#pragma once

#include <clocale>
#include <cstdio>
#include <string>
#include <type_traits>

#include <locale.h>

#include "foundation/format/ResString.h"
#include "platform/CString.h"

// The message-box type word: the low four bits choose the buttons, bits 4 to
// 7 the icon, bits 8 to 11 the default button.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;

// The buttons a box answers with.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Help id of the library's boxes unless the caller gives one.
inline constexpr unsigned kDefaultMessageHelpId = 2;

// Where the boxes go.
class CMessageOutput {
public:
    virtual ~CMessageOutput() = default;
    // The default beep that warnings and information sound first.
    virtual void Beep() = 0;
    // Shows text in a box of the given type (buttons, icon, default button)
    // with the application title as caption, waits and returns the button
    // chosen (IDOK ... IDNO).
    virtual int ShowMessageBox(const CString& text, unsigned type, unsigned helpId) = 0;
    // Whether the left mouse button is held down now.
    virtual bool IsLeftButtonDown() const = 0;
    // A question whose buttons carry the captions given as one text
    // separated by ';' ("&Ja;&Nej"), with the icon of the type word: the
    // number of the button chosen, counted from 1; escapeResult when the box
    // is closed without a button; helpId 0 shows no help button. An output
    // that cannot name its buttons answers escapeResult.
    virtual int ShowButtonBox(const CString& text, const CString& captions, unsigned icon, int defaultButton,
                              int escapeResult, unsigned helpId) {
        return escapeResult;
    }
};

// Installs the process's output (null: none) and returns the one it replaces.
// The caller keeps ownership.
CMessageOutput* SetMessageOutput(CMessageOutput* output);
CMessageOutput* GetMessageOutput();

// The answer for a question that is not shown: OK for the OK sets, Retry for
// the Retry sets, No for the Yes/No sets, OK otherwise.
int DefaultMessageAnswer(unsigned type);

// The default beep alone (a refused key, a text the layout had to force on).
void MessageBeep();

// Warnings (icon 0x30) and information (icon 0x40): beep, then collect or show.
void MessageWarning(const char* text);
void MessageWarning(const char* text, unsigned helpId);
void MessageWarning(unsigned stringId);
void MessageWarning(unsigned stringId, unsigned helpId);
void MessageInfo(const char* text);
void MessageInfo(const char* text, unsigned helpId);
void MessageInfo(unsigned stringId);
void MessageInfo(unsigned stringId, unsigned helpId);

// Always shown, even in collect mode; the warning or question icon is added
// when the type names no icon. No beep.
int MessageWarningType(const char* text, unsigned type);
int MessageQuestion(const char* text, unsigned type);

// A question with the question icon OR-ed into the type; in collect mode the
// text is collected and DefaultMessageAnswer is returned.
int MessageAsk(unsigned type, const char* text);

// The program's message box (the GUI's CPMessageBox, reached through the
// installed output) with buttons of its own: captions separated by ';'
// ("&Konvertera;Avbryt;&Hjälp"), at most six; defaultButton the button
// Enter chooses (from 1; 1 lets MB_DEFBUTTON2/3 in icon decide),
// escapeResult the answer of Escape (-1: Escape only beeps). The text is
// mark-up: data in it goes through NeutralizeMarkup. Shown even in collect
// mode; without an output the text goes to the trace log and the answer is
// escapeResult.
int PMessageBox(const char* text, const char* captions, unsigned icon, int defaultButton, int escapeResult,
                unsigned helpId = 0);

// The box with the information, warning or question icon. With captions
// null the text holds the message, a vertical bar and the captions
// ("Texten|&Ja;&Nej"); a text without a bar then has no captions.
int PInfoBox(const char* text, const char* captions, int defaultButton, int escapeResult, unsigned helpId);
int PWarningBox(const char* text, const char* captions, int defaultButton, int escapeResult, unsigned helpId);
int PQuestionBox(const char* text, const char* captions, int defaultButton, int escapeResult, unsigned helpId);
// The same with texts from the string table; captionsId 0: the captions
// follow the message's vertical bar.
int PInfoBoxById(unsigned textId, unsigned captionsId, int defaultButton, int escapeResult, unsigned helpId);
int PQuestionBoxById(unsigned textId, unsigned captionsId, int defaultButton, int escapeResult, unsigned helpId);
// Default button 1, no help.
int PInfoBoxId(unsigned textId, unsigned captionsId, int escapeResult);

namespace message_detail {

inline const char* PrintfArg(const CString& s) { return s.c_str(); }
template <typename T>
T PrintfArg(T value) {
    static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>, "only numbers and C texts pass through printf");
    return value;
}

// The "C" conventions, made once for the process.
locale_t CLocale();

// printf formatting with the "C" conventions whatever the process locale.
template <typename... Args>
CString PrintfText(const char* format, Args... args) {
    const locale_t previous = uselocale(CLocale());
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    const int n = std::snprintf(nullptr, 0, format, args...);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::snprintf(out.data(), out.size() + 1, format, args...);
#pragma GCC diagnostic pop
    uselocale(previous);
    return CString(std::move(out));
}

}  // namespace message_detail

// MessageAsk with the string-table text formatted by the C runtime's printf
// conventions (not the typed formatter). Texts may be passed as CString.
template <typename... Args>
int MessageAskFormat(unsigned type, unsigned stringId, const Args&... args) {
    const CString format = LoadResString(stringId);
    return MessageAsk(type, message_detail::PrintfText(format.c_str(), message_detail::PrintfArg(args)...));
}

// Collect mode.
void StartCollectMessages();
void CollectMessage(const char* text);
bool IsCollectingMessages();
CString EndCollectMessages();
CString GetCollectedMessages(bool stop);
void CancelCollectMessages();

// Shared with the library's edit control: 0 no click being handled, 1 the
// edit control handles a left-button press, 2 a message box came up during
// that press.
extern int EditClickState;

// Moves EditClickState from 1 to 2 when the left button is down; returns
// whether it is down. Every box of this file calls it before showing.
bool NoteMessageBoxDuringClick();
