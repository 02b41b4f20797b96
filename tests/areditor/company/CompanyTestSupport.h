// An open group whose report controller is the annual report's, with a
// data document, for the company-details tests.
#pragma once

#include <memory>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "model/ModelTestSupport.h"
#include "model/services/KHAppData.h"
#include "model/services/ReportCtrl.h"

namespace companytest {

class CompanyTest : public modeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        m_previous = SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
        group.ResetReportCtrl();
        group.m_bOpen = 1;
        GroupKHAppData().m_bReadWrite = 1;
    }
    void TearDown() override {
        SetReportCtrlFactory(m_previous);
        group.ResetReportCtrl();
        ModelTest::TearDown();
    }
    CArReportCtrl& Ctrl() { return *GetArReportCtrl(); }
    // A data document with the user fields given and headings at the top
    // level.
    void AdoptData(std::initializer_list<std::pair<const char*, const char*>> fields, int headings) {
        ASSERT_TRUE(Ctrl().AdoptTemplate(std::make_unique<CReportDoc>("Mall")));
        auto data = std::make_unique<CReportDoc>("Data");
        for (const auto& field : fields) data->GetFieldTab().SetField(field.first, field.second);
        for (int i = 0; i < headings; ++i) {
            auto rub = std::make_unique<CReportRub>(CString("Dokument ") + CString(std::to_string(i + 1)));
            rub->SetLevel(1);
            // The first is marked done and shows the telephone number.
            if (i == 0) {
                auto alt = std::make_unique<CReportAlt>(CString("Alt"));
                auto text = std::make_unique<CRepText>();
                text->SetTexts("Telefon: #Telefon#");
                alt->AddText(std::move(text));
                rub->SetCurrentAlt(std::move(alt));
                rub->GetStatus().m_nStatus = 1;
            }
            data->InsertRub(data->GetRubCount(), std::move(rub));
        }
        data->MarkAll();
        ASSERT_TRUE(Ctrl().AdoptData(std::move(data)));
        (void)Ctrl().RefreshFields();
    }

private:
    CReportCtrlFactory m_previous;
};

}  // namespace companytest
