// The lexer and parser of the annual-report language.
//
// The lexer cuts the input into tokens: a backslash and a reserved word, a
// quoted value ("..." with \" for a quote inside; a line end inside becomes
// one blank) or the text block after "SIDFOT", "SIDRUBRIK", "BRÖDTEXT" and
// "HJÄLPTEXT", which runs to a backslash and "TEXTSLUT". Everything else
// between tokens that is not a letter or digit is skipped. It keeps one
// token of look-ahead: the parser may hand the last token back once.
//
// The parser is a recursive descent over those tokens that announces what
// it reads, in file order, to a CRepAbstractBuilder. Most attributes are
// optional but come in a fixed order; those of an alternative and of a row
// may come in any order. It filters by the rules of the group it reads for:
// a group that keeps its books under K3 reads some words only then (the
// files of such a group carry "K3BOKSLUT").
//
// Parse reads one file and gives 1 when it reached a legal end, 0 when not;
// every error has been shown to the user (a warning box with "OK") by then,
// with its line. A file that stops between two whole pieces - after the
// page texts, or where the next attribute, alternative, part, row or field
// definition would begin - is complete, and the piece read last is kept
// whole: so every file the saver writes reads back. But a file that stops
// after a keyword whose value is missing, inside a quoted value or text
// block, or at a character no token may begin with, is not: the document
// would lack its tail, and a later save would write that over the whole
// file.
#pragma once

#include <string>

#include "annualreport/language/RepAbstractBuilder.h"
#include "annualreport/language/RepLangDb.h"
#include "annualreport/language/RepLexBuff.h"

class CRepByteSource;

// The token record, reused for every token.
class CRepToken {
public:
    CRepToken() { m_strText.Preallocate(10000); }

    // Sets word, line and kind and clears the values.
    void Start(const CString* word, int line, int kind) {
        m_pWord = word;
        m_nLine = line;
        m_nKind = kind;
        m_strText.Empty();
        m_nTextCount = 0;
        m_nNumberCount = 0;
    }
    void SetText(const std::string& text) {
        m_strText += CString(text);
        ++m_nTextCount;
    }
    void SetNumber(int number) {
        m_nNumber = number;
        ++m_nNumberCount;
    }

    // The reserved word that made the token: for a quoted value the double
    // quote, for a text block "TEXTSLUT"; empty before the first token.
    const CString& GetWord() const;
    int GetKind() const { return m_nKind; }
    const CString& GetText() const { return m_strText; }
    bool HasText() const { return m_nTextCount > 0; }
    int GetNumber() const { return m_nNumber; }
    bool HasNumber() const { return m_nNumberCount > 0; }
    // The input line on which the token ended, from 1; -1 before the first.
    int GetLine() const { return m_nLine; }

private:
    const CString* m_pWord = nullptr;
    int m_nKind = kRepTokNone;
    CString m_strText;
    int m_nTextCount = 0;
    int m_nNumber = -1;
    int m_nNumberCount = 0;
    int m_nLine = -1;
};

// The input is exhausted (or a lexer error ended it). The end code is 0 as
// the lexer throws it and 3 once a rule accepted the end as the end of the
// file. Never leaves Parse.
class CRepEndOfToken {
public:
    explicit CRepEndOfToken(int code = 0) : m_nCode(code) {}
    int m_nCode;
    // The input ended where the parser looked for the next keyword, between
    // two whole pieces of the file, not inside a keyword's value.
    bool m_bAtTest = false;
};

// A grammar error with its whole message. Never leaves Parse.
class CRepParseError {
public:
    explicit CRepParseError(const CString& message) : m_strMessage(message) {}
    CString m_strMessage;
};

class CRepLex : public CRepLangDb {
public:
    // k3Group: the file is read for a group under the K3 rules.
    explicit CRepLex(CRepAbstractBuilder& builder, bool k3Group = false);

    // Reads the whole source into the builder: 1 when it reached a legal
    // end, 0 when not (the error was shown). Whatever was sent to the
    // builder stays sent. A failed read of a file raises its CFileException.
    int Parse(CRepByteSource& source);

