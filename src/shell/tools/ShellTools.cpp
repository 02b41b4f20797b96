/*
 * Sets two entries of the frame's tool table; later assignments replace them.
 */
#include "shell/tools/ShellTools.h"

#include "shell/frame/FrameTools.h"
#include "shell/tools/AboutDlg.h"
#include "shell/tools/CalculatorDlg.h"

void InstallShellTools() {
    FrameTools().about = RunAboutBox;
    FrameTools().calculator = RunCalculator;
}
