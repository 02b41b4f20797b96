// The frame's backup and restore commands (33213, 33214) and the host
// through which the group backup reads the program and the main frame.
#pragma once

#include "links/groupbackup/GroupBackupHost.h"

class CMainFrame;

class CFrameGroupBackupHost : public IGroupBackupHost {
public:
    explicit CFrameGroupBackupHost(CMainFrame& frame) : m_frame(frame) {}

    GroupBackupPlace GetPlace() override;
    bool ChooseCompanies(bool backup, CString& selection) override;
    bool TakeGroupForBackup(const CString& folder) override;
    void ReceiveRestoredGroup(const CString& folder) override;
    CString GetLastBackupPath() override;
    void SetLastBackupPath(const CString& folder) override;
    int GetVolumeSizeSetting() override;

private:
    CMainFrame& m_frame;
};

// 33213: the group saved and its windows closed (a refusal ends it), the
// backup, then, standalone, the closing that was open is opened again.
void OnBackupCommand(CMainFrame& frame, IGroupBackupHost& host);
// 33214: the group saved and its windows closed (a refusal ends it), the
// question whether everything is restored, the restore.
void OnRestoreCommand(CMainFrame& frame, IGroupBackupHost& host);

// Registers both commands in the frame's handler table.
void RegisterGroupBackupCommands(CMainFrame& frame);
