// Installs the company and group tables in the program: the windows behind
// the frame's table openers, the hooks of ShellServices() through which
// the group computation and the balance import reach the open table
// windows, and the table commands of the frame's handler table. main()
// calls it at start-up, before the main frame is made.
#pragma once

void InstallTables();
