// Ownership of the document tree: a bounded random run of inserts,
// detaches, moves, copies, choices and deletes (some at indexes that do
// not fit) on a document, checked after every step against a plain model
// kept beside it. Under the sanitizers a leak or a double free fails the
// run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RoundTripProperty.h"
#include "annualreport/ReportTestSupport.h"

namespace {

using namespace reporttest;

// The plain model: a heading's name, its alternatives' count, the name of
// its chosen alternative (empty: none) and its sub-headings.
struct PlainRub {
    // Names come from one counter, so no two headings in the tree share one. MoveTop and MoveSub
    // find headings by name and depend on that.
    std::string name;
    int alts = 0;
    std::string current;
    std::vector<PlainRub> subs;
};

// Each operation draws its arguments once and applies them to both m_doc and m_plain, so the two
// can only part where the document behaves differently from the model. The operations check return
// values on the spot; the state of the whole tree is left to Compare, which the caller runs after
// each Step.
class OwnershipRun {
public:
    explicit OwnershipRun(unsigned seed) : m_gen(seed), m_doc(CString("Årsredovisning")) {}

    void Step() {
        switch (m_gen.Int(0, 9)) {
            case 0: InsertTop(); break;
            case 1: InsertSub(); break;
            case 2: DeleteTop(); break;
            case 3: DeleteSub(); break;
            case 4: DetachTopToSub(); break;
            case 5: DetachSubToTop(); break;
            case 6: MoveTop(); break;
            case 7: CopyHeading(); break;
            case 8: Choose(); break;
            default: MoveSub(); break;
        }
    }

    // The document as the plain model has it, or where it parts from it.
    std::string Compare() const {
        // The counts must agree before the loop, which uses the document's indexes on m_plain.
        if (m_doc.GetRubCount() != static_cast<int>(m_plain.size())) return "top count";
        for (int i = 0; i < m_doc.GetRubCount(); ++i) {
            const std::string diff = CompareRub(*m_doc.GetRub(i), m_plain[static_cast<size_t>(i)]);
            if (!diff.empty()) return diff;
        }
        return std::string();
    }

    int Size() const { return static_cast<int>(m_plain.size()); }

private:
    // Walks both trees depth first and returns the first difference in words; an empty string
    // means they agree down to the last sub-heading.
    static std::string CompareRub(const CReportRub& rub, const PlainRub& plain) {
        if (rub.GetName().str() != plain.name) return "name " + rub.GetName().str() + " for " + plain.name;
        if (rub.GetAltCount() != plain.alts) return "alternatives of " + plain.name;
        // The choice is read with PeekCurrentAlt because GetCurrentAlt makes a choice when there
        // is none (see Choose), and a comparison must not change the document.
        const CReportAlt* current = rub.PeekCurrentAlt();
        if ((current ? current->GetName().str() : std::string()) != plain.current) return "choice of " + plain.name;
        if (rub.GetSubRubCount() != static_cast<int>(plain.subs.size())) return "sub count of " + plain.name;
        for (int i = 0; i < rub.GetSubRubCount(); ++i) {
            const std::string diff = CompareRub(*rub.GetSubRub(i), plain.subs[static_cast<size_t>(i)]);
            if (!diff.empty()) return diff;
        }
        return std::string();
    }

    std::string NewName() { return "R" + std::to_string(++m_names); }

    // A new heading with 0 to 2 alternatives, sometimes with sub-headings.
    std::unique_ptr<CReportRub> NewRub(PlainRub& plain) {
        // Fills plain with the same shape as the heading it returns. The sub-headings are made
        // without alternatives, which the default of 0 in PlainRub matches.
        plain.name = NewName();
        plain.alts = m_gen.Int(0, 2);
        auto rub = Rub(plain.name.c_str(), plain.alts);
        for (int i = m_gen.Int(0, 2); i > 0; --i) {
            PlainRub sub;
            sub.name = NewName();
            rub->AddSubRub(Rub(sub.name.c_str()));
            plain.subs.push_back(sub);
        }
        return rub;
    }

