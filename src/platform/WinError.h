// The program's error codes. The file-system layer answers with the Windows
// error numbers that the rest of the program tests and reports (file not
// found, path not found, access denied, ...), so errno is mapped onto them in
// one table. Each thread keeps its last error, as the program expects of the
// file operations.
#pragma once

namespace winerr {

enum Code : int {
    kSuccess = 0,
    kInvalidFunction = 1,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kNotEnoughMemory = 8,
    kNotSameDevice = 17,
    kWriteProtect = 19,
    kGenFailure = 31,
    kSharingViolation = 32,
    kNotSupported = 50,
    kBadNetPath = 53,
    kBadNetName = 67,
    kFileExists = 80,
    kInvalidParameter = 87,
    kDiskFull = 112,
    kInvalidName = 123,
    kDirNotEmpty = 145,
    kAlreadyExists = 183,
    kFilenameTooLong = 206,
    kDirectoryInvalid = 267,
    // An entry that cannot be used as a file: a pipe, a socket, a device
    // or a link where a regular file was looked for.
    kCantAccessFile = 1920,
};

// The code of an errno value; anything the table lacks is kGenFailure.
// ENOENT gives kFileNotFound: the file-system layer tells a missing folder on
// the way (kPathNotFound) itself, as it knows the path.
int FromErrno(int errnoValue);

// The calling thread's last error.
int GetLast();
void SetLast(int code);

}  // namespace winerr
