/*
 * Answers a grid's questions about its columns from a borrowed table of TabColumn records.
 * SetColumns has to come first: until then each column counts as outside the table and gets a
 * plain default. The grid window is made on first request and owned here.
 */
#include "gridprint/gridwnd/TabGridData.h"

#include "foundation/env/EnvFunctions.h"
#include "foundation/format/StrUtil.h"
#include "gridprint/gridwnd/Grid.h"
#include "uiframework/dialog/PDialog.h"

CPTabGridData::CPTabGridData() = default;

// The window goes first: it clears its link to this source as it goes.
CPTabGridData::~CPTabGridData() { m_grid.reset(); }

bool CPTabGridData::SetColumns(int count, const TabColumn* columns) {
    m_columnCount = columns ? count : 0;
    m_columns = columns;
    m_rowHeightPercent = 100;
    // GetCellControlId reads the count and the table, so both are set before this loop. A single
    // combo, list, check box or date column raises all rows to 125 percent.
    for (int c = 0; c < m_columnCount; ++c) {
        const int control = GetCellControlId(0, c);
        if (control == kGridCombo || control == kGridComboList || control == kGridCheckButton || control == kGridDate)
            m_rowHeightPercent = 125;
    }
    return true;
}

CPGrid& CPTabGridData::GetGridWindow() {
    if (!m_grid) m_grid = std::make_unique<CPGrid>();
    return *m_grid;
}

CString CPTabGridData::GetColumnTitle(int c) {
    return Outside(c) || !m_columns[c].title ? CString() : CString(m_columns[c].title);
}

bool CPTabGridData::IsCellReadOnly(int, int c) { return Outside(c) || m_columns[c].readOnly != 0; }

int CPTabGridData::GetCellType(int, int c) { return Outside(c) ? 1 : m_columns[c].type; }

int CPTabGridData::GetCellMaxLength(int r, int c) {
    if (Outside(c)) return 0;
    if (m_columns[c].maxLength != 0) return m_columns[c].maxLength;
    // Only the low five bits of the type choose the limit: type 0x21 is looked up as 1.
    return GetTypeMaxTextLength(GetCellType(r, c) & 0x1F);
}

int CPTabGridData::GetColumnTitleAlign(int c) { return Outside(c) ? kAlignLeft : m_columns[c].titleAlign; }

CString CPTabGridData::GetRowTitle(int r) {
    return FormatString("%d", r + 1);
}

int CPTabGridData::GetColumnPercent(int c) { return Outside(c) ? 1 : m_columns[c].percent; }

int CPTabGridData::GetStretchColumn() {
    if (!m_columns) return 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        // The first zero share wins. Without one the answer is -1, unless an override of
        // GetWidthMode returns kWidthKitLayout.
        if (GetColumnPercent(c) == 0) return c;
    }
    return GetWidthMode() == kWidthKitLayout ? 0 : -1;
}

COLORREF CPTabGridData::GetHeaderBackColor() {
    if (m_grid) {
        if (auto* dialog = dynamic_cast<CPDialog*>(m_grid->parentWidget())) return dialog->GetBackColor();
    }
    return kGridSilver;
}

int CPTabGridData::GetCellControlId(int, int c) {
    if (Outside(c)) return 0;
    const int control = m_columns[c].controlId;
    return control >= kGridEdit && control <= kGridDate ? control : kGridEdit;
}
