#include "worksheets/frek/FrEKGrids.h"

#include "uiframework/menus/RButtonMenu.h"

void CPBerFrEKGrid::AdjustFont(QFont& font) { SetTableFont(font); }

void CPBerFrEKGrid::OnPrepareContextMenu(int, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu || menu->GetCommandCount() >= CRButtonMenu::kMaxCommands) return;
    menu->AddCommand("&Skriv ut", kGrid2Print, true, this);
}
