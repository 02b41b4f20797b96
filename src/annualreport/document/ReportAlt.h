// An alternative of a heading: an ordered list of parts (body texts and
// tables) in print order, with the regime and XBRL marks that decide when
// it is offered. A template heading offers all its alternatives; a data
// heading holds the one chosen as the user's own copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "annualreport/document/RepAltItem.h"
#include "annualreport/document/ReportElement.h"

class CRepTabell;
class CRepText;

class CReportAlt : public CReportItem {
public:
    enum Regime : int { kRegimeNone = -1, kRegimeK2 = 2, kRegimeK3 = 3 };

    explicit CReportAlt(const CString& name);
    explicit CReportAlt(unsigned nameId);
    // The item fields, regime, marks and version, and a copy of every part
    // in order; the saved mark starts at 0.
    CReportAlt(const CReportAlt& source);

    void Accept(CRepVisitorBase& visitor);

    // Tracking on for the alternative and its parts (not for the rows and
    // columns inside a table).
    void Mark();
    // The data mark on the alternative, its parts and their tables' rows
    // and columns: an alternative made current in a data document belongs
    // to it whole, so that a change anywhere inside sets the data
    // document's flag.
    void MarkAll();
    // The alternative and its parts belong to the report.
    void Bind(CReportOwner* owner) override;
    // The changed mark, or a part that reports changed, in which case the
    // alternative records the change on itself first.
    bool IsChanged() override;
    // Same name (exactly; two empty names are equal), parts of the same
    // kinds and equal body texts and tables in order.
    bool IsEqual(const CReportAlt& other) const;

    // Parts -------------------------------------------------------------------------
    int GetPartCount() const { return static_cast<int>(m_parts.size()); }
    CRepAltItem* GetPart(int index) const;
    // Append the part with the alternative's data mark; record a change.
    // The index of the part; -1 for no part.
    int AddText(std::unique_ptr<CRepText> text);
    int AddTabell(std::unique_ptr<CRepTabell> tabell);
    // Insert at the index (0 to count) with the data mark; record a change.
    // 1, 0 for an invalid index or no part.
    int InsertText(int index, std::unique_ptr<CRepText> text);
    int InsertTabell(int index, std::unique_ptr<CRepTabell> tabell);
    // A new empty body text, or a new table with grid lines, at the index
    // (out of range: appended), with the data mark and, in a tracked
    // alternative, tracked (a table with its rows and columns); records a
    // change. 1.
    int InsertNewText(int index);
    int InsertNewTabell(int index);
    // Removes and deletes the part; records a change.
    int DeletePart(int index);
    // The kind of the part; 0 for an index out of range.
    int GetPartKind(int index) const;
    bool IsTabellAt(int index) const;
    // The table at the index; null for a body text or an invalid index.
    CRepTabell* GetTabell(int index) const;
    CRepTabell* GetFirstTabell() const;
    // Detaches the first part when it is of that kind; null otherwise.
    std::unique_ptr<CRepText> TakeFirstText();
    std::unique_ptr<CRepTabell> TakeFirstTabell();

    int GetRegime() const { return m_nRegime; }
    void SetRegime(int regime) { m_nRegime = regime; }
    bool IsK2Alt() const { return m_nRegime == kRegimeK2; }
    bool IsK3Alt() const { return m_nRegime == kRegimeK3; }

    // 1 only while a heading's saved alternative is written and on the one
    // read back as saved ("INAKTIV"); never copied.
    int m_nSavedMark = 0;
    uint8_t m_bK2NoDefault = 0;
    uint8_t m_bK3NoDefault = 0;
    uint8_t m_bK2Only = 0;
    uint8_t m_bK3Only = 0;  // offered only under the K3 regime
    uint8_t m_bXbrlAlt = 0;
    uint8_t m_bXbrlNoExport = 0;
    int m_nVersion = 0;  // "VERSIONALT"

private:
    int Append(std::unique_ptr<CRepAltItem> part);
    int Insert(int index, std::unique_ptr<CRepAltItem> part);
    void Adopt(CRepAltItem& part) const;

    int m_nRegime = kRegimeNone;
    std::vector<std::unique_ptr<CRepAltItem>> m_parts;
};
