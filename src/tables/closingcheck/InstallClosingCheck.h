// Installs the closing check into the program: the group's marked-done
// record, the template editor's answers, the places a finding leads to, the
// group's run before lock and export and the menu command 33032.
#pragma once

void InstallClosingCheck();
