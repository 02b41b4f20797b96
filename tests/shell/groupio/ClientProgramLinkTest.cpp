// The client-manager link through a fake automation object: the status read
// and written, the warnings, and the start of the client program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/ShellTestSupport.h"
#include "foundation/ShellFakes.h"
#include "foundation/env/TraceLog.h"
#include "foundation/format/StrUtil.h"
#include "model/services/KHAppData.h"
#include "shell/groupio/ClientProgramLink.h"

namespace {

// Holds both the answers a test chooses and the log of what the link called. The fixture owns one
// script and every fake made through RegisterClient refers to it, so answers can change between
// calls and the log can be read after a fake is gone. With the defaults a full run logs calls "8",
// "2" and "9" in that order and answers 43.
struct ClientScript {
    // Answers of dispatch id 8, then of the calls of dispatch id 2 in turn.
    HRESULT textResult = S_OK;
    // The number before the tab is what the link takes as the status. It differs from the 7 of the
    // number call and the 43 of the write, so a result shows which call it came from.
    CString statusText = "42\tKlar för bokslut";
    // One entry is used up per GetStatus call, from the front. Once the queue is empty the calls
    // succeed, so a single error code makes just the first number call fail.
    std::deque<HRESULT> statusResults;
    int32_t status = 7;
    HRESULT setResult = S_OK;
    int32_t written = 43;
    bool throwOnSet = false;
    std::vector<std::string> calls;
};

class FakeClientManager : public ClientManagerDispatch {
public:
    explicit FakeClientManager(ClientScript& script) : m_script(script) {}
    HRESULT GetStatus(const CString& database, const CString& customerNo, const CString& period,
                      const CString& prefix, int32_t& status) override {
        // Logged before the result is chosen, so failed calls count in the log as well. The
        // leading digit is the dispatch id that the expected strings start with.
        m_script.calls.push_back(FormatString("2 %s|%s|%s|%s", database, customerNo, period, prefix).str());
        HRESULT hr = S_OK;
        if (!m_script.statusResults.empty()) {
            hr = m_script.statusResults.front();
            m_script.statusResults.pop_front();
        }
        // On a failure the out parameter keeps whatever the caller put there; the 7 is handed out
        // with a success code only.
        if (SUCCEEDED(hr)) status = m_script.status;
        return hr;
    }
    HRESULT GetStatusText(const CString& database, const CString& customerNo, const CString& period,
                          const CString& prefix, CString& statusText) override {
        m_script.calls.push_back(FormatString("8 %s|%s|%s|%s", database, customerNo, period, prefix).str());
        if (SUCCEEDED(m_script.textResult)) statusText = m_script.statusText;
        return m_script.textResult;
    }
    HRESULT SetStatus(const CString& database, const CString& customerNo, const CString& prefix,
                      const CString& dataFolder, int32_t newStatus, int32_t value1, int32_t value2,
                      int32_t& status) override {
        m_script.calls.push_back(FormatString("9 %s|%s|%s|%s|%d|%d|%d", database, customerNo, prefix, dataFolder,
                                              newStatus, value1, value2)
                                     .str());
        // Thrown after the call is logged and before setResult is looked at, so throwOnSet wins
        // over any result code.
        if (m_script.throwOnSet) throw std::runtime_error("Klientregistret svarar inte.");
        if (SUCCEEDED(m_script.setResult)) status = m_script.written;
        return m_script.setResult;
    }

private:
    ClientScript& m_script;
};

class ClientProgramLinkTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Both launch records start out equal. A test that changes one of them can then show which
        // record the link read.
        for (CKHAppData* launch : {&StartKHAppData(), &GroupKHAppData()}) {
            launch->m_productName = "Pelgo Byrex";
            launch->m_clientData = "KlientDB";
            launch->m_dataFolder = CString("/klienter/4711/Samtrak/");
        }
        SetTraceLogObserver([this](const CString& line) { trace.push_back(line.str()); });
    }
    void TearDown() override {
        // The observer captures the fixture, so it has to be removed before the trace vector goes
        // away; a later log line would otherwise write to a destroyed object.
        SetTraceLogObserver({});
        ShellTest::TearDown();
    }
    // The client manager is registered for as long as the returned pointer lives, so a test must
    // keep it in a variable. Each object the link creates is a new fake on the same script.
    std::unique_ptr<CComponentRegistration> RegisterClient(const CString& progId = kClientManagerProgId) {
        return std::make_unique<CComponentRegistration>(kClientManagerClassId, progId, [this] {
            return std::make_unique<FakeClientManager>(script);
        });
    }
    // The fixed arguments reappear in the log: the last two, 1 and 2, end the "9" entry as "|1|2".
    // Passing false selects the group's launch data, true the start data.
    CString Call(int32_t newStatus = 5) {
        return CallClientProgram(false, "4711", "2024-01-01", "2024-12-31", newStatus, 1, 2);
    }
    // Texts in the order the boxes were shown. Comparing the whole list also catches a box too
    // many.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }

    ClientScript script;
    std::vector<std::string> trace;
};

