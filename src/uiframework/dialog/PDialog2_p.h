// The private part of CPDialog2, shared by PDialog2.cpp, PDialog2Areas.cpp
// and PDialog2Scroll.cpp only.
#pragma once

#include <memory>

#include <QPointer>
#include <QRect>
#include <QScrollBar>

#include "uiframework/areas/AreaCore.h"
#include "uiframework/controls/ToolTipCtrl.h"
#include "uiframework/dialog/PDialog2.h"

// The dialog as its areas see it: controls by id in the dialog's registry.
class CDialogAreaHost : public CAreaHost {
public:
    explicit CDialogAreaHost(CPDialog2& dialog) : m_dialog(dialog) {}
    std::optional<QRect> GetCtrlRect(int id) const override;
    void SetCtrlRect(int id, const QRect& rect) override;
    bool IsCtrlVisible(int id) const override;
    bool IsCtrlEnabled(int id) const override;
    bool IsCtrlTabStop(int id) const override;
    void ShowCtrl(int id, bool show) override;
    void EnableCtrl(int id, bool enable) override;
    CString GetCtrlText(int id) const override;
    void SetCtrlText(int id, const CString& text) override;
    bool IsGridWindow(int id) const override;
    CAreaCore* FindArea(int id) override;
    int MeasureHeader(const CAreaCore& area, const CString& text, const QRect& rect) override;
    void ShiftLayoutBottomDistance(int id, int d) override { m_dialog.ShiftLayoutBottomDistance(id, d); }
    void ShiftLayoutPosition(int id, int d) override { m_dialog.ShiftLayoutPosition(id, d); }
    void ShiftLayoutBottom(int id, int d) override { m_dialog.ShiftLayoutBottom(id, d); }
    void UpdateSizeAndScrollRange() override { m_dialog.UpdateSizeAndScrollRange(); }
    void ApplyHeadingRules(const std::vector<int>& ids) override;
    void RepositionHeaderButtons(const CAreaCore& area) override;
    void OnAreaStateChanged(int areaId, bool expanded) override;

private:
    CPDialog2& m_dialog;
};

struct CPDialog2Private {
    bool widenedForVBar = false;
    bool heightenedForHBar = false;
    // -1 until measured.
    int marginTop = -1;
    int marginLeft = -1;
    int marginBottom = -1;
    int marginRight = -1;
    bool marginsMeasured = false;
    QRect scrollExtent;
    QRect initialClient;
    bool initialised = false;
    QSize fittedFrame;  // the window's frame as the last fit left it
    QPointer<CPToolTipCtrl> toolTip;

    // The scroll bars: children of the dialog outside its controls, at the
    // right and bottom edges of the window, as the platform's window bars.
    QPointer<QScrollBar> hBar;
    QPointer<QScrollBar> vBar;
    int hRange = 0;  // 0: no bar
    int vRange = 0;
    int hPage = 0;
    int vPage = 0;
    int hPos = 0;
    int vPos = 0;

    std::unique_ptr<CDialogAreaHost> areaHost;
};
