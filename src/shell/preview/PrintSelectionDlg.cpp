/*
 * Passes the parent on to the engine's selection dialog and adds nothing.
 */
#include "shell/preview/PrintSelectionDlg.h"

CPrintSelectionDlg::CPrintSelectionDlg(QWidget* parent) : CPreviewSelBaseDlg(parent) {}

CPrintSelectionDlg::~CPrintSelectionDlg() = default;
