// The events of the annual-report language, in file order. The parser
// sends them while it reads a file and the data-file writer while it walks
// a document; CReportBuilder builds a document from them and CReportSaver
// writes them as text. So a file is read by parser and builder and written
// by walker and saver.
//
// Yes/no values are 1, 0 or -1 for not given; numbers are -1 when not given
// unless a field says otherwise; texts not given are empty. The records
// start with the values the parser gives an attribute that is absent.
#pragma once

#include <cstdint>

#include "platform/CString.h"

// The kinds of file that FileKind announces (string-table ids).
inline constexpr int kRepFileKindTemplate = 63038;  // "MALLFIL"
inline constexpr int kRepFileKindData = 63039;      // "DATAFIL"

// A heading ("RUB1" to "RUB5").
struct CRepRubArgs {
    CString name;
    CString title;  // both languages joined by "^^"
    int level = 1;
    int noteMark = 0;
    CString noteText;  // the note definition
    int pageBreak = 0;
    CString defaultCondition;
    int defaultMark = 0;
    CString font;
    int size = -1;
    int bold = -1;
    int italic = -1;
    int underline = -1;  // 1 or -1
    CString placement;
    int showPageHeader = -1;
    int showPageNumber = -1;
    int startPageNumbering = -1;
    CString docId;
    int linkedAltIndex = -1;
    int linkedRowLevel = 1;
    int status = 0;
    int k2Default = 0;
    int k2Oblig = 0;
    int k2Locked = 0;
    CString k3Name;
    CString k3Title;
    int k3Default = 0;
    int sourceNumber = -1;
};

// An alternative ("ALT", or "ALT*" when changed).
struct CRepAltArgs {
    CString name;
    int changed = 0;
    CString defaultCondition;
    int defaultMark = 0;
    uint8_t inactive = 0;  // the heading's saved alternative ("INAKTIV")
    uint8_t xbrlAlt = 0;
    int version = 0;
    uint8_t xbrlNoExport = 0;
    int regime = 0;  // 3 K3, 2 K2, 0 or -1 neither
    uint8_t k2NoDefault = 0;
    uint8_t k2Only = 0;
    uint8_t k3NoDefault = 0;
    uint8_t k3Only = 0;
};

struct CRepBodyTextArgs {
    CString content;  // both languages joined by "^^"
    CString font;
    int size = -1;
    int bold = -1;
    int italic = -1;
    int underline = -1;
    CString placement;
    CString xbrlName;
    uint8_t xbrlInstant = 0;
};

struct CRepTableArgs {
    int gridLines = 1;
    CString xbrlTuple;
    CString xbrlPeriod;
};

struct CRepColumnArgs {
    int type = -1;     // a value-type code
    CString heading;   // both languages joined by "^^", line breaks "@NyRad"
    int width = 0;
    CString year;      // "Aktuellt", "Föregående", ...
    CString font;
    int size = -1;
    int bold = -1;
    int italic = -1;
    int underline = -1;
    CString placement;
    CString xbrlName;
    uint8_t xbrlInstant = 0;
    uint8_t xbrlCredit = 0;
    CString xbrlColumnElementName;
    uint8_t xbrlShares = 0;
    uint8_t xbrlPercent = 0;
};

struct CRepRowArgs {
    CString font;
    int size = -1;
    int bold = -1;
    int italic = -1;
    CString placement;
    int lineSpacing = -1;
    int notInSum = -1;
    int subHeading = -1;
    int newSum = -1;
    CString linkRef;
    CString xbrlName;
    uint8_t xbrlInstant = 0;
    uint8_t xbrlCredit = 0;
    uint8_t xbrlText = 0;
    uint8_t xbrlPercent = 0;
    uint8_t xbrlShares = 0;
    uint8_t xbrlSignReversed = 0;
    uint8_t xbrlOpeningBalance = 0;
    uint8_t k2RowsLocked = 0;
};

struct CRepCellArgs {
    CString text;  // line breaks "@NyRad"
    CString font;
    int size = -1;
    int bold = -1;
    int italic = -1;
    int underline = -1;
    CString placement;
    int reconcile = -1;
    int reconcilePrevious = -1;
    int reconcileGroup = -1;
    int reconcileGroupPrevious = -1;
    int roundingDifference = -1;
    CString linkedRowRef;
    int valueType = -1;
};

class CRepAbstractBuilder {
public:
    virtual ~CRepAbstractBuilder() = default;

    virtual void Begin(const CString& documentName) = 0;
    virtual void FormatVersion(const CString& version) = 0;
    // kRepFileKindTemplate (no texts) or kRepFileKindData with the customer
    // number and the closing name.
    virtual void FileKind(int kind, const CString& customerNo, const CString& closingName) = 0;
    virtual void RegimeK1() = 0;
    virtual void RegimeK2() = 0;
    virtual void RegimeK3() = 0;
    virtual void PageFooter(const CString& text) = 0;
    virtual void PageHeader(const CString& text) = 0;
    virtual void ContentsHeadings(const CString& left, const CString& right) = 0;
    virtual void Rub(const CRepRubArgs& args) = 0;
    virtual void Alt(const CRepAltArgs& args) = 0;
    virtual void HelpText(const CString& text) = 0;
    virtual void BodyText(const CRepBodyTextArgs& args) = 0;
    virtual void Table(const CRepTableArgs& args) = 0;
    virtual void Column(const CRepColumnArgs& args) = 0;
    virtual void Row(const CRepRowArgs& args) = 0;
    virtual void Cell(const CRepCellArgs& args) = 0;
    virtual void FieldDef(const CString& key, const CString& value) = 0;
};

// Takes every event and does nothing: where the parser reads a part that is
// left out (a heading for another regime, a K3 row outside K3).
class CRepNullBuilder : public CRepAbstractBuilder {
public:
    void Begin(const CString&) override {}
    void FormatVersion(const CString&) override {}
    void FileKind(int, const CString&, const CString&) override {}
    void RegimeK1() override {}
    void RegimeK2() override {}
    void RegimeK3() override {}
    void PageFooter(const CString&) override {}
    void PageHeader(const CString&) override {}
    void ContentsHeadings(const CString&, const CString&) override {}
    void Rub(const CRepRubArgs&) override {}
    void Alt(const CRepAltArgs&) override {}
    void HelpText(const CString&) override {}
    void BodyText(const CRepBodyTextArgs&) override {}
    void Table(const CRepTableArgs&) override {}
    void Column(const CRepColumnArgs&) override {}
    void Row(const CRepRowArgs&) override {}
    void Cell(const CRepCellArgs&) override {}
    void FieldDef(const CString&, const CString&) override {}
};
