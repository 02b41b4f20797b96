// Synthetic group data files of any version, built field by field as the
// program years wrote them: no companies, empty tables and stores, and the
// group's own fields set away from what a cleared group holds, so that a
// test sees whether each was read.
#pragma once

#include <string>

#include "ModelTestSupport.h"

namespace modeltest {

// The launch-data block of a version.
struct StoredLaunchData {
    std::string customerNo = "K-55";
    std::string name = "Moder AB";
    std::string postAddress = "123 45 Lund";
    std::string postcode = "222 22";
    std::string town = "Malmö";
    std::string nominalA = "1.50";
    std::string boardTown = "Lund";
    std::string md = "Anna";
    std::string members = "Bo, Cia";
    std::string employeeRep = "Dan";
    std::string groupName = "Koncernen";
    int userValues = 1;  // pairs "Namn1"/"Värde1", ...
};

inline void BuildLaunchData(RecordBuilder& b, int v, const StoredLaunchData& d = {}) {
    b.Text(d.customerNo).Text("556000-0055").Text("2012").Text(d.name).Text("Storgatan 1").Text(d.postAddress);
    if (v >= 101) b.Text(d.postcode).Text(d.town);
    b.Text("SIG").Text("Användare").Text("1").Text("").Text("Kontakt").Text("Besök").Text("040-1").Text("040-2");
    b.Text("post@ab.se").Text("Kat").Text("Ansvarig").Text("100").Text("200").Text(d.nominalA).Text("2.00");
    b.Text("10").Text("20").Text("3").Text("4").Text("5").Text("6");
    if (v >= 94) b.Text(d.boardTown);
    b.Text("4");
    b.Text(d.md).Text("Ordf").Text("Aukt").Text("Godk");
    if (v >= 94) b.Text(d.members).Text("Supp");
    if (v >= 104) b.Text(d.employeeRep).Text("RevSupp");
    b.Text(d.groupName);
    // The subsidiaries: an empty company list.
    if (v >= 16) b.Text("");
    if (v >= 49) b.Text("");
    b.I32(0);
    if (v >= 99) {
        b.I32(d.userValues);
        for (int i = 1; i <= d.userValues; ++i) b.Text("Namn" + std::to_string(i)).Text("Värde" + std::to_string(i));
    }
}

// An empty column record and an empty group table record of a version.
inline void BuildEmptyColumn(RecordBuilder& b, int v) {
    b.I32(0);
    if (v >= 23) b.I32(1);
}

inline void BuildEmptyGroupTable(RecordBuilder& b, int v) {
    b.I32(0);
    const int since[] = {0, 0, 65, 0, 0, 23, 4, 0, 0, 0};
    for (int first : since)
        if (v >= first) BuildEmptyColumn(b, v);
    if (v < 37) BuildEmptyColumn(b, v);  // the obsolete amount column
    for (int first : {51, 13, 34})
        if (v >= first) BuildEmptyColumn(b, v);
}

// The fields of a synthetic file.
struct StoredGroup {
    std::string magic = "QZX";
    int periodTyp = 2;
    int locked = 0;
    int sizeSet = 5;           // with a chosen kind the size counts as set
    int large = 1;
    int koncernModer = 7;      // not 0 or 1: read as 0
    int koncernDotter = 1;
    int bokslutTyp = 2;
    int status = 2;
    int enhet2 = 1;
    std::string antalAktier = "5 aktier";
    StoredLaunchData launch;
    // The group's two value dictionaries as stored (empty: no entries).
    Bytes matrixGroup;
    Bytes matrixSum;
    // The closing check's marked-done block as stored (empty: no marks).
    Bytes marks;
};

inline Bytes BuildGroupFile(int v, const StoredGroup& g = {}) {
    RecordBuilder b;
    b.Text(g.magic).I32(v);
    if (v >= 80) b.I32(12345);
    b.Text("Namnet läses inte");
    if (v >= 2) b.I32(1);
    if (v >= 9) {
        b.Text("2012-01-01").Text("2012-12-31").Text("2011-01-01").Text("2011-12-31");
        b.Text("2012-12-31").Text("2011-12-31").I32(g.periodTyp);
    }
    if (v >= 83) {
        b.Text("Not").Text("Fg not");
        b.Text("2012-02-01").Text("2012-11-30").Text("2011-02-01").Text("2011-11-30");
        b.Text("2012-11-30").Text("2011-11-30").Text("M not").Text("M fg not");
    }
    if (v >= 9) b.I32(g.locked).I32(0).Text("2013-01-15").Text("LA");
    if (v >= 113) b.I32(3);
    if (v >= 7) b.Text("SEK").I32(1);
    if (v >= 88) b.Text("tkr");
    // No companies.
    if (v >= 16) b.Text("Koncernen");
    if (v >= 49) b.Text("");
    b.I32(0);
    BuildEmptyGroupTable(b, v);
    if (v >= 57) BuildEmptyGroupTable(b, v);
    b.I32(0).I32(0);  // this year's store: no vouchers, no worksheets
    if (v >= 55) b.I32(0).I32(0);
    if (v >= 30) b.I32(0);
    if (v >= 32) BuildLaunchData(b, v, g.launch);
    if (v >= 43) g.matrixGroup.empty() ? b.I32(0) : b.Append(g.matrixGroup);
    if (v >= 89) g.matrixSum.empty() ? b.I32(0) : b.Append(g.matrixSum);
    if (v >= 48) b.I32(g.sizeSet).I32(g.large).I32(g.koncernModer).I32(g.koncernDotter);
    if (v >= 81) b.I32(g.bokslutTyp);
    if (v >= 54) b.I32(g.status);
    if (v >= 102) b.I32(g.enhet2);
    if (v >= 105) b.Text(g.antalAktier);
    if (v >= 106) g.marks.empty() ? b.I32(0) : b.Append(g.marks);
    return b.bytes;
}

}  // namespace modeltest
