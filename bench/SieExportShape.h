// The export shape of the SIE benchmarks: a file as accounting programs
// export a year of a large company's bookkeeping (header, chart and
// balances, then #VER blocks with #TRANS lines indented by a tab and with
// two blanks after the keyword), made from a fixed seed so that every run
// writes the same bytes. CP437, CR LF.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace siebench {

// Bytes written at a time, so that making a file does not raise the
// process's memory before the reading is measured.
constexpr size_t kWriteChunk = 1 << 20;

// The export shape, made from a fixed seed so that every run reads the same
// bytes. Letters are CP437: \x86 a-ring, \x84 a-umlaut, \x94 o-umlaut,
// \x8F A-ring, \x8E A-umlaut, \x99 O-umlaut.
class ExportShapeWriter {
public:
    // accounts 0: the fixed chart of thirty accounts with an opening or a
    // result amount each; otherwise a chart of that many accounts (four
    // digits and up, through the BAS account classes) with #IB and #UB of
    // years 0 and -1 (balance accounts) or #RES of both years (results).
    explicit ExportShapeWriter(std::FILE* out, int accounts = 0) : m_out(out), m_generatedAccounts(accounts) {}

    // An account of a company's own chart: its number and its name (CP437).
    struct ChartAccount {
        int number;
        std::string name;
    };
    // The export of one company of a group: its own chart given (such as a
    // BAS-shaped one), each account with #KONTO and #SRU and with #IB and
    // #UB of years 0 and -1 (balance accounts, below 3000) or #RES of both
    // years (results), the company's name and organisation number in the
    // header, the vouchers booked on the chart's accounts; the amounts from
    // the seed, so that each company of a group gets its own.
    ExportShapeWriter(std::FILE* out, std::vector<ChartAccount> chart, uint32_t seed, std::string companyName,
                      std::string orgNr)
        : m_out(out),
          m_generatedAccounts(0),
          m_chart(std::move(chart)),
          m_companyName(std::move(companyName)),
          m_orgNr(std::move(orgNr)),
          m_rng(seed) {}

    uint64_t Write(uint64_t target) {
        WriteHeader();
        long number = 1;
        int day = 0;
        for (;;) {
            std::string voucher = Voucher(number, day);
            if (m_size + m_chunk.size() + voucher.size() >= target) break;
            Put(voucher);
            ++number;
            // About forty vouchers a day, through the year and round again.
            if (number % 40 == 0) day = (day + 1) % 360;
        }
        Flush();
        return m_size;
    }

private:
    // Accounts of the chart, with their names.
    struct Account {
        int number;
        const char* name;
    };
    static constexpr Account kAccounts[] = {
        {1220, "Inventarier och verktyg"},
        {1229, "Ackumulerade avskrivningar p\x86 inventarier"},
        {1510, "Kundfordringar"},
        {1630, "Avr\x84kning f\x94r skatter och avgifter"},
        {1710, "F\x94rutbetalda hyreskostnader"},
        {1910, "Kassa"},
        {1920, "PlusGiro"},
        {1930, "F\x94retagskonto"},
        {2440, "Leverant\x94rsskulder"},
        {2610, "Utg\x86\x65nde moms, 25 %"},
        {2640, "Ing\x86\x65nde moms"},
        {2710, "Personalens k\x84llskatt"},
        {2731, "Avr\x84kning lagstadgade sociala avgifter"},
        {2890, "\x99vriga kortfristiga skulder"},
        {3001, "F\x94rs\x84ljning inom Sverige, 25 % moms"},
        {3041, "F\x94rs\x84ljning tj\x84nster inom Sverige, 25 % moms"},
        {3740, "\x99res- och kronutj\x84mning"},
        {4010, "Ink\x94p material och varor"},
        {5010, "Lokalhyra"},
        {5410, "F\x94rbrukningsinventarier"},
        {5460, "F\x94rbrukningsmaterial"},
        {5611, "Drivmedel f\x94r personbilar"},
        {5800, "Resekostnader"},
        {6110, "Kontorsmateriel"},
        {6212, "Mobiltelefon"},
        {6570, "Bankkostnader"},
        {7010, "L\x94ner till kollektivanst\x84llda"},
        {7510, "Arbetsgivaravgifter 31,42 %"},
        {8310, "R\x84nteint\x84kter fr\x86n oms\x84ttningstillg\x86ngar"},
        {8410, "R\x84ntekostnader f\x94r l\x86ngfristiga skulder"},
    };
    static constexpr const char* kTexts[] = {
        "Kassajournal nr 5",
        "Ink\x94p av kontorsmaterial",
        "\x99verf\x94ring fr\x86n plusgiro till bank",
        "Hyra januari",
        "Leverant\x94rsfaktura 10442 Kontorsv\x84ruhuset AB",
        "Kundfaktura 2031",
        "L\x94ner perioden",
        "Omf inventarier p\x86 f\x94rteckn.",
        "Bankavgift",
        "Resa G\x94teborg - Malm\x94",
        "Momsredovisning",
        "Drivmedel, Volvo ABC123",
    };

