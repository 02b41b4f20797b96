// CApp: the application object's base without windows. It answers the
// library through CAppSupport, keeps the window settings of the start (tool
// bar, status bar, colours, recent-file list, the main window's first
// place) and builds the help and support addresses with the dispatcher of
// help requests.
//
// The program's Qt application class derives from the most derived class of
// this chain (CSamtrakApp) and from the library's CPApp; it applies what
// these functions decide to its windows. Constructing the object reads no
// file and touches no window.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/env/AppSupport.h"
#include "platform/CString.h"
#include "shell/app/StartRules.h"
// ID_HELP (57670), the help command of menus and boxes, is the library's.
#include "uiframework/dialog/PMessageBox.h"

// Help commands of the dispatcher.
enum HelpCommand : int {
    kHelpContext = 1,       // context help: the topic of a context number
    kHelpContents = 3,      // the contents
    kHelpHelpOnHelp = 4,    // help on the help
    kHelpContextPopup = 8,  // context help shown as a pop-up
    kHelpForceFile = 9,     // opens the help
    kHelpKey = 261,         // search for a keyword
};

// What a help request names: a context number or a text (the keyword).
struct HelpDatum {
    bool isText = false;
    unsigned context = 0;
    CString text;

    static HelpDatum Context(unsigned number) { return HelpDatum{false, number, CString()}; }
    static HelpDatum Text(const CString& keyword) { return HelpDatum{true, 0, keyword}; }
    bool operator==(const HelpDatum& other) const {
        return isText == other.isText && (isText ? text == other.text : context == other.context);
    }
};

// The menu commands of the help.
enum HelpMenuCommand : int {
    ID_HELP_SEARCH_WORD = 40774,  // "Sök efter visst ord i hjälptexterna": the main frame's search box
    ID_HELP_LOCAL = 40780,        // "&Lokalt installerad hjälp"
    ID_HELP_INDEX = 57666,
    ID_HELP_USING = 57668,
    ID_CONTEXT_HELP = 57669,
    ID_DEFAULT_HELP = 57671,
};

// A web root as the settings give it, made usable: blanks trimmed, "/" at
// its end, "https://" in front when it names no scheme (a scheme given
// stays). Empty stays empty.
CString NormalizeWebRoot(const CString& setting);

class CApp : public CAppSupport {
public:
    // Help contexts with topics of their own.
    static constexpr unsigned kVersionNewsContext = 106311;
    static constexpr unsigned kLumpSumContext = 97688;

    CApp();
    ~CApp() override;

    // The run ----------------------------------------------------------------
    virtual bool IsSpecialMode() const { return false; }
    bool IsInitialised() const { return m_bInitialised; }
    void SetInitialised(bool initialised) { m_bInitialised = initialised; }
    // Hidden: the run has no visible main window (automation).
    virtual void SetHiddenMode(bool hidden) { m_bHidden = hidden; }
    bool IsHidden() const { return m_bHidden; }
    // The file of the version news; string 1604 here.
    virtual CString GetVersionNewsFile() const;
    // The string id of the program's name; -1: none.
    virtual int GetAppNameStringId() const { return -1; }
    // The class name of the main window: "_" and the program's name; empty
    // without a name. A second start finds the running program by it.
    CString GetMainWindowClassName() const;

    // Window settings ---------------------------------------------------------
    // Reads "ColorUsage", "ColorScheme", "MaxMRU" (clamped to 0..16),
    // "Statbar" and "Toolbar"; tooltips are on.
    void ReadWindowSettings();
    // The main window's first place on a screen of this size (see
    // ChooseStartPlacement) from "StartLastPos" and "LastAppWindowPos";
    // without "StartLastPos" a kept "LastAppWindowPos" is used (mode 1).
    // Remembers whether the last position or mode 2 was used.
    StartPlacement ChoosePlacement(const CSize& screen, ShowCommand show);
    // At exit, after a start that got as far as showing the window: writes
    // "Statbar" and "Toolbar", "StartLastPos" 1 when the last position was
    // used (a run without a window leaves the key alone), "ColorUsage" and
    // "ColorScheme".
    void WriteWindowSettings();