TEST_F(ClientProgramLinkTest, TheStatusIsReadThenWrittenWithTheCompactPeriod) {
    const auto client = RegisterClient();
    // The answer is what the write call handed back, 43, not the 5 that was sent.
    EXPECT_EQ(Call(), CString("43"));
    // Both reads come before the write. The period loses its inner dashes, so 2024-01-01 and
    // 2024-12-31 become 20240101-20241231; the write takes the data folder and has no period.
    EXPECT_EQ(script.calls, (std::vector<std::string>{
                                "8 KlientDB|4711|20240101-20241231|K_",
                                "2 KlientDB|4711|20240101-20241231|K_",
                                "9 KlientDB|4711|K_|/klienter/4711/Samtrak/|5|1|2",
                            }));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Anropar Klient för @param fil, påbörjas"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Anropar Klient för @param fil, klar"), trace.end());
}

TEST_F(ClientProgramLinkTest, TheStatusReadComesFromTheFirstFieldOrFromTheNumberCall) {
    struct Case {
        const char* name;
        HRESULT textResult;
        const char* statusText;
        int32_t kept;
    };
    const Case cases[] = {
        {"first tab field", S_OK, "42\tKlar för bokslut", 42},
        {"a single field", S_OK, "12", 12},
        {"text call failed: the number call", E_FAIL, "", 7},
    };
    const auto client = RegisterClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.calls.clear();
        script.textResult = c.textResult;
        // Has no effect in the failing case, since the fake hands out the text only when
        // textResult is a success.
        script.statusText = c.statusText;
        // The structure update writes back the status it read.
        EXPECT_EQ(Call(kKeepClientStatus), CString("43"));
        // Stops here on an empty log, because back() on an empty vector is undefined.
        ASSERT_FALSE(script.calls.empty());
        EXPECT_EQ(script.calls.back(), FormatString("9 KlientDB|4711|K_|/klienter/4711/Samtrak/|%d|1|2", c.kept).str());
        // Normally there is one text call, one number call and one write. When the text call fails
        // there is one call more, as the status to keep then has to be the 7 that only the number
        // call gives.
        EXPECT_EQ(script.calls.size(), SUCCEEDED(c.textResult) ? 3u : 4u);
    }
}

