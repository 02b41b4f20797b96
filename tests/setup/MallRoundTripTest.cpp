// Round trips of the group setup's files over generated values: a template
// written to its file reads back as the same rows, and the group table's
// rows exported as a template set read back as the same row definitions.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RoundTripProperty.h"
#include "SetupTestSupport.h"
#include "model/columns/KolumnHanterare.h"
#include "setup/Rader.h"

namespace {

using namespace setuptest;
using roundtrip::Generator;
using roundtrip::kCases;

// A row name as the template editor keeps it: one line, or two lines
// joined by CR LF (the file form holds one line break).
CString RowName(Generator& gen) {
    CString name = gen.Text(30);
    // Stray carriage returns go before the second line is added, so the only one left is that of
    // the joining CR LF.
    name.Replace('\r', ' ');
    if (gen.Int(0, 3) == 0) name += "\r\n" + CString(gen.Pick<std::string>({"forts.", "och annat", "(not 3)"}));
    // A backslash before "n" would read as a line break.
    name.Replace("\\n", "\\N");
    return name;
}

// Account intervals as the template editor writes them.
CString Intervall(Generator& gen) {
    // Single accounts or ranges, joined by commas. From 3000 with 25 added the part is
    // "3000..3025", so the upper end is never below the lower. No part at all gives an empty
    // string.
    std::string text;
    for (int n = gen.Int(0, 3); n > 0; --n) {
        if (!text.empty()) text += ',';
        const int from = gen.Int(1000, 8999);
        text += std::to_string(from);
        if (gen.Bool()) text += ".." + std::to_string(from + gen.Int(0, 99));
    }
    return CString(text);
}

class MallRoundTripTest : public SetupTest {};

// Builds a random tree, writes it, reads it into a new tree and compares the two row by row. The
// fixed seed makes a failing case repeatable.
TEST_F(MallRoundTripTest, TemplateRowsReadBackAsWritten) {
    Generator gen(301);
    // The copies are read while the group data file is read: the
    // subheading values are kept.
    const CReadFileVersionScope reading(kSamtrakFileVersion);
    const CString path = folder.Cp1252() + "mall.bin";
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        CBrRrSamtrakTreeNodePtrList written;
        // The ids used so far in this tree; the loop below draws again until it finds a free one.
        std::set<int> ids;
        for (int n = gen.Int(0, 12); n > 0; --n) {
            auto row = std::make_unique<CBrRrMallNodeInfo>();
            row->kind = gen.Pick<int>({kBrRrTopRubrik, kBrRrRubrik, kBrRrSumma, kBrRrLinje, kBrRrTomRad, kBrRrSidbryt});
            // A top heading has level 0; the other kinds lie below it.
            row->level = row->kind == kBrRrTopRubrik ? 0 : gen.Int(1, 5);
            do {
                row->tag = gen.Int(3, 100000);
            } while (!ids.insert(row->tag).second);
            // Only these three kinds get a name and the attributes that go with it. The others
            // keep their defaults, which must then read back as such.
            const bool named = row->kind == kBrRrTopRubrik || row->kind == kBrRrRubrik || row->kind == kBrRrSumma;
            // Set for all kinds and cleared again below for empty rows and page breaks, so a line
            // row still has its value compared.
            row->m_nDelrubrik = gen.Int(0, 1);  // stored as a flag
            if (named) {
                row->text = RowName(gen);
                // Half of the rows get two ids joined by a tab, the form a row has when another id
                // has been added to it.
                row->m_strRadId = gen.Bool() ? gen.Text(6) + "\t" + gen.Text(6) : gen.Text(8);
                row->m_strIntervall = Intervall(gen);
                row->m_strNotRef = gen.Text(5);
                row->m_nAvrundning = gen.Int(0, 1);
                row->m_nFgAvrundning = gen.Int(0, 1);
                // Here and for the row height, -1 stands beside real sizes as the value of a row
                // that sets none.
                row->m_nFontStorlek = gen.Bool() ? -1 : gen.Int(6, 20);
                row->m_nFet = gen.Int(-1, 1);
                row->m_nKursiv = gen.Int(-1, 1);
                row->m_nTillgangSida = gen.Int(0, 1);
                row->m_nFetSumma = gen.Int(0, 1);
                row->m_nRadHojd = gen.Bool() ? -1 : gen.Int(50, 300);
                row->m_nGomSaldo0 = gen.Int(0, 1);
                row->m_nRubrikRad = gen.Int(0, 1);
            } else if (row->kind != kBrRrLinje) {
                row->m_nDelrubrik = 0;  // those rows keep none
            }
            row->expanded = 1;
            written.Append(std::move(row));
        }
        // The end row comes last, as in a loaded template. With no generated rows the tree is just
        // this one.
        AddEnd(written);
        ASSERT_TRUE(written.WriteToFile(path));
        CBrRrSamtrakTreeNodePtrList read;
        ASSERT_TRUE(read.ReadFromFile(false, path, true, false));
        // Must hold before the rows are walked in step: with equal counts, b is a valid row as
        // long as a is.
        ASSERT_EQ(read.GetCount(), written.GetCount());
        const CBrRrMallNodeInfo* b = written.First();
        for (const CBrRrMallNodeInfo* a = read.First(); a; a = read.Next(a), b = written.Next(b)) {
            SCOPED_TRACE(b->text.c_str());
            EXPECT_EQ(a->kind, b->kind);
            EXPECT_EQ(a->level, b->level);
            EXPECT_EQ(a->GetUnikId(), b->GetUnikId());
            // Names of two lines are compared with their CR LF, so the line break has to survive
            // the file form.
            EXPECT_EQ(a->text, b->text);
            EXPECT_EQ(a->m_strRadId, b->m_strRadId);
            EXPECT_EQ(a->m_strIntervall, b->m_strIntervall);
            EXPECT_EQ(a->m_strNotRef, b->m_strNotRef);
            EXPECT_EQ(a->m_nAvrundning, b->m_nAvrundning);
            EXPECT_EQ(a->m_nFgAvrundning, b->m_nFgAvrundning);
            EXPECT_EQ(a->m_nFontStorlek, b->m_nFontStorlek);
            EXPECT_EQ(a->m_nFet, b->m_nFet);
            EXPECT_EQ(a->m_nKursiv, b->m_nKursiv);
            EXPECT_EQ(a->m_nTillgangSida, b->m_nTillgangSida);
            EXPECT_EQ(a->m_nDelrubrik, b->m_nDelrubrik);
            EXPECT_EQ(a->m_nFetSumma, b->m_nFetSumma);
            EXPECT_EQ(a->m_nRadHojd, b->m_nRadHojd);
            EXPECT_EQ(a->m_nGomSaldo0, b->m_nGomSaldo0);
            EXPECT_EQ(a->m_nRubrikRad, b->m_nRubrikRad);
        }
    }
    // Neither writing nor reading told the user anything.
    EXPECT_TRUE(messages.boxes.empty());
}