    // Help and support addresses ---------------------------------------------
    // The topic of a help context with one of its own (LumpSumTable); false
    // for every other context.
    virtual bool GetHelpTopic(unsigned context, CString& topic) const;
    virtual CString GetVersionNewsTopic() const;
    // The program's "FileVersion", cut before its last blank when it has one.
    virtual CString GetProgramVersion() const;
    // The status bar's version pane: "Version " and the program version.
    CString GetVersionPaneText() const { return "Version " + GetProgramVersion(); }
    virtual CString GetProductCode() const { return "SAMK"; }
    virtual CString GetSupportProductPath() const { return "pelgo-samtrak"; }
    // "ref=" and the product code, "&", "ver=" and the program version, each
    // URL-encoded; a part without a value is left out. Built once a run.
    virtual CString GetHelpQuery();
    // The web site's root, which the help and the online services share:
    // the setting "PelgoXeldUrl" as NormalizeWebRoot makes it. Built once a
    // run; empty when the setting is empty (there is no built-in site).
    virtual CString GetWebRoot();
    // The web root, "pelgo-support/", the support product path and "/"; empty
    // without a web root. Built once a run.
    virtual CString GetSupportUrl();

    // The help dispatcher: opens the web page a help request asks for. A
    // request repeating the last one within twice the double-click time and
    // 500 ms is ignored. There is no locally installed help: the contents of
    // datum 0 and help on the help open nothing.
    void WinHelp(const HelpDatum& datum, int command);
    // Searches the help for a keyword.
    void SearchHelp(const CString& keyword) { WinHelp(HelpDatum::Text(keyword), kHelpKey); }
    // The help commands of the application's menus; false for a command that
    // is not the application's (the main frame's search box).
    bool OnHelpCommand(int id);
    // Whether a help command of the menus is enabled ("&Lokalt installerad
    // hjälp" is not: there is no local help).
    bool IsHelpCommandEnabled(int id) const { return id != ID_HELP_LOCAL; }
    // The double-click time of the desktop, in milliseconds (500 until the
    // GUI sets it), and the clock the repeat test reads (milliseconds;
    // steady time unless a test sets one).
    void SetDoubleClickTime(int milliseconds) { m_doubleClickTime = milliseconds; }
    void SetHelpClock(std::function<int64_t()> clock) { m_helpClock = std::move(clock); }

    // Members ------------------------------------------------------------------
    bool m_bToolbar = true;          // "Toolbar"
    bool m_bStatusBar = true;        // "Statbar"
    bool m_bRestoreLastPos = false;  // placed from "LastAppWindowPos" at this start
    bool m_bStartMaximized = false;  // start mode 2 chose a maximised window
    bool m_bToolTips = false;        // tooltips on the tool bar
    int m_nColorUsage = 0;           // "ColorUsage"
    int m_nColorScheme = -1;         // "ColorScheme"
    int m_nMaxMRU = 4;               // "MaxMRU", entries of the recent-file list

    // The settings of the application's section.
    int ReadIntSetting(const char* key, int def) const;
    // A text setting, cut to maxLength characters (none: -1).
    CString ReadTextSetting(const char* key, const char* def, int maxLength = -1) const;
    // Writes fail quietly: a setting that cannot be written is not worth a
    // message at exit.
    void WriteIntSetting(const char* key, int value);
    void WriteTextSetting(const char* key, const char* value);
    void DeleteSetting(const char* key);

protected:
    // Opens a help address with the desktop's browser; tells the user when
    // there is no web address to open.
    virtual void OpenHelpAddress(const CString& address);

private:
    bool m_bHidden = false;
    bool m_bInitialised = false;

    // The help's texts, built once a run, and the last request.
    bool m_webRootBuilt = false;
    CString m_webRoot;
    bool m_supportUrlBuilt = false;
    CString m_supportUrl;
    bool m_helpQueryBuilt = false;
    CString m_helpQuery;
    bool m_hasLastHelp = false;
    HelpDatum m_lastHelpDatum;
    int m_lastHelpCommand = 0;
    int64_t m_lastHelpTime = 0;
    int m_doubleClickTime = 500;
    std::function<int64_t()> m_helpClock;
};
