// The data matrix's value of a field reference: which list and year the
// flags choose, texts that are no references, and no value where the
// matrix holds no list.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/fields/MatrixReference.h"
#include "annualreport/format/MatrixFields.h"
#include "model/company/MatrixIDDictionary.h"

namespace {

// A matrix whose lists tell themselves apart: the group's 10 (previous year
// 11), the second list's 20 (21), the company's 30 (31), for every name.
class ListsMatrix : public CMatrixFieldValues {
public:
    ListsMatrix() {
        Fill(m_group, "10", "11");
        Fill(m_second, "20", "21");
        Fill(m_company, "30", "31");
    }
    const CMatrixIDDictionary* GetDictionary(bool group, bool subsidiaries) const override {
        return group ? &m_group : subsidiaries ? &m_second : &m_company;
    }

private:
    static void Fill(CMatrixIDDictionary& dictionary, const char* amount, const char* previous) {
        for (const char* name : {"Antal anställda", "Namn"}) {
            CArRefPost& post = dictionary.GetOrAdd(name);
            post.m_strBelopp = amount;
            post.m_strFgBelopp = previous;
        }
    }
    CMatrixIDDictionary m_group;
    CMatrixIDDictionary m_second;
    CMatrixIDDictionary m_company;
};

TEST(MatrixReferenceTest, TheFlagsChooseTheListAndTheYear) {
    const ListsMatrix matrix;
    struct Case {
        const char* text;
        int flag;
        const char* value;
    };
    const Case cases[] = {
        {"K.Antal anställda", 1, "10"},
        {"kf.Antal anställda", 1, "11"},
        {"D.Namn", 1, "20"},
        {"DK.Namn", 1, "10"},
        {"FD.Namn", 1, "21"},
        {".Namn", 1, "30"},
        {"F.Namn", 1, "31"},
        {"T1.Namn", 1, "30"},
        {"K.Okänd", 1, ""},
        {"Namn", 0, ""},
        {"Aukt. rev", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CString value = "kvar";
        int flag = -1;
        ResolveMatrixReference(c.text, value, flag, matrix);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(value, c.value);
    }
}

TEST(MatrixReferenceTest, WithoutTheListAReferenceHasNoValue) {
    const CMatrixLiveValues none(nullptr, nullptr, nullptr);
    CString value = "kvar";
    int flag = -1;
    ResolveMatrixReference("KF.Namn", value, flag, none);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(value, "");
}

}  // namespace