    // An index, now and then one that does not fit.
    int Index(int count) {
        // About one draw in seven is meant not to fit. With count 0 the ordinary draw below gives
        // 0, which does not fit either, so callers must test the index themselves.
        if (m_gen.Int(0, 6) == 0) return m_gen.Pick(std::vector<int>{-1, count + 1, 1000});
        return m_gen.Int(0, std::max(0, count - 1));
    }

    void InsertTop() {
        PlainRub plain;
        auto rub = NewRub(plain);
        // Size() is a valid place here and appends, so the indexes that do not fit are -1 and
        // Size() + 1. With 3 headings, 0 to 3 are accepted and 4 is refused.
        const int at = m_gen.Int(0, 5) == 0 ? m_gen.Pick(std::vector<int>{-1, Size() + 1}) : m_gen.Int(0, Size());
        // The heading is offered even when the index does not fit. A refused one must still be
        // freed exactly once, which the sanitizers watch.
        const int result = m_doc.InsertRub(at, std::move(rub));
        if (at >= 0 && at <= Size()) {
            EXPECT_EQ(result, 1);
            m_plain.insert(m_plain.begin() + at, plain);
        } else {
            EXPECT_EQ(result, 0);
        }
    }

    void InsertSub() {
        if (m_plain.empty()) return InsertTop();
        const int top = m_gen.Int(0, Size() - 1);
        PlainRub plain;
        auto rub = NewRub(plain);
        // The reference stays valid because m_plain itself does not change in this method, only
        // the parent's list of subs.
        PlainRub& parent = m_plain[static_cast<size_t>(top)];
        const int at = m_gen.Int(0, static_cast<int>(parent.subs.size()));
        EXPECT_EQ(m_doc.GetRub(top)->InsertSubRub(at, std::move(rub)), 1);
        parent.subs.insert(parent.subs.begin() + at, plain);
    }

    void DeleteTop() {
        const int at = Index(Size());
        const bool fits = at >= 0 && at < Size();
        // RemoveRub takes the heading itself, so that way is used only for an index that has one.
        // Other indexes go to DeleteRub, which must answer 0.
        if (m_gen.Bool() && fits) {
            EXPECT_EQ(m_doc.RemoveRub(m_doc.GetRub(at)), 1);
        } else {
            EXPECT_EQ(m_doc.DeleteRub(at), fits ? 1 : 0);
        }
        if (fits) m_plain.erase(m_plain.begin() + at);
    }

    void DeleteSub() {
        if (m_plain.empty()) return;
        const int top = m_gen.Int(0, Size() - 1);
        PlainRub& parent = m_plain[static_cast<size_t>(top)];
        const int count = static_cast<int>(parent.subs.size());
        const int at = Index(count);
        const bool fits = at >= 0 && at < count;
        EXPECT_EQ(m_doc.GetRub(top)->DeleteSubRub(at), fits ? 1 : 0);
        if (fits) parent.subs.erase(parent.subs.begin() + at);
    }

    void DetachTopToSub() {
        // One heading moves and another receives it, so two are needed.
        if (Size() < 2) return;
        const int from = m_gen.Int(0, Size() - 1);
        std::unique_ptr<CReportRub> rub = m_doc.DetachRub(from);
        // A failed ASSERT leaves this method only. The run goes on to Compare, which then reports
        // how the trees differ.
        ASSERT_NE(rub, nullptr);
        // The model's heading is copied out before erase destroys it. Its sub-headings go along,
        // as they do with the detached heading.
        PlainRub plain = m_plain[static_cast<size_t>(from)];
        m_plain.erase(m_plain.begin() + from);
        // Drawn after the erase, when Size() no longer counts the detached heading. The index
        // therefore fits both sides, and a heading can never land under itself.
        const int to = m_gen.Int(0, Size() - 1);
        EXPECT_GE(m_doc.GetRub(to)->AddSubRub(std::move(rub)), 0);
        m_plain[static_cast<size_t>(to)].subs.push_back(plain);
    }