TEST_F(ClientProgramLinkTest, AFailedStatusCallIsToldByItsCodeButACancelIsNot) {
    struct Case {
        HRESULT result;
        const char* text;  // null: no box
    };
    const Case cases[] = {
        {E_ACCESSDENIED,
         "Kan ej uppdatera status i Pelgo Byrex.\nMöjliga orsaker: klientdata är låsta eller skrivskyddade."},
        {E_INVALIDARG,
         "Kan ej läsa/uppdatera status i Pelgo Byrex. Detta kan t ex bero på olika räkenskapsår i programmen."},
        {E_FAIL, "Kan ej läsa eller spara uppdaterad status i Pelgo Byrex."},
        {E_ABORT, nullptr},
    };
    const auto client = RegisterClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "E_ABORT");
        messages.boxes.clear();
        script.calls.clear();
        // The text call still succeeds and the number call fails. That leaves two log entries, "8"
        // and "2", and no "9".
        script.statusResults = {c.result};
        EXPECT_EQ(Call(), CString());
        EXPECT_EQ(BoxTexts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
        // A cancelled call shows no box, so there is no first box whose captions could be read.
        if (c.text) {
            EXPECT_EQ(messages.boxes[0].captions, CString("OK"));
        }
        // Nothing was written.
        EXPECT_EQ(script.calls.size(), 2u);
        EXPECT_NE(std::find(trace.begin(), trace.end(), "FAILED(hr)"), trace.end());
    }
}

TEST_F(ClientProgramLinkTest, CallsThatCannotBeMadeAreToldAndAnswerEmpty) {
    struct Case {
        const char* name;
        const char* customerNo;
        const char* start;
        const char* end;
        const char* progId;
        bool registered;
        const char* text;
    };
    // Dates are quoted in the message just as they were passed, so month 13 shows up unchanged and
    // an empty end leaves nothing after the dash. The last two cases differ in the ProgID: with
    // one named in the launch data the message names the product instead of Pelgo Kundbas.
    const Case cases[] = {
        {"no customer number", "", "2024-01-01", "2024-12-31", "", true, "Uppgift om kundnummer i Pelgo Byrex saknas."},
        {"a bad start", "4711", "2024-13-01", "2024-12-31", "", true, "Felaktigt räkenskapsår (2024-13-01 - 2024-12-31)."},
        {"an empty end", "4711", "2024-01-01", "", "", true, "Felaktigt räkenskapsår (2024-01-01 - )."},
        {"no client manager", "4711", "2024-01-01", "2024-12-31", "", false,
         "Funktionen kräver att Pelgo Kundbas version 3.1 eller senare är installerad."},
        {"its own ProgID missing", "4711", "2024-01-01", "2024-12-31", "Byrex.Klient", false,
         "Funktionen kräver att Pelgo Byrex är installerad."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        script.calls.clear();
        GroupKHAppData().m_comServer = c.progId;
        // Lives for one turn of the loop, so a case without registration does not find the client
        // manager of the case before.
        const auto client = c.registered ? RegisterClient() : nullptr;
        EXPECT_EQ(CallClientProgram(false, c.customerNo, c.start, c.end, 5, 0, 0), CString());
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.text}));
        EXPECT_EQ(messages.boxes[0].captions, CString("OK"));
        // The arguments and the presence of the client manager are settled before any status is
        // read or written.
        EXPECT_TRUE(script.calls.empty());
    }
}

TEST_F(ClientProgramLinkTest, TheLaunchDataChooseProgIdDatabaseAndFolder) {
    // Only the start data are changed. The group's record still says KlientDB and
    // /klienter/4711/Samtrak/, so the expected log proves that the flag true reads the other
    // record.
    CKHAppData& start = StartKHAppData();
    start.m_comServer = "Byrex.Klient";
    // Takes the place of m_clientData, "KlientDB", as the database in the calls.
    start.m_comDatabaseInfo = "Server=byra;Databas=klienter";
    start.m_dataFolder = CString("/start/");
    const auto client = RegisterClient("Byrex.Klient");
    // Dates given without dashes lead to the same compact period as dates with them.
    EXPECT_EQ(CallClientProgram(true, "4711", "20240101", "20241231", 5, 0, 0), CString("43"));
    EXPECT_EQ(script.calls.front(), "8 Server=byra;Databas=klienter|4711|20240101-20241231|K_");
    EXPECT_EQ(script.calls.back(), "9 Server=byra;Databas=klienter|4711|K_|/start/|5|0|0");
}

