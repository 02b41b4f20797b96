// What the annual-report benchmarks share: the program and group folders
// with a report template, the controller taking in every heading of it, the
// open group's controller for the life of a benchmark, and the report laid
// out by its print visitor and written to a PDF file.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchCounters.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/print/RepVisitorPrint.h"
#include "model/data/SamtrakData.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"
#include "printroad/job/PrintHandler.h"

namespace reportbench {

// A temporary folder as the program's data folder, holding the template
// "ardok.mal" (the bytes given), and as the group folder; removed at the end.
class ReportFolders {
public:
    explicit ReportFolders(const std::string& templateBytes) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "samtrak_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_folder = pattern;
        fs::create_directories(m_folder + "/program/mall");
        fs::create_directories(m_folder + "/grupp/bin");
        ShellServices().programDataFolder = codepage::Utf8ToCp1252(m_folder + "/program/");
        ShellServices().groupFolder = codepage::Utf8ToCp1252(m_folder + "/grupp/");
        std::ofstream(m_folder + "/program/mall/ardok.mal", std::ios::binary) << templateBytes;
    }
    ~ReportFolders() {
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }
    ReportFolders(const ReportFolders&) = delete;
    ReportFolders& operator=(const ReportFolders&) = delete;

    bool Made() const { return !m_folder.empty(); }
    // A file directly in the temporary folder.
    std::string File(const char* name) const { return m_folder + "/" + name; }

private:
    std::string m_folder;
};

// The template read and a data document made from it, every heading taken
// in with its default alternative. False when the report has no heading.
inline bool TakeInEveryHeading(CArReportCtrl& ctrl) {
    if (!ctrl.Load(-1) || !ctrl.GetTemplateDoc()) return false;
    ctrl.NewDataFromTemplate();
    ctrl.GetDiff();
    CRepDiffDoc& diff = ctrl.GetDiffDoc();
    for (int i = 0; i < diff.GetCount(); ++i) diff.GetEntry(i)->SetTicked(true);
    ctrl.AttachDocument();
    return ctrl.GetDataDoc() && ctrl.GetDataDoc()->GetRubCount() > 0;
}

// The group's report controller is the annual report's while the object
// lives; the group's controller is dropped at the end.
class GroupReportCtrl {
public:
    explicit GroupReportCtrl(CSamtrakData& group)
        : m_group(group), m_previousFactory(SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); })) {
        m_group.ResetReportCtrl();
    }
    ~GroupReportCtrl() {
        SetReportCtrlFactory(m_previousFactory);
        m_group.ResetReportCtrl();
    }
    GroupReportCtrl(const GroupReportCtrl&) = delete;
    GroupReportCtrl& operator=(const GroupReportCtrl&) = delete;

private:
    CSamtrakData& m_group;
    CReportCtrlFactory m_previousFactory;
};

// The open group's report laid out by its print visitor, every page, as the
// print centre lays it out.
class ReportPages {
public:
    ReportPages() {
        job.m_previewMode = 1;
        job.AddHeaderObject(&visitor, 0);
        job.AddPrintDataRef(&visitor, 0);
        job.CreatePages(0, 0);
    }
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;
    int Count() { return job.m_pageStore.GetPageCount(); }

    CRepVisitorPrint visitor{OpenArReportContext()};
    CPrintHandler job;
};

// The open group's report laid out and written to path as a PDF file. The
// pages, or -1 when the file was not written.
inline int ReportToPdf(const std::string& path) {
    ReportPages pages;
    return benchcounters::SaveJobAsPdf(pages.job, path) ? pages.Count() : -1;
}

}  // namespace reportbench
