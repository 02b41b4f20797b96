// CMySelectFolderDialog: the folder picker of the import dialogs. Its OK
// takes the folder the picker shows, whatever is selected or typed, with a
// final '/', and ends the picker at once.
#pragma once

#include "uiframework/desktop/FileDialog.h"

class CMySelectFolderDialog : public CSelectFolderDialog {
public:
    CMySelectFolderDialog(const char* filter, QWidget* parent = nullptr, const char* startFolder = nullptr)
        : CSelectFolderDialog(filter, parent, startFolder) {}

protected:
    bool OnFileNameOK() override;
};
