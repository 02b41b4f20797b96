/*
 * Takes apart texts made of flags, a dot and a name. The flag tests go through
 * SplitFieldReference, so a text it rejects answers false in both of them.
 */
#include "model/data/FieldReference.h"

#include "platform/CharCase.h"

namespace {

bool IsSignatoryTitleName(const CString& text) {
    static const char* const kTitles[] = {"STYRELSEORDF.", "Aukt. rev.", "Aukt. rev", "Godk. rev.", "Godk. rev",
                                          "Styrelseled."};
    for (const char* title : kTitles)
        if (text.CompareNoCase(title) == 0) return true;
    return false;
}

}  // namespace

bool SplitFieldReference(const CString& text, CString& flags, CString& name) {
    flags.Empty();
    name.Empty();
    const int dot = text.Find('.');
    // Without the title test "Aukt. rev." would split into the flags "Aukt" and the name " rev.".
    if (dot < 0 || IsSignatoryTitleName(text)) return false;
    flags = text.Left(dot);
    // Later dots stay in the name: "KF.A.B" gives "KF" and "A.B".
    name = text.Mid(dot + 1);
    return true;
}

bool GetFieldReferenceFlags(const CString& text, CString& flags) {
    CString name;
    return SplitFieldReference(text, flags, name);
}

bool HasFieldReferenceFlag(const CString& text, char letter) {
    CString flags;
    if (!GetFieldReferenceFlags(text, flags)) return false;
    flags.MakeUpper();
    return flags.Find(cp1252::ToUpper(letter)) >= 0;
}

CString MakeRowReferenceFlags(bool groupSide) { return groupSide ? "TKF" : "TMF"; }

bool IsMatrixReference(const CString& text) {
    CString flags;
    if (!GetFieldReferenceFlags(text, flags)) return false;
    // "KF.X" passes, while "TKF.X" and "K1.X" do not; empty flags, as in ".X", pass too.
    return !ContainsDigit(flags) && flags.Find('T') < 0 && flags.Find('t') < 0;
}

bool ContainsDigit(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (cp1252::IsDigit(text[i])) return true;
    return false;
}