// Fills the group's table with random rows, exports it as a template set and reads the definitions
// back from that file.
TEST_F(MallRoundTripTest, ExportedTableRowsReadBackAsTheSameDefinitions) {
    Generator gen(302);
    const CString path = folder.Cp1252() + "export.mal";
    ShellServices().silent = true;  // no "klar" box
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        CKolumnHanterare& table = group.m_KolumnHanterare;
        // The group lives through the whole test, so the rows of the previous case must go first.
        table.Clear();
        std::vector<CRad> rows;
        const int count = gen.Int(0, 10);
        // The row at this position gets the id "T". With 5 rows and balance 2, rows 0 and 1 belong
        // to the income statement and the rest to the balance sheet; when balance equals count, no
        // row is "T".
        const int balance = gen.Int(0, count);  // the first balance-sheet row, "T"
        for (int n = 0; n < count; ++n) {
            CRad rad;
            // The running number after "R" keeps the ids apart from each other and from "T",
            // whatever text is generated.
            rad.m_strRadId = n == balance ? CString("T") : "R" + CString(std::to_string(n)) + gen.Text(4);
            rad.m_strNamn = gen.Text(30);
            rad.m_nTyp = gen.Pick<int>({kRadTypRad, kRadTypRubrik, kRadTypSumma, kRadTypTomrad});
            rad.m_nNiva = gen.Int(-1, 4);
            rad.m_strIntervall = Intervall(gen);
            rad.m_strStdRadId = gen.Text(6);
            rad.m_bUnderRad = gen.Bool();
            // Only rows with m_bUnderRad get a rate kind; the others have -1, for none.
            rad.m_nKursTyp = rad.m_bUnderRad ? gen.Int(0, 3) : -1;
            rad.m_bSidbrytning = gen.Bool();
            rad.m_bVisaNollSaldo = gen.Bool();
            table.AddRow(&rad);
            // A copy is kept for the comparison, apart from the group's own table.
            rows.push_back(rad);
        }
        ASSERT_TRUE(group.ExportMallfiler(path));
        CRader read;
        // Must succeed for an empty table as well, where both parts of the file have no rows.
        ASSERT_TRUE(read.ReadFile(path));
        ASSERT_EQ(read.GetCount(), count);
        // Compared by position, so the order of the rows must survive too.
        for (int n = 0; n < count; ++n) {
            const CRad& a = *read.GetAt(n);
            const CRad& b = rows[static_cast<size_t>(n)];
            SCOPED_TRACE(b.m_strRadId.c_str());
            EXPECT_EQ(a.m_strRadId, b.m_strRadId);
            EXPECT_EQ(a.m_strNamn, b.m_strNamn);
            EXPECT_EQ(a.m_nTyp, b.m_nTyp);
            EXPECT_EQ(a.m_nNiva, b.m_nNiva);
            EXPECT_EQ(a.m_strIntervall, b.m_strIntervall);
            EXPECT_EQ(a.m_strStdRadId, b.m_strStdRadId);
            EXPECT_EQ(a.m_bUnderRad, b.m_bUnderRad);
            EXPECT_EQ(a.m_nKursTyp, b.m_nKursTyp);
            EXPECT_EQ(a.m_bSidbrytning, b.m_bSidbrytning);
            EXPECT_EQ(a.m_bVisaNollSaldo, b.m_bVisaNollSaldo);
        }
    }
}

}  // namespace
