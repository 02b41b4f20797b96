// The import's part of the shell's sub-group import
// (shell/groupio/SubGroupImport.h): the head of a sub-group file read by
// the import's header reader, the choice of way (dialog 206), the export
// of the other installation (dialog 207), and the shell's import installed
// where the balance import and the annual-report data import call it.
#pragma once

void InstallSubGroupImport();
