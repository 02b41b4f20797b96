// The library's messages and questions shown in Qt's standard message box,
// with the application title as caption and Swedish button captions.
// The application installs one at start-up (SetMessageOutput).
#pragma once

#include <vector>

#include "foundation/env/Message.h"

class QAbstractButton;
class QMessageBox;

class CQtMessageOutput : public CMessageOutput {
public:
    // caption: the boxes' caption; empty takes the application's display name.
    explicit CQtMessageOutput(const CString& caption = CString());

    void Beep() override;
    int ShowMessageBox(const CString& text, unsigned type, unsigned helpId) override;
    bool IsLeftButtonDown() const override;
    int ShowButtonBox(const CString& text, const CString& captions, unsigned icon, int defaultButton,
                      int escapeResult) override;

    // Sets up box for text and type without showing it (buttons in their
    // order, icon, default button). Returns false for a button set the
    // program does not know, which is then shown as OK alone.
    bool PrepareBox(QMessageBox& box, const CString& text, unsigned type) const;
    // Sets up box for a question with buttons of its own (captions separated
    // by ';', in their order) and returns the buttons; the default button
    // is the one numbered defaultButton, Escape the one numbered
    // escapeResult when there is such a button.
    std::vector<QAbstractButton*> PrepareButtonBox(QMessageBox& box, const CString& text, const CString& captions,
                                                   unsigned icon, int defaultButton, int escapeResult) const;
    // The button id of a standard button of the box.
    static int ButtonId(int standardButton);

private:
    CString m_caption;
};
