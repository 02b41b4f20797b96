// The lexer of the annual-report language; the grammar is in RepParser.cpp.
#include "annualreport/language/RepLex.h"

#include <array>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"

namespace replexer {

// A token begins with a letter or digit (the error that follows tells
// what is wrong), a backslash or a double quote; every other byte between
// tokens is skipped.
constexpr std::array<bool, 256> MakeTokenStarts() {
    std::array<bool, 256> starts{};
    for (int c = 'A'; c <= 'Z'; ++c) starts[static_cast<size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c) starts[static_cast<size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c) starts[static_cast<size_t>(c)] = true;
    starts['\\'] = true;
    starts['"'] = true;
    return starts;
}
constexpr std::array<bool, 256> kTokenStarts = MakeTokenStarts();

// The most of the pending input a lexer error shows.
constexpr size_t kShownInput = 150;

constexpr const char* kErrorNoToken =
    "Första tecknet förväntades vara början på en sträng,\" ,\n eller början på ett reserverat ord, \\.\n";
constexpr const char* kErrorNoWord = "Ett reserverat ord förväntades efter '\\', men fanns ej:\n";

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A text block loses one separator at its start (the line end or blank
// after its reserved word) and all white space at its end.
void TrimTextBlock(std::string& text) {
    size_t lead = 0;
    if (text.starts_with(' '))
        lead = 1;
    else if (text.starts_with("\r\n") || text.starts_with("\n\r"))
        lead = 2;
    else if (text.starts_with('\r') || text.starts_with('\n'))
        lead = 1;
    size_t end = text.size();
    while (end > lead && IsTrailingSpace(text[end - 1])) --end;
    text = text.substr(lead, end - lead);
}

}  // namespace replexer

const CString& CRepToken::GetWord() const {
    static const CString none;
    return m_pWord ? *m_pWord : none;
}

CRepLex::CRepLex(CRepAbstractBuilder& builder, bool k3Group) : m_builder(builder), m_pOut(&builder), m_bK3(k3Group) {
    m_accumulator.reserve(10000);
}

const CRepToken& CRepLex::GetToken() {
    if (m_pUnget) {
        const CRepToken* token = m_pUnget;
        m_pUnget = nullptr;
        return *token;
    }
    for (;;) {
        switch (ScanStep()) {
            case Step::kToken: return m_token;
            case Step::kEnd: throw CRepEndOfToken(0);
            case Step::kNothing: break;
        }
    }
}

void CRepLex::UngetToken() { m_pUnget = m_pCurrent; }

CRepLex::Step CRepLex::ScanStep() {
    m_pCurrent = nullptr;
    if (m_bStopped || !m_buff.Fill()) return Step::kEnd;
    const int line = m_buff.GetLineCount();

    if (m_nStringCount == 1) {
        if (!ContinueString()) return Step::kNothing;
        m_token.Start(&GetWord(kRepWordQuote), line, kRepTokString);
        m_token.SetText(m_accumulator);
        m_accumulator.clear();
        m_nStringCount = 0;
        m_nOpenValueLine = 0;
        m_pCurrent = &m_token;
        return Step::kToken;
    }
    if (m_nTextBlockCount != 0) {
        if (!ContinueTextBlock()) return Step::kNothing;
        m_token.Start(&GetWord(kRepWordTextSlut), line, kRepTokTextBlock);
        m_token.SetText(m_accumulator);
        m_accumulator.clear();
        --m_nTextBlockCount;
        m_nOpenValueLine = 0;
        m_pCurrent = &m_token;
        return Step::kToken;
    }

    const std::string_view pending = m_buff.Pending();
    size_t skip = 0;
    while (skip < pending.size() && !replexer::kTokenStarts[static_cast<unsigned char>(pending[skip])]) ++skip;
    m_buff.Drop(skip);
    if (m_buff.IsPendingEmpty()) return Step::kNothing;

    const char first = pending[skip];
    if (first == '"') {
        m_buff.Drop(1);
        m_nStringCount = 1;
        m_nOpenValueLine = line;
        return Step::kNothing;
    }
    if (first != '\\') {
        ReportLexError(replexer::kErrorNoToken);
        m_bStopped = true;
        return Step::kEnd;
    }
    m_buff.Drop(1);
    int length = 0;
    const RepWordInfo* word = MatchWord(m_buff.Pending(), length);
    if (!word) {
        ReportLexError(replexer::kErrorNoWord);
        return Step::kNothing;
    }
    m_buff.Drop(static_cast<size_t>(length));
    m_token.Start(&GetWord(word->id), line, word->kind);
    if (word->kind == kRepTokValueType || word->kind == kRepTokRub) m_token.SetNumber(word->number);
    if (word->opensTextBlock) {
        ++m_nTextBlockCount;
        m_nOpenValueLine = line;
    }
    m_pCurrent = &m_token;
    return Step::kToken;
}

bool CRepLex::ContinueString() {
    const std::string_view pending = m_buff.Pending();
    const size_t quote = pending.find('"');
    // Only the part before the quote is searched for the line end, so that
    // a long line full of escaped quotes is read in linear time.
    const size_t lineEnd = pending.substr(0, quote).find("\r\n");
    if (lineEnd != std::string_view::npos) {
        m_accumulator.append(pending.substr(0, lineEnd));
        m_buff.Drop(lineEnd + 2);
        m_accumulator += ' ';
        return false;
    }
    if (quote != std::string_view::npos) {
        const std::string_view before = pending.substr(0, quote);
        m_buff.Drop(quote + 1);
        if (before.ends_with('\\')) {
            m_accumulator.append(before.substr(0, before.size() - 1));
            m_accumulator += '"';
            return false;
        }
        m_accumulator.append(before);
        return true;
    }
    m_accumulator.append(pending);
    m_buff.DropAll();
    return false;
}

bool CRepLex::ContinueTextBlock() {
    const std::string_view pending = m_buff.Pending();
    const CString& endWord = GetWord(kRepWordTextSlut);
    // The end marker: a backslash directly followed by "TEXTSLUT".
    size_t at = std::string_view::npos;
    for (size_t from = 0; (from = pending.find('\\', from)) != std::string_view::npos; ++from)
        if (pending.substr(from + 1, endWord.view().size()) == endWord.view()) {
            at = from;
            break;
        }
    if (at == std::string_view::npos) {
        m_accumulator.append(pending);
        m_buff.DropAll();
        return false;
    }
    m_accumulator.append(pending.substr(0, at));
    m_buff.Drop(at + 1 + endWord.view().size());
    if (m_accumulator.ends_with('\\')) {
        // The marker was escaped: the first backslash stays in the text.
        m_accumulator.append(endWord.view());
        return false;
    }
    replexer::TrimTextBlock(m_accumulator);
    return true;
}

void CRepLex::ReportLexError(const char* errorText) {
    m_bLexError = true;
    const std::string_view shown = m_buff.Pending().substr(0, replexer::kShownInput);
    // The input is the file's data: it must not open runs of the box's
    // mark-up.
    const CString message = FormatString("Syntax fel i data eller mall fil, på rad %d\n%sInbuffer: <%s>\n",
                                         m_buff.GetLineCount(), errorText, NeutralizeMarkup(CString(shown)));
    PWarningBox(message, "OK", 1, -1, 0);
}
