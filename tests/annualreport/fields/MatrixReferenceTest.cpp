// The data matrix's value of a field reference: which list and year the
// flags choose, texts that are no references, and no value until the
// matrix answers.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/fields/MatrixReference.h"

namespace {

// Installs a matrix that answers with the list, the year and the name.
class EchoMatrix {
public:
    EchoMatrix()
        : m_previous(SetMatrixValueSource([](const CString& name, MatrixList list, bool previousYear) {
              const char* lists[] = {"bolag", "koncern", "andra"};
              return CString(lists[static_cast<int>(list)]) + (previousYear ? " fg " : " ") + name;
          })) {}
    ~EchoMatrix() { SetMatrixValueSource(m_previous); }

private:
    MatrixValueSource m_previous;
};

TEST(MatrixReferenceTest, TheFlagsChooseTheListAndTheYear) {
    EchoMatrix matrix;
    struct Case {
        const char* text;
        int flag;
        const char* value;
    };
    const Case cases[] = {
        {"K.Antal anställda", 1, "koncern Antal anställda"},
        {"kf.Antal anställda", 1, "koncern fg Antal anställda"},
        {"D.Namn", 1, "andra Namn"},
        {"DK.Namn", 1, "koncern Namn"},
        {"FD.Namn", 1, "andra fg Namn"},
        {".Namn", 1, "bolag Namn"},
        {"F.Namn", 1, "bolag fg Namn"},
        {"T1.Namn", 1, "bolag Namn"},
        {"Namn", 0, ""},
        {"Aukt. rev", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CString value = "kvar";
        int flag = -1;
        ResolveMatrixReference(c.text, value, flag);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(value, c.value);
    }
}

TEST(MatrixReferenceTest, WithoutAMatrixAReferenceHasNoValue) {
    const MatrixValueSource previous = SetMatrixValueSource(nullptr);
    CString value = "kvar";
    int flag = -1;
    ResolveMatrixReference("KF.Namn", value, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(value, "");
    SetMatrixValueSource(previous);
}

}  // namespace
