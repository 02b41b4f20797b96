// The group setup's side of the group model: the factory of the open
// group's four templates, the template loader, the placement and renaming
// of company-table rows in the templates and the templates' answer about a
// row's side. The program's main() installs them before the application
// builds its group; tests install and remove them.
#pragma once

// Installs every service of the group setup.
void InstallSetup();
// Puts the model's defaults back.
void RemoveSetup();
