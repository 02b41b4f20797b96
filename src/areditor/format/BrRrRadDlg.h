// The print properties of a balance-sheet or income-statement template row
// (815): size, bold, italic and row height over the printout's defaults,
// and the row's four print flags.
#pragma once

#include "areditor/format/ArFormatApply.h"
#include "areditor/format/ArFormatDialogs.h"
#include "setup/print/BrRrRadEgenskap.h"

class CBrRrMallNodeInfo;

enum BrRrRadDlgIds : int {
    IDD_BRRR_EGENSKAP = 815,
    IDC_BRRREG_HEIGHT = 9947,
    IDC_BRRREG_SUBHEADING = 9571,
    IDC_BRRREG_BOLDSUM = 9535,
    IDC_BRRREG_HIDEZERO = 1001,
    IDC_BRRREG_HEADINGROW = 1002,
};

// The entries chosen in 815.
struct ArBrRrRowChoices {
    CString size, bold, italic, height;
    bool subHeading = false;
    bool boldSum = false;
    bool hideZero = false;
    bool headingRow = false;
};
// OK of 815: the size check; the row takes size, bold, italic and height
// (-1 for a "Standard" entry) and the four flags. Nothing without a row.
ArFormatOk ApplyBrRrRowFormat(CBrRrMallNodeInfo* row, const ArBrRrRowChoices& choices);

class CEgenskapBrRrRad : public CArFormatDlgBase {
public:
    CEgenskapBrRrRad(CBrRrMallNodeInfo* row, const CBrRrRadEgenskap& properties, bool br, QWidget* parent = nullptr);
    ~CEgenskapBrRrRad() override;
    bool OnInitDialog() override;
    ArBrRrRowChoices GetChoices() const;

private:
    void OnFormatOk() override;
    CBrRrMallNodeInfo* m_row;
    CBrRrRadEgenskap m_properties;
    bool m_bBr;
};

// 815 behind the template row dialog's "&Utskriftsegenskaper ...".
void InstallBrRrRowPropertiesDialog();
