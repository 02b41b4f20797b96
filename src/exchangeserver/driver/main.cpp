// qamexchange2: calls one method of the exchange server from the command
// line, "qamexchange2 <Method> Name=Value ...". The library is loaded from
// the driver's own folder; its questions and dialogs show on the driver's
// QApplication. Every out parameter is printed as "Name=value" (UTF-8).
// Exit code 0 when the method answered S_OK, 1 when it did not (E_ABORT:
// the user has been told why), 2 for a command line that names no method
// or a parameter the method does not have.
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "exchangeserver/QAMExchange2Loader.h"

namespace {

// Only kOut changes what main does: such a parameter is refused on the command line and printed
// after the call. Texts and flags are both kept as text, and Invoke decides which of them are read
// as numbers.
enum class Kind { kText, kFlag, kOut };

struct Param {
    const char* name;
    Kind kind;
};

struct Method {
    const char* name;
    std::vector<Param> params;
};

// This table decides which names main accepts and in which order the out values are printed, while
// the argument order of each call is fixed in Invoke. The two must use the same parameter names: a
// name that Invoke spells differently raises no error, but reads as an empty text or a false flag.
const std::vector<Method>& Methods() {
    static const std::vector<Param> kSend = {
        {"DataDir", Kind::kText},     {"KundNr", Kind::kText},     {"Namn", Kind::kText},
        {"OrgNr", Kind::kText},       {"CompanyType", Kind::kText}, {"Bokslut", Kind::kText},
        {"bSendEmail", Kind::kFlag},  {"SavePathIn", Kind::kText}, {"SavePathOut", Kind::kOut},
        {"bFtgVersion", Kind::kFlag}};
    static const std::vector<Param> kReceive = {
        {"DataDir", Kind::kText},    {"KundNr", Kind::kOut},      {"Namn", Kind::kOut},
        {"OrgNr", Kind::kOut},       {"CompanyType", Kind::kOut}, {"Bokslut", Kind::kOut},
        {"SavePathIn", Kind::kText}, {"SavePathOut", Kind::kOut}, {"OrgNrIn", Kind::kText},
        {"KundNrIn", Kind::kText},   {"bFtgVersion", Kind::kFlag}};
    static const std::vector<Method> kMethods = {
        {"SendBokslut", kSend},
        {"ReceiveBokslut", kReceive},
        {"SetHeaderText", {{"Header", Kind::kText}}},
        {"SendSamtrak", kSend},
        {"ReceiveSamtrak", kReceive},
        {"GetRevisionInfo",
         {{"DataDir", Kind::kText}, {"OrgNr", Kind::kOut}, {"KundNr", Kind::kOut}, {"Namn", Kind::kOut},
          {"RakAr", Kind::kOut}}},
        {"ReceiveRevision", {{"DataDir", Kind::kText}, {"DataDirSave", Kind::kText}}},
        {"SendRevisionUtanQAM",
         {{"KundNr", Kind::kText}, {"Namn", Kind::kText}, {"OrgNr", Kind::kText}, {"RakAr", Kind::kText},
          {"Path", Kind::kText}, {"bSendEmail", Kind::kFlag}, {"SavePathIn", Kind::kText},
          {"SavePathOut", Kind::kOut}, {"bFtgVersion", Kind::kFlag}, {"bEmbedded", Kind::kFlag}}},
    };
    return kMethods;
}

int Usage() {
    // The driver's own texts are UTF-8 (the terminal's), not the program's cp1252.
    std::fputs(reinterpret_cast<const char*>(u8"Användning: qamexchange2 <metod> Namn=Värde ...\nMetoder:"), stderr);
    for (const Method& m : Methods()) std::fprintf(stderr, " %s", m.name);
    std::fprintf(stderr, "\n");
    return 2;
}

// readlink adds no terminating null, so the string is built from the returned length. A failed
// read gives an empty path.
std::string ProgramPath() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : std::string();
}

// The values of one call by parameter name.
struct Call {
    std::map<std::string, std::string> texts;
    std::map<std::string, char*> outs;

    // A parameter left off the command line reads as "", the same as one given as "Namn=". The
    // pointer belongs to the map, so texts must stay unchanged while the library call uses it.
    const char* Text(const char* name) const {
        const auto it = texts.find(name);
        return it == texts.end() ? "" : it->second.c_str();
    }
    // atoi reads the leading digits only: "1" gives 1, while "true" and an empty value give 0.
    QAMExchange2Bool Flag(const char* name) const {
        const auto it = texts.find(name);
        return it == texts.end() ? QAMEXCHANGE2_FALSE : static_cast<QAMExchange2Bool>(std::atoi(it->second.c_str()));
    }
    // Creates the entry with a null pointer and hands out its address. A std::map does not move
    // its elements when others are added, so addresses taken earlier in one argument list stay
    // valid; a container that relocates them would break the calls in Invoke.
    char** Out(const char* name) { return &outs[name]; }
};

