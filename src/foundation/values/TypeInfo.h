// The two abstract bases of every typed value of the library.
//
// CPTypeInfo lets generic code ask which kind of value it holds (the grid
// engine keeps the same ids in the low five bits of a cell's type code);
// CPFormatBaseClass is how the formatter asks a value to print itself for one
// conversion spec such as "%N", "%D", "%T" or "%O".
#pragma once

#include "platform/CString.h"

// Type ids reported by GetTypeId. Derived classes keep their base's id.
enum PTypeId : int {
    PTYPE_STRING = 1,     // CDString
    PTYPE_INT = 2,        // CInt, CDInt
    PTYPE_LONG = 4,       // CLong
    PTYPE_DATE = 6,       // CPDate, CPDateEx, CDDate
    PTYPE_TIME = 7,       // CPTime, CPTimeEx
    PTYPE_NUM0 = 8,       // CNum0 ... CNum6: 8 + number of decimals
    PTYPE_NUM1 = 9,
    PTYPE_NUM2 = 10,
    PTYPE_NUM3 = 11,
    PTYPE_NUM4 = 12,
    PTYPE_NUM5 = 13,
    PTYPE_NUM6 = 14,      // also CNum itself, which keeps six decimals
    PTYPE_ORGNO = 16,     // CPOrgNo, CPOrgNoEx
    PTYPE_DATETIME = 18,  // CPDateTimeEx
};

class CPTypeInfo {
public:
    CPTypeInfo() = default;
    CPTypeInfo(const CPTypeInfo&) = default;
    CPTypeInfo& operator=(const CPTypeInfo&) = default;
    virtual ~CPTypeInfo() = default;

    // No value class of the library answers true, whatever it holds.
    virtual bool IsNull() const { return false; }
    virtual int GetTypeId() const = 0;
};

// What a value prints for a conversion spec its class does not take.
inline const CString& BadSpecText() {
    static const CString text("###");
    return text;
}

class CPFormatBaseClass {
public:
    CPFormatBaseClass() = default;
    CPFormatBaseClass(const CPFormatBaseClass&) = default;
    CPFormatBaseClass& operator=(const CPFormatBaseClass&) = default;
    virtual ~CPFormatBaseClass() = default;

    // The value's text for one conversion spec, exactly as it is to stand in
    // the finished text. spec runs from the '%' through the letter (at most
    // 28 characters); modifier is the character before the letter when the
    // spec is longer than two characters and that character is one of
    // 'h', 'l', 'L', 'm', otherwise ' '. A letter, modifier or shape the
    // class does not take gives "###". The modifier 'm' asks for the form the
    // program writes into XML.
    virtual CString GetFormattedString(const char* spec, int specLength, char letter, char modifier) const = 0;
};