    // The lexer ------------------------------------------------------------------
    // Binds the source before the first token.
    void SetSource(CRepByteSource& source) { m_buff.SetSource(&source); }
    // The next token; the one handed back when there is one. Raises
    // CRepEndOfToken (code 0) at the end of the input and after a character
    // no token begins with.
    const CRepToken& GetToken();
    // The next GetToken returns the current token again; only the last
    // token, and only once.
    void UngetToken();

    // A lexer error was shown; the parse cannot succeed after it.
    bool HadLexError() const { return m_bLexError; }
    // The input ended inside a quoted value or a text block; the line where
    // it began.
    bool EndedInsideValue() const { return m_nOpenValueLine > 0 && m_buff.IsAtEnd(); }
    int GetOpenValueLine() const { return m_nOpenValueLine; }

private:
    enum class Step { kNothing, kToken, kEnd };

    Step ScanStep();
    // True when the quoted value or text block is complete.
    bool ContinueString();
    bool ContinueTextBlock();
    void ReportLexError(const char* errorText);

    // The parser (RepParser.cpp) ------------------------------------------------
    class CRubState;

    // The grammar error's message for the current token.
    CString FormatErrorMessage(const CString& errorText, int line) const;
    [[noreturn]] void Raise(const char* errorText);
    [[noreturn]] void RaiseFormatted(const CString& errorText);
    void Report(const CString& message) const;
    // The next token where the parser looks for a keyword: an end of the
    // input here is marked as an end between two pieces (m_bAtTest).
    const CRepToken& TestToken();
    // The token when it is of the kind (a keyword test, as TestToken);
    // otherwise it is handed back and null is returned.
    const CRepToken* Optional(int kind);
    // A quoted value; without one the token is handed back and false
    // returned. An end of the input here is inside the piece it belongs to.
    bool OptionalString(CString& value);
    bool OptionalNumberValue(int& value);
    // A keyword and its value; false (the value untouched) when the keyword
    // is not there or its value does not follow.
    bool OptionalText(int kind, CString& value);
    bool OptionalNumber(int kind, int& value);
    bool OptionalYesNo(int kind, int& value);
    bool OptionalFlag(int kind);
    // The keyword that opens a part; the input ending here is the end of the
    // file (end code 3), not a part cut short.
    bool OptionalFlagOrEnd(int kind);
    // A required quoted value; the grammar error otherwise.
    CString RequiredString(const char* errorText);
    // The text block that the lexer reads after its keyword.
    CString TextBlockAfterKeyword();

    void RuleFileHeader();
    void RuleRegime();
    void RulePageTexts();
    void RuleFrontPage();
    bool RuleRub();
    void RuleRubAttributes(CRepRubArgs& args, CRubState& state);
    void FinishRubDefault(CRepRubArgs& args, const CRubState& state) const;
    void RuleHelpText();
    bool RuleAlt();
    void RuleAltAttributes(CRepAltArgs& args);
    // An alternative without a name gets "Alternativ n" of its heading.
    void NameUnnamedAlt(CRepAltArgs& args);
    void RuleAltParts();
    bool RuleBodyText(int& texts);
    bool RuleTable(int& tables);
    bool RuleColumn();
    bool RuleRow(int columns);
    bool RuleCell(int& cells, int columns);
    bool RuleFieldDef();
    // The empty cells that fill a row of cells up to the column count.
    void SendMissingCells(int cells, int columns);

    // Lexer state.
    CRepToken m_token;
    const CRepToken* m_pUnget = nullptr;
    const CRepToken* m_pCurrent = nullptr;
    CRepLexBuff m_buff;
    std::string m_accumulator;
    int m_nStringCount = 0;
    int m_nTextBlockCount = 0;
    // The line on which the open quoted value or text block began; 0 when
    // none is open.
    int m_nOpenValueLine = 0;
    bool m_bLexError = false;
    // A lexer error ended the input: nothing more is read.
    bool m_bStopped = false;

    // Parser state.
    CRepAbstractBuilder& m_builder;
    CRepNullBuilder m_nullBuilder;
    // Where the events go: the builder, or nowhere while a part that is left
    // out is read.
    CRepAbstractBuilder* m_pOut;
    CString m_strAltName;
    CString m_strRubName;
    int m_nAltCounter = 0;
    int m_nRubCounter = 0;
    bool m_bK3 = false;
};
