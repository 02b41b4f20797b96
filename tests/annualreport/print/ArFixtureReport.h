// The fixture report of the printout tests, in the report language: a
// front page, the automatic table of contents, the directors' report with
// the proposed disposition of earnings, the group's income statement and
// balance sheet, the notes and the signatures (not in the contents).
#pragma once

#include <string>

namespace arprinttest {

// Returns the same complete report text on each call, for the tests to load. Names and texts that
// exist in two languages stand in one string as Swedish^^English. Every heading has its own
// \DOCID, and \RUB2 headings belong to the \RUB1 above them. Inline, so that several test sources
// can include the header.
inline std::string FixtureReport() {
    // A raw string: backslashes and quotes reach the reader unchanged, and the text starts right
    // after the opening bracket, with no blank line before \FORMATVERSION. A closing bracket
    // followed directly by a quote would end it early. The column widths of each table add up to
    // 100 (60 + 40, and 50 + 25 + 25), and each \RAD gives one value per \KOLUMN in the same
    // order, with "" for an empty cell.
    return R"(\FORMATVERSION "5.0"
\DATAFIL "K-1001" "Bokslut 2023"

\RUB1 "Försättsblad" "Försättsblad^^Cover" \VISASIDHUVUD "Nej" \VISASIDNUM "Nej" \DOCID "S0001"
\ALT "Standard"

\RUB1 "Innehållsförteckning" "Innehållsförteckning^^Contents" \FF \VISASIDHUVUD "Nej" \VISASIDNUM "Nej" \DOCID "S0040"
\ALT "Automatisk"
\BRÖDTEXT
automatisk\TEXTSLUT

\RUB1 "Förvaltningsberättelse" "Förvaltningsberättelse^^Directors' report" \FF \VISASIDHUVUD "Ja" \VISASIDNUM "Ja" \PÅBÖRJASIDNUM "Ja" \DOCID "S0010"
\ALT "Standard"
\BRÖDTEXT
Styrelsen för #Företagsnamn# avger härmed årsredovisning för räkenskapsåret.^^The board of #Företagsnamn# presents its annual report.\TEXTSLUT

\RUB2 "Förslag till disposition" "Förslag till disposition av vinstmedel^^Proposed appropriation of profits" \DOCID "S0012"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT ""
\KKOLUMNBREDD "60"
\KOLUMN \BELOPP "Belopp^^Amounts"
\KKOLUMNBREDD "40" \ARINFO "A"
\RAD "Balanserad vinst" "100 000"
\RAD "Årets resultat" "20 000"
\RAD "Summa" "#SUM#"

\RUB1 "Resultaträkning - samtraken" "Koncernens resultaträkning^^Consolidated income statement" \FF \VISASIDHUVUD "Ja" \VISASIDNUM "Ja" \DOCID "S0020"
\ALT "Standard"

\RUB1 "Balansräkning - samtraken" "Koncernens balansräkning^^Consolidated balance sheet" \FF \VISASIDHUVUD "Ja" \VISASIDNUM "Ja" \DOCID "S0021"
\ALT "Standard"

\RUB1 "Noter" "Noter^^Notes" \FF \VISASIDHUVUD "Ja" \VISASIDNUM "Ja" \DOCID "S0030"
\ALT "Standard"

\RUB2 "Not Nettoomsättning" "Not Nettoomsättning^^Note Net sales" \NOTDEF "3003" \DOCID "S0031"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "Marknad@NyRadområde^^Market"
\KKOLUMNBREDD "50"
\KOLUMN \BELOPP "Aktuellt år^^This year"
\KKOLUMNBREDD "25" \ARINFO "A"
\KOLUMN \BELOPP "Föregående år^^Last year"
\KKOLUMNBREDD "25" \ARINFO "F"
\RAD "Sverige" "1 000" "900"
\RAD "Export" "1-1" ""
\RAD "Summa" "#SUM#" "#SUM#"

\RUB2 "Not Anställda" "Not Anställda^^Note Employees" \NOTDEF "3020" \DOCID "S0032"
\ALT "Standard"
\BRÖDTEXT
Medelantalet anställda har varit 12.^^The average number of employees was 12.\TEXTSLUT

\RUB1 "Underskrifter" "Underskrifter^^Signatures" \FF \VISASIDHUVUD "Ja" \VISASIDNUM "Ja" \DOCID "S1900"
\ALT "Standard"
\BRÖDTEXT
Stockholm den 15 mars 2024^^Stockholm, 15 March 2024\TEXTSLUT
)";
}

}  // namespace arprinttest
