// Layout areas without widgets: the lists an area sorts the dialog's
// controls into, collapsing and expanding, nesting and the swap pair, over
// a dialog of plain records.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "uiframework/areas/AreaCore.h"

namespace {

// Holds the state an area can read or change. The defaulted comparison covers every field, so a
// test can compare a whole dialog before and after.
struct FakeCtrl {
    QRect rect;
    bool visible = true;
    bool enabled = true;
    bool tabStop = false;
    CString text;
    bool grid = false;
    friend bool operator==(const FakeCtrl&, const FakeCtrl&) = default;
    // Found by GoogleTest through argument-dependent lookup, so that a failed comparison prints
    // readable values instead of raw bytes.
    friend void PrintTo(const FakeCtrl& c, std::ostream* out) {
        *out << c.rect.x() << "," << c.rect.y() << " " << c.rect.width() << "x" << c.rect.height()
             << (c.visible ? " visible" : " hidden") << (c.enabled ? " enabled" : " disabled") << " '" << c.text.c_str()
             << "'";
    }
};

// Stands in for the dialog an area works on. Changes to controls are applied to the records at
// once, while layout shifts, measurements and notifications are only logged or counted, so tests
// can check both the result and the calls that led to it.
class FakeDialog : public CAreaHost {
public:
    void Add(int id, const QRect& rect, const char* text = "", bool tabStop = false) {
        ctrls[id] = FakeCtrl{rect, true, true, tabStop, text};
        order.push_back(id);
    }
    // Init takes the height from the record, so the control has to be added first. References into
    // a std::map stay valid when more areas are added, which lets the fixtures keep pointers to
    // them.
    CAreaCore& MakeArea(int id) {
        CAreaCore& area = areas[id];
        area.Init(id, ctrls[id].rect.height());
        return area;
    }
    // Lists the controls in the order they were added, not by id, and reads their current state.
    // Controls therefore have to be placed and hidden before the result goes to BuildLists.
    std::vector<PCtrlGeom> Geometry() const {
        std::vector<PCtrlGeom> g;
        for (const int id : order) {
            const FakeCtrl& c = ctrls.at(id);
            g.push_back({id, c.rect, c.visible, c.enabled});
        }
        return g;
    }

    // An unknown id gives no rectangle here, whereas the getters that use at() throw for one.
    std::optional<QRect> GetCtrlRect(int id) const override {
        const auto it = ctrls.find(id);
        if (it == ctrls.end()) return std::nullopt;
        return it->second.rect;
    }
    void SetCtrlRect(int id, const QRect& rect) override { ctrls[id].rect = rect; }
    bool IsCtrlVisible(int id) const override { return ctrls.at(id).visible; }
    bool IsCtrlEnabled(int id) const override { return ctrls.at(id).enabled; }
    bool IsCtrlTabStop(int id) const override { return ctrls.at(id).tabStop; }
    // Visibility carries the enabled state with it: hiding disables and showing enables. A control
    // that should come back disabled has to be disabled again after it is shown.
    void ShowCtrl(int id, bool show) override {
        ctrls[id].visible = show;
        ctrls[id].enabled = show;
    }
    void EnableCtrl(int id, bool enable) override { ctrls[id].enabled = enable; }
    CString GetCtrlText(int id) const override { return ctrls.at(id).text; }
    void SetCtrlText(int id, const CString& text) override { ctrls[id].text = text; }
    bool IsGridWindow(int id) const override { return ctrls.at(id).grid; }
    CAreaCore* FindArea(int id) override {
        const auto it = areas.find(id);
        return it == areas.end() ? nullptr : &it->second;
    }
    // Returns a fixed height, so the pixels saved by collapsing can be worked out by hand. The
    // recorded text shows what was measured, and an empty record that nothing was.
    int MeasureHeader(const CAreaCore& area, const CString& text, const QRect&) override {
        measured.push_back(text);
        return headerHeight;
    }
    // The three kinds of layout shift go into one log, each with its own word, so tests can check
    // their order as well as their amounts.
    void ShiftLayoutBottomDistance(int id, int d) override { Log("bottomDistance", id, d); }
    void ShiftLayoutPosition(int id, int d) override { Log("position", id, d); }
    void ShiftLayoutBottom(int id, int d) override { Log("bottom", id, d); }
    void UpdateSizeAndScrollRange() override { ++sizeUpdates; }
    void ApplyHeadingRules(const std::vector<int>& ids) override { headingRules.push_back(ids); }
    void RepositionHeaderButtons(const CAreaCore& area) override { ++repositions; }
    void OnAreaStateChanged(int areaId, bool expanded) override { changes.emplace_back(areaId, expanded); }

