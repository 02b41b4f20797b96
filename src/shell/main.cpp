#include <cstdio>

#include "foundation/format/StrUtil.h"
#include "foundation/format/VersionInfo.h"
#include "platform/CodePage.h"

int main(int argc, char** argv) {
    const CString line =
        FormatString("%s %s", GetModuleVersionString("ProductName"), GetModuleVersionString("ProductVersion"));
    std::printf("%s\n", codepage::Cp1252ToUtf8(line.view()).c_str());
    return 0;
}