    static std::string Date(int day) {
        static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 0;
        day %= 366;
        while (day >= kMonthDays[month]) day -= kMonthDays[month++];
        // Room for any two ints, so that the compiler sees nothing cut.
        char text[32];
        std::snprintf(text, sizeof text, "2024%02d%02d", month + 1, day + 1);
        return text;
    }

    // An amount in hundredths as exports write it: with two decimals, or
    // without any when it is whole.
    std::string Amount(int64_t cents) {
        const bool whole = cents % 100 == 0 && Pick(3) != 0;
        const uint64_t magnitude = static_cast<uint64_t>(cents < 0 ? -cents : cents);
        char text[32];
        if (whole)
            std::snprintf(text, sizeof text, "%s%llu", cents < 0 ? "-" : "",
                          static_cast<unsigned long long>(magnitude / 100));
        else
            std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "",
                          static_cast<unsigned long long>(magnitude / 100),
                          static_cast<unsigned long long>(magnitude % 100));
        return text;
    }

    std::string Text() {
        // Now and then a text with quotes of its own, escaped.
        if (Pick(400) == 0) return "\"Faktura \\\"Kontorsv\x84ruhuset\\\" 2024\"";
        return std::string("\"") + kTexts[Pick(std::size(kTexts))] + "\"";
    }

    std::string ObjectList() {
        switch (Pick(5)) {
            case 0:
                return "{\"1\" \"" + std::to_string(1 + Pick(12)) + "\"}";
            case 1:
                return "{\"1\" \"" + std::to_string(1 + Pick(12)) + "\" \"6\" \"P" + std::to_string(100 + Pick(50)) +
                       "\"}";
            default:
                return "{}";
        }
    }

    std::string Voucher(long number, int day) {
        const std::string date = Date(day);
        std::string v = "#VER \"A\" \"" + std::to_string(number) + "\" " + date + " " + Text() + " " +
                        Date(day + static_cast<int>(Pick(5))) + "\r\n{\r\n";
        // Two to seven transactions, the last balancing the voucher.
        const size_t count = 2 + Pick(6);
        int64_t sum = 0;
        for (size_t i = 0; i < count; ++i) {
            int64_t cents;
            if (i + 1 < count) {
                // Now and then a whole amount.
                cents = static_cast<int64_t>(Pick(5) == 0 ? (1 + Pick(200000)) * 100 : 1 + Pick(50000000));
                if (Pick(2) == 0) cents = -cents;
                sum += cents;
            } else {
                cents = -sum;
            }
            // Exporters write two blanks after the keyword.
            v += "\t#TRANS  " + std::to_string(TransAccount()) + " " + ObjectList() +
                 " " + Amount(cents);
            // Some programs add the date and the text of the transaction,
            // some the empty date and text with a quantity.
            switch (Pick(4)) {
                case 0:
                    v += " " + date + " " + Text();
                    break;
                case 1:
                    v += " \"\" \"\" 0";
                    break;
                default:
                    break;
            }
            v += "\r\n";
        }
        v += "}\r\n";
        return v;
    }

    void WriteHeader() {
        const bool own = !m_chart.empty();
        Put("#FLAGGA 0\r\n#PROGRAM \"Bokf\x94ringsprogrammet\" 4.2\r\n#FORMAT PC8\r\n"
            "#GEN 20250115 \"Anna Andersson\"\r\n#SIETYP 4\r\n#ORGNR " +
            (own ? m_orgNr : std::string("556677-8899")) + "\r\n#FNAMN \"" +
            (own ? m_companyName : std::string("Stora Provbolaget AB")) +
            "\"\r\n"
            "#ADRESS \"Anna Andersson\" \"Storgatan 1\" \"123 45 Storstad\" \"08-123 45 67\"\r\n"
            "#RAR 0 20240101 20241231\r\n#RAR -1 20230101 20231231\r\n#KPTYP " +
            // A company's own chart names its edition as the chart types know it.
            (own ? std::string("BAS2013") : std::string("BAS2014")) +
            "\r\n"
            "#DIM 1 \"Kostnadsst\x84lle\"\r\n#DIM 6 \"Projekt\"\r\n");
        for (int i = 1; i <= 12; ++i) Put("#OBJEKT 1 \"" + std::to_string(i) + "\" \"Avdelning " + std::to_string(i) + "\"\r\n");
        if (own) {
            WriteOwnChart();
            return;
        }
        if (m_generatedAccounts > 0) {
            WriteGeneratedChart();
            return;
        }
        for (const Account& account : kAccounts)
            Put("#KONTO " + std::to_string(account.number) + " \"" + account.name + "\"\r\n");
        for (const Account& account : kAccounts) {
            const char* record = account.number < 3000 ? "#IB" : "#RES";
            const int64_t cents = static_cast<int64_t>(Pick(100000000)) - 50000000;
            Put(std::string(record) + " 0 " + std::to_string(account.number) + " " + Amount(cents) + "\r\n");
        }
    }

    // Account numbers from 1000 on, four digits while they last and then
    // five, each with a name and its balances.
    void WriteGeneratedChart() {
        for (int i = 0; i < m_generatedAccounts; ++i) {
            const int number = i < 9000 ? 1000 + i : 10000 + i;
            const std::string nr = std::to_string(number);
            Put("#KONTO " + nr + " \"Konto " + nr + " " + kAccounts[static_cast<size_t>(i) % std::size(kAccounts)].name +
                "\"\r\n");
            const auto amount = [&] { return Amount(static_cast<int64_t>(Pick(100000000)) - 50000000); };
            if (number < 3000 || (number >= 10000 && number < 13000)) {
                for (const char* year : {"0", "-1"}) {
                    Put("#IB " + std::string(year) + " " + nr + " " + amount() + "\r\n");
                    Put("#UB " + std::string(year) + " " + nr + " " + amount() + "\r\n");
                }
            } else {
                Put("#RES 0 " + nr + " " + amount() + "\r\n");
                Put("#RES -1 " + nr + " " + amount() + "\r\n");
            }
        }
    }

    // The given chart: names, SRU codes, then the balances of both years.
    void WriteOwnChart() {
        for (const ChartAccount& account : m_chart)
            Put("#KONTO " + std::to_string(account.number) + " \"" + account.name + "\"\r\n");
        for (const ChartAccount& account : m_chart)
            Put("#SRU " + std::to_string(account.number) + " " + std::to_string(7200 + account.number % 100) + "\r\n");
        const auto amount = [&] { return Amount(static_cast<int64_t>(Pick(100000000)) - 50000000); };
        for (const ChartAccount& account : m_chart) {
            const std::string nr = std::to_string(account.number);
            if (account.number < 3000) {
                for (const char* year : {"0", "-1"}) {
                    Put("#IB " + std::string(year) + " " + nr + " " + amount() + "\r\n");
                    Put("#UB " + std::string(year) + " " + nr + " " + amount() + "\r\n");
                }
            } else {
                Put("#RES 0 " + nr + " " + amount() + "\r\n");
                Put("#RES -1 " + nr + " " + amount() + "\r\n");
            }
        }
    }

    // The account a transaction books on: the fixed chart's, or the given one's.
    int TransAccount() {
        if (!m_chart.empty()) return m_chart[Pick(m_chart.size())].number;
        return kAccounts[Pick(std::size(kAccounts))].number;
    }

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_rng); }

    void Put(const std::string& text) {
        m_chunk += text;
        if (m_chunk.size() >= kWriteChunk) Flush();
    }
    void Flush() {
        std::fwrite(m_chunk.data(), 1, m_chunk.size(), m_out);
        m_size += m_chunk.size();
        m_chunk.clear();
    }

    std::FILE* m_out;
    int m_generatedAccounts;
    std::vector<ChartAccount> m_chart;
    std::string m_companyName;
    std::string m_orgNr;
    std::mt19937 m_rng{20240101};
    std::string m_chunk;
    uint64_t m_size = 0;
};

}  // namespace siebench
