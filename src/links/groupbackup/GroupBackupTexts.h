// The string-table texts of the group backup (groupbackup.strings.inc).
#pragma once

namespace groupbackuptext {

enum : unsigned {
    kBackupCaption = 59789,
    kRestoreCaption = 59790,
    kConfirmCancel = 59795,
    kBackupGroupBox = 59796,
    kBackupDescription = 59797,
    kRestoreGroupBox = 59798,
    kRestoreDescription = 59799,
    kWriteProtected = 59802,
    kReadError = 59804,
    kCannotReadFile = 59805,
    kBackupAborted = 59806,
    kRestoreAborted = 59807,
    kWrongType = 59808,
};

}  // namespace groupbackuptext
