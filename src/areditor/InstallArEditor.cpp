#include "areditor/InstallArEditor.h"

#include "areditor/tree/ArTreeListBox.h"
#include "shell/frame/FrameTools.h"

void InstallArEditor() {
    // Filled by the editor's pieces as they land: each registers its dialog
    // or window behind the hook that keeps its command greyed until then.

    // The document tree's status pictures, drawn once the frame exists.
    FrameTools().frameCreated.push_back([] { LoadArTreeIcons(); });
}
