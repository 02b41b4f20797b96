// The document tree's commands on the group's attached documents, as the
// shell's WorksheetCommands() answers them (CVerifCommands).
#pragma once

#include <vector>

#include "shell/group/WorksheetCommands.h"

// The attached documents of this year or the previous year in list order,
// with their types.
std::vector<DocTreeAttachment> GetAttachmentEntries(bool previousYear);
// Opens this year's attached document in the desktop's program.
void OpenAttachmentById(int id);
// The properties dialog 184 for the attached document; true on OK (the
// document list is refilled and the group marked changed).
bool EditAttachment(int id, bool previousYear);
// Deletes this year's attached document (the caller asked).
void DeleteAttachmentById(int id);
// Marks the attached document done or removes the mark.
void SetAttachmentDoneById(int id, bool previousYear, bool done);
