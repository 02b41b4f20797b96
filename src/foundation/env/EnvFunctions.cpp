/*
 * Answers questions about the process and its user from the operating system and from fixed
 * Swedish tables, and keeps heap blocks that know their own size. Locale lookups go to a
 * replaceable provider held behind a mutex, and to SwedishLocaleInfo while none is set. System
 * names arrive as UTF-8 and leave as cp1252. The memory functions share one layout, a header
 * directly before the bytes handed out, so a pointer given to them must come from AllocGlobalMem
 * or ReAllocGlobalMem.
 */
#include "foundation/env/EnvFunctions.h"
#include "foundation/env/Message.h"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/env/TraceLog.h"
#include "foundation/format/StrUtil.h"
#include "platform/CharCase.h"
#include "platform/CodePage.h"
#include "platform/ComponentRegistry.h"

// ---------------------------------------------------------------------------
// Locale items

namespace {

// Built on first use, so a call made while other globals are still being initialized finds a ready
// mutex. Every access to LocaleProvider() happens with it held.
std::mutex& LocaleMutex() {
    static std::mutex m;
    return m;
}

LocaleInfoProvider& LocaleProvider() {
    static LocaleInfoProvider provider;
    return provider;
}

}  // namespace

CString SwedishLocaleInfo(int item) {
    static const char* const kDays[7] = {"mån", "tis", "ons", "tor", "fre", "lör", "sön"};
    static const char* const kMonths[12] = {"januari", "februari", "mars",      "april",   "maj",      "juni",
                                            "juli",    "augusti",  "september", "oktober", "november", "december"};
    switch (item) {
        case LOCALE_SDECIMAL: return CString(",");
        case LOCALE_STHOUSAND: return CString("\xA0");
        default: break;
    }
    // The day range ends where the months begin: 0x31 + 7 is 0x38, which is LOCALE_SMONTHNAME1.
    // Item 0x33 gives index 2, "ons"; item 0x38 fails this test and becomes month index 0,
    // "januari".
    if (item >= LOCALE_SABBREVDAYNAME1 && item < LOCALE_SABBREVDAYNAME1 + 7) {
        return CString(kDays[item - LOCALE_SABBREVDAYNAME1]);
    }
    if (item >= LOCALE_SMONTHNAME1 && item < LOCALE_SMONTHNAME1 + 12) return CString(kMonths[item - LOCALE_SMONTHNAME1]);
    return CString();
}

void SetUserLocaleProvider(LocaleInfoProvider provider) {
    std::lock_guard lock(LocaleMutex());
    LocaleProvider() = std::move(provider);
}

CString GetUserLocaleInfo(int item) {
    LocaleInfoProvider provider;
    {
        std::lock_guard lock(LocaleMutex());
        // The provider is copied under the lock and called after it is released. The mutex is not
        // recursive, so a provider that itself asked for a locale item or set another provider
        // would otherwise deadlock.
        provider = LocaleProvider();
    }
    return provider ? provider(item) : SwedishLocaleInfo(item);
}

// ---------------------------------------------------------------------------
// User, module and system error

CString GetLoggedOnUserName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system states no limit; the size is then only a first guess,
    // which the loop below enlarges.
    if (size <= 0) size = 16384;
    std::vector<char> buffer(static_cast<size_t>(size));
    struct passwd entry {};
    struct passwd* found = nullptr;
    // ERANGE means the entry did not fit, so the buffer doubles and the lookup repeats. From 16384
    // bytes that is at most six doublings, to 1 MiB, where the loop gives up and found stays null.
    while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (!found || !found->pw_name) return CString();
    // The name lies inside buffer, so it has to be converted to a text of its own before the
    // function returns.
    return codepage::Utf8ToCp1252(found->pw_name);
}

