// Shared pieces of the report language's tests: a builder that writes every
// event down as one line of text with all its parameters, parsing from
// memory, and writing a document through the data-file writer and the saver
// into memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/language/RepByteStream.h"
#include "annualreport/language/RepLex.h"
#include "annualreport/language/RepVisitorData.h"
#include "annualreport/language/ReportBuilder.h"
#include "annualreport/language/ReportSaver.h"
#include "annualreport/document/RepText.h"

namespace replangtest {

// Every event as "Name(a|b|...)", in order.
class RecordingBuilder : public CRepAbstractBuilder {
public:
    // Each override hands its parameters to Add in a fixed order, and that order is the recorded
    // format: a test that compares whole event lines depends on it. Texts go in as they are, so a
    // line break inside a text also breaks the recorded line.
    void Begin(const CString& name) override { Add("Begin", {name.str()}); }
    void FormatVersion(const CString& version) override { Add("FormatVersion", {version.str()}); }
    void FileKind(int kind, const CString& customerNo, const CString& closingName) override {
        Add("FileKind", {std::to_string(kind), customerNo.str(), closingName.str()});
    }
    // An event without parameters still gets its parentheses and is recorded as "RegimeK1()".
    void RegimeK1() override { Add("RegimeK1", {}); }
    void RegimeK2() override { Add("RegimeK2", {}); }
    void RegimeK3() override { Add("RegimeK3", {}); }
    void PageFooter(const CString& text) override { Add("PageFooter", {text.str()}); }
    void PageHeader(const CString& text) override { Add("PageHeader", {text.str()}); }
    void ContentsHeadings(const CString& left, const CString& right) override {
        Add("ContentsHeadings", {left.str(), right.str()});
    }
    // The values carry no labels, so only their position tells them apart. A value added in the
    // middle shifts all that follow it and changes each expected line that shows them.
    void Rub(const CRepRubArgs& a) override {
        Add("Rub", {a.name.str(), a.title.str(), N(a.level), N(a.noteMark), a.noteText.str(), N(a.pageBreak),
                    a.defaultCondition.str(), N(a.defaultMark), a.font.str(), N(a.size), N(a.bold), N(a.italic),
                    N(a.underline), a.placement.str(), N(a.showPageHeader), N(a.showPageNumber),
                    N(a.startPageNumbering), a.docId.str(), N(a.linkedAltIndex), N(a.linkedRowLevel), N(a.status),
                    N(a.k2Default), N(a.k2Oblig), N(a.k2Locked), a.k3Name.str(), a.k3Title.str(), N(a.k3Default),
                    N(a.sourceNumber)});
    }
    void Alt(const CRepAltArgs& a) override {
        Add("Alt", {a.name.str(), N(a.changed), a.defaultCondition.str(), N(a.defaultMark), N(a.inactive),
                    N(a.xbrlAlt), N(a.version), N(a.xbrlNoExport), N(a.regime), N(a.k2NoDefault), N(a.k2Only),
                    N(a.k3NoDefault), N(a.k3Only)});
    }
    void HelpText(const CString& text) override { Add("HelpText", {text.str()}); }
    void BodyText(const CRepBodyTextArgs& a) override {
        Add("BodyText", {a.content.str(), a.font.str(), N(a.size), N(a.bold), N(a.italic), N(a.underline),
                         a.placement.str(), a.xbrlName.str(), N(a.xbrlInstant)});
    }
    void Table(const CRepTableArgs& a) override {
        Add("Table", {N(a.gridLines), a.xbrlTuple.str(), a.xbrlPeriod.str()});
    }
    void Column(const CRepColumnArgs& a) override {
        Add("Column", {N(a.type), a.heading.str(), N(a.width), a.year.str(), a.font.str(), N(a.size), N(a.bold),
                       N(a.italic), N(a.underline), a.placement.str(), a.xbrlName.str(), N(a.xbrlInstant),
                       N(a.xbrlCredit), a.xbrlColumnElementName.str(), N(a.xbrlShares), N(a.xbrlPercent)});
    }
    // Unlike a column or a cell, a row records no underline value: the placement follows directly
    // after italic.
    void Row(const CRepRowArgs& a) override {
        Add("Row", {a.font.str(), N(a.size), N(a.bold), N(a.italic), a.placement.str(), N(a.lineSpacing),
                    N(a.notInSum), N(a.subHeading), N(a.newSum), a.linkRef.str(), a.xbrlName.str(),
                    N(a.xbrlInstant), N(a.xbrlCredit), N(a.xbrlText), N(a.xbrlPercent), N(a.xbrlShares),
                    N(a.xbrlSignReversed), N(a.xbrlOpeningBalance), N(a.k2RowsLocked)});
    }
    void Cell(const CRepCellArgs& a) override {
        Add("Cell", {a.text.str(), a.font.str(), N(a.size), N(a.bold), N(a.italic), N(a.underline),
                     a.placement.str(), N(a.reconcile), N(a.reconcilePrevious), N(a.reconcileGroup),
                     N(a.reconcileGroupPrevious), N(a.roundingDifference), a.linkedRowRef.str(), N(a.valueType)});
    }
    void FieldDef(const CString& key, const CString& value) override { Add("FieldDef", {key.str(), value.str()}); }

