// CQAMExchangeApp: the exchange server's application support inside its
// host. Its settings file is "QAMEXCHANGE.INI" (in the user's application
// data, XELD/XELD QAMExchange/), its section and title "XELD QAMExchange";
// everything else keeps the library's defaults. The screen metrics are
// fixed at 96 dots per inch, whatever screen the host has. Its boxes show
// on the host's QApplication.
#pragma once

#include "foundation/env/AppSupport.h"

class CQAMExchangeApp : public CAppSupport {
public:
    unsigned GetProfileFileNameId() const override { return 4; }
    unsigned GetSettingsSectionId() const override { return 6; }
    unsigned GetAppTitleId() const override { return 57344; }
    CString GetUserDataFolder() const override;

    // The module's start, once, at the first object: settings, screen
    // metrics; the message boxes as soon as the host runs a QApplication.
    static CQAMExchangeApp& Instance();
    // Before every call: the library's message boxes on the host's
    // QApplication.
    void EnsureMessageOutput();

private:
    CQAMExchangeApp();
    bool m_boxesInstalled = false;
};
