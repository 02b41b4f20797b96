#include <cstdio>

#include "foundation/format/StrUtil.h"
#include "platform/CodePage.h"
#include "shell/Version.h"

int main(int argc, char** argv) {
    const CString line = FormatString("%s %s", SAMTRAK_PRODUCT_NAME, SAMTRAK_PRODUCT_VERSION);
    std::printf("%s\n", codepage::Cp1252ToUtf8(line.view()).c_str());
    return 0;
}
