// The print engine's questions to the user on Qt: the print dialog, the
// save-file dialog and a question with buttons of its own.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

#include "printroad/job/PrinterSystem.h"
#include "uiframework/desktop/FileDialog.h"  // QtFileFilter, QtDefaultSuffix: the filters in Qt's form

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

// The print dialog: printer, page range, copies, collate, orientation and
// duplex. It starts from the data and writes the choice back on accept.
class CQtPrintDialog : public QDialog {
public:
    CQtPrintDialog(const PrintDialogData& data, const std::vector<CString>& printers, QWidget* parent = nullptr);

    // Writes the choice into data: new printer blocks (the data's own are
    // shared and stay unchanged), copies, collate and the page range.
    void Apply(PrintDialogData& data) const;

    QComboBox* printerBox() const { return m_printer; }
    QRadioButton* allPagesButton() const { return m_all; }
    QRadioButton* selectionButton() const { return m_selection; }
    QRadioButton* pagesButton() const { return m_pages; }
    QSpinBox* fromBox() const { return m_from; }
    QSpinBox* toBox() const { return m_to; }
    QSpinBox* copiesBox() const { return m_copies; }
    QCheckBox* collateBox() const { return m_collate; }
    QRadioButton* portraitButton() const { return m_portrait; }
    QRadioButton* landscapeButton() const { return m_landscape; }
    QCheckBox* duplexBox() const { return m_duplex; }

private:
    PrintDialogData m_start;
    QComboBox* m_printer = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_selection = nullptr;
    QRadioButton* m_pages = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QSpinBox* m_copies = nullptr;
    QCheckBox* m_collate = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QCheckBox* m_duplex = nullptr;
};

// The sign of the box a question of the print engine shows: the question
// mark for a text that asks (ends in '?'), else the information sign (the
// engine's reports of work done, with what may follow on their buttons).
unsigned QuestionIcon(const CString& text);

class CQtPrintUi : public IPrintUi {
public:
    bool ShowPrintDialog(PrintDialogData& data) override;
    bool ShowSaveFileDialog(const CString& title, const CString& defaultExtension, const CString& filter,
                            const CString& initialFolder, CString& path) override;
    int AskQuestion(const CString& text, const CString& captions, int defaultButton, int escapeResult) override;
};

// Makes the Qt print user interface the process's (once; it lives until
// the program ends) and returns it.
CQtPrintUi& InstallQtPrintUi();
