// The main frame's side of the document tree: where the tree's tables and
// commands go, the tree's state for the command updates and the hooks the
// group model calls (refill, repaint, select).
#pragma once

#include "shell/frame/MainFrame.h"
#include "shell/group/DocumentTree.h"

class CMyBar;

class CFrameDocTree : public CDocTreeTargets, public CFrameTreeState {
public:
    // Installs the model's hooks of the tree; the destructor removes them.
    explicit CFrameDocTree(CMainFrame& frame);
    ~CFrameDocTree() override;
    CFrameDocTree(const CFrameDocTree&) = delete;
    CFrameDocTree& operator=(const CFrameDocTree&) = delete;

    void SetBar(CMyBar* bar) { m_bar = bar; }

    // CDocTreeTargets: the frame's table windows; commands through the
    // frame's routing.
    void OpenGroupTableWindow() override;
    void OpenCompanyTableWindow(int companyId) override;
    void RunCommand(int id) override;

    // CFrameTreeState: the list's selection for the enabling rules.
    void Fill(FrameCmdState& state) const override;

private:
    CMainFrame& m_frame;
    CMyBar* m_bar = nullptr;
};
