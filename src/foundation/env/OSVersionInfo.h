// Facts about the running operating system, gathered by the constructor.
//
// The program branches on the Windows generation in places; on this system
// every Windows-only flag answers as a modern Windows does: none of the
// legacy flags is set, so IsModernWindows and IsVistaOrLater are true. The
// description names the distribution and the kernel, for example
// "Debian GNU/Linux 12 (bookworm), 64-bit (Linux 6.1.0-18-amd64)".
#pragma once

#include "platform/CString.h"

class COSVersionInfo {
public:
    // Reads os-release and uname.
    COSVersionInfo();
    // From the text of an os-release file, the kernel release and the
    // machine name as uname gives them.
    COSVersionInfo(const CString& osRelease, const CString& kernelRelease, const CString& machine);

    bool IsWin32s() const { return m_win32s; }
    bool IsWin95() const { return m_win95; }
    bool IsWin98() const { return m_win98; }
    bool IsWinME() const { return m_winME; }
    bool IsWinNT() const { return m_winNT; }
    bool IsWin2000() const { return m_win2000; }
    bool IsWinXP() const { return m_winXP; }
    bool IsWinServer2003() const { return m_winServer2003; }
    bool IsVista() const { return m_vista; }
    bool IsWinServer2008() const { return m_winServer2008; }
    bool IsWin7() const { return m_win7; }
    bool IsWinServer2008R2() const { return m_winServer2008R2; }
    bool IsWin8() const { return m_win8; }
    bool IsWinServer2012() const { return m_winServer2012; }
    bool IsServer() const { return m_server; }
    // Whether the program runs in a remote session (over SSH).
    bool IsTerminalOrRemote() const { return m_terminalOrRemote; }
    bool Is64Bit() const { return m_64bit; }
    int GetMajorVersion() const { return m_major; }
    int GetMinorVersion() const { return m_minor; }
    int GetBuild() const { return m_build; }
    const CString& GetServicePack() const { return m_servicePack; }
    const CString& GetEdition() const { return m_edition; }

    // None of Win32s, 95, 98, ME and NT 4.
    bool IsModernWindows() const { return !(m_win32s || m_win95 || m_win98 || m_winME || m_winNT); }
    // Nor 2000, XP or Server 2003.
    bool IsVistaOrLater() const { return IsModernWindows() && !(m_win2000 || m_winXP || m_winServer2003); }

    // The one-line description.
    CString GetText() const;
    // The description into a buffer of at least 256 bytes (cut to fit).
    void GetText(char* buffer) const;

private:
    void Fill(const CString& osRelease, const CString& kernelRelease, const CString& machine);

    bool m_win32s = false;
    bool m_win95 = false;
    bool m_win98 = false;
    bool m_winME = false;
    bool m_winNT = false;
    bool m_win2000 = false;
    bool m_winXP = false;
    bool m_winServer2003 = false;
    bool m_vista = false;
    bool m_winServer2008 = false;
    bool m_win7 = false;
    bool m_winServer2008R2 = false;
    bool m_win8 = false;
    bool m_winServer2012 = false;
    bool m_server = false;
    bool m_terminalOrRemote = false;
    bool m_64bit = false;
    int m_major = 0;
    int m_minor = 0;
    int m_build = 0;
    CString m_servicePack;
    CString m_edition;
    CString m_kernelRelease;
    CString m_machine;
};