// Expects a name from Methods, because any name not tested here ends in the SendRevisionUtanQAM
// call at the bottom. A new method therefore needs both a table row and a branch above that
// return.
QAMExchange2Result Invoke(const CQAMExchange2Api& api, QAMExchange2Handle h, const std::string& method, Call& c) {
    if (method == "SendBokslut" || method == "SendSamtrak") {
        auto function = method == "SendBokslut" ? api.SendBokslut : api.SendSamtrak;
        return function(h, c.Text("DataDir"), c.Text("KundNr"), c.Text("Namn"), c.Text("OrgNr"), c.Text("CompanyType"),
                        c.Text("Bokslut"), c.Flag("bSendEmail"), c.Text("SavePathIn"), c.Out("SavePathOut"),
                        c.Flag("bFtgVersion"));
    }
    if (method == "ReceiveBokslut" || method == "ReceiveSamtrak") {
        auto function = method == "ReceiveBokslut" ? api.ReceiveBokslut : api.ReceiveSamtrak;
        return function(h, c.Text("DataDir"), c.Out("KundNr"), c.Out("Namn"), c.Out("OrgNr"), c.Out("CompanyType"),
                        c.Out("Bokslut"), c.Text("SavePathIn"), c.Out("SavePathOut"), c.Text("OrgNrIn"),
                        c.Text("KundNrIn"), c.Flag("bFtgVersion"));
    }
    if (method == "SetHeaderText") return api.SetHeaderText(h, c.Text("Header"));
    if (method == "GetRevisionInfo")
        return api.GetRevisionInfo(h, c.Text("DataDir"), c.Out("OrgNr"), c.Out("KundNr"), c.Out("Namn"),
                                   c.Out("RakAr"));
    if (method == "ReceiveRevision") return api.ReceiveRevision(h, c.Text("DataDir"), c.Text("DataDirSave"));
    return api.SendRevisionUtanQAM(h, c.Text("KundNr"), c.Text("Namn"), c.Text("OrgNr"), c.Text("RakAr"),
                                   c.Text("Path"), c.Flag("bSendEmail"), c.Text("SavePathIn"), c.Out("SavePathOut"),
                                   c.Flag("bFtgVersion"), c.Flag("bEmbedded"));
}

}  // namespace

int main(int argc, char** argv) {
    // The whole command line is checked before QApplication and the library are set up, so a usage
    // error ends with 2 without needing a display or the library.
    if (argc < 2) return Usage();
    const Method* method = nullptr;
    for (const Method& m : Methods())
        if (std::strcmp(m.name, argv[1]) == 0) method = &m;
    if (!method) return Usage();

    Call call;
    for (int i = 2; i < argc; ++i) {
        // The first "=" separates name and value, so "Path=/a=b" gives the name "Path" and the
        // value "/a=b".
        const char* eq = std::strchr(argv[i], '=');
        if (!eq) return Usage();
        const std::string name(argv[i], static_cast<size_t>(eq - argv[i]));
        const Param* param = nullptr;
        for (const Param& p : method->params)
            if (name == p.name) param = &p;
        if (!param || param->kind == Kind::kOut) return Usage();
        // A name given twice keeps its last value.
        call.texts[name] = eq + 1;
    }

    QApplication app(argc, argv);
    CQAMExchange2Api api;
    std::string error;
    if (!LoadQAMExchange2(QAMExchange2PathBeside(ProgramPath()), api, error)) {
        std::fprintf(stderr, "%s%s\n", reinterpret_cast<const char*>(u8"Kan inte läsa in utbytesservern: "),
                     error.c_str());
        return 1;
    }
    QAMExchange2Handle handle = nullptr;
    // No handle exists to be released when creation fails, so the program ends here directly.
    if (api.Create(&handle) != QAMEXCHANGE2_S_OK) return 1;
    const QAMExchange2Result result = Invoke(api, handle, method->name, call);
    if (result == QAMEXCHANGE2_S_OK) {
        for (const Param& p : method->params) {
            if (p.kind != Kind::kOut) continue;
            // Out has already made this entry during Invoke; a pointer the method left null prints
            // as an empty value.
            char* value = call.outs[p.name];
            std::printf("%s=%s\n", p.name, value ? value : "");
        }
    }
    // Runs after the values have been printed and whatever the result was, so strings set by a
    // call that failed are given back too. They go back through the library's own FreeString, not
    // the driver's free, and before the handle is released.
    for (auto& [name, value] : call.outs) api.FreeString(value);
    api.Release(handle);
    std::fflush(stdout);
    return result == QAMEXCHANGE2_S_OK ? 0 : 1;
}
