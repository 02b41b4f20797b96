// The data-file writer: walks a report document and announces every part
// of it, in file order, as the events of the language. Bound to a
// CReportSaver it writes the document's file ("ArDok.bin", an export
// "*.usr"); the walk decides what the file holds and in which order, the
// saver how each event is spelled.
//
// Only a heading's current alternative is written (a heading without one
// gets its default chosen on the way, and keeps it), followed straight away
// by its saved alternative ("INAKTIV") when it keeps one: the reader hangs
// an alternative on the heading read last, so the saved one must come
// before the sub-headings.
#pragma once

#include "annualreport/document/RepVisitor.h"

class CRepAbstractBuilder;

class CRepVisitorData : public CRepVisitorBase {
public:
    // Flags: 1 and 2 set and clear a mode no walk reads; 4 writes note
    // definitions as their reference texts, 8 (the default) as their id
    // texts.
    enum Flags : int { kModeOn = 1, kModeOff = 2, kTemplateSideNotes = 4, kDataSideNotes = 8 };

    CRepVisitorData(CRepAbstractBuilder* builder, int flags = 0);

    // The controller's data document, when it has one.
    void VisitCtrl(CReportCtrl& ctrl) override;
    // The whole file.
    void VisitDoc(CReportDoc& doc) override;
    void VisitRub(CReportRub& rub) override;
    void VisitAlt(CReportAlt& alt) override;
    void VisitTabell(CRepTabell& tabell) override;
    void VisitText(CRepText& text) override;

    bool WritesDataSideNotes() const { return m_nDataSideNotes != 0; }

private:
    CRepAbstractBuilder* m_pBuilder;
    int m_nMode = 1;
    int m_nDataSideNotes = 1;
};

// The export's writer: note definitions as their reference texts, which
// another group's statement templates can resolve.
class CRepVisitorExportDataDoc : public CRepVisitorData {
public:
    explicit CRepVisitorExportDataDoc(CRepAbstractBuilder* builder) : CRepVisitorData(builder, kTemplateSideNotes) {}
};
