/*
 * Translates errno values into the program's codes by searching a constant table, and holds a
 * last-error code per thread. The two parts are independent: FromErrno only returns its result, so
 * a caller that wants it kept must pass it to SetLast.
 */
#include "platform/WinError.h"

#include <cerrno>

namespace winerr {

namespace {

struct ErrnoCode {
    int errnoValue;
    int code;
};

// Anything not listed is a general failure.
constexpr ErrnoCode kTable[] = {
    {ENOENT, kFileNotFound},
    {ENOTDIR, kPathNotFound},
    {ELOOP, kPathNotFound},
    {EACCES, kAccessDenied},
    {EPERM, kAccessDenied},
    {EISDIR, kAccessDenied},
    {EEXIST, kAlreadyExists},
    {ENOTEMPTY, kDirNotEmpty},
    {ENAMETOOLONG, kFilenameTooLong},
    {EINVAL, kInvalidParameter},
    {EILSEQ, kInvalidName},
    {EMFILE, kTooManyOpenFiles},
    {ENFILE, kTooManyOpenFiles},
    {ENOMEM, kNotEnoughMemory},
    {EXDEV, kNotSameDevice},
    {EROFS, kWriteProtect},
    {EBUSY, kSharingViolation},
    {ETXTBSY, kSharingViolation},
    {ENOSPC, kDiskFull},
    {EDQUOT, kDiskFull},
    {EFBIG, kDiskFull},
    {ENOTSUP, kNotSupported},
    {ENXIO, kCantAccessFile},
    // A network file system whose server cannot be reached, and one whose
    // export has gone away.
    {EHOSTDOWN, kBadNetPath},
    {EHOSTUNREACH, kBadNetPath},
    {ENETDOWN, kBadNetPath},
    {ENETUNREACH, kBadNetPath},
    {ETIMEDOUT, kBadNetPath},
    {ECONNREFUSED, kBadNetPath},
    {ESTALE, kBadNetName},
    {EREMOTEIO, kBadNetName},
};

// Starts as kSuccess in each new thread and keeps its value until that thread's next SetLast;
// reading it does not reset it.
thread_local int t_lastError = kSuccess;

}  // namespace

int FromErrno(int errnoValue) {
    // Zero has no row in the table and would otherwise come out as kGenFailure.
    if (errnoValue == 0) return kSuccess;
    // The first matching row wins. Several errno values share a code (EMFILE and ENFILE both give
    // 4), so the errno cannot be recovered from the result.
    for (const ErrnoCode& entry : kTable)
        if (entry.errnoValue == errnoValue) return entry.code;
    return kGenFailure;
}

int GetLast() { return t_lastError; }
void SetLast(int code) { t_lastError = code; }

}  // namespace winerr