    // The events whose name begins with the prefix ("" for all), one a line.
    std::string Dump(const std::string& prefix = "") const {
        std::string out;
        // The prefix is compared with the whole recorded line, parameters included. "Page" takes
        // both PageFooter and PageHeader, while "Alt(Gammal" takes just the alternatives whose
        // name begins so.
        for (const std::string& event : events)
            if (event.starts_with(prefix)) out += event + "\n";
        return out;
    }
    // The event names alone, blank-separated.
    std::string Names() const {
        std::string out;
        // The cut is at the first parenthesis, which is the one Add puts after the name, so
        // parentheses inside a recorded text do no harm: "Rub(Not (1)|..." gives "Rub".
        for (const std::string& event : events) out += (out.empty() ? "" : " ") + event.substr(0, event.find('('));
        return out;
    }

    // Add appends in the order the calls arrive and nothing here empties the list, so a builder
    // used for two parses holds the events of both.
    std::vector<std::string> events;

private:
    static std::string N(int value) { return std::to_string(value); }
    // Joins the values with bars and without escaping: "FileKind" with "1", "K-1001" and "Bokslut
    // 2023" becomes "FileKind(1|K-1001|Bokslut 2023)". A bar inside a text therefore looks like a
    // separator.
    void Add(const char* name, std::initializer_list<std::string> values) {
        std::string line = std::string(name) + "(";
        // A flag marks the first value, not a test for empty text, because an empty first value
        // must keep its place: "" and "x" give "(|x)".
        bool first = true;
        for (const std::string& value : values) {
            line += (first ? "" : "|") + value;
            first = false;
        }
        events.push_back(line + ")");
    }
};

// Parses the bytes into the builder, read for the tests' report (whose
// group is the open group); the result of Parse.
inline int ParseInto(CRepAbstractBuilder& builder, std::string_view bytes, const char* name = "test.usr") {
    // The source is built over a view, so the caller's bytes must stay alive until the parse
    // returns.
    CRepMemorySource source(bytes, name);
    // Whether the group is a K3 group is asked here, once per call. A test that wants another
    // regime must set the group's m_nRegelverk before it calls ParseInto.
    CRepLex lex(builder, IsK3ReportGroup(&reporttest::TestReport()));
    return lex.Parse(source);
}

// The document's file as the data-file writer and the saver write it.
inline std::string WriteDoc(CReportDoc& doc, int flags = 0) {
    // The writer drives the saver, the saver feeds the sink and the sink fills this string. They
    // are declared in that order so that each object outlives the one that uses it.
    std::string out;
    CRepStringSink sink(out);
    CReportSaver saver(sink);
    CRepVisitorData writer(&saver, flags);
    writer.VisitDoc(doc);
    return out;
}

// Every attribute of a document, its headings at every depth with their
// current and saved alternatives (and the template's), the parts, columns,
// rows and cells, and the field table: two documents with equal dumps are
// equal for the files.
class TreeDump {
public:
    // Walks the tree from the top down and writes one entry per object, so two documents can be
    // compared as plain strings. An attribute missing from this walk can be lost in a file without
    // a comparison of dumps noticing; a new attribute that the files carry has to be added here
    // too. Top headings start at depth 1, below the document's own line.
    static std::string Of(CReportDoc& doc) {
        TreeDump d;
        d.Line("doc", {doc.GetName().str(), doc.m_strFormatVersion.str(), doc.m_strCustomerNo.str(),
                       doc.m_strClosingName.str(), doc.m_strPageFooter.str(), doc.m_strPageHeader.str(),
                       doc.m_strTocLeft.str(), doc.m_strTocRight.str(), B(doc.HasDataMark())});
        for (int i = 0; i < doc.GetRubCount(); ++i) d.Rub(*doc.GetRub(i), 1);
        const CRepFieldTab& fields = doc.GetFieldTab();
        // The fields are written in the table's order, so the same keys and values in another
        // order count as a difference.
        for (int i = 0; i < fields.GetCount(); ++i) d.Line("field", {fields.GetNameAt(i).str(), fields.GetValueAt(i).str()});
        return d.m_out;
    }

private:
    static std::string N(int v) { return std::to_string(v); }
    static std::string B(bool v) { return v ? "1" : "0"; }
    // Indents by two blanks per depth and puts a bar before each value, so an empty value still
    // shows as a bar of its own. Line breaks within a value are kept, and one entry can then span
    // several lines.
    void Line(const char* what, std::initializer_list<std::string> values, int depth = 0) {
        m_out += std::string(static_cast<size_t>(depth) * 2, ' ') + what;
        for (const std::string& v : values) m_out += "|" + v;
        m_out += "\n";
    }
    // Both forms of the note definition, the id text and the reference text, are written, so a
    // document that holds one does not equal a document that holds the other. HasCondition stands
    // beside the condition's text so that a difference in it shows even when both texts are empty.
    void Rub(CReportRub& r, int depth) {
        Line("rub", {r.GetName().str(), r.GetTitleText1().str(), r.GetTitleText2().str(), N(r.GetLevel()),
                     N(r.m_nNoteMark), r.GetNotDef().GetIdText().str(), r.GetNotDef().GetReferenceText().str(),
                     N(r.m_nPageBreak), r.GetCondition().str(), B(r.HasCondition()), r.m_strFont.str(), N(r.m_nSize),
                     N(r.m_nBold), N(r.m_nItalic), N(r.m_nUnderline), r.m_strPlacement.str(), N(r.m_nShowPageHeader),
                     N(r.m_nShowPageNumber), N(r.m_nStartPageNumbering), r.m_strDocId.str(), N(r.m_nLinkedAltIndex),
                     N(r.m_nLinkedRowLevel), N(r.GetStatus().m_nStatus), N(r.m_bK2Default), N(r.m_bK3Default),
                     N(r.m_bK2Oblig), N(r.m_bK2Locked), r.m_strHelpText.str(), B(r.HasDataMark())},
             depth);
        // The label tells the alternative's role, so the same content moved from current to saved
        // changes the dump. A current or saved alternative that is null gives no line.
        for (int i = 0; i < r.GetAltCount(); ++i) Alt("template alt", *r.GetAlt(i), depth + 1);
        if (CReportAlt* alt = r.PeekCurrentAlt()) Alt("current alt", *alt, depth + 1);
        if (CReportAlt* alt = r.GetSavedAlt()) Alt("saved alt", *alt, depth + 1);
        // Recurses with the depth raised by one and ends at headings without subheadings. A
        // heading on the fifth level is written at depth 5, after ten blanks.
        for (int i = 0; i < r.GetSubRubCount(); ++i) Rub(*r.GetSubRub(i), depth + 1);
    }
    void Alt(const char* what, CReportAlt& a, int depth) {
        Line(what, {a.GetName().str(), B(a.IsChanged()), a.GetCondition().str(), B(a.HasCondition()),
                    N(a.m_bXbrlAlt), N(a.m_nVersion), N(a.m_bXbrlNoExport), N(a.GetRegime()), N(a.m_bK2NoDefault),
                    N(a.m_bK2Only), N(a.m_bK3NoDefault), N(a.m_bK3Only), a.m_strHelpText.str(), B(a.HasDataMark())},
             depth);
        // Parts are written in their stored order, tables and texts mixed, so a swapped pair
        // shows. GetTabell gives null for a part that is not a table, and the cast then picks out
        // the texts. A part that is neither gets no line, so a further kind of part needs a branch
        // here.
        for (int i = 0; i < a.GetPartCount(); ++i) {
            if (CRepTabell* t = a.GetTabell(i)) {
                Table(*t, depth + 1);
            } else if (auto* text = dynamic_cast<CRepText*>(a.GetPart(i))) {
                Line("text", {text->GetText1().str(), text->GetText2().str(), text->m_strFont.str(), N(text->m_nSize),
                              N(text->m_nBold), N(text->m_nItalic), N(text->m_nUnderline), text->m_strPlacement.str(),
                              text->m_strXbrlName.str(), N(text->m_bXbrlInstant), B(text->HasDataMark())},
                     depth + 1);
            }
        }
    }
    void Table(CRepTabell& t, int depth) {
        Line("table", {N(t.m_nGridLines), t.m_strXbrlTuple.str(), t.m_strXbrlPeriod.str(), B(t.HasDataMark())}, depth);
        // All columns come before the first row, one step below the table. The heading is read
        // with both values of GetHeading's flag, so a difference in either form shows.
        for (int c = 0; c < t.GetColumnCount(); ++c) {
            const CRepTabellKol& k = *t.GetColumn(c);
            Line("column", {N(k.GetType()), k.GetHeading(true).str(), k.GetHeading(false).str(), N(k.GetWidth()),
                            k.GetYear().str(), k.m_strFont.str(), N(k.m_nSize), N(k.m_nBold), N(k.m_nItalic),
                            N(k.m_nUnderline), k.m_strPlacement.str(), k.m_strXbrlName.str(), N(k.m_bXbrlInstant),
                            N(k.m_bXbrlCredit), k.m_strXbrlColumnElementName.str(), N(k.m_bXbrlShares),
                            N(k.m_bXbrlPercent), B(k.HasDataMark())},
                 depth + 1);
        }
        for (int r = 0; r < t.GetRowCount(); ++r) {
            const CRepTabellRad& row = *t.GetRow(r);
            Line("row", {row.m_strFont.str(), N(row.m_nSize), N(row.m_nBold), N(row.m_nItalic), row.m_strPlacement.str(),
                         N(row.m_nLineSpacing), N(row.m_nNotInSum), N(row.m_nSubHeading), N(row.m_nNewSum),
                         row.m_strLinkRef.str(), row.m_strXbrlName.str(), N(row.m_bXbrlInstant), N(row.m_bXbrlCredit),
                         N(row.m_bXbrlText), N(row.m_bXbrlPercent), N(row.m_bXbrlShares), N(row.m_bXbrlSignReversed),
                         N(row.m_bXbrlOpeningBalance), N(row.m_bK2RowsLocked), B(row.HasDataMark())},
                 depth + 1);
            // Runs over the row's own cell count, not the table's column count, so a row with more
            // or fewer cells than there are columns is shown as it is. In a top heading's
            // alternative the table is at depth 3, its rows at 4 and the cells at 5.
            for (int c = 0; c < row.GetCellCount(); ++c) {
                const CRepTabellCell& cell = *row.GetCell(c);
                Line("cell", {cell.m_strText.str(), cell.m_strFont.str(), N(cell.m_nSize), N(cell.m_nBold),
                              N(cell.m_nItalic), N(cell.m_nUnderline), cell.m_strPlacement.str(), N(cell.m_nReconcile),
                              N(cell.m_nReconcilePrevious), N(cell.m_nReconcileGroup),
                              N(cell.m_nReconcileGroupPrevious), N(cell.m_nRoundingDifference),
                              cell.m_strLinkedRowRef.str(), N(cell.m_nValueType)},
                     depth + 2);
            }
        }
    }
    // Starts empty for each dump, since Of makes a new TreeDump every time.
    std::string m_out;
};

// Replaces every "\n" not after "\r" by "\r\n": test texts are written with
// "\n" alone.
inline std::string Crlf(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks at the input, not at what has been written, and tests i == 0 first because a
        // leading "\n" has no character before it. "a\n\nb" becomes "a\r\n\r\nb", while text that
        // already has "\r\n" passes through unchanged, so applying the function twice does no
        // harm. A "\r" on its own is copied as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace replangtest
