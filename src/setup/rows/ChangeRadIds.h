// The control ids of the company-table row dialog (template 143) and of
// the template placement dialog (template 204).
#pragma once

enum ChangeRadDlgIds : int {
    IDD_CHANGERAD = 143,
    IDC_CHANGERAD_RADID = 1750,       // "&Rad-id:"
    IDC_CHANGERAD_NAMN = 1745,        // "&Benämning:"
    IDC_CHANGERAD_TILLHOR = 1534,     // "&Tillhör\ntablårad:"
    IDC_CHANGERAD_INTERVALL = 1722,   // "Baskonto-\n&intervall:"
    IDC_CHANGERAD_PLACERA = 1535,     // "&Placera inom:"
    IDC_CHANGERAD_GRUPP = 1125,       // "Placering inom grupp:"
    IDC_CHANGERAD_UPP = 9832,
    IDC_CHANGERAD_NER = 9831,
    IDC_CHANGERAD_KURS = 1551,        // "Kurs:"
    IDC_CHANGERAD_UNDERRAD = 1540,    // "Utgör underrad i &företagstablån"
    IDC_CHANGERAD_NOLLSALDO = 1748,   // "Visa i tablå även vid nollsaldo"
    IDC_CHANGERAD_SIDBRYT = 1676,     // "Infoga &sidbrytning"
    IDC_CHANGERAD_ELIMINERA = 1747,   // "Saldot på raden ska elimineras" (hidden)
    IDC_CHANGERAD_MALL = 1650,        // "Plac. i BR/RR-&mall ..."
    IDC_CHANGERAD_KONTOINFO = 1520,   // "&Kontoinfo ..."
    IDC_CHANGERAD_OK = 1000,
};

enum PlaceraBrRrRadDlgIds : int {
    IDD_PLACERA_BRRR = 204,
    IDC_PLACERA_MODER_SAMMA = 1651,
    IDC_PLACERA_MODER_EGEN = 1652,
    IDC_PLACERA_MODER_TEXT = 9603,
    IDC_PLACERA_MODER_INOM = 1722,
    IDC_PLACERA_SAMTRAK_SAMMA = 1653,
    IDC_PLACERA_SAMTRAK_EGEN = 1654,
    IDC_PLACERA_SAMTRAK_TEXT = 1113,
    IDC_PLACERA_SAMTRAK_INOM = 1719,
    IDC_PLACERA_OK = 1000,
};
