// The balance import's tests: the dialogs run by a script instead of the
// user, and a group on the shipped templates with its data file.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "MallFiles.h"
#include "ShippedGroupFixture.h"
#include "import/ImportTestSupport.h"
#include "import/dialogs/OpenSiblingCOM.h"
#include "import/dialogs/SieImportFileListDlg.h"
#include "import/mapping/KopplingDlg.h"
#include "import/review/ImportSaldoDlg2.h"
#include "import/review/ImportSaldoSamtrakDlg.h"
#include "import/sie/BalanceImport.h"
#include "import/sie/ImportSieDlg.h"
#include "import/sources/SieFileHeader.h"
#include "model/GroupTestSupport.h"
#include "model/company/ArRef.h"

namespace importtest {

inline std::string SieSample(const char* name) { return std::string(SAMTRAK_SIE_SAMPLES_DIR) + "/" + name; }

// The import's dialogs answered from queues; what each was shown with is
// recorded. A queue that is empty cancels.
class ScriptedImportUi : public CBalanceImportUi {
public:
    struct Source {
        int ended;
        int choice;
        bool details = true;
    };
    struct File {
        int result;
        CString path;
    };
    using Review = std::function<int(CImportSaldoDlg2&)>;

    ScriptedImportUi() : m_previous(SetBalanceImportUi(this)) {}
    ~ScriptedImportUi() override { SetBalanceImportUi(m_previous); }

    int RunSourceDialog(CImportSieDlg& dialog) override {
        shown.push_back("196");
        if (sources.empty()) return 2;
        const Source source = sources.front();
        sources.pop_front();
        dialog.m_choice = source.choice;
        dialog.m_xmlDetails = source.details ? 1 : 0;
        dialog.m_directDetails = source.details ? 1 : 0;
        return source.ended;
    }
    int RunFileList(CSieImportFileListDlg& dialog) override {
        shown.push_back(dialog.m_bSieMode ? "210" : "210 XML");
        folders.push_back(dialog.m_strFolder);
        expectedYears.push_back(dialog.GetExpectedYears());
        if (files.empty()) return 0;
        const File file = files.front();
        files.pop_front();
        if (file.result == 1) {
            dialog.m_strSelectedPath = file.path;
            CString line;
            const CString name = file.path.Mid(file.path.ReverseFind('/') + 1);
            CPDate fileDate;
            fileDate.SetText("2014-03-07");
            const bool read = dialog.m_bSieMode ? ReadSieTextHeader(file.path, name, line, fileDate)
                                                : ReadSieXmlHeader(file.path, name, line, fileDate);
            dialog.m_strInfo = read ? BuildSieInfoLine(line) : CString();
        }
        return file.result;
    }
    int RunReview(CImportSaldoDlg2& dialog) override {
        shown.push_back("199");
        reviewHeaders.push_back(dialog.m_strHeader);
        reviewSizes.push_back(dialog.GetKonton().GetSize());
        if (reviews.empty()) return 0;
        const Review review = reviews.front();
        reviews.pop_front();
        return review(dialog);
    }
    int RunSiblingExport(COpenBokslutCOM& dialog) override {
        shown.push_back("205");
        return sibling ? sibling(dialog) : 0;
    }
    // 0 cancels, 1 OK unchanged, 2 OK with the mapping changed.
    int RunMapping(CKopplingDlg& dialog) override {
        shown.push_back("198");
        if (mappings.empty()) return 2;
        const int answer = mappings.front();
        mappings.pop_front();
        if (answer == 2) dialog.SetMappingModified();
        return answer == 0 ? 2 : 1;
    }
    int RunCompanyChoice(CImportSaldoSamtrakDlg& dialog) override {
        shown.push_back("176");
        return companyChoice ? companyChoice(dialog) : 2;
    }
    CString GetCompanySieFolder(const CBolag*) override { return sieFolder; }
    void SaveSieFolder(const CString& filePath) override { savedFolders.push_back(filePath); }
    void SwitchOffUnitImportWarning() override { ++unitWarningSwitchedOff; }

    // The review's OK as the user presses it: its rules, then 1.
    static Review Accept() {
        return [](CImportSaldoDlg2& dialog) { return dialog.AcceptImport() ? 1 : 0; };
    }
    static Review Answer(int result) {
        return [result](CImportSaldoDlg2&) { return result; };
    }

    std::deque<Source> sources;
    std::deque<File> files;
    std::deque<Review> reviews;
    std::deque<int> mappings;
    std::function<int(COpenBokslutCOM&)> sibling;
    std::function<int(CImportSaldoSamtrakDlg&)> companyChoice;
    CString sieFolder;
    std::vector<std::string> shown;
    std::vector<CString> folders;
    std::vector<CString> expectedYears;
    std::vector<CString> reviewHeaders;
    std::vector<int> reviewSizes;
    std::vector<CString> savedFolders;
    int unitWarningSwitchedOff = 0;  // times the dispatcher switched the unit warning off

private:
    CBalanceImportUi* m_previous;
};

// The shipped group (parent "Moder AB" id 1, subsidiary "Dotter AB" id 2)
// in a group folder of its own, its fiscal year 2014, the subsidiary
// numbered as the sample typ4.se.
class BalanceImportTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        // The companies carry the annual-report references the import fills.
        InstallArRefRecords();
        modeltest::SetUpGroupFolder(folder);
        shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 2);
        // The group is written only through the folder its lock holds.
        ASSERT_TRUE(group.Lock());
        group.m_RakStart.SetText("2014-01-01");
        group.m_RakSlut.SetText("2014-12-31");
        group.m_PeriodSlut.SetText("2014-12-31");
        group.m_FgPeriodStart.SetText("2013-01-01");
        group.m_FgPeriodSlut.SetText("2013-12-31");
        dotter = group.m_BolagHanterare.FindBolag(2);
        moder = group.m_BolagHanterare.FindBolag(1);
        dotter->m_strOrgNr = "000000-0000";
        moder->m_strOrgNr = "556000-0001";
        ui.sieFolder = CString(SAMTRAK_SIE_SAMPLES_DIR) + "/";
    }
    void TearDown() override {
        group.m_bOpen = 0;
        group.Unlock();
        UninstallArRefRecords();
        ImportTest::TearDown();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    // The group data file as saved now.
    std::string SavedBytes() {
        EXPECT_TRUE(group.SaveFile());
        return TempFolder::ReadText(modeltest::GroupFile(folder));
    }

    RealComponent component;
    ScriptedImportUi ui;
    CBolag* dotter = nullptr;
    CBolag* moder = nullptr;
};

}  // namespace importtest
