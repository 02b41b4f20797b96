// "Uppgifter ÅR" (164): the modal window in which the user types the matrix
// values of every company, picks the rate type of each row, looks at one
// document of the report at a time, switches between the current and the
// previous year, and starts the matrix printouts, the text export and the
// preview of the report with the window's values.
//
// The window works on a matrix of its own (copies of the companies' and the
// group's values); OK stores them and refreshes the report's fields, Cancel
// drops them (asking first when a value was typed).
#pragma once

#include <memory>

#include <QPointer>
#include <QtGlobal>

#include "gridprint/gridwnd/Grid.h"
#include "shell/dialogs/BokslutBaseDialog.h"
#include "uiframework/controls/PCombo.h"

class CMatrixDlg;
class CSamtrakData;
class CMatrixPrintable;
class CPCheckButton;
class CPRadio;
class CReportRub;
class CRubrik;

enum MatrixDlgIds : int {
    IDD_MATRIX = 164,
    IDC_MATRIX_CURRENT = 1508,
    IDC_MATRIX_PREVIOUS = 1509,
    IDC_MATRIX_CURRENCY = 1692,
    IDC_MATRIX_IDCOLUMN = 1693,
    IDC_MATRIX_DOCLABEL = 1516,
    IDC_MATRIX_DOCUMENT = 1328,
    IDC_MATRIX_GRID = 1182,
    IDC_MATRIX_PREVIEW = 1001,
    IDC_MATRIX_TOFILE = 1573,
    IDC_MATRIX_PRINT_ADJ = 1656,
    IDC_MATRIX_PRINT_NOADJ = 1657,
    IDC_MATRIX_IMPORT = 1326,
    IDC_MATRIX_OK = 1000,
    IDC_MATRIX_UNIT = 1796,
    IDC_MATRIX_CLEAR = 1649,
};

// What Tab or Enter does in the matrix grid.
struct MatrixGridKey {
    enum Kind : int {
        kPass,  // the grid's own handling
        kMove,  // the current cell moves in the direction
    };
    Kind kind = kPass;
    int direction = 0;
    friend constexpr bool operator==(const MatrixGridKey&, const MatrixGridKey&) = default;
};

// Tab moves down from an editable cell and right from a read-only one
// (Shift+Tab up and left); Enter without Shift, Ctrl or Alt the same way
// forwards. Every other key (Tab with Ctrl or Alt among them) passes.
MatrixGridKey MatrixGridKeyAnswer(int key, Qt::KeyboardModifiers modifiers, bool currentReadOnly);

// The matrix grid: Arial 14 pixels high, the leading columns frozen, the
// Tab and Enter walk of MatrixGridKeyAnswer, which stops at the grid's
// edges instead of wrapping.
class CMatrixGrid : public CPGrid {
public:
    static constexpr int kFontPixelHeight = 14;

    CMatrixGrid(CMatrixDlg* dialog, QWidget* parent);

    void OnInitFont(QFont& font) override;
    bool ProcessKeys(QWidget* source, QKeyEvent* event) override;
    // The current data cell, or the top-left visible one when there is
    // none; false without rows or columns.
    bool GetWalkCell(int& r, int& c);

private:
    CMatrixDlg* m_dialog;
};

// The document combo: each entry carries its document of the matrix's
// list and is drawn indented by its level.
class CPMatrixCombo : public CPCombo {
public:
    explicit CPMatrixCombo(QWidget* parent = nullptr);

    void AddRubrik(const CRubrik& rubrik);
    // The entry's document, or null (an entry without one, or no entry).
    const CRubrik* GetItemRubrik(int index) const;
    const CRubrik* GetSelectedRubrik() const { return GetItemRubrik(currentIndex()); }
    // The entry's title; empty for an entry without a document.
    CString GetItemText(int index) const;
    // Height 1.1 times the letter "M" of the font (20 without one).
    static int MeasureItemHeight(const QFont* font);
    // Left offset of an entry's title: 3 pixels, 5 more per level above 1.
    static int ItemIndent(int level);
};

class CMatrixDlg : public CBokslutBaseDialog {
public:
    // The matrix of the group (not owned) and its report; heading: the
    // document to show first (a heading of the current document), or null
    // for every row.
    explicit CMatrixDlg(CSamtrakData* group, CReportRub* heading = nullptr, QWidget* parent = nullptr);
    ~CMatrixDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    bool OnCmdMsg(int id, int code) override;
    void OnSize(int type, int cx, int cy) override;

    // Commands.
    void OnClearColumn();
    void OnImport();
    void PrintMatrix(bool adjustment);
    void OnPrintToFile();
    // The text file to the path with the messages of the command.
    bool ExportTo(const CString& path);
    void OnPreview();

    // First and last row of the chosen document; -1 and -1 without one.
    void GetSelectedRange(int& first, int& last) const;

    CMatrixPrintable& GetMatrix() { return *m_matrix; }
    CMatrixGrid* GetGrid() const { return m_grid; }
    CPMatrixCombo* GetCombo() const { return m_combo; }
    bool AreValuesChanged() const { return m_bValuesChanged; }
    bool IsPreviousYearChosen() const;

    // The default text file: the data-documents folder + "Dokument"
    // (made when missing) + "Uppgifter ÅR.txt".
    static CString DefaultExportPath();

protected:
    // Runs the save dialog; true with a path chosen.
    virtual bool ChooseExportPath(CString& path);
    // Runs the import dialog (185) over the window's copies; IDOK when
    // values moved.
    virtual int RunImportDialog();

private:
    void FillDocumentCombo(CPMatrixCombo& combo, const CReportRub* heading);
    void ApplyMode();
    void ApplyColumns();
    void RefreshGrid();
    bool MayEdit();

    // The group's report has the changed details checked.
    void UpdateReportFields();

    CSamtrakData* m_pGroup;
    CReportRub* m_pHeading;
    std::unique_ptr<CMatrixPrintable> m_matrix;
    // Deleted with the window at the latest, before the matrix it shows.
    QPointer<CMatrixGrid> m_grid;
    CPRadio* m_year = nullptr;
    CPMatrixCombo* m_combo = nullptr;
    CPCheckButton* m_currency = nullptr;
    CPCheckButton* m_idColumn = nullptr;
    bool m_bValuesChanged = false;
};

// Opens 164 over the group's matrix, in front of the parent, when its
// report has a document (true), otherwise shows why not and answers false.
bool RunMatrixDialog(CSamtrakData* group, CReportRub* heading, QWidget* parent);

// 164 behind the frame's 33017 and the company table's button, and the
// matrix printouts of the print centre.
void InstallMatrixWindow();
void UninstallMatrixWindow();
