// Shared pieces of the report language's tests: a builder that writes every
// event down as one line of text with all its parameters, and parsing from
// memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/language/RepByteStream.h"
#include "annualreport/language/RepLex.h"
#include "annualreport/language/ReportBuilder.h"

namespace replangtest {

// Every event as "Name(a|b|...)", in order.
class RecordingBuilder : public CRepAbstractBuilder {
public:
    void Begin(const CString& name) override { Add("Begin", {name.str()}); }
    void FormatVersion(const CString& version) override { Add("FormatVersion", {version.str()}); }
    void FileKind(int kind, const CString& customerNo, const CString& closingName) override {
        Add("FileKind", {std::to_string(kind), customerNo.str(), closingName.str()});
    }
    void RegimeK1() override { Add("RegimeK1", {}); }
    void RegimeK2() override { Add("RegimeK2", {}); }
    void RegimeK3() override { Add("RegimeK3", {}); }
    void PageFooter(const CString& text) override { Add("PageFooter", {text.str()}); }
    void PageHeader(const CString& text) override { Add("PageHeader", {text.str()}); }
    void ContentsHeadings(const CString& left, const CString& right) override {
        Add("ContentsHeadings", {left.str(), right.str()});
    }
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
        for (const std::string& event : events)
            if (event.starts_with(prefix)) out += event + "\n";
        return out;
    }
    // The event names alone, blank-separated.
    std::string Names() const {
        std::string out;
        for (const std::string& event : events) out += (out.empty() ? "" : " ") + event.substr(0, event.find('('));
        return out;
    }

    std::vector<std::string> events;

private:
    static std::string N(int value) { return std::to_string(value); }
    void Add(const char* name, std::initializer_list<std::string> values) {
        std::string line = std::string(name) + "(";
        bool first = true;
        for (const std::string& value : values) {
            line += (first ? "" : "|") + value;
            first = false;
        }
        events.push_back(line + ")");
    }
};

// Parses the bytes into the builder; the result of Parse.
inline int ParseInto(CRepAbstractBuilder& builder, std::string_view bytes, const char* name = "test.usr") {
    CRepMemorySource source(bytes, name);
    CRepLex lex(builder);
    return lex.Parse(source);
}

// Replaces every "\n" not after "\r" by "\r\n": test texts are written with
// "\n" alone.
inline std::string Crlf(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace replangtest