CString GetModuleFileNameStr(const void* module, int* length) {
    std::string path;
    if (!module) {
        std::string buffer(PATH_MAX, '\0');
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        // readlink adds no terminator and cuts a long path silently. A count equal to the buffer
        // size may therefore be a cut path and is treated as not found.
        if (n > 0 && static_cast<size_t>(n) < buffer.size()) path.assign(buffer.data(), static_cast<size_t>(n));
    } else {
        Dl_info info{};
        if (::dladdr(module, &info) != 0 && info.dli_fname) {
            path = info.dli_fname;
        } else {
            // dladdr does not report through errno, so the reason is set here; readlink above sets
            // its own.
            errno = ENOENT;
        }
    }
    CString result = codepage::Utf8ToCp1252(path);
    // The length is that of the converted text. In UTF-8 a letter such as "å" takes two bytes, in
    // cp1252 one, so the length of path could be larger.
    if (length) *length = result.GetLength();
    return result;
}

CString GetSystemErrorText(int osError) {
    struct Entry {
        int code;
        const char* text;
    };
    static const Entry kTexts[] = {
        {0, "Åtgärden har slutförts."},
        {ENOENT, "Det går inte att hitta filen."},
        {ENOTDIR, "Det går inte att hitta sökvägen."},
        {EACCES, "Åtkomst nekad."},
        {EPERM, "Åtkomst nekad."},
        {EROFS, "Mediet är skrivskyddat."},
        {EISDIR, "Sökvägen är en mapp."},
        {EEXIST, "Filen finns redan."},
        {ENOTEMPTY, "Mappen är inte tom."},
        {EBUSY, "Filen används av en annan process."},
        {ETXTBSY, "Filen används av en annan process."},
        {EMFILE, "Systemet kan inte öppna fler filer."},
        {ENFILE, "Systemet kan inte öppna fler filer."},
        {ENOMEM, "Det finns inte tillräckligt med minne för att utföra åtgärden."},
        {ENOSPC, "Det finns inte tillräckligt med utrymme på disken."},
        {EDQUOT, "Diskkvoten är överskriden."},
        {EFBIG, "Filen är för stor."},
        {EIO, "Det gick inte att läsa från eller skriva till enheten."},
        {ENAMETOOLONG, "Filnamnet är för långt."},
        {EINVAL, "Parametern är felaktig."},
        {EXDEV, "Det går inte att flytta filen till en annan enhet."},
        {ELOOP, "Sökvägen innehåller för många symboliska länkar."},
        {ENXIO, "Det är ingen vanlig fil."},
        {ETIMEDOUT, "Tidsgränsen för åtgärden överskreds."},
        {ECONNREFUSED, "Anslutningen nekades."},
        {ENETUNREACH, "Nätverket går inte att nå."},
        // The status codes of the component registry (negative as ints, so
        // they never meet an errno value).
        {REGDB_E_CLASSNOTREG, "Klassen är inte registrerad."},
        {E_NOINTERFACE, "Gränssnittet stöds inte."},
        {E_POINTER, "Ogiltig pekare."},
        {E_FAIL, "Ospecificerat fel."},
    };
    // The first matching entry wins. A code outside the table still gives a text: 9999 becomes
    // "Systemfel 9999.".
    for (const Entry& e : kTexts) {
        if (e.code == osError) return CString(e.text);
    }
    return FormatString("Systemfel %d.", osError);
}

CString GetLastErrorText() {
    // errno is saved before any text is built, since an allocation on the way could change it.
    const int osError = errno;
    return CString("\r\n\r\n") + GetSystemErrorText(osError);
}

// ---------------------------------------------------------------------------
// Values and texts

int GetTypeMaxTextLength(int typeId) {
    switch (typeId) {
        case 2:
        case 4: return 14;
        case 6: return 10;
        case 7: return 8;
        case 16:
        case 17: return 13;
        case 19: return 23;
        // Ids 8 to 14 share one length: 9 gives 23, while 15 falls outside the range and gives -1.
        default: return typeId >= 8 && typeId <= 14 ? 23 : -1;
    }
}

int CompareStringPtrsNoCase(const void* a, const void* b) {
    if (!a || !b) return 0;
    // qsort passes the addresses of the array's elements, and the elements are themselves text
    // pointers, hence the extra dereference.
    const char* ta = *static_cast<const char* const*>(a);
    const char* tb = *static_cast<const char* const*>(b);
    if (!ta) return tb ? -1 : 0;
    if (!tb) return 1;
    const int c = cp1252::CollateNoCase(ta, tb);
    // The result is reduced to -1, 0 or 1, so callers may compare it with these values directly.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int SignClass64(int64_t a, int64_t b) {
    // Zero counts as positive here: (0, 5) gives 0, (0, -5) gives 2.
    if (a >= 0 && b >= 0) return 0;
    if (a < 0 && b < 0) return 1;
    return 2;
}

