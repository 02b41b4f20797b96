// IAutomationObject: the automation interface through which this program
// talks to its sibling programs, in place of late-bound calls by dispatch
// id. An object is made by its ProgID through the component registry
// (platform/ComponentRegistry.h) for one call and deleted after it.
//
// Two objects are asked for:
//   "XELDBokslut.Application"  the sibling year-end program ("Pelgo
//                              Saldex"). It is a program of another system:
//                              nothing here registers it, so every call
//                              reports the program as missing and its data
//                              come in through its export file.
//   "XELDSamtrak.Application"  another installation of this program, served
//                              by the program's own automation server when
//                              it is registered.
// Both answer the same two methods, each an XML request in and an XML reply
// out (cp1252 texts; the documents declare ISO-8859-1):
//   dispatch id 2  the company query: the data folder, its companies and
//                  their closings;
//   dispatch id 3  the export request: the path of the file written for
//                  one closing.
//
// Invoke answers the call's status code (S_OK, or a failure such as
// E_FAIL). An object that fails a call with a text of its own throws
// CAutomationError with it; the caller shows the text (at most 255
// characters) and takes the reply as empty.
#pragma once

#include <stdexcept>

#include "platform/ComponentRegistry.h"
#include "platform/CString.h"

class IAutomationObject : public IComponent {
public:
    virtual HRESULT Invoke(int dispatchId, const CString& request, CString& reply) = 0;
};

// The failure an automation object reports in its own words (cp1252).
class CAutomationError : public std::runtime_error {
public:
    explicit CAutomationError(const CString& text) : std::runtime_error(text.str()), m_text(text) {}
    const CString& GetText() const { return m_text; }

private:
    CString m_text;
};

inline constexpr const char* kYearEndProgId = "XELDBokslut.Application";
inline constexpr const char* kSamtrakProgId = "XELDSamtrak.Application";

inline constexpr int kDispCompanyQuery = 2;
inline constexpr int kDispExportRequest = 3;
