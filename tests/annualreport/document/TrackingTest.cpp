// Tracking, operation by operation: on a tracked document each change sets
// the flag of that document's kind and the changed mark of the element
// that owns what changed, never the other flag; an untracked document
// records nothing.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/ReportTestSupport.h"

namespace {

using namespace reporttest;

// The document of the tracking tests: "A" with two alternatives (in a data
// document the first chosen: text, table, text) and a sub-heading "A1",
// then "B" and "C".
struct TrackedDoc {
    explicit TrackedDoc(bool data, bool tracked) : doc(CString("Årsredovisning")) {
        doc.Bind(&TestReport());
        auto a = Rub("A", 2);
        a->AddSubRub(Rub("A1"));
        doc.InsertRub(0, std::move(a));
        doc.InsertRub(1, Rub("B"));
        doc.InsertRub(2, Rub("C"));
        if (data) {
            doc.MarkAll();
            A().SelectAlt(0);
        }
        if (tracked) doc.Mark();
        ClearModifiedFlags();
    }
    CReportRub& A() { return *doc.GetRub(0); }
    CReportAlt& Alt() { return *A().PeekCurrentAlt(); }
    CRepText& Text() { return static_cast<CRepText&>(*Alt().GetPart(0)); }
    CRepTabell& Tabell() { return *Alt().GetTabell(1); }