    void DetachSubToTop() {
        if (m_plain.empty()) return;
        const int top = m_gen.Int(0, Size() - 1);
        PlainRub& parent = m_plain[static_cast<size_t>(top)];
        const int count = static_cast<int>(parent.subs.size());
        const int at = Index(count);
        std::unique_ptr<CReportRub> rub = m_doc.GetRub(top)->DetachSubRub(at);
        // With an index that does not fit, DetachSubRub must give null and leave the tree alone,
        // so the model stays as it is.
        if (at < 0 || at >= count) {
            EXPECT_EQ(rub, nullptr);
            return;
        }
        ASSERT_NE(rub, nullptr);
        PlainRub plain = parent.subs[static_cast<size_t>(at)];
        parent.subs.erase(parent.subs.begin() + at);
        const int to = m_gen.Int(0, Size());
        EXPECT_EQ(m_doc.InsertRub(to, std::move(rub)), 1);
        // This insert may move the elements of m_plain and leave parent dangling, so parent is not
        // used after it.
        m_plain.insert(m_plain.begin() + to, plain);
    }

    // A move in the document by the rules of MoveRubDown and MoveRubUp.
    void MoveTop() {
        if (m_plain.empty()) return;
        const int i = m_gen.Int(0, Size() - 1);
        const bool down = m_gen.Bool();
        const bool withTarget = m_gen.Bool();
        const int t = withTarget ? m_gen.Int(0, Size() - 1) : -1;
        const CString name = m_plain[static_cast<size_t>(i)].name.c_str();
        const CString target = withTarget ? CString(m_plain[static_cast<size_t>(t)].name.c_str()) : CString();
        // The result is 1 even when the heading is already at the end it moves towards and stays
        // there.
        EXPECT_EQ(down ? m_doc.MoveRubDown(name, target) : m_doc.MoveRubUp(name, target), 1);
        int to = down ? i + 1 : i - 1;
        // The index is the one after the heading has been taken out. In A B C D E, moving B (1)
        // down to E (4) gives 3 and A C D B E, just before the target; moving E up to B gives 2
        // and A B E C D, just after it. A neighbour in the direction of the move is passed
        // instead: B down to C gives A C B D E. A target on the other side gives its own index.
        if (withTarget) to = down ? (t > i + 1 ? t - 1 : t) : (t < i - 1 ? t + 1 : t);
        // The last heading does not move down nor the first up, whatever the target. Without a
        // target, to would also lie outside the list here.
        if (down ? i == Size() - 1 : i == 0) return;
        PlainRub moved = m_plain[static_cast<size_t>(i)];
        m_plain.erase(m_plain.begin() + i);
        m_plain.insert(m_plain.begin() + to, moved);
    }

    void MoveSub() {
        if (m_plain.empty()) return;
        PlainRub& parent = m_plain[static_cast<size_t>(m_gen.Int(0, Size() - 1))];
        CReportRub& rub = *m_doc.GetRubByName(parent.name.c_str());
        const int count = static_cast<int>(parent.subs.size());
        if (count == 0) {
            // A name that no sub-heading has gives 0, whereas a known name gives 1 even if it
            // cannot move further.
            EXPECT_EQ(rub.MoveSubRubDown("nobody"), 0);
            return;
        }
        const int i = m_gen.Int(0, count - 1);
        const bool down = m_gen.Bool();
        EXPECT_EQ(down ? rub.MoveSubRubDown(parent.subs[static_cast<size_t>(i)].name.c_str())
                       : rub.MoveSubRubUp(parent.subs[static_cast<size_t>(i)].name.c_str()),
                  1);
        const int to = down ? i + 1 : i - 1;
        // A sub-heading changes place with its neighbour. The first one moved up gives -1 and the
        // last one moved down gives count, and then the order stays.
        if (to >= 0 && to < count) std::swap(parent.subs[static_cast<size_t>(i)], parent.subs[static_cast<size_t>(to)]);
    }