// Searching for '\0' finds the terminator, not null, as strchr counts it as part of the text.
const char* FindChar(const char* text, char ch) { return text ? std::strchr(text, ch) : nullptr; }

// ---------------------------------------------------------------------------
// Movable memory blocks

namespace {

// A block carries its size in a header before the bytes handed out.
struct alignas(std::max_align_t) BlockHeader {
    // The bytes the caller asked for, without the header. The struct's alignment keeps the bytes
    // after it as well aligned as malloc's own result.
    size_t size;
};

// A 32-bit program never got a block of 2 GiB; a request above that is a
// miscount, refused like any other failed allocation.
constexpr size_t kMaxBlock = 0x7FFFFFFF;

// Reported exactly as a library warning: beep, then collected or shown.
void ReportOutOfMemory() { MessageWarning("Out of memory"); }

// Steps back from the handed-out bytes to the header. The pointer must be the exact start of a
// block; one into its middle would read stray bytes as a size.
BlockHeader* HeaderOf(const void* memory) {
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(const_cast<void*>(memory)) - sizeof(BlockHeader));
}

}  // namespace

size_t GetGlobalMemSize(const void* memory) { return memory ? HeaderOf(memory)->size : 0; }

void* AllocGlobalMem(size_t bytes, unsigned flags) {
    // The limit is tested first, which also keeps the sum with the header from wrapping around.
    void* raw = bytes <= kMaxBlock ? std::malloc(sizeof(BlockHeader) + bytes) : nullptr;
    if (!raw) {
        ReportOutOfMemory();
        return nullptr;
    }
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = bytes;
    void* memory = header + 1;
    // Of the flags, GMEM_ZEROINIT alone has an effect; without it the bytes are left
    // uninitialized.
    if (flags & GMEM_ZEROINIT) std::memset(memory, 0, bytes);
    return memory;
}

bool ReAllocGlobalMem(void*& memory, size_t bytes, unsigned flags) {
    if (!memory) {
        void* fresh = AllocGlobalMem(bytes, flags);
        if (!fresh) return false;
        memory = fresh;
        return true;
    }
    BlockHeader* header = HeaderOf(memory);
    // Read before realloc, which may move or release the old header; the zeroing below needs the
    // old size.
    const size_t old = header->size;
    // realloc leaves the old block untouched when it fails, so the caller's
    // pointer stays valid.
    void* raw = bytes <= kMaxBlock ? std::realloc(header, sizeof(BlockHeader) + bytes) : nullptr;
    if (!raw) {
        ReportOutOfMemory();
        return false;
    }
    header = static_cast<BlockHeader*>(raw);
    header->size = bytes;
    memory = header + 1;
    // Just the added bytes are cleared: growing from 100 to 160 zeroes bytes 100 to 159, and
    // shrinking clears nothing.
    if ((flags & GMEM_ZEROINIT) && bytes > old) std::memset(static_cast<char*>(memory) + old, 0, bytes - old);
    return true;
}

bool EnsureGlobalMemSize(void*& memory, size_t needed, size_t extra, unsigned flags) {
    const size_t size = GetGlobalMemSize(memory);
    // This function grows an existing block and never makes the first one: null and a block of 0
    // bytes are both refused with the warning.
    if (size == 0) {
        ReportOutOfMemory();
        return false;
    }
    if (size >= needed) return true;
    // needed is tested first so that the subtraction cannot wrap below zero. A block of 80 bytes
    // with needed 100 and extra 50 goes on to become 150 bytes; one of 120 bytes was already
    // accepted above.
    if (needed > kMaxBlock || extra > kMaxBlock - needed) {
        ReportOutOfMemory();
        return false;
    }
    return ReAllocGlobalMem(memory, needed + extra, flags);
}

bool FreeGlobalMem(void*& memory) {
    if (memory) {
        std::free(HeaderOf(memory));
        // Clearing the caller's pointer makes a second call harmless. Other copies of the pointer
        // are not cleared and must not be used again.
        memory = nullptr;
    }
    return true;
}
