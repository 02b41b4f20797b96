// The closing check's tests on the tables' group: templates of both sides
// that carry every row code of the group table once (so that a group
// without faults gives headings only), a fake annual report, and the
// findings flattened for comparison.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "setup/BrRrMall.h"
#include "tables/TablesFixture.h"
#include "tables/closingcheck/Check.h"
#include "annualreport/values/CheckReport.h"
#include "tables/closingcheck/ClosingCheckRun.h"

namespace closingchecktest {

using namespace tablestest;

// One finding as the tests compare it.
struct Finding {
    int code;
    int kind;
    int groupKey;
    std::string message;
    std::string detail;
    bool operator==(const Finding&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Finding& f) {
    return out << "{" << f.code << ", " << f.kind << ", " << f.groupKey << ", \"" << f.message << "\", \"" << f.detail
               << "\"}";
}

// Every finding of the list in list order, each followed by its chain.
inline std::vector<Finding> Flatten(const CCheckList& list, bool withHeaders = false) {
    std::vector<Finding> out;
    for (const CCheck* item : list.Items()) {
        if (item->IsHeader() && !withHeaders) continue;
        for (const CCheck* f = item; f; f = f->m_pNext.get())
            out.push_back({f->m_nCode, f->m_nKind, f->m_nGroupKey, f->GetMessage().c_str(), f->GetDetail().c_str()});
    }
    return out;
}

// An annual report of the tests: notes and, per side, the headings and
// tables of the walk.
class FakeReport : public CCheckReportSource {
public:
    bool IsOpen() const override { return open; }
    std::vector<CheckReportNote> CollectNotes() override { return notes; }
    std::vector<CheckReportItem> Walk(bool group) override { return group ? groupItems : parentItems; }

    static CheckReportItem Note(const char* title, const char* references) {
        CheckReportItem item;
        item.isNote = true;
        item.note = {"S1", title, references};
        return item;
    }
    static CheckReportItem Heading() { return CheckReportItem(); }
    static CheckReportItem Table(const char* current, const char* previous = nullptr) {
        CheckReportItem item;
        item.kind = CheckReportItem::kTable;
        if (current) {
            item.hasCurrent = true;
            item.current.ParseStored(current);
        }
        if (previous) {
            item.hasPrevious = true;
            item.previous.ParseStored(previous);
        }
        return item;
    }

    bool open = true;
    std::vector<CheckReportNote> notes;
    std::vector<CheckReportItem> groupItems;
    std::vector<CheckReportItem> parentItems;
};

class ClosingCheckTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // Templates that carry every row code of the group table once: the
        // group's with unique ids from 100, the parent's from 300.
        group->m_pBrSamtrak = MakeTree(100, "Samtrak");
        group->m_pRrSamtrak = MakeTree(200, nullptr);
        group->m_pBrModer = MakeTree(300, "Moder");
        group->m_pRrModer = MakeTree(400, nullptr);
        previousReport = SetCheckReportSource(&report);
    }
    void TearDown() override {
        (void)SetCheckReportSource(previousReport);
        TablesTest::TearDown();
    }

    // A template with a top heading and, when rowsFrom is given, one row
    // per row code of the group table; the end row last.
    std::unique_ptr<CBrRrSamtrakTreeNodePtrList> MakeTree(int firstTag, const char* rowsFrom) {
        auto tree = std::make_unique<CBrRrSamtrakTreeNodePtrList>();
        int tag = firstTag;
        Append(*tree, kBrRrTopRubrik, 0, "Rubrik", "", tag++);
        if (rowsFrom) {
            const CKolumnHanterare& table = group->m_KolumnHanterare;
            for (int row = 0; row < table.GetRowCount(); ++row) {
                const CString code = table.m_RadId.GetAt(row).m_strText;
                if (!code.IsEmpty()) Append(*tree, kBrRrRubrik, 1, table.m_Tablarad.GetAt(row).m_strText, code, tag++);
            }
        }
        Append(*tree, kBrRrSlut, 0, "", "", tag);
        return tree;
    }
    static CBrRrMallNodeInfo* Append(CBrRrTreeNodePtrList& tree, int kind, int level, const CString& name,
                                     const CString& radIds, int tag) {
        auto row = std::make_unique<CBrRrMallNodeInfo>();
        row->kind = kind;
        row->level = level;
        row->text = name;
        row->tag = tag;
        row->m_strRadId = radIds;
        return tree.Append(std::move(row));
    }
    CBrRrTreeNodePtrList& Tree(bool group, bool br) {
        const BrRrMallar mallar = GetOpenGroupMallar();
        return *(group ? (br ? mallar.brSamtrak : mallar.rrSamtrak) : (br ? mallar.brModer : mallar.rrModer));
    }
    CBrRrMallNodeInfo* FindRow(CBrRrTreeNodePtrList& tree, const char* radId) {
        return tree.FindRowByRadId(radId);
    }

    // Sets the cells of the column on the asset total and the equity and
    // liabilities total.
    template <class Column>
    void SetTotals(Column& column, const char* assets, const char* liabilities) {
        column.GetAt(CBolag::FindSummaT(false)).SetFileText(assets);
        column.GetAt(CBolag::FindSummaEfterT(false)).SetFileText(liabilities);
    }

    std::vector<Finding> Run() {
        owner.Clear();
        RunAllClosingChecks(owner.List());
        return Flatten(owner.List());
    }

    FakeReport report;
    CCheckReportSource* previousReport = nullptr;
    CCheckOwner owner;
};

}  // namespace closingchecktest
