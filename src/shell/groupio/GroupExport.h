// The export command 59667 and its dialog, the exports behind it that the
// shell writes itself, and the currency-table import 33223.
//
//   ExportCurrencyTable    "Valutatabell_<period end>.tbl" in the templates
//                          folder: the group's currency table ("VALUTA"
//                          records, as "Valuta.mal"), which
//                          ImportCurrencyTable reads back.
//   ExportTemplates        "Mall.usr": the group's and the parent
//                          company's templates and the table rows.
//   33008, 33212, 59693    the annual report's exports: without an
//                          annual-report document each tells so.
//
// "Exporten klar." follows only a file that was written.
#pragma once

#include "foundation/values/DInt.h"
#include "shell/dialogs/BaseDialog2.h"

class CMainFrame;

enum ExportDlgIds : int {
    IDD_EXPORT = 202,
    IDC_EXPORT_SUBGROUP = 1613,
    IDC_EXPORT_TEMPLATE_BASIS = 1614,
    IDC_EXPORT_AR_RTF = 1615,
    IDC_EXPORT_AR_TEMPLATE = 1616,
    IDC_EXPORT_TEMPLATES = 1679,
    IDC_EXPORT_CURRENCY = 1542,
};

// "Export": six exports as one radio group whose values are the buttons'
// ids; the sub-group file is chosen at the start.
class CExportDlg : public CBaseDialog2 {
    Q_OBJECT
public:
    explicit CExportDlg(QWidget* parent = nullptr);
    ~CExportDlg() override;

    bool OnInitDialog() override;

    CDInt m_choice{IDC_EXPORT_SUBGROUP};
};

// 59667: the dialog, then the chosen export; Cancel does nothing.
void OnExport(QWidget* parent = nullptr);
// Runs the export of a radio of the dialog.
void RunExportChoice(int choice);

void ExportCurrencyTable();
void ExportTemplates();
// 33008: the annual-report template data file.
void OnExportAnnualReportTemplate();
// 33212: the template basis for the sibling year-end program.
void OnExportTemplateBasis();
// 59693: the annual report as RTF.
void OnExportAnnualReportRtf();

// 33223: replaces the open group's currency table by a table file; a
// company's currency the file lacks is asked about ("&Fortsätt;&Avbryt"),
// and "&Avbryt" leaves the group's table as it was. True when the table
// was replaced.
bool ImportCurrencyTable();

// The handlers of 59667, 33008, 33212, 59693 and 33223 in the frame's table.
void AddGroupExportHandlers(CMainFrame& frame);
