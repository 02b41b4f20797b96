// The online links' part of the program's start-up: the program's main()
// calls InstallLinks() before the application object exists.
#pragma once

// Gives the main frame its "Min sida" command (33222) and the send command
// (33215) its dialog (194/195) and, once the frame exists, writes the
// online services' configuration, removes a "MyPageWebErr" that an ended
// run left behind and registers the group backup and restore (33213,
// 33214); and the automation interface: its registration switches, its
// object on the session bus at every start and the client of another
// running copy in the component registry.
void InstallLinks();

// The program's exit: waits for connection checks that were let go (each
// ends by its own call's time-out).
void ShutdownLinks();
