// Builds a report document from the events of the language. The document
// is a complete tree after every event, so a parse that stops early leaves
// whatever came before. A data file ("DATAFIL") gives every element the
// data mark; a template file ("MALLFIL") gives none. The document belongs
// to the report the builder builds for, whose group's rules it is read
// with (a K3 group's default alternatives, the note definitions' rows).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/language/RepAbstractBuilder.h"

class CReportBuilder : public CRepAbstractBuilder {
public:
    // Reset flags: where a heading's note text goes.
    enum ResetFlags : int {
        kDataSideNotes = 1,      // the data side (its id text); the default
        kTemplateSideNotes = 2,  // the template side (its reference text); wins over 1
    };

    // Builds for the report (null: for none).
    explicit CReportBuilder(CReportOwner* owner = nullptr);
    ~CReportBuilder() override;
    CReportBuilder(const CReportBuilder&) = delete;
    CReportBuilder& operator=(const CReportBuilder&) = delete;

    // Forgets everything that points into the document and deletes a
    // document not taken; the markers cleared, the file kind not yet known.
    void Reset(int flags = 0);
    // The document built so far; null before Begin.
    CReportDoc* GetDocument() const { return m_pDoc; }
    // Hands the document over; the builder then holds none and points
    // nowhere into it, but keeps the file kind and the regime markers for
    // the caller until Reset.
    std::unique_ptr<CReportDoc> TakeDocument();

    // -1 until FileKind, then kRepFileKindTemplate or kRepFileKindData.
    int GetFileKind() const { return m_nFileKind; }
    bool HasK1Marker() const { return m_bK1 != 0; }
    bool HasK2Marker() const { return m_bK2 != 0; }
    bool HasK3Marker() const { return m_bK3 != 0; }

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
    bool IsDataFile() const { return m_nFileKind == kRepFileKindData; }
    // Where a heading at the depth hangs: the heading of the entry above it
    // or, when a level sequence skipped that entry, the nearest one below;
    // null for the top level.
    CReportRub* ParentAt(int depth) const;

    CReportOwner* m_pOwner;
    std::unique_ptr<CReportDoc> m_document;
    CReportDoc* m_pDoc = nullptr;
    CReportRub* m_pCurrentRub = nullptr;
    // The last heading built at each depth (1 to 5; entry 0 unused).
    std::array<CReportRub*, 6> m_rubPath{};
    CReportAlt* m_pCurrentAlt = nullptr;
    CRepTabellRad* m_pCurrentRow = nullptr;
    CRepTabell* m_pCurrentTable = nullptr;
    CRepFieldTab* m_pFieldTab = nullptr;
    int m_nDataSideNotes = 1;
    int m_nFileKind = -1;
    uint8_t m_bK1 = 0;
    uint8_t m_bK2 = 0;
    uint8_t m_bK3 = 0;
    int m_nPreviousLevel = 0;
    int m_nDepth = 0;
};