    void Log(const char* what, int id, int d) {
        std::ostringstream line;
        line << what << " " << id << " " << d;
        shifts.push_back(line.str());
    }

    // Keyed by id for lookup; order keeps the sequence of adding, which the map loses.
    std::map<int, FakeCtrl> ctrls;
    std::vector<int> order;
    std::map<int, CAreaCore> areas;
    int headerHeight = 20;
    std::vector<CString> measured;
    std::vector<std::string> shifts;
    std::vector<std::vector<int>> headingRules;
    std::vector<std::pair<int, bool>> changes;
    int sizeUpdates = 0;
    int repositions = 0;
};

// A dialog with an area between a label above and buttons below, inside a
// frame that encloses everything.
class AreaTest : public ::testing::Test {
protected:
    enum : int {
        kAbove = 100, kArea = 200, kName = 201, kNameEdit = 202, kActive = 203, kHidden = 204, kButton = 300,
        kFarButton = 301, kFrame = 400, kHeaderButton = 210,
    };
    // The area covers x 10 to 310 and y 40 to 140. The frame starts above it and ends below it,
    // and both buttons stand under it within its width.
    void SetUp() override {
        dialog.Add(kAbove, QRect(10, 10, 100, 20), "&Rubrik");
        dialog.Add(kFrame, QRect(5, 35, 310, 200), "Ram");
        dialog.Add(kArea, QRect(10, 40, 300, 100), "#AREA{B:{fm11:6} }Detaljer");
        dialog.Add(kHeaderButton, QRect(13, 43, 12, 13), "");
        dialog.Add(kName, QRect(20, 60, 100, 20), "&Namn:");
        dialog.Add(kNameEdit, QRect(130, 60, 100, 20), "Anna & Co", true);
        dialog.Add(kActive, QRect(20, 90, 100, 20), "&Aktiv", true);
        dialog.Add(kHidden, QRect(20, 110, 50, 20), "&Dold");
        // Has to come before BuildLists, which notes the controls that are already hidden.
        dialog.ctrls[kHidden].visible = false;
        dialog.Add(kButton, QRect(10, 150, 80, 25), "&Spara", true);
        dialog.Add(kFarButton, QRect(200, 180, 80, 25), "Stäng", true);
        area = &dialog.MakeArea(kArea);
        // The header button lies inside the area's rectangle, so it is named explicitly to keep it
        // out of the contained controls; otherwise collapsing would hide it.
        area->BuildLists(dialog.Geometry(), {kHeaderButton});
    }

