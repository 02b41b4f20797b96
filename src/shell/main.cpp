#include <cstdio>

#include "foundation/format/StrUtil.h"
#include "foundation/format/VersionInfo.h"
#include "foundation/values/Date.h"
#include "platform/CodePage.h"

int main(int argc, char** argv) {
    // Two-digit years typed by the user are read in the window that ends two
    // years from now; nothing changes the rule afterwards.
    CPDate::SetCenturyRule(2, CPDate::GetCurrentYear() + 2);

    const CString line =
        FormatString("%s %s", GetModuleVersionString("ProductName"), GetModuleVersionString("ProductVersion"));
    std::printf("%s\n", codepage::Cp1252ToUtf8(line.view()).c_str());
    return 0;
}
