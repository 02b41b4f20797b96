// The small tools of the shell itself (the about box, the calculator) put into the main
// frame's tool table at start-up.
#pragma once

void InstallShellTools();