    CReportDoc doc;
};

// The element an operation marks changed.
enum class Owner { kDoc, kFieldTab, kHeading, kAlternative, kText, kTabell };

CReportElement& OwnerIn(TrackedDoc& d, Owner owner) {
    switch (owner) {
        case Owner::kDoc: return d.doc;
        case Owner::kFieldTab: return d.doc.GetFieldTab();
        case Owner::kHeading: return d.A();
        case Owner::kAlternative: return d.Alt();
        case Owner::kText: return d.Text();
        default: return d.Tabell();
    }
}

// One change and the element it marks changed.
struct TrackedOperation {
    const char* name;
    Owner owner;
    void (*run)(TrackedDoc&);
};

const TrackedOperation kTrackedOperations[] = {
    {"doc SetTocHeadings", Owner::kDoc, [](TrackedDoc& d) { d.doc.SetTocHeadings("Sida", "Not"); }},
    {"doc InsertRub", Owner::kDoc, [](TrackedDoc& d) { d.doc.InsertRub(3, Rub("D")); }},
    {"doc DeleteRub", Owner::kDoc, [](TrackedDoc& d) { d.doc.DeleteRub(2); }},
    {"doc RemoveRub", Owner::kDoc, [](TrackedDoc& d) { d.doc.RemoveRub(d.doc.GetRub(1)); }},
    {"doc DetachRub", Owner::kDoc, [](TrackedDoc& d) { (void)d.doc.DetachRub(1); }},
    {"doc MoveRubDown", Owner::kDoc, [](TrackedDoc& d) { d.doc.MoveRubDown("A", ""); }},
    {"doc MoveRubUp onto a target", Owner::kDoc, [](TrackedDoc& d) { d.doc.MoveRubUp("C", "A"); }},
    {"field table SetField", Owner::kFieldTab, [](TrackedDoc& d) { d.doc.GetFieldTab().SetField("Egen", "1"); }},
    {"field table RemoveAll", Owner::kFieldTab, [](TrackedDoc& d) { d.doc.GetFieldTab().RemoveAll(); }},
    {"heading SetTitleTexts", Owner::kHeading, [](TrackedDoc& d) { d.A().SetTitleTexts("a^^b"); }},
    {"heading SetTitleText2", Owner::kHeading, [](TrackedDoc& d) { d.A().SetTitleText2("b"); }},
    {"heading SetLevel", Owner::kHeading, [](TrackedDoc& d) { d.A().SetLevel(2); }},
    {"heading SetFormat", Owner::kHeading, [](TrackedDoc& d) { d.A().SetFormat("Arial", 12, 1, 0, 0, "C"); }},
    {"heading ToggleStatus", Owner::kHeading, [](TrackedDoc& d) { d.A().ToggleStatus(); }},
    {"heading AddSubRub", Owner::kHeading, [](TrackedDoc& d) { d.A().AddSubRub(Rub("A2")); }},
    {"heading InsertSubRub", Owner::kHeading, [](TrackedDoc& d) { d.A().InsertSubRub(0, Rub("A0")); }},
    {"heading DeleteSubRub", Owner::kHeading, [](TrackedDoc& d) { d.A().DeleteSubRub(0); }},
    {"heading DetachSubRub", Owner::kHeading, [](TrackedDoc& d) { (void)d.A().DetachSubRub(0); }},
    {"heading MoveSubRubUp in place", Owner::kHeading, [](TrackedDoc& d) { d.A().MoveSubRubUp("A1"); }},
    {"heading SelectAlt", Owner::kHeading, [](TrackedDoc& d) { d.A().SelectAlt(1); }},
    {"note definition AddReference", Owner::kHeading, [](TrackedDoc& d) { d.A().GetNotDef().AddReference(17); }},
    {"alternative InsertNewText", Owner::kAlternative, [](TrackedDoc& d) { d.Alt().InsertNewText(9); }},
    {"alternative InsertNewTabell", Owner::kAlternative, [](TrackedDoc& d) { d.Alt().InsertNewTabell(0); }},
    {"alternative DeletePart", Owner::kAlternative, [](TrackedDoc& d) { d.Alt().DeletePart(2); }},
    {"alternative AddText", Owner::kAlternative,
     [](TrackedDoc& d) { d.Alt().AddText(std::make_unique<CRepText>()); }},
    {"text SetTexts", Owner::kText, [](TrackedDoc& d) { d.Text().SetTexts("Text^^Text"); }},
    {"text SetAttributes", Owner::kText, [](TrackedDoc& d) { d.Text().SetAttributes("Arial", 10, 0, 1, 0, "V"); }},
    {"table AppendNewRow", Owner::kTabell, [](TrackedDoc& d) { d.Tabell().AppendNewRow(); }},
    {"table DeleteRow", Owner::kTabell, [](TrackedDoc& d) { d.Tabell().DeleteRow(0); }},
    {"table SetCellText", Owner::kTabell, [](TrackedDoc& d) { d.Tabell().SetCellText(1, 0, "12"); }},
    {"table InsertColumn", Owner::kTabell,
     [](TrackedDoc& d) { d.Tabell().InsertColumn(1, "Ny", kRepTypText, 10, ""); }},
    {"table DeleteColumn", Owner::kTabell, [](TrackedDoc& d) { d.Tabell().DeleteColumn(0); }},
    {"table SetColumnWidth", Owner::kTabell, [](TrackedDoc& d) { d.Tabell().SetColumnWidth(0, 30); }},
    {"table SetDefaultRowFormat", Owner::kTabell,
     [](TrackedDoc& d) { d.Tabell().SetDefaultRowFormat("Arial", 9, 0, 0, "H", 100, 1, -1, -1); }},
    {"row SetAttributes", Owner::kTabell,
     [](TrackedDoc& d) { d.Tabell().GetRow(0)->SetAttributes(d.Tabell(), "Arial", 9, 1, 0, "H", 120, 1, 0, 1); }},
    {"column SetAttributes", Owner::kTabell,
     [](TrackedDoc& d) { d.Tabell().GetColumn(0)->SetAttributes(d.Tabell(), "Arial", 9, 1, 0, 0, "H", 2); }},
    {"cell SetFormat", Owner::kTabell,
     [](TrackedDoc& d) {
         d.Tabell().GetCell(0, 0)->SetFormat(d.Tabell(), "Arial", 9, 1, 0, 0, "H", 1, -1, -1, -1, -1, kRepTypTal2);
     }},
};

// A template document holds no chosen alternatives.
bool OnChosenAlternative(Owner owner) {
    return owner == Owner::kAlternative || owner == Owner::kText || owner == Owner::kTabell;
}

class TrackingTest : public ReportTest {};

TEST_F(TrackingTest, ATrackedDataDocumentSetsTheDataFlagOnly) {
    for (const TrackedOperation& op : kTrackedOperations) {
        SCOPED_TRACE(op.name);
        TrackedDoc d(true, true);
        ASSERT_FALSE(d.doc.IsChanged());
        ASSERT_FALSE(d.A().IsChanged());
        op.run(d);
        CReportElement& changed = OwnerIn(d, op.owner);
        EXPECT_EQ(DataModified(), 1);
        EXPECT_EQ(TemplateModified(), 0);
        EXPECT_TRUE(changed.IsChanged());
        EXPECT_EQ(changed.IsDocModified(), 1);
        ClearModifiedFlags();
    }
}

TEST_F(TrackingTest, ATrackedTemplateDocumentSetsTheTemplateFlagOnly) {
    for (const TrackedOperation& op : kTrackedOperations) {
        if (OnChosenAlternative(op.owner)) continue;
        SCOPED_TRACE(op.name);
        TrackedDoc d(false, true);
        op.run(d);
        CReportElement& changed = OwnerIn(d, op.owner);
        EXPECT_EQ(TemplateModified(), 1);
        EXPECT_EQ(DataModified(), 0);
        EXPECT_TRUE(changed.IsChanged());
        ClearModifiedFlags();
    }
}

TEST_F(TrackingTest, AnUntrackedDocumentRecordsNothing) {
    for (const TrackedOperation& op : kTrackedOperations) {
        SCOPED_TRACE(op.name);
        TrackedDoc d(true, false);
        op.run(d);
        CReportElement& changed = OwnerIn(d, op.owner);
        EXPECT_EQ(DataModified(), 0);
        EXPECT_EQ(TemplateModified(), 0);
        EXPECT_FALSE(changed.IsChanged());
        EXPECT_FALSE(d.doc.IsChanged());
        EXPECT_FALSE(d.A().IsChanged());
    }
}

// A change inside a part reaches its alternative only through the
// alternative's own look into its parts, which then records the change on
// the alternative too; the heading is not marked. The chosen table's rows
// and columns are not tracked: the table records the change.
TEST_F(TrackingTest, APartsChangeIsFoundByItsAlternative) {
    TrackedDoc d(true, true);
    EXPECT_FALSE(d.Tabell().GetColumn(0)->IsTracked());
    d.Tabell().GetColumn(0)->SetWidth(40);
    EXPECT_EQ(DataModified(), 0);
    d.Tabell().SetCellText(0, 0, "Goodwill");
    EXPECT_EQ(DataModified(), 1);
    EXPECT_FALSE(d.Tabell().GetRow(0)->IsChanged());
    EXPECT_EQ(d.Alt().GetDisplayText(true), "Alt 1");
    EXPECT_TRUE(d.Alt().IsChanged());  // found in its table
    EXPECT_EQ(d.Alt().GetDisplayText(true), "Alt 1*");
    EXPECT_TRUE(d.A().IsCurrentAltChanged());
    EXPECT_FALSE(d.A().IsChanged());
    // Marked with its rows and columns, the table finds a column's change.
    d.Tabell().GetColumn(1)->SetTracked();
    d.Tabell().GetColumn(1)->SetWidth(40);
    CRepTabell copy(d.Tabell());
    EXPECT_TRUE(copy.GetColumn(1)->IsChanged());
    copy.SetTracked();
    EXPECT_TRUE(copy.IsChanged());
}

// The rows and columns of a copied table are not tracked: a change to one
// of them is recorded on the table by the table's own operations.
TEST_F(TrackingTest, ACopiedTablesRowsAndColumnsAreNotTracked) {
    CRepTabell source(1);
    source.Bind(&TestReport());
    source.AppendNewColumn("Belopp", kRepTypBelopp, 30, "Aktuellt");
    source.AppendNewRow();
    source.Mark();
    CRepTabell copy(source);
    copy.SetTracked();
    copy.SetDataMark();
    copy.GetRow(0)->SetCellText(0, "1");
    EXPECT_EQ(DataModified(), 0);
    EXPECT_FALSE(copy.IsChanged());
    copy.SetCellText(0, 0, "2");
    EXPECT_EQ(DataModified(), 1);
    EXPECT_TRUE(copy.IsChanged());
    EXPECT_FALSE(copy.GetRow(0)->IsChanged());
}

}  // namespace
