// Synthetic company records of any file version, built field by field.
#pragma once

#include <string>

#include "ModelTestSupport.h"

namespace modeltest {

// The stored values of a synthetic company record; every one differs from
// what a new company holds, so that a test sees whether it was read.
struct StoredCompany {
    int roll = 1;
    int form = 1;
    std::string namn = "Dotter AB";
    std::string rapportNamn = "Dotter Rapport";
    std::string kortNamn = "Dotter";
    std::string orgNr = "556000-0002";
    std::string kundNr = "K-2";
    std::string valuta = "EUR";
    std::string fgValuta = "USD";
    int antal = 3;
    std::string andel = "60.000000";
    std::string andel2 = "55.500000";
    std::string rostandel = "70.00";
    std::string forvDatum = "2010-02-01";
    std::string saljDatum = "";
    std::string importKalla = "SIE";
    std::string kommentar = "Kommentar";
    int id = 4;
    int moderId = 1;
    std::string skattesats = "";
    std::string tablaNot = "Not";
    std::string fgTablaNot = "Fg not";
    std::string avrRR = "5";
    std::string avrBRT = "-3";
    std::string avrBRESK = "2";
    std::string avrRadBRT = "RBRT";
    std::string avrRadRR = "RRR";
    std::string avrRadBRESK = "RBRESK";
    std::string saldo[2] = {"100.50", "-3.00"};  // "Saldo bokslut" of the current year
    std::string fgSaldo = "7.00";                 // one row of the previous year
    int valdEnhet = 1;
    int fgValdEnhet = 1;
    int iSaldoBokslut = 0;
    int fgISaldoBokslut = 0;
    int franKlient = 1;
    int harFgAr = 0;
    int visaFtg = 1;
    int visaSamtrak = 0;
    int minoritet = 0;
    int tablaOption = 0;
    int autoMinoritet = 1;
    int status = 1;
    std::string kopplingsDatum = "2011-05-06";
    int franArsbokslut = 1;
    int medFgArVarden = 1;
};

// One company column set of a version: the eight column records in file
// order, each count, cells and (from version 23) the screen flag; the
// first column holds the given cells and is shown, the others hold as many
// empty cells, and only "Saldo till tablå" may be shown.
inline void BuildColumnSet(RecordBuilder& b, int version, const std::vector<std::string>& saldo, bool visaTabla) {
    auto column = [&](bool first, bool shown = false) {
        b.I32(static_cast<int>(saldo.size()));
        for (const std::string& cell : saldo) b.Text(first ? cell : "");
        if (version >= 23) b.I32(first || shown ? 1 : 0);
    };
    column(true);                       // Saldo bokslut
    column(false);                      // Saldo i unit
    column(false, visaTabla);           // Saldo till tablå
    column(false);                      // Justering
    if (version >= 38) column(false);   // Avg. min.
    column(false);                      // Förd OR
    if (version >= 40) column(false);   // Saldo eft förd OR
    if (version >= 66) column(false);   // Omr diff mm
}

// An empty account list of a version.
inline void BuildEmptyAccounts(RecordBuilder& b, int version) {
    if (version < 8) return;
    b.I32(0);
    if (version >= 41) b.I32(0);
    if (version >= 47) b.I32(0);
    if (version >= 81) b.I32(0);
    if (version >= 82) b.I32(0);
}

// The company record of a version as the program years wrote it; at the
// current version also what the writer writes. The free-equity amounts,
// the references and the matrix values are written empty unless given.
struct CompanyRecordParts {
    std::string arRef;     // the whole reference record; empty: the empty one of the version
    std::string frEK[13];  // the thirteen amount texts
    std::string matrix;    // the whole dictionary record; empty: the empty one
};

inline Bytes BuildCompanyRecord(int v, const StoredCompany& c, const CompanyRecordParts& parts = {}) {
    RecordBuilder b;
    b.I32(c.roll);
    if (v >= 21) b.I32(c.form);
    b.Text(c.namn);
    if (v >= 82) b.Text(c.rapportNamn);
    if (v >= 6) b.Text(c.kortNamn);
    b.Text(c.orgNr).Text(c.kundNr);
    if (v >= 63) b.Text(c.valuta);
    if (v >= 69) b.Text(c.fgValuta);
    if (v < 27) b.I32(77);
    b.I32(c.antal);
    b.Text(c.andel);
    if (v >= 70) b.Text(c.andel2);
    b.Text(c.rostandel);
    if (v < 27) b.Text("1.00").Text("2.00").Text("gammal");
    b.Text(c.forvDatum).Text(c.saljDatum);
    if (v >= 88) b.Text(c.importKalla);
    b.I32(1);
    b.Text(c.kommentar);
    b.I32(c.id);
    if (v >= 33) b.I32(c.moderId);
    b.Text(c.skattesats);
    b.Text(c.tablaNot);
    if (v >= 60) b.Text(c.fgTablaNot);
    if (v >= 26) b.Text(c.avrRR).Text(c.avrBRT);
    if (v >= 73) b.Text(c.avrBRESK).Text(c.avrBRT).Text(c.avrBRT).Text(c.avrBRT);
    if (v >= 25) b.Text(c.avrRadBRT).Text(c.avrRadRR);
    if (v >= 72) b.Text(c.avrRadBRESK).Text(c.avrRadBRT).Text(c.avrRadBRT).Text(c.avrRadBRT);
    BuildColumnSet(b, v, {c.saldo[0], c.saldo[1]}, c.visaFtg == 1 && c.visaSamtrak == 1);
    if (v >= 58) BuildColumnSet(b, v, {c.fgSaldo}, true);
    for (const std::string& amount : parts.frEK) b.Text(amount);
    BuildEmptyAccounts(b, v);
    if (v >= 78) {
        if (!parts.arRef.empty()) {
            b.bytes.insert(b.bytes.end(), parts.arRef.begin(), parts.arRef.end());
        } else {
            if (v > 83) b.Text("");
            if (v > 102) b.Text("");
            b.I32(0);
        }
    }
    if (v >= 96) b.I32(c.valdEnhet).I32(c.fgValdEnhet);
    if (v >= 28) b.I32(c.iSaldoBokslut);
    if (v >= 59) b.I32(c.fgISaldoBokslut);
    if (v >= 35) b.I32(c.franKlient);
    if (v >= 68) b.I32(c.harFgAr);
    if (v >= 39) b.I32(c.visaFtg).I32(c.visaSamtrak);
    if (v >= 40) b.I32(c.minoritet);
    if (v >= 59) b.I32(c.tablaOption);
    if (v >= 46) b.I32(c.autoMinoritet);
    if (v > 41) {
        if (!parts.matrix.empty()) {
            b.bytes.insert(b.bytes.end(), parts.matrix.begin(), parts.matrix.end());
        } else {
            b.I32(0);
        }
    }
    if (v >= 53) b.I32(c.status);
    if (v >= 93) b.Text(c.kopplingsDatum);
    if (v >= 108) b.I32(c.franArsbokslut).I32(c.medFgArVarden);
    return b.bytes;
}

}  // namespace modeltest
