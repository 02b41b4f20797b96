/*
 * Decides whether a link target may be opened: a web or mail address with something after the
 * scheme, or an absolute path to an existing regular file without execute permission.
 */
#include "uiframework/text/MarkupText.h"

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/CharCase.h"
#include "platform/CodePage.h"

namespace {

bool StartsWithNoCase(const CString& text, const char* prefix) {
    const std::string_view p(prefix);
    return text.view().size() >= p.size() && cp1252::CompareNoCase(text.view().substr(0, p.size()), p) == 0;
}

}  // namespace

bool IsOpenableLinkTarget(const CString& target) {
    if (target.IsEmpty()) return false;
    for (const char ch : target.view()) {
        // Control characters (line breaks included) have no place in an address.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return false;
    }
    for (const char* scheme : {"https://", "http://", "mailto:"}) {
        if (StartsWithNoCase(target, scheme)) return target.GetLength() > static_cast<int>(std::char_traits<char>::length(scheme));
    }
    if (target[0] != '/') return false;
    const std::string path = codepage::Cp1252ToUtf8(target.view());
    struct stat info {};
    // stat follows symbolic links, so the file behind a link is judged. Mode 0644 passes; 0755
    // doesn't.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
}
