// Reading account lists of the mapping-table exchange as the client gets
// them from the component (a list of mapped accounts: Id, BaseId, BaseIdK
// and Name of each, written by the XML writer, cp1252 declared
// iso-8859-1):
//
//   BM_AccountListRead/<accounts>          the list as the component writes
//                                          it, read into the client's
//                                          mapped accounts;
//   BM_AccountListReadCommented/<accounts> the same list with a comment
//                                          after its root, a document
//                                          outside the writer's own shape;
//   BM_MappingReplyRead/<accounts>         the component's whole reply
//                                          carrying that list as escaped
//                                          text: the reply read, then the
//                                          list in it;
//   BM_AccountListTreeOnly/<accounts>      libxml2's own tree of the same
//   BM_MappingReplyTreeOnly/<accounts>     bytes alone (xmlReadMemory and
//                                          xmlFreeDoc): the floor of the
//                                          reads above.
//
// accounts_per_second is the accounts of the list over the time of one
// whole read; bytes is the size of the text read.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "foundation/format/StrUtil.h"
#include "foundation/xml/XmlWriter.h"
#include "model/services/Baskontoplan.h"

namespace {

const char* const kListDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

// The names the component takes from the base chart: plain words with a
// few letters of the upper half.
const char* const kListNames[] = {"Kassa och bank", "Förutbetalda kostnader och upplupna intäkter", "Ingående moms",
                                  "Leverantörsskulder", "Övriga kortfristiga skulder"};

CString MappedList(long accounts) {
    CPXmlWriter w;
    w.Append(kListDeclaration);
    w.StartElement("Accounting");
    w.CloseStartTag();
    w.StartElement("Accounts");
    w.AddAttribute("chartOfAccountsType", "EUBAS");
    w.CloseStartTag();
    for (long i = 0; i < accounts; ++i) {
        const int number = 1000 + static_cast<int>(i);
        w.StartElement("Account");
        w.CloseStartTag();
        w.AddElement("Id", number);
        w.AddElement("BaseId", number - number % 10);
        w.AddElement("BaseIdK", -1);
        w.AddElement("Name", FormatString("%s %d", kListNames[i % 5], number).c_str());
        w.EndElement("Account");
    }
    w.EndElement("Accounts");
    w.EndElement("Accounting");
    return std::move(w.buffer);
}

// The component's reply to "KopplaKonton" carrying data as escaped text.
CString MappingReply(const CString& data) {
    CPXmlWriter w;
    w.Append(kListDeclaration);
    w.StartElement("document");
    w.AddAttribute("version", "1");
    w.CloseStartTag();
    w.StartElement("field");
    w.AddAttribute("type", "Svar");
    w.CloseStartTag();
    w.AddParameter("Namn", "KopplaKonton");
    w.AddParameter("Status", "OK");
    w.EndElement("field");
    w.StartElement("field");
    w.AddAttribute("type", "Data");
    w.CloseStartTag();
    w.AddParameter("Data", data);
    w.EndElement("field");
    w.EndElement("document");
    return std::move(w.buffer);
}

void SetListCounters(benchmark::State& state, const CString& text) {
    state.counters["bytes"] = static_cast<double>(text.GetLength());
    state.counters["accounts_per_second"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

void ReadList(benchmark::State& state, const CString& text) {
    for (auto _ : state) {
        CBaskontoplan plan(true, 0);
        if (!plan.ReadKopplade(text) || plan.GetKopplade().size() != static_cast<size_t>(state.range(0)))
            state.SkipWithError("the list did not read");
        benchmark::DoNotOptimize(plan.GetKopplade().data());
    }
    SetListCounters(state, text);
}

void BM_AccountListRead(benchmark::State& state) { ReadList(state, MappedList(state.range(0))); }
BENCHMARK(BM_AccountListRead)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AccountListReadCommented(benchmark::State& state) {
    ReadList(state, MappedList(state.range(0)) + "<!-- -->");
}
BENCHMARK(BM_AccountListReadCommented)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MappingReplyRead(benchmark::State& state) {
    const CString reply = MappingReply(MappedList(state.range(0)));
    for (auto _ : state) {
        CString data;
        CBaskontoplan plan(true, 0);
        if (!ReadCommandReply("KopplaKonton", reply, data) || !plan.ReadKopplade(data) ||
            plan.GetKopplade().size() != static_cast<size_t>(state.range(0)))
            state.SkipWithError("the reply did not read");
        benchmark::DoNotOptimize(plan.GetKopplade().data());
    }
    SetListCounters(state, reply);
}
BENCHMARK(BM_MappingReplyRead)->Arg(5000)->Unit(benchmark::kMillisecond);

void ReadTreeOnly(benchmark::State& state, const CString& text) {
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(text.c_str(), text.GetLength(), nullptr, nullptr, XML_PARSE_NONET);
        if (!doc) state.SkipWithError("the text did not parse");
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    SetListCounters(state, text);
}

void BM_AccountListTreeOnly(benchmark::State& state) { ReadTreeOnly(state, MappedList(state.range(0))); }
BENCHMARK(BM_AccountListTreeOnly)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_MappingReplyTreeOnly(benchmark::State& state) {
    ReadTreeOnly(state, MappingReply(MappedList(state.range(0))));
}
BENCHMARK(BM_MappingReplyTreeOnly)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
