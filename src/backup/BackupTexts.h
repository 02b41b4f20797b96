// The string-table texts of the backup engine (backup.strings.inc).
#pragma once

namespace backuptext {

enum : unsigned {
    kNoMailProgram = 607,
    kTempFolderFailed = 718,
    kWrongArchiveType = 796,
    kOpenError = 797,
    kFolderMissing = 798,
    kTargetNotEmpty = 799,
    kWriteProtected = 800,
    kBackupPresent = 801,
    kInsertVolume = 802,
    kInsertLastVolume = 803,
    kDuplicateModule = 804,
    kWriteError = 805,
    kReadError = 806,
    kBackupDone = 807,
    kNameTooLong = 808,
    kNameTooLongButtons = 809,
    kBackupAborted = 832,
    kRestoreAborted = 833,
    kOutOfMemory = 834,
    kDoneButtons = 846,
    kFileFilter = 861,
    kRestoreTitle = 862,
    kBackupTitle = 863,
    kFileNotFound = 864,
    kHashInName = 865,
    kNameNotAllowed = 866,
    kNoRoom = 867,
    kReplaceFile = 870,
    kExtension = 874,
    kNewerVersion = 875,
    kBurnFailed = 905,
    kRestoreDone = 908,
    // The volume limit cannot take the next unit of the archive.
    kLimitTooSmall = 3960,
    // A file whose name the archive cannot carry.
    kNameNotStorable = 3961,
    // A volume file that is damaged or cut, named.
    kVolumeDamaged = 3962,
    // The engine's own question for the folder of a volume to be written.
    kChooseVolumeFolder = 3963,
    // Where a record-by-record read put the files.
    kSequentialDone = 3964,
    // Files of a folder that could not take their final names.
    kRenameFailed = 3965,
    // The entries of the source folders that are no regular files, listed.
    kLeftOut = 3966,
};

}  // namespace backuptext
