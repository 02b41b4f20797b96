// Shared set-up of the worksheets' tests: the shipped group (a parent and
// its wholly owned subsidiary, the shipped company-table rows by type of
// cost) open, the clock at a fixed day, boxes answered from a script, and
// the worksheet classes installed as the program installs them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedGroupFixture.h"
#include "foundation/FixedClock.h"
#include "foundation/format/TextUtil.h"
#include "gridprint/grid/GridData2.h"
#include "model/ModelTestSupport.h"
#include "model/documents/VerifPost.h"
#include "model/services/KHAppData.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/general/BilGenTempl.h"

namespace wstest {

// The day every test runs on.
inline constexpr const char* kToday = "2024-03-07";

class WorksheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellServices();
        GroupKHAppData().m_signature = "AB";
        m_previousClass = SetWorksheetClass(CDocTempl::kTypBilGen, {});
        InstallWorksheets();
        shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 2);
    }
    void TearDown() override {
        group.Clear();
        (void)SetWorksheetClass(CDocTempl::kTypBilGen, m_previousClass);
        ResetShellServices();
        SetReadFileVersion(-1);
    }

    // A new general voucher of the type (a catalogue name, or empty) in
    // this year's store, as the create command leaves it.
    CBilGenTempl& NewVoucher(const char* elimTyp = "Internvinst i lager") {
        auto* worksheet = static_cast<CBilGenTempl*>(CreateWorksheet(CDocTempl::kTypBilGen, false, &group.m_DocHant));
        EXPECT_NE(worksheet, nullptr);
        worksheet->m_Header.m_strElimTyp = elimTyp;
        worksheet->m_Header.m_strVerText = elimTyp;
        if (*elimTyp) worksheet->m_Header.m_strTitel = elimTyp;
        return *worksheet;
    }

    // The title of a row code in the group table.
    std::string Title(const char* code) const {
        CString title;
        EXPECT_TRUE(group.m_KolumnHanterare.GetRadText(code, title)) << code;
        return title.str();
    }

    // The group table's cell of a column and row code, as stored.
    std::string Cell(const CKolumn& column, const char* code) const {
        const int row = group.m_KolumnHanterare.FindRadId(code);
        const CKolumnConstCellPtr cell = column.GetCell(row);
        return cell ? cell->GetFileText().str() : std::string("?");
    }

    FixedClock clock{2024, 3, 7, 10, 15};
    CScriptedMessageOutput messages;
    modeltest::SwedishSeparators separators;
    modeltest::TestGroup group;
    TempFolder folder;

private:
    CWorksheetFactory m_previousClass;
};

// An amount from its stored form ('.' and no grouping).
inline CNum0E Amount(const char* text) {
    CNum0E amount;
    if (*text) amount.ParseStored(text);
    return amount;
}

// Each cell of a grid data's row: 'w' editable, '-' read-only.
inline std::string EditableCells(CPGridData2& data, int row) {
    std::string out;
    for (int col = 0; col < data.GetColumnCount(); ++col) out += data.IsCellReadOnly(row, col) ? '-' : 'w';
    return out;
}

// The lines of a text joined by line feeds.
inline std::vector<std::string> TextLines(const CString& text) {
    std::vector<std::string> lines;
    const int count = CountFields(text, '\n', true);
    for (int i = 0; i < count; ++i) lines.push_back(GetField(text, i, '\n').str());
    return lines;
}

// The stored form of an amount: "" for empty, "#" for invalid.
inline std::string Stored(const CNum& amount) {
    if (amount.IsEmptyState()) return std::string();
    return amount.IsInvalid() ? "#" : amount.Format(0, '.', 0).str();
}

}  // namespace wstest
