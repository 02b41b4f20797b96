// The "Uppgifter ÅR" matrix with its printed look: the frames of its cells,
// its column pages printed landscape, the page header over them, and its
// tab-separated text file. The matrix window shows one of these, and every
// printout of the matrix (the window's own and the print centre's batches)
// is one.
#pragma once

#include <memory>
#include <vector>

#include "areditor/matrix/MatrixData.h"

class CPrintHandler;

class CMatrixPrintable : public CMatrixData {
public:
    // The orientation a print page is switched to, and the default it goes
    // back to.
    static constexpr int kLandscape = 2;
    static constexpr int kDefaultOrientation = -1;

    explicit CMatrixPrintable(CSamtrakData* group);
    // A copy of the source matrix (CopyFrom) that does not build the
    // group's matrix first.
    explicit CMatrixPrintable(const CMatrixData& source);

    // With the argument 1 the page prints landscape, in print mode, and the
    // orientation is put back afterwards.
    int Print(int param) override;
    // The header of every page of a column page (nothing without a parent
    // company).
    int PrintPageHeaderInt(int param, int pageInSection) override;
    // Frames by GetPrintCellFrame.
    void AdjustCellStyle(CPCellStyle& style, int r, int c) override;

    // The frame lines of a shown cell (kBorderNone or a line kind). In print
    // mode every cell is boxed (dotted between rows); on screen only the
    // amount column of every company after the first has a line on its
    // left.
    void GetPrintCellFrame(int r, int c, int& left, int& top, int& right, int& bottom);

    // The shown rows and columns into a tab-separated file (cp1252, CR LF),
    // written beside the path and renamed over it; false when any step
    // failed (an earlier file stays as it was).
    bool ExportToTextFile(const CString& path);

    // The header's lines for a page, as printed (tests read them).
    CString FormatPeriod(bool previousYear) const;
};

// The column pages of a matrix printout from the matrix (its values, rows
// and year): each page repeats the fixed columns, holds at most ten columns
// and prints landscape; the last one ends with the subsidiaries' sum.
std::vector<std::unique_ptr<CMatrixPrintable>> MakeMatrixPrintPages(const CMatrixData& source, bool adjustment);

// Puts the pages into the job, each after a header entry that prints its
// page header; the job owns them. The count of pages added.
int AddMatrixPrintPages(CPrintHandler& job, std::vector<std::unique_ptr<CMatrixPrintable>> pages);

// One batch of the print centre's matrix printout: the group's matrix as
// stored, showing the batch's columns, rows with content only unless
// allRows.
std::unique_ptr<CMatrixPrintable> MakeMatrixBatch(CSamtrakData* group, const std::vector<int>& columns, bool allRows,
                                                  bool previousYear);

// The print centre's provider of the matrix batches; InstallMatrixWindow
// registers it.
void InstallMatrixPrintouts();
void UninstallMatrixPrintouts();