    // A copy (deep or flat) of a heading goes in beside it under new names.
    void CopyHeading() {
        if (m_plain.empty()) return;
        const int at = m_gen.Int(0, Size() - 1);
        const bool deep = m_gen.Bool();
        auto copy = std::make_unique<CReportRub>(*m_doc.GetRub(at), deep);
        PlainRub plain = m_plain[static_cast<size_t>(at)];
        // A flat copy lacks the sub-headings but keeps the alternatives and the choice, so only
        // subs is cleared. This must come before Rename, which expects both trees to have the same
        // shape.
        if (!deep) plain.subs.clear();
        Rename(*copy, plain);
        EXPECT_EQ(m_doc.InsertRub(at + 1, std::move(copy)), 1);
        m_plain.insert(m_plain.begin() + at + 1, plain);
        // A copy of the document takes none of the headings.
        CReportDoc docCopy(m_doc);
        // docCopy is destroyed on return. If it held any of the headings, they would be freed
        // again with m_doc.
        EXPECT_EQ(docCopy.GetRubCount(), 0);
    }

    // Renames both trees in step, so plain.subs must have an entry for each sub-heading of rub.
    // Without new names, a search by name could find the source instead of the copy.
    void Rename(CReportRub& rub, PlainRub& plain) {
        plain.name = NewName();
        rub.m_strName = plain.name.c_str();
        for (int i = 0; i < rub.GetSubRubCount(); ++i) Rename(*rub.GetSubRub(i), plain.subs[static_cast<size_t>(i)]);
    }

    // A choice of alternative, sometimes one that does not exist.
    void Choose() {
        if (m_plain.empty()) return;
        const int top = m_gen.Int(0, Size() - 1);
        PlainRub& plain = m_plain[static_cast<size_t>(top)];
        CReportRub& rub = *m_doc.GetRub(top);
        if (m_gen.Int(0, 3) == 0) {
            CReportAlt* current = rub.GetCurrentAlt();
            // GetCurrentAlt chooses the first alternative when none is chosen, and the model has
            // to follow. An earlier choice is kept, and a heading without alternatives gives null.
            if (plain.current.empty() && plain.alts > 0) plain.current = "Alt 1";
            EXPECT_EQ(current != nullptr, plain.alts > 0);
            return;
        }
        const int index = Index(plain.alts);
        const int result = rub.SelectAlt(index);
        if (index >= 0 && index < plain.alts) {
            EXPECT_EQ(result, 1);
            // Alternatives are named from 1, so index 1 is "Alt 2". A refused index leaves the
            // earlier choice standing.
            plain.current = "Alt " + std::to_string(index + 1);
        } else {
            EXPECT_EQ(result, 0);
        }
    }

    roundtrip::Generator m_gen;
    CReportDoc m_doc;
    std::vector<PlainRub> m_plain;
    // Counts through the whole run and is never set back, so a deleted heading's name does not
    // return.
    int m_names = 0;
};

class OwnershipPropertyTest : public ReportTest {};

TEST_F(OwnershipPropertyTest, TheTreeFollowsThePlainModel) {
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        // Each seed gets a new document, destroyed at the end of its turn, so the tree left after
        // 400 steps is freed under the sanitizers too.
        OwnershipRun run(seed);
        for (int step = 0; step < 400; ++step) {
            run.Step();
            const std::string diff = run.Compare();
            // Stops at the first difference, since later steps would start from trees that no
            // longer match.
            ASSERT_EQ(diff, "") << "after step " << step;
        }
    }
}

}  // namespace
