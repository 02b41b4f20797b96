// The annual-report controller of a closing: the annual-report document,
// which the annual-report subsystem builds. The year-end data object owns
// one, created empty and replaced by a new empty one when the group is
// cleared; the annual-report subsystem installs the factory of its own
// controller at start-up. The default controller has no document and
// loads and saves successfully.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"

class CBaseBokfData;

class CReportCtrl {
public:
    CReportCtrl() = default;
    virtual ~CReportCtrl() = default;
    CReportCtrl(const CReportCtrl&) = delete;
    CReportCtrl& operator=(const CReportCtrl&) = delete;

    // The year-end data object whose report this is: the one that made the
    // controller tells it at once (null: a controller no group holds). Its
    // report is read, printed and checked with that group's facts, never
    // with the open group's.
    virtual void SetGroup(CBaseBokfData* group) { m_pGroup = group; }
    CBaseBokfData* GetGroup() const { return m_pGroup; }

    // Loads the annual-report template and the group's document after the
    // group data file of that version was read, converting the documents
    // of older versions; its success is the success of the read.
    virtual bool Load(int fileVersion) { return true; }
    // Saves the group's annual-report document; true when it was saved (or
    // there was nothing to save). It reports its own errors.
    virtual bool Save() { return true; }
    // Whether the group's annual-report document is loaded; the default
    // controller holds none.
    virtual bool HasDocument() const { return false; }
    // Destroys the loaded document (its file is the caller's to delete);
    // nothing without one.
    virtual void DropDocument() {}
    // Moves every figure of the loaded document one year back, for a new
    // year's group accounts made from the previous year's; nothing without
    // a document.
    virtual void ConvertToNewYear() {}
    // The company details of these names ("Företagsnamn", "Orgnr",
    // "Kundnr") were changed: the finished parts of the document that show
    // them are marked changed again and the open annual-report windows
    // repainted; nothing without a document.
    virtual void UpdateChangedFields(const std::vector<CString>& fieldNames) {}
    // Imports an annual-report template file as the group's annual report;
    // false when it could not (it reports its own errors). The default
    // controller imports nothing.
    virtual bool ImportTemplate(const CString& path) { return false; }
    // Writes the document's texts and tables as a template data file (the
    // export the user reads into another group); true when written. The
    // default controller writes nothing.
    virtual bool ExportData(const CString& path) { return false; }
    // Writes the document as one RTF file with the page header's name and
    // number; false when there is no document or the file cannot be made.
    virtual bool WriteRtf(const CString& path, const CString& groupName, const CString& orgNo) { return false; }
    // Refreshes the comparison object for the current document.
    virtual void GetDiff() {}
    // Binds the loaded document to its note and field objects and
    // refreshes them.
    virtual void AttachDocument() {}

private:
    CBaseBokfData* m_pGroup = nullptr;
};

using CReportCtrlFactory = std::function<std::unique_ptr<CReportCtrl>()>;
// Installs the factory (empty: the default controller) and returns the one
// it replaces.
CReportCtrlFactory SetReportCtrlFactory(CReportCtrlFactory factory);
std::unique_ptr<CReportCtrl> CreateReportCtrl();
// Whether the annual-report subsystem installed its controller's factory.
bool HasReportCtrlFactory();
