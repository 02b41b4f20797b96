// The start guide's pages beside the structure page: the source (103),
// the basic data (104), the template choice (107), the finish (108) and
// the copy's name (160); the parent-company dialog (187) that standalone
// starts show before the guide; and CStartGuide, which holds the six pages
// and runs them through the flow.
#pragma once

#include <functional>
#include <memory>

#include "setup/startguide/NewGroupCommand.h"
#include "setup/startguide/StrukturDlg.h"

class CGroupFrameOps;
class CPCombo;
class CPEdit;
class CPList;

enum StartGuidePageIds : int {
    IDD_SG_SOURCE = 103,
    IDD_SG_GRUND = 104,
    IDD_SG_MALL = 107,
    IDD_SG_VIDARE = 108,
    IDD_SG_KOPIA = 160,
    IDD_SG_BOLAG = 187,
    IDC_SG_NEXT = 1000,
    IDC_SG_NEW = 1210,
    IDC_SG_EARLIER = 1211,
    IDC_SG_COPY = 1774,
    IDC_SG_SOURCES = 1212,
    IDC_SG_NAME = 1149,
    IDC_SG_START = 1213,
    IDC_SG_END = 1214,
    IDC_SG_PREV_START = 1215,
    IDC_SG_PREV_END = 1216,
    IDC_SG_ANNUAL = 1217,
    IDC_SG_INTERIM = 1218,
    IDC_SG_MONTHS = 1219,
    IDC_SG_K3 = 1859,
    IDC_SG_SEK = 1300,
    IDC_SG_EURO = 1301,
    IDC_SG_UNIT = 1302,
    IDC_SG_STANDARD = 1362,
    IDC_SG_OWN = 1327,
    IDC_SG_FETCHED = 1683,
    IDC_SG_COST = 1323,
    IDC_SG_FUNCTION = 1325,
    IDC_SG_MALLPATH = 1363,
    IDC_SG_BROWSE = 1364,
    IDC_SG_CHOOSE = 1684,
    IDC_SGB_CREATE = 1595,
    IDC_SGB_EXISTING = 1579,
    IDC_SGB_LIST = 1596,
    IDC_SGB_ORGNR = 1317,
    IDC_SGB_NAME = 1149,
};

// 103 "Nytt samtrakbokslut - Välj källa".
class CStartGuideSource : public CStartGuideDlg {
    Q_OBJECT
public:
    explicit CStartGuideSource(QWidget* parent = nullptr);
    ~CStartGuideSource() override;
    // The frame's group operations that open and close the earlier group
    // accounts (kind 2).
    CGroupFrameOps* m_pOps = nullptr;
    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

protected:
    bool OnNext() override;

private:
    void UpdateControls();
    std::unique_ptr<CPList> m_list;
};

// 104 "Nytt samtrakbokslut - Steg 1: Grunduppgifter".
class CStartGuideGrund : public CStartGuideDlg {
    Q_OBJECT
public:
    explicit CStartGuideGrund(QWidget* parent = nullptr);
    ~CStartGuideGrund() override;

    // What the command hands the page before the guide.
    StartGuideDefaults m_defaults;

    CString GetRakarStart() const { return m_start; }
    CString GetRakarSlut() const { return m_end; }
    CString GetFgRakarStart() const { return m_prevStart; }
    CString GetFgRakarSlut() const { return m_prevEnd; }
    CString GetPeriodSlut() const;
    CString GetFgPeriodSlut() const;
    CString GetName() const { return m_name; }
    CString GetUnit() const { return m_unit; }
    bool IsAnnual() const { return m_annual; }
    bool IsK3() const { return m_k3; }
    int GetMonths() const;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnDestroy() override;
    // The months edit's spin strip steps by the page's own rule.
    int OnCtrlSpin(const PCtrlNotify& n) override;
    // The start committed: end and the previous year follow.
    void CommitStart();

protected:
    bool OnNext() override;

private:
    void Collect();
    void UpdateControls();
    void OnK3Changed();
    bool m_bFirstStart = true;
    CString m_name, m_start, m_end, m_prevStart, m_prevEnd, m_unit, m_months = "0";
    bool m_annual = true;
    bool m_k3 = false;
    CPCombo* m_startCombo = nullptr;
    CPCombo* m_endCombo = nullptr;
    CPCombo* m_unitCombo = nullptr;
    CPEdit* m_monthsEdit = nullptr;
};

// 107 "Nytt samtrakbokslut - Steg 3: Val av mall".
class CStartGuideMall : public CStartGuideDlg {
    Q_OBJECT
public:
    explicit CStartGuideMall(QWidget* parent = nullptr);
    ~CStartGuideMall() override;

    // 1 cost-type, 0 function-type standard template, 2 a template file.
    int GetMallSource() const;
    CString GetMallFile() const;
    bool IsFetched() const { return m_source == IDC_SG_FETCHED; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnDestroy() override;
    // The template from other group accounts.
    void Fetch();

protected:
    bool OnNext() override;

private:
    void Collect();
    void UpdateControls();
    int m_source = IDC_SG_STANDARD;
    bool m_cost = true;
    CString m_path;
    CString m_fetched;
};

// 108 "Nytt samtrakbokslut - Steg 4: Slutför".
class CStartGuideVidare : public CStartGuideDlg {
    Q_OBJECT
public:
    explicit CStartGuideVidare(QWidget* parent = nullptr);
};

// 160 "Nytt samtrakbokslut - Skapa kopia".
class CStartGuideKopia : public CStartGuideDlg {
    Q_OBJECT
public:
    explicit CStartGuideKopia(QWidget* parent = nullptr);
    CString GetName() const { return m_name; }
    bool OnInitDialog() override;

protected:
    bool OnNext() override;

private:
    CString m_name;
};

// 187 "Nytt Bokslut - Välj moderföretag".
class CStartGuideBolag : public CBaseDialog2 {
    Q_OBJECT
public:
    CStartGuideBolag(const CString& dataFolder, const CString& preselect, QWidget* parent = nullptr);
    ~CStartGuideBolag() override;

    const ParentCompanyChoice& GetChoice() const { return m_choice; }
    // The organisation number of the last opened company, for the
    // preselection without a name.
    CString m_strLastOrgNr;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    bool Next();

private:
    void UpdateControls();
    CString m_strDataFolder;
    CString m_strPreselect;
    std::vector<CString> m_orgNrs;
    ParentCompanyChoice m_choice;
    std::unique_ptr<CPList> m_list;
};

// The six pages of one run of the new-group command.
class CStartGuide {
public:
    CStartGuide();
    ~CStartGuide();
    CStartGuide(const CStartGuide&) = delete;
    CStartGuide& operator=(const CStartGuide&) = delete;

    // Appends the pages to the flow's arrays (once) and runs it; on 1 the
    // answers and the structure are filled.
    int AddPages(CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare& structure);

    CStartGuideSource m_source;
    CStartGuideGrund m_grund;
    CStartGuideStruktur m_struktur;
    CStartGuideMall m_mall;
    CStartGuideVidare m_vidare;
    CStartGuideKopia m_kopia;

private:
    bool m_bAdded = false;
};

// The new-group command's host over the main window and these dialogs.
std::unique_ptr<CNewGroupHost> MakeFrameNewGroupHost();
