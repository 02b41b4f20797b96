// The program's own mapping-table component (model/services/MappingComponent.h):
// in-process, over the embedded base chart (BaseChart.h) and the mapping-table
// files the program names. It is a library that only the program's main()
// and the tests link; everything else reaches it through the component
// registry.
//
// Commands (the client's documents, model/services/Baskontoplan.h):
//   "HämtaBaskonton"        the base chart as an account-list document
//                           (BaseId, Name, SRU 0, SRU2 0 per account);
//   "HämtaKontoplan"        the same chart for every plan type (Id for BaseId),
//                           under the asked type;
//   "KopplaKonton"          each number of "Konton" (its first four digits
//                           when it is longer) maps to itself with the
//                           chart's name when the chart holds it, else to -1;
//                           the credit base account is always -1;
//   "SparaKopplingstabell"  writes the data bytes unchanged to "Filnamn",
//                           first under a private name beside it, renamed
//                           over it when complete (a failed write keeps the
//                           old file);
//   "LaddaKopplingstabell"  answers the bytes of "Filnamn" when they read as
//                           an account-list document.
// A failure answers "FEL" with the component's own number ("Felnr"), a
// Swedish text ("Feltext") and, for a file, its path ("Feldetaljer").
#pragma once

#include "model/services/MappingComponent.h"
#include "platform/CString.h"

// The component's error numbers.
enum KopplingsKomponentFel : int {
    kKomponentFelKommando = 1,     // not a command document, or no name
    kKomponentFelOkant = 2,        // a command the component does not know
    kKomponentFelFilnamn = 3,      // no file name given
    kKomponentFelSaknas = 4,       // the file does not exist
    kKomponentFelLasning = 5,      // the file cannot be read
    kKomponentFelSkadad = 6,       // the file is no account-list document
    kKomponentFelSkrivning = 7,    // the file cannot be written
};

class CKopplingsKomponent : public IMappingComponent {
public:
    HRESULT Execute(const CString& command, CString& reply) override;
};

// Registers the component under its class id (kMappingComponentClassId).
void RegisterMappingComponent();
