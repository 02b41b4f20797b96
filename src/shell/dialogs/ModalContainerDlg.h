// CModalContainerDlg: a modal frame (template 1403) around another dialog
// of the program, which lives in it as a child window. The frame takes the
// contained dialog's size and its hidden title text as caption; Enter and
// Cancel go to the contained dialog, and a contained dialog that ends
// (CBaseDialog2::EndDialog) ends the frame with its result.
#pragma once

#include <QPointer>

#include "shell/dialogs/BaseDialog.h"

class CModalContainerDlg : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1403;
    // The contained dialog is not owned; it is bound to this frame.
    explicit CModalContainerDlg(CPDialog& contained);
    ~CModalContainerDlg() override;

    CPDialog* GetContained() const { return m_contained; }
    // Ends the frame: on its own with Cancel; as a page through an Escape
    // to its owner.
    virtual void EndContainer();

    bool OnInitDialog() override;
    void OnDestroy() override;
    void OnSize(int type, int cx, int cy) override;
    void OnEnterKey() override;
    void OnCancel() override;

private:
    QPointer<CPDialog> m_contained;
};
