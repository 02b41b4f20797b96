// How the group data file is read when a group is opened: handed unchanged
// to the file's reader.
#pragma once

struct GroupReadOptions {
    // No questions about a file of an older program year.
    bool noOldVersionHandling = false;
    // The notices about older files are shown.
    bool showNotices = true;
    // The reader keeps the messages of a bad magic or version back.
    bool quiet = false;
    // Only the head is looked at.
    bool probe = false;
    // Set when the user cancelled the question about an older file.
    bool* cancelled = nullptr;
};
