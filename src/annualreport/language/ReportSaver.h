// Writes the events of the language as report-language text: driven by the
// data-file writer (RepVisitorData.h) while it walks a document, it makes
// the files the parser reads back. Every attribute is written where the
// parser looks for it; attributes at their "not given" values (-1, empty)
// are left out.
//
// Three values have no plain written form that reads back: a quoted value
// ending in a backslash (the reader would take the closing quote as
// escaped), a backslash and "TEXTSLUT" inside a text block (the reader
// would end the block there) and a text block ending in a backslash (the
// same). The first gets one blank after the backslash, the second a second
// backslash before it (the reader keeps one), the third a line end before
// the end marker (the reader's trim takes it away again).
#pragma once

#include <string>

#include "annualreport/language/RepAbstractBuilder.h"
#include "annualreport/language/RepLangDb.h"

class CRepByteSink;

class CReportSaver : public CRepAbstractBuilder {
public:
    // The sink stays the caller's; a file behind it is opened for binary
    // writing, so that the saver's CR LF reach it unchanged.
    explicit CReportSaver(CRepByteSink& sink);

    void Begin(const CString& documentName) override;
    void FormatVersion(const CString& version) override;
    void FileKind(int kind, const CString& customerNo, const CString& closingName) override;
    void RegimeK1() override;
    void RegimeK2() override;
    void RegimeK3() override;
    void PageFooter(const CString& text) override;
    void PageHeader(const CString& text) override;
    void ContentsHeadings(const CString& left, const CString& right) override;
    void Rub(const CRepRubArgs& args) override;
    void Alt(const CRepAltArgs& args) override;
    void HelpText(const CString& text) override;
    void BodyText(const CRepBodyTextArgs& args) override;
    void Table(const CRepTableArgs& args) override;
    void Column(const CRepColumnArgs& args) override;
    void Row(const CRepRowArgs& args) override;
    void Cell(const CRepCellArgs& args) override;
    void FieldDef(const CString& key, const CString& value) override;

private:
    void Put(std::string_view bytes);
    void LineEnd() { Put("\r\n"); }
    // A backslash and the word, then CR LF or a blank.
    void Keyword(unsigned wordId, bool lineEnd);
    // The value between double quotes, each quote in it escaped; a blank
    // after it, or CR LF at the end of a line.
    void Quoted(const CString& text, bool lineEnd = false);
    void TextAttribute(unsigned wordId, const CString& text);
    void NumberAttribute(unsigned wordId, int number);
    void YesNoAttribute(unsigned wordId, int value);
    void Flag(unsigned wordId, bool set);
    void TextBlock(unsigned wordId, const CString& text);
    // The keyword of a value-type code; nothing for another code.
    void ValueTypeKeyword(int code);

    CRepByteSink& m_sink;
    CRepLangDb m_words;
    std::string m_work;
    // A row's attributes and cells are on the line; the next keyword outside
    // a cell ends it first.
    int m_nRowOpen = 0;
    int m_nInCell = 0;
};
