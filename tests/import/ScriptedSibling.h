// A scripted sibling program for the tests of the automation links: it is
// registered under the sibling's ProgID for the life of the object, records
// every request (and whether the progress window was up during it) and
// answers from a queue. It can vanish, as a program that is uninstalled or
// stops while the dialog waits.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gridprint/progress/AbortDlg.h"
#include "import/automation/AutomationObject.h"
#include "platform/ComponentRegistry.h"

namespace importtest {

class ScriptedSibling {
public:
    struct Call {
        int dispatchId;
        CString request;
        bool progressShown;
    };
    struct Answer {
        HRESULT status = S_OK;
        CString reply;
        // Thrown as the object's own failure when not empty.
        CString error;
    };

    ScriptedSibling(const char* progId, const char* classId)
        : m_registration(std::make_unique<CComponentRegistration>(
              classId, progId, [this] { return std::make_unique<Object>(*this); })) {}

    void Reply(const CString& reply) { answers.push_back(Answer{S_OK, reply, CString()}); }
    // The program goes: nothing is registered under its ProgID any more.
    void Vanish() { m_registration.reset(); }

    std::vector<Call> calls;
    std::deque<Answer> answers;
    int created = 0;

private:
    class Object : public IAutomationObject {
    public:
        explicit Object(ScriptedSibling& owner) : m_owner(owner) { ++m_owner.created; }
        HRESULT Invoke(int dispatchId, const CString& request, CString& reply) override {
            m_owner.calls.push_back(Call{dispatchId, request, GetCurrentAbortDlg() != nullptr});
            Answer answer;
            if (!m_owner.answers.empty()) {
                answer = m_owner.answers.front();
                m_owner.answers.pop_front();
            }
            if (!answer.error.IsEmpty()) throw CAutomationError(answer.error);
            reply = answer.reply;
            return answer.status;
        }

    private:
        ScriptedSibling& m_owner;
    };

    std::unique_ptr<CComponentRegistration> m_registration;
};

// The year-end program and another installation of this program.
struct ScriptedYearEndProgram : ScriptedSibling {
    ScriptedYearEndProgram() : ScriptedSibling("XELDBokslut.Application", "{0A44B0C5-0000-4000-8000-000000000205}") {}
};
struct ScriptedSamtrakProgram : ScriptedSibling {
    ScriptedSamtrakProgram() : ScriptedSibling("XELDSamtrak.Application", "{0A44B0C5-0000-4000-8000-000000000207}") {}
};

// A request as the program writes it: the declaration, the root, the Info
// element with the attributes (" Name='value'" each) and nothing else.
inline std::string SiblingRequest(const char* root, const std::string& attributes) {
    return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><") + root + "><Info" + attributes +
           "></Info></" + root + ">";
}

// A company of a company-query reply with its closings.
struct ReplyCompany {
    std::string directory;
    std::string name;
    std::vector<std::string> closings;
};

// The reply of a company query under the root, as the sibling writes it.
inline CString CompaniesReply(const char* root, const std::string& path, const std::vector<ReplyCompany>& companies,
                              const std::string& info = "<Info Status='OK' ErrorText=''/>") {
    std::string text = std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><") + root + ">" + info +
                       "<Companies Path='" + path + "'>";
    for (const ReplyCompany& company : companies) {
        text += "<Company Directory='" + company.directory + "' Name='" + company.name + "'>";
        for (const std::string& closing : company.closings) text += "<Bokslut Directory='" + closing + "'/>";
        text += "</Company>";
    }
    text += "</Companies></";
    text += root;
    text += ">";
    return CString(text);
}

// The reply of an export request.
inline CString ExportReply(const char* root, const std::string& attributes) {
    return CString(std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><") + root + "><Info " + attributes +
                   "/></" + root + ">");
}

}  // namespace importtest