TEST_F(ClientProgramLinkTest, AnExceptionOfTheClientManagerIsShownAndLogged) {
    const auto client = RegisterClient();
    // Both reads go well and the exception comes from the write, so the empty answer is not due to
    // a failed read.
    script.throwOnSet = true;
    EXPECT_EQ(Call(), CString());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Klientregistret svarar inte."}));
    EXPECT_NE(std::find(trace.begin(), trace.end(), "CException* pEx Klientregistret svarar inte."), trace.end());
}

TEST_F(ClientProgramLinkTest, TheCompanyFetchAnswersTheFolderOfTheParameterFile) {
    {
        const auto client = RegisterClient();
        EXPECT_EQ(FetchClientCompanies("4711", "2024-01-01", "2024-12-31"), CString("/klienter/4711/Samtrak/"));
        // The 42 is the status just read from "42\tKlar för bokslut", written back unchanged with
        // zeros for the two values. The fetch answers the folder, not the 43 of the write.
        EXPECT_EQ(script.calls.back(), "9 KlientDB|4711|K_|/klienter/4711/Samtrak/|42|0|0");
    }
    messages.boxes.clear();
    // The registration ended with the block above, so this fetch finds no client manager: it
    // answers empty and shows one box.
    EXPECT_EQ(FetchClientCompanies("4711", "2024-01-01", "2024-12-31"), CString());
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(ClientProgramLinkTest, TheClientProgramStartsWithTheCustomerNumberAsOneArgument) {
    TempFolder programs;
    programs.Write("byrex", "#!/bin/sh\n");
    ASSERT_EQ(chmod(programs.Native("byrex").c_str(), 0755), 0);
    CKHAppData& launch = GroupKHAppData();
    // Spaces separate the arguments and the semicolon means nothing special, so the runner is to
    // receive "4711;", "rm", "-rf" and "~" after the program path.
    launch.m_customerNo = CString("4711; rm -rf ~");
    RecordingShellRunner runner;

    launch.m_clientExe = CString();
    OnStartClientProgram(false);  // not configured: nothing
    launch.m_clientExe = programs.Cp1252() + "byrex";
    OnStartClientProgram(true);  // standalone: nothing
    EXPECT_TRUE(runner.calls.empty());

    OnStartClientProgram(false);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv.front(), programs.Native("byrex"));
    // No shell reads the customer number.
    EXPECT_EQ(std::vector<std::string>(runner.calls[0].argv.begin() + 1, runner.calls[0].argv.end()),
              (std::vector<std::string>{"4711;", "rm", "-rf", "~"}));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ClientProgramLinkTest, TheExitAsksWhetherTheClientProgramIsStarted) {
    TempFolder programs;
    programs.Write("byrex", "#!/bin/sh\n");
    ASSERT_EQ(chmod(programs.Native("byrex").c_str(), 0755), 0);
    CKHAppData& launch = GroupKHAppData();
    launch.m_customerNo = CString("4711");
    RecordingShellRunner runner;

    launch.m_clientExe = CString();
    OfferClientProgramAtExit(false);
    launch.m_clientExe = programs.Cp1252() + "byrex";
    OfferClientProgramAtExit(true);
    // Neither a missing program path nor the standalone flag leads to a question, let alone a
    // start.
    EXPECT_TRUE(messages.boxes.empty());

    // Answers are counted by button from 1. With the captions "&Ja;&Nej" a 2 means no and a 1
    // means yes, so two questions give a single start.
    messages.QueueAnswer(2);
    OfferClientProgramAtExit(false);
    EXPECT_TRUE(runner.calls.empty());
    messages.QueueAnswer(1);
    OfferClientProgramAtExit(false);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Ska Pelgo Byrex startas?", "Ska Pelgo Byrex startas?"}));
    EXPECT_EQ(messages.boxes[0].captions, CString("&Ja;&Nej"));
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (std::vector<std::string>{programs.Native("byrex"), "4711"}));
}

}  // namespace
