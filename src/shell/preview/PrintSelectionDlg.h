// The application's print selection (dialog 701, "Skriv ut - urval"): page
// range, copies and odd or even pages, then printer, PDF file or mail. The
// engine's selection does the work and its set-up starts from no values of
// the application's own; this is the application's window of it.
#pragma once

#include "gridprint/preview/PreviewDlg.h"

class CPrintSelectionDlg : public CPreviewSelBaseDlg {
public:
    explicit CPrintSelectionDlg(QWidget* parent = nullptr);
    ~CPrintSelectionDlg() override;
};
