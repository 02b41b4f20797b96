// Small environment, value and memory functions shared by the value classes,
// the dialog framework and the grids: the user's locale items, the user and
// module names, the text of the last system error, the longest text of a
// typed value, two comparisons and movable memory blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/CString.h"

// ---------------------------------------------------------------------------
// Locale items

// The locale items the program asks for, by their platform numbers.
enum LocaleItem : int {
    LOCALE_SDECIMAL = 0x0E,
    LOCALE_STHOUSAND = 0x0F,
    LOCALE_SABBREVDAYNAME1 = 0x31,  // Monday ... LOCALE_SABBREVDAYNAME1 + 6 Sunday
    LOCALE_SMONTHNAME1 = 0x38,      // January ... LOCALE_SMONTHNAME1 + 11 December
};

// Answers a locale item with its text, or the empty text when it has none.
using LocaleInfoProvider = std::function<CString(int item)>;

// The program is Swedish: unless a provider is set, the items are those of
// the Swedish locale (decimal ',', thousands no-break space, Swedish day and
// month names). Setting an empty provider brings the Swedish answers back.
// Set on the GUI thread (tests set their own).
void SetUserLocaleProvider(LocaleInfoProvider provider);

// The item of the user's locale; the empty text when it has none.
CString GetUserLocaleInfo(int item);

// The Swedish answer for an item (the default provider).
CString SwedishLocaleInfo(int item);

// ---------------------------------------------------------------------------
// User, module and system error

// The name of the user the process runs as; the empty text when unknown.
CString GetLoggedOnUserName();

// Full path of a loaded module: null means the program itself, any other
// pointer an address inside a loaded shared library. The empty text when it
// cannot be found; *length (when given) receives the text's length, 0 on
// failure, and errno tells why.
CString GetModuleFileNameStr(const void* module, int* length = nullptr);

// "\r\n\r\n" followed by the Swedish text of the calling thread's last system
// error (errno).
CString GetLastErrorText();
// The Swedish text of one errno value, or of a status code of the component
// registry (platform/ComponentRegistry.h).
CString GetSystemErrorText(int osError);

// ---------------------------------------------------------------------------
// Values and texts

// The longest text a typed value of the type id can show; -1 for an id
// without a text form.
int GetTypeMaxTextLength(int typeId);

// Sort comparison of two pointers to text pointers, without regard to case
// (the Swedish ordering): absent texts come first; 0 when either pointer is
// null. Fits qsort.
int CompareStringPtrsNoCase(const void* a, const void* b);

// 0 when both are 0 or more, 1 when both are negative, 2 when the signs differ.
int SignClass64(int64_t a, int64_t b);

// The first occurrence of ch in text, or null (also for a null text).
const char* FindChar(const char* text, char ch);

// ---------------------------------------------------------------------------
// Movable memory blocks
//
// A block is allocated with its size and handed out as a pointer that stays
// valid until the block is resized or freed. A failed allocation reports
// "Out of memory" as a warning and answers null or false.

enum GlobalMemFlags : unsigned {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,  // new bytes are zeroed (also the bytes a resize adds)
};

void* AllocGlobalMem(size_t bytes, unsigned flags);
// Resizes the block to bytes. On success the pointer is replaced by the new
// one; on failure it still points at the old block, unchanged.
bool ReAllocGlobalMem(void*& memory, size_t bytes, unsigned flags);
// Makes the block at least needed bytes long (needed + extra when it has to
// grow); true when it is large enough afterwards.
bool EnsureGlobalMemSize(void*& memory, size_t needed, size_t extra, unsigned flags);
// Frees the block when the pointer is set and sets the pointer to null.
bool FreeGlobalMem(void*& memory);
// The size of a block; 0 for null.
size_t GetGlobalMemSize(const void* memory);