    FakeDialog dialog;
    CAreaCore* area = nullptr;
};

// A hidden control is in two lists, contained and hidden, so that expanding can tell which
// controls to leave hidden.
TEST_F(AreaTest, ControlsAreSortedByWhereTheyStand) {
    const CAreaCore::Lists& lists = area->GetLists();
    EXPECT_EQ(lists.contained, (std::vector<int>{kName, kNameEdit, kActive, kHidden}));
    EXPECT_EQ(lists.hidden, (std::vector<int>{kHidden}));
    EXPECT_TRUE(lists.disabled.empty());
    EXPECT_EQ(lists.below, (std::vector<int>{kButton, kFarButton}));
    EXPECT_EQ(lists.above, (std::vector<int>{kAbove}));
    EXPECT_EQ(lists.enclosing, (std::vector<int>{kFrame}));
    EXPECT_FALSE(area->Contains(kHeaderButton));
    EXPECT_FALSE(HasSideNeighbours(QRect(10, 40, 300, 100), kArea, dialog.Geometry()));
}

TEST_F(AreaTest, CollapsingHidesTheInsideAndMovesTheRestUp) {
    area->SetExpanded(dialog, 0);
    EXPECT_FALSE(area->IsExpanded());
    // The header measures 20 of the area's 100 pixels: 80 are saved.
    EXPECT_EQ(dialog.measured, (std::vector<CString>{"{B:{fm11:6} }Detaljer"}));
    // The 80 saved pixels are taken from the area's height (100 to 20), from the y of the buttons
    // below (150 to 70 and 180 to 100) and from the height of the enclosing frame (200 to 120).
    // What stands above keeps its place.
    EXPECT_EQ(dialog.ctrls[kArea].rect, QRect(10, 40, 300, 20));
    EXPECT_EQ(dialog.ctrls[kButton].rect, QRect(10, 70, 80, 25));
    EXPECT_EQ(dialog.ctrls[kFarButton].rect, QRect(200, 100, 80, 25));
    EXPECT_EQ(dialog.ctrls[kFrame].rect, QRect(5, 35, 310, 120));
    EXPECT_EQ(dialog.ctrls[kAbove].rect, QRect(10, 10, 100, 20));
    for (const int id : {kName, kNameEdit, kActive, kHidden}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(dialog.ctrls[id].visible);
        EXPECT_FALSE(dialog.ctrls[id].enabled);
    }
    EXPECT_TRUE(dialog.ctrls[kHeaderButton].visible);
    // The control above does not move, but its distance to the bottom shrinks with the dialog, so
    // its layout is shifted too. The area's own shift comes last, and the enclosing frame gets
    // none.
    EXPECT_EQ(dialog.shifts, (std::vector<std::string>{"bottomDistance 100 -80", "position 300 -80",
                                                        "position 301 -80", "bottom 200 -80"}));
    // One toggle makes one size update, one state notice and one repositioning, however many
    // controls it moved.
    EXPECT_EQ(dialog.sizeUpdates, 1);
    EXPECT_EQ(dialog.changes, (std::vector<std::pair<int, bool>>{{kArea, false}}));
    EXPECT_EQ(dialog.repositions, 1);
}

// Each ampersand inside is swapped for the character \x01 and swapped back on expanding. This
// applies to every contained text, even the edit's "Anna & Co", where the ampersand is ordinary
// content and has to return unchanged.
TEST_F(AreaTest, MnemonicsInsideACollapsedAreaAreOff) {
    area->SetExpanded(dialog, 0);
    EXPECT_EQ(dialog.ctrls[kName].text, "\x01Namn:");
    EXPECT_EQ(dialog.ctrls[kNameEdit].text, "Anna \x01 Co");
    // The literal is split because A is a hexadecimal digit: written together, the escape would
    // read on into the word.
    EXPECT_EQ(dialog.ctrls[kActive].text, "\x01" "Aktiv");
    // Outside the area they keep working.
    EXPECT_EQ(dialog.ctrls[kButton].text, "&Spara");
    EXPECT_EQ(dialog.ctrls[kAbove].text, "&Rubrik");
    area->SetExpanded(dialog, 1);
    EXPECT_EQ(dialog.ctrls[kName].text, "&Namn:");
    EXPECT_EQ(dialog.ctrls[kNameEdit].text, "Anna & Co");
    EXPECT_EQ(dialog.ctrls[kActive].text, "&Aktiv");
}

TEST_F(AreaTest, TogglingTwiceRestoresEverything) {
    // A full copy of the records, so the loop below also catches a change to a control outside the
    // area.
    std::map<int, FakeCtrl> before = dialog.ctrls;
    // A control hidden before stays hidden, and is disabled with its hiding
    // as the dialog's hiding always does.
    before[kHidden].enabled = false;
    // -1 toggles, while 0 collapses and 1 expands.
    area->SetExpanded(dialog, -1);
    area->SetExpanded(dialog, -1);
    EXPECT_TRUE(area->IsExpanded());
    for (const auto& [id, ctrl] : before) {
        SCOPED_TRACE(id);
        EXPECT_EQ(dialog.ctrls[id], ctrl);
    }
    // Expanding gives back the same 80 pixels that collapsing took, with the sign reversed.
    EXPECT_EQ(dialog.shifts.back(), "bottom 200 80");
    EXPECT_EQ(dialog.changes, (std::vector<std::pair<int, bool>>{{kArea, false}, {kArea, true}}));
    // Heading rules are applied to the controls that came back.
    ASSERT_EQ(dialog.headingRules.size(), 1u);
    EXPECT_EQ(dialog.headingRules[0], area->GetLists().contained);
}

// Asking for the current state returns before the header is measured and sends no notice, so
// callers may repeat a request.
TEST_F(AreaTest, TheSameStateChangesNothing) {
    area->SetExpanded(dialog, 1);
    EXPECT_TRUE(dialog.changes.empty());
    EXPECT_TRUE(dialog.measured.empty());
}

// For a contained control a request made while collapsed only changes what expanding will restore;
// the control itself stays hidden.
TEST_F(AreaTest, ShowAndHideWhileCollapsedTakeEffectOnExpanding) {
    area->SetExpanded(dialog, 0);
    area->SetCtrlVisible(dialog, kHidden, true);   // shown while collapsed
    area->SetCtrlVisible(dialog, kActive, false);  // hidden while collapsed
    area->SetCtrlEnabled(dialog, kNameEdit, false);
    EXPECT_FALSE(dialog.ctrls[kHidden].visible);
    area->SetExpanded(dialog, 1);
    EXPECT_TRUE(dialog.ctrls[kHidden].visible);
    EXPECT_FALSE(dialog.ctrls[kActive].visible);
    EXPECT_TRUE(dialog.ctrls[kNameEdit].visible);
    // Showing a control enables it in this dialog, so the area has to apply the remembered
    // disabled state after showing.
    EXPECT_FALSE(dialog.ctrls[kNameEdit].enabled);
    // While expanded the requests go straight through.
    area->SetCtrlVisible(dialog, kActive, true);
    EXPECT_TRUE(dialog.ctrls[kActive].visible);
}

// A header of 120 in an area of 100 would save -20 pixels. The saving stops at 0, so the area does
// not grow, yet it still counts as collapsed and its contents are hidden.
TEST_F(AreaTest, AHeaderAsHighAsTheAreaMovesNothing) {
    dialog.headerHeight = 120;
    const std::map<int, FakeCtrl> before = dialog.ctrls;
    area->SetExpanded(dialog, 0);
    EXPECT_FALSE(area->IsExpanded());
    EXPECT_FALSE(dialog.ctrls[kName].visible);
    EXPECT_EQ(dialog.ctrls[kArea].rect, before.at(kArea).rect);
    EXPECT_EQ(dialog.ctrls[kButton].rect, before.at(kButton).rect);
    EXPECT_EQ(dialog.shifts.back(), "bottom 200 0");
    EXPECT_EQ(dialog.repositions, 1);
}

// The search follows the order of the contained controls. The label comes first but is no tab
// stop, so the edit wins; once that is disabled, the check box is next.
TEST_F(AreaTest, FirstFocusControlIsAVisibleEnabledTabStop) {
    EXPECT_EQ(area->FirstFocusCtrl(dialog), kNameEdit);
    dialog.ctrls[kNameEdit].enabled = false;
    EXPECT_EQ(area->FirstFocusCtrl(dialog), kActive);
}

// The area spans x 10 to 210. Control 3 starts at x 230 and shares the area's height range, so it
// counts as a side neighbour. Moving controls outside the span could then run them into it, so
// only control 4 is listed as below, and control 6 is not listed as above.
TEST(AreaCore, NeighboursAtTheSideKeepControlsOutsideTheSpanInPlace) {
    FakeDialog dialog;
    dialog.Add(1, QRect(10, 40, 200, 100), "#AREA");
    dialog.Add(2, QRect(20, 60, 50, 20));
    dialog.Add(3, QRect(230, 50, 60, 20));   // beside the area
    dialog.Add(4, QRect(20, 160, 50, 20));   // below, under the area
    dialog.Add(5, QRect(250, 160, 50, 20));  // below, under the neighbour
    dialog.Add(6, QRect(230, 10, 60, 20));   // above, outside the span
    CAreaCore& area = dialog.MakeArea(1);
    EXPECT_TRUE(HasSideNeighbours(dialog.ctrls[1].rect, 1, dialog.Geometry()));
    area.BuildLists(dialog.Geometry(), {});
    EXPECT_EQ(area.GetLists().contained, (std::vector<int>{2}));
    EXPECT_EQ(area.GetLists().below, (std::vector<int>{4}));
    EXPECT_TRUE(area.GetLists().above.empty());
    // With no header at all the whole 100 pixels are saved: control 4 goes from y 160 to 60, and
    // control 5 stays at 160.
    dialog.headerHeight = 0;
    area.SetExpanded(dialog, 0);
    EXPECT_EQ(dialog.ctrls[4].rect.y(), 60);
    EXPECT_EQ(dialog.ctrls[5].rect.y(), 160);
    EXPECT_TRUE(dialog.ctrls[3].visible);

    // Without the neighbour the control under it moves too.
    FakeDialog plain;
    // With nothing beside the area the horizontal span no longer matters, so control 5 counts as
    // below although it lies wholly to the right.
    plain.Add(1, QRect(10, 40, 200, 100), "#AREA");
    plain.Add(5, QRect(250, 160, 50, 20));
    CAreaCore& wide = plain.MakeArea(1);
    wide.BuildLists(plain.Geometry(), {});
    EXPECT_EQ(wide.GetLists().below, (std::vector<int>{5}));
}

// An outer area holding an inner one.
class NestedAreaTest : public ::testing::Test {
protected:
    enum : int { kOuter = 1, kInner = 2, kInnerCtrl = 3, kOuterCtrl = 4 };
    // The inner area covers y 40 to 100 and its control lies inside both areas. The outer area's
    // other control stands below the inner one, so it moves when the inner area is collapsed.
    void SetUp() override {
        dialog.Add(kOuter, QRect(10, 10, 300, 200), "#AREA{B:{fm11:6} }Yttre");
        dialog.Add(kInner, QRect(20, 40, 280, 60), "#AREA{B:{fm11:6} }Inre");
        dialog.Add(kInnerCtrl, QRect(30, 60, 50, 20), "&Inne");
        dialog.Add(kOuterCtrl, QRect(30, 150, 50, 20), "&Ute");
        // Areas are attached from the bottom of the dialog upwards.
        inner = &dialog.MakeArea(kInner);
        // Both areas build their lists from the fully expanded layout, before either is collapsed.
        inner->BuildLists(dialog.Geometry(), {});
        outer = &dialog.MakeArea(kOuter);
        outer->BuildLists(dialog.Geometry(), {});
    }
    FakeDialog dialog;
    CAreaCore* inner = nullptr;
    CAreaCore* outer = nullptr;
};

// Collapsing the inner area saves 60 - 20 = 40 pixels: the control below it goes from y 150 to 110
// and the enclosing outer area from 200 to 160. Reopening the outer area has to return to these
// values, not to the original 150 and 200.
TEST_F(NestedAreaTest, AnInnerAreaKeepsItsCollapsedStateWhenTheOuterOpens) {
    inner->SetExpanded(dialog, 0);
    EXPECT_EQ(dialog.ctrls[kOuterCtrl].rect.y(), 110);
    EXPECT_EQ(dialog.ctrls[kOuter].rect.height(), 160);
    outer->SetExpanded(dialog, 0);
    // An area inside a collapsed one is frozen: it keeps its own state until the outer area opens
    // and releases it.
    EXPECT_TRUE(inner->IsFrozen());
    EXPECT_EQ(dialog.ctrls[kOuter].rect.height(), 20);
    EXPECT_EQ(dialog.ctrls[kInnerCtrl].text, "\x01Inne");
    outer->SetExpanded(dialog, 1);
    EXPECT_FALSE(inner->IsFrozen());
    EXPECT_FALSE(inner->IsExpanded());
    EXPECT_FALSE(dialog.ctrls[kInnerCtrl].visible);
    EXPECT_TRUE(dialog.ctrls[kOuterCtrl].visible);
    EXPECT_EQ(dialog.ctrls[kOuterCtrl].rect.y(), 110);
    EXPECT_EQ(dialog.ctrls[kOuter].rect.height(), 160);
    EXPECT_EQ(dialog.ctrls[kInnerCtrl].text, "\x01Inne");  // still in its own collapsed area
}

// The order is the reverse of the test above: the inner area is asked to collapse after it was
// frozen. IsExpanded still tells the state in force, and GetWanted the one asked for.
TEST_F(NestedAreaTest, AFrozenAreaOnlyRemembersItsWantedState) {
    outer->SetExpanded(dialog, 0);
    inner->SetExpanded(dialog, 0);
    EXPECT_TRUE(inner->IsExpanded());
    EXPECT_FALSE(inner->GetWanted());
    outer->SetExpanded(dialog, 1);
    // Released and set to what was asked meanwhile.
    EXPECT_FALSE(inner->IsExpanded());
    EXPECT_FALSE(dialog.ctrls[kInnerCtrl].visible);
    // The inner area's 40 pixels are saved only on release, giving the same y 110 as when it was
    // collapsed first.
    EXPECT_EQ(dialog.ctrls[kOuterCtrl].rect.y(), 110);
}

// The two controls share a role: the first is the one shown, and the second stays hidden and marks
// the place the first takes while the area is collapsed.
TEST(AreaCore, TheSwapPairKeepsTheFirstControlInThePlaceThatFits) {
    FakeDialog dialog;
    dialog.Add(1, QRect(0, 0, 200, 100), "#AREA{B:{fm11:6} }");
    dialog.Add(2, QRect(10, 60, 50, 20), "Första");
    dialog.Add(3, QRect(10, 10, 50, 30), "Andra");
    CAreaCore& area = dialog.MakeArea(1);
    area.BuildLists(dialog.Geometry(), {});
    ASSERT_TRUE(area.SetSwapPair(dialog, 2, 3));
    // A second call is refused, since the pair is already set.
    EXPECT_FALSE(area.SetSwapPair(dialog, 2, 3));
    // The second control takes over the first one's height, 20 instead of 30, so the place it
    // marks fits the control that will stand there.
    EXPECT_EQ(dialog.ctrls[3].rect.height(), 20);
    EXPECT_TRUE(dialog.ctrls[2].visible);
    EXPECT_FALSE(dialog.ctrls[3].visible);
    area.SetExpanded(dialog, 0);
    // The header reaches down to the bottom of the second control's place.
    EXPECT_EQ(dialog.ctrls[1].rect.height(), 30);
    // The first control moves from y 60 into the marked place at y 10 and, unlike other contained
    // controls, stays visible while collapsed. The header therefore has to reach 10 + 20 = 30,
    // more than the 20 it measures.
    EXPECT_EQ(dialog.ctrls[2].rect.y(), 10);
    EXPECT_TRUE(dialog.ctrls[2].visible);
    EXPECT_FALSE(dialog.ctrls[3].visible);
    area.SetExpanded(dialog, 1);
    EXPECT_EQ(dialog.ctrls[2].rect.y(), 60);
    EXPECT_TRUE(dialog.ctrls[2].visible);
}

// The second argument is the expanded state: the arrow's number is 6 when expanded and 4 when
// collapsed. A text without such an arrow comes back unchanged, even if it has other markup.
TEST(AreaCore, ArrowsTurnWithTheState) {
    EXPECT_EQ(TurnAreaArrow("{B:{fm11:6} }Detaljer", false), "{B:{fm11:4} }Detaljer");
    EXPECT_EQ(TurnAreaArrow("{B:{fm11:4} }Detaljer", true), "{B:{fm11:6} }Detaljer");
    EXPECT_EQ(TurnAreaArrow("{PB:Detaljer}", false), "{PB:Detaljer}");
}

// Link buttons are not in the geometry given to BuildLists, so they are added afterwards to the
// list that holds their text's control. They are then hidden or moved together with it.
TEST(AreaCore, AdoptedLinkButtonsGoWithTheirText) {
    FakeDialog dialog;
    dialog.Add(1, QRect(0, 0, 200, 100), "#AREA");
    dialog.Add(2, QRect(10, 20, 150, 20), "{b:Text} {PB:länk}");
    dialog.Add(3, QRect(10, 150, 150, 20), "Under");
    CAreaCore& area = dialog.MakeArea(1);
    area.BuildLists(dialog.Geometry(), {});
    area.AdoptLinkButton(20001, 2);
    area.AdoptLinkButton(20002, 3);
    // Control 99 is in no list, so its button is not added to either of the lists checked below.
    area.AdoptLinkButton(20003, 99);
    EXPECT_EQ(area.GetLists().contained, (std::vector<int>{2, 20001}));
    EXPECT_EQ(area.GetLists().below, (std::vector<int>{3, 20002}));
}

}  // namespace
