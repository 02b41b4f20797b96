#!/usr/bin/env python3
"""Writes the program's standard row templates and company-table row
definitions into data/mall/.

The files in git are what the program ships and what the tests read; this
script only keeps them consistent with each other when the layouts change.
Run it from anywhere: python3 scripts/gen_mall.py

Layouts follow the Swedish annual accounts act's balance sheet and income
statement forms, the K3 group form and the BAS chart of accounts; the names,
the order and the account intervals are this program's own.

Files (cp1252, CR LF):
  RrkTab.mal  income-statement rows, by nature of expense
  RrfTab.mal  income-statement rows, by function
  BrTab.mal   balance-sheet rows
  Br.mal, BrM.mal           group / parent balance sheet
  RrK.mal, RrMK.mal         group / parent income statement by nature of expense
  RrF.mal, RrMF.mal         group / parent income statement by function
and each again with "K3.mal" in place of ".mal" for the K3 rule set.
"""

import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "mall")

# --------------------------------------------------------------------------
# Company-table row definitions. A row: (keyword, code, name, level, interval)
# keyword "RAD", "RUBRIK" or "SUMMA". The row "EKFÅR" is written as "RAD".
# --------------------------------------------------------------------------


def R(code, name, level, interval=""):
    return ("RAD", code, name, level, interval)


def H(code, name, level, interval=""):
    return ("RUBRIK", code, name, level, interval)


def S(code, name, level):
    return ("SUMMA", code, name, level, "")


# Rows both income-statement forms share after the operating result.
def rr_financial(by_nature):
    rows = [
        H("FinP", "Finansiella poster", 1),
        R("Fin1", "Resultat från andelar i koncernföretag", 2, "8000..8099"),
        R("Fin2", "Resultat från andelar i intresseföretag och gemensamt styrda företag", 2, "8100..8199"),
        R("AIR", "Andel i intresseföretags resultat", 2),
        R("RFDb", "Resultat vid försäljning av dotterföretag", 2),
    ]
    if by_nature:
        rows += [
            R("Fin3", "Resultat från övriga finansiella anläggningstillgångar", 2, "8200..8259,8270..8299"),
            R("Fin3I", "Ränteintäkter från långfristiga fordringar hos koncernföretag", 2, "8260..8269"),
            R("Fin4", "Övriga ränteintäkter och liknande resultatposter", 2, "8300..8359,8370..8399"),
            R("Fin4I", "Ränteintäkter från koncernföretag", 2, "8360..8369"),
            R("Fin5", "Räntekostnader och liknande resultatposter", 2, "8400..8459,8470..8799"),
            R("Fin5I", "Räntekostnader till koncernföretag", 2, "8460..8469"),
        ]
    else:
        rows += [
            R("Fin3", "Resultat från övriga finansiella anläggningstillgångar", 2, "8200..8299"),
            R("Fin4", "Övriga ränteintäkter och liknande resultatposter", 2, "8300..8399"),
            R("Fin5", "Räntekostnader och liknande resultatposter", 2, "8400..8799"),
        ]
    rows += [
        S("RefP", "Resultat efter finansiella poster", 1),
        H("Bokd", "Bokslutsdispositioner", 1),
        R("BD1", "Förändring av periodiseringsfonder", 2, "8810..8819"),
        R("BD2", "Mottagna koncernbidrag", 2, "8820..8829"),
        R("BD3", "Lämnade koncernbidrag", 2, "8830..8839"),
        R("BD4", "Förändring av överavskrivningar", 2, "8850..8859"),
        R("BD5", "Förändring av ersättningsfonder", 2, "8860..8869"),
        R("BD6", "Övriga bokslutsdispositioner", 2, "8800..8809,8840..8849,8870..8899"),
        S("RfS", "Resultat före skatt", 1),
        H("Skatter", "Skatter", 1),
        R("Skatt", "Skatt på årets resultat", 2, "8900..8939"),
        R("USkatt", "Uppskjuten skatt", 2, "8940..8949"),
        R("ÖSkatt", "Övriga skatter", 2, "8950..8989"),
        R("RDb", "Förvärvade dotterföretags resultat före förvärvet", 2),
    ]
    return rows


def rr_rows_nature(k3):
    return [
        H("RR", "Resultaträkning", 0),
        H("RInt", "Rörelseintäkter, lagerförändringar m.m.", 1),
        R("NOE", "Nettoomsättning", 2, "3000..3799"),
        R("NOI", "Nettoomsättning, koncernintern", 2),
        R("PIA", "Förändring av lager av produkter i arbete, färdiga varor och pågående arbete för annans räkning",
          2, "4940..4959,4970..4989"),
        R("AAER", "Aktiverat arbete för egen räkning", 2, "3800..3899"),
        R("ÖRI", "Övriga rörelseintäkter", 2, "3900..3999"),
        H("RKost", "Rörelsekostnader", 1),
        R("ROFE", "Råvaror och förnödenheter", 2, "4000..4199,4300..4939,4990..4999"),
        R("ROFI", "Råvaror och förnödenheter, koncerninterna", 2),
        R("HV", "Handelsvaror", 2, "4200..4299,4960..4969"),
        R("ÖEK", "Övriga externa kostnader", 2, "5000..6999"),
        R("PK", "Personalkostnader", 2, "7000..7699"),
        R("AvAT", "Av- och nedskrivningar av materiella och immateriella anläggningstillgångar", 2, "7700..7899"),
        R("NOmsT", "Nedskrivningar av omsättningstillgångar utöver normala nedskrivningar", 2),
        R("UNGW", "Upplösning av negativ goodwill", 2),
        R("ÖRK", "Övriga rörelsekostnader", 2, "7900..7999"),
        S("RRes", "Rörelseresultat", 1),
    ] + rr_financial(True) + rr_tail(k3)


def rr_rows_function(k3):
    return [
        H("RR", "Resultaträkning", 0),
        H("RInt", "Rörelsens intäkter och kostnader", 1),
        R("NO", "Nettoomsättning", 2, "3000..3799"),
        R("KSV", "Kostnad för sålda varor", 2, "4000..4999"),
        S("BRes", "Bruttoresultat", 1),
        H("RKost", "Övriga rörelseposter", 1),
        R("FörsK", "Försäljningskostnader", 2, "5900..6099"),
        R("AdmK", "Administrationskostnader", 2, "5000..5899,6100..7899"),
        R("FoUk", "Forsknings- och utvecklingskostnader", 2),
        R("ÖRI", "Övriga rörelseintäkter", 2, "3800..3999"),
        R("UNGW", "Upplösning av negativ goodwill", 2),
        R("ÖRK", "Övriga rörelsekostnader", 2, "7900..7999"),
        S("RRes", "Rörelseresultat", 1),
    ] + rr_financial(False) + rr_tail(k3)


def rr_tail(k3):
    name = ("Innehav utan bestämmande inflytandes andel av årets resultat" if k3
            else "Minoritetens andel av årets resultat")
    return [
        R("MinAnd", name, 2),
        S("ÅR", "Årets resultat", 1),
    ]


def br_rows(k3):
    min_name = "Innehav utan bestämmande inflytande" if k3 else "Minoritetsintresse"
    return [
        H("T", "Tillgångar", 0),
        H("ATI", "Immateriella anläggningstillgångar", 1),
        R("ATI1", "Balanserade utgifter för utvecklingsarbeten och liknande arbeten", 2, "1000..1019"),
        R("ATI2", "Koncessioner, patent, licenser, varumärken samt liknande rättigheter", 2, "1020..1059"),
        R("ATI3", "Hyresrätter och liknande rättigheter", 2, "1060..1069"),
        R("ATI4", "Goodwill", 2, "1070..1079"),
        R("ATI5", "Förskott avseende immateriella anläggningstillgångar", 2, "1080..1099"),
        S("SATI", "Summa immateriella anläggningstillgångar", 1),
        H("ATM", "Materiella anläggningstillgångar", 1),
        R("ATM1", "Byggnader och mark", 2, "1100..1119,1130..1199"),
        R("ATM2", "Maskiner och andra tekniska anläggningar", 2, "1200..1219"),
        R("ATM3", "Inventarier, verktyg och installationer", 2, "1220..1279"),
        R("ATM4", "Förbättringsutgifter på annans fastighet", 2, "1120..1129"),
        R("ATM5", "Övriga materiella anläggningstillgångar", 2, "1290..1299"),
        R("ATM6", "Pågående nyanläggningar och förskott avseende materiella anläggningstillgångar", 2,
          "1280..1289"),
        S("SATM", "Summa materiella anläggningstillgångar", 1),
        H("ATF", "Finansiella anläggningstillgångar", 1),
        R("ATF1", "Andelar i koncernföretag", 2, "1300..1319"),
        R("ATF2", "Fordringar hos koncernföretag", 2, "1320..1329"),
        R("ATF3", "Andelar i intresseföretag och gemensamt styrda företag", 2, "1330..1339"),
        R("ATF4", "Fordringar hos intresseföretag och gemensamt styrda företag", 2, "1340..1349"),
        R("ATF5", "Andra långfristiga värdepappersinnehav", 2, "1350..1359"),
        R("ATF6", "Lån till delägare eller närstående", 2, "1360..1369"),
        R("ATF8", "Uppskjuten skattefordran", 2, "1370..1379"),
        R("ATF7", "Andra långfristiga fordringar", 2, "1380..1399"),
        S("SATF", "Summa finansiella anläggningstillgångar", 1),
        H("OTVL", "Varulager m.m.", 1),
        R("OTVL1", "Råvaror och förnödenheter", 2, "1400..1439"),
        R("OTVL2", "Varor under tillverkning", 2, "1440..1449"),
        R("OTVL3", "Färdiga varor och handelsvaror", 2, "1450..1469"),
        R("OTVL4", "Pågående arbete för annans räkning", 2, "1470..1479"),
        R("OTVL5", "Förskott till leverantörer", 2, "1480..1489"),
        R("OTVL6", "Övriga lagertillgångar", 2, "1490..1499"),
        S("SOTVL", "Summa varulager m.m.", 1),
        H("OTKF", "Kortfristiga fordringar", 1),
        R("OTKF1", "Kundfordringar", 2, "1500..1559,1580..1599"),
        R("OTKF2", "Upparbetad men ej fakturerad intäkt", 2, "1620..1629"),
        R("OTKF3", "Fordringar hos koncernföretag", 2, "1560..1569,1660..1669"),
        R("OTKF4", "Fordringar hos intresseföretag och gemensamt styrda företag", 2, "1570..1579,1670..1679"),
        R("OTKF5", "Övriga fordringar", 2, "1600..1619,1630..1659,1680..1689"),
        R("OTKF6", "Tecknat men ej inbetalt kapital", 2, "1690..1699"),
        R("OTKF7", "Förutbetalda kostnader och upplupna intäkter", 2, "1700..1799"),
        S("SOTKF", "Summa kortfristiga fordringar", 1),
        H("OTKP", "Kortfristiga placeringar", 1),
        R("OTKP1", "Andelar i koncernföretag", 2, "1860..1869"),
        R("OTKP2", "Övriga kortfristiga placeringar", 2, "1800..1859,1870..1899"),
        S("SOTKP", "Summa kortfristiga placeringar", 1),
        H("OTKA", "Kassa och bank", 1),
        R("OTKA1", "Kassa och bank", 2, "1900..1999"),
        S("SOTKA", "Summa kassa och bank", 1),
        S("ST", "Summa tillgångar", 0),
        H("EKoS", "Eget kapital och skulder", 0),
        H("EK", "Eget kapital", 1),
        R("EKB4", "Aktiekapital", 2, "2080..2084"),
        H("EKBR", "Bundna reserver", 2),
        R("EKBR1", "Reservfond", 3, "2086"),
        R("EKBR2", "Kapitalandelsfond", 3),
        H("EKBR3", "Uppskrivningsfond och andra bundna fonder", 3, "2085,2087..2089"),
        R("EKBR4", "Ackumulerade omräkningsdifferenser, bundet eget kapital", 3),
        R("EKBR5", "Årets omräkningsdifferens, bundet eget kapital", 3),
        S("SEKBR", "Summa bundna reserver", 2),
        H("EKFR", "Fria reserver", 2),
        H("EKFR1", "Balanserad vinst eller förlust", 3, "2000..2079,2090..2092,2098"),
        R("EKFR2", "Överkursfond", 3, "2097"),
        R("EKFR3", "Övriga fria reserver", 3, "2093..2094"),
        R("EKFR4", "Ackumulerade omräkningsdifferenser, fritt eget kapital", 3),
        R("EKFR5", "Årets omräkningsdifferens, fritt eget kapital", 3),
        R("EKFR6", "Fond för verkligt värde", 3, "2096"),
        R("EKFR7", "Fusionsresultat", 3, "2095"),
        S("SEKFR", "Summa fria reserver", 2),
        R("EKFÅR", "Årets resultat", 2),
        S("SEK", "Summa eget kapital", 1),
        R("MIN", min_name, 1),
        H("OBR", "Obeskattade reserver", 1),
        R("OR1", "Periodiseringsfonder", 2, "2100..2149"),
        R("OR2", "Ackumulerade överavskrivningar", 2, "2150..2159"),
        R("OR6", "Ersättningsfonder", 2, "2160..2169"),
        R("OR7", "Obeskattade intäkter", 2, "2180..2189"),
        R("OR10", "Övriga obeskattade reserver", 2, "2170..2179,2190..2199"),
        S("SOBR", "Summa obeskattade reserver", 1),
        H("Avs", "Avsättningar", 1),
        R("Avs1", "Avsättningar för pensioner och liknande förpliktelser", 2, "2200..2219,2230..2239"),
        R("Avs2", "Övriga avsättningar för skatter", 2, "2250..2259"),
        R("Avs3", "Övriga avsättningar", 2, "2220..2229,2260..2299"),
        R("Avs4", "Avsättning för uppskjuten skatt", 2, "2240..2249"),
        R("Avs5", "Negativ goodwill", 2),
        S("SAvs", "Summa avsättningar", 1),
        H("LS", "Långfristiga skulder", 1),
        R("LS1", "Obligationslån", 2, "2300..2329"),
        R("LS2", "Checkräkningskredit", 2, "2330..2339"),
        R("LS3", "Övriga skulder till kreditinstitut", 2, "2340..2359"),
        R("LS5", "Skulder till koncernföretag", 2, "2360..2369"),
        R("LS4", "Skulder till intresseföretag och gemensamt styrda företag", 2, "2370..2379"),
        R("LS6", "Övriga långfristiga skulder", 2, "2380..2399"),
        S("SLS", "Summa långfristiga skulder", 1),
        H("KS", "Kortfristiga skulder", 1),
        R("KS1", "Checkräkningskredit", 2, "2480..2489"),
        R("KS2", "Övriga skulder till kreditinstitut", 2, "2400..2419,2490..2499"),
        R("KS3", "Förskott från kunder", 2, "2420..2429"),
        R("KS4", "Pågående arbete för annans räkning", 2, "2430..2439,2450..2459"),
        R("KS5", "Leverantörsskulder", 2, "2440..2449"),
        R("KS6", "Skulder till koncernföretag", 2, "2460..2469,2860..2869"),
        R("KS7", "Skulder till intresseföretag och gemensamt styrda företag", 2, "2470..2479,2870..2879"),
        R("KS8", "Skatteskulder", 2, "2500..2599"),
        R("KS9", "Övriga skulder", 2, "2600..2859,2880..2899"),
        R("KS10", "Upplupna kostnader och förutbetalda intäkter", 2, "2900..2999"),
        S("SKS", "Summa kortfristiga skulder", 1),
        S("SEKoS", "Summa eget kapital och skulder", 0),
    ]


def quoted(text):
    """The text in quotes: a quote escaped, and a backslash before a quote or
    at the end doubled (the annual-report language quotes the same way)."""
    out = []
    for i, c in enumerate(text):
        if c == '"':
            out.append('\\"')
        elif c == "\\" and (i + 1 == len(text) or text[i + 1] == '"'):
            out.append("\\\\")
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def quote(field):
    if field == "" or any(c in field for c in ' \t"') or field.startswith("{"):
        return quoted(field)
    return field


def record(keyword, *fields):
    return "#" + keyword + "".join(" " + quote(f) for f in fields) + "\r\n"


def definition_text(rows):
    out = []
    for keyword, code, name, level, interval in rows:
        out.append(record(keyword, name))
        out.append(record("RADID", code))
        out.append(record("NIVÅ", str(level)))
        if interval:
            out.append(record("INTERVALL", interval))
        out.append(record("STANDARDTABLÅRAD", code))
        out.append(record("SLUT"))
        out.append("\r\n")
    return "".join(out)


# --------------------------------------------------------------------------
# Statement templates. A row: ("RUBRIK"|"SUMMA", name, level, codes, flags)
# with flags a set of "asset", "boldsum", "round". Templates nest by level.
# --------------------------------------------------------------------------


def T(name, level, *codes, flags=()):
    return ("RUBRIK", name, level, list(codes), set(flags))


def TS(name, level, flags=()):
    return ("SUMMA", name, level, [], set(flags))


def P(level):
    """A page break: the printout goes on on a new page."""
    return ("SIDBRYT", "", level, [], set())


def rr_template(group, by_nature, k3):
    rows = [T("RESULTATRÄKNING", 0)]
    if by_nature:
        rows += [
            T("Rörelseintäkter, lagerförändringar m.m.", 1),
            T("Nettoomsättning", 2, "NOE", "NOI"),
            T("Förändring av lager av produkter i arbete, färdiga varor och pågående arbete för annans räkning",
              2, "PIA"),
            T("Aktiverat arbete för egen räkning", 2, "AAER"),
            T("Övriga rörelseintäkter", 2, "ÖRI"),
            TS("Summa rörelseintäkter, lagerförändringar m.m.", 2),
            T("Rörelsekostnader", 1),
            T("Råvaror och förnödenheter", 2, "ROFE", "ROFI"),
            T("Handelsvaror", 2, "HV"),
            T("Övriga externa kostnader", 2, "ÖEK", flags=["round"]),
            T("Personalkostnader", 2, "PK"),
            T("Av- och nedskrivningar av materiella och immateriella anläggningstillgångar", 2, "AvAT"),
            T("Nedskrivningar av omsättningstillgångar utöver normala nedskrivningar", 2, "NOmsT"),
        ]
        if group:
            rows.append(T("Upplösning av negativ goodwill", 2, "UNGW"))
        rows += [
            T("Övriga rörelsekostnader", 2, "ÖRK"),
            TS("Summa rörelsekostnader", 2),
        ]
    else:
        rows += [
            T("Nettoomsättning", 1, "NO"),
            T("Kostnad för sålda varor", 1, "KSV"),
            TS("Bruttoresultat", 1),
            T("Rörelsens kostnader och intäkter", 1),
            T("Försäljningskostnader", 2, "FörsK"),
            T("Administrationskostnader", 2, "AdmK", flags=["round"]),
            T("Forsknings- och utvecklingskostnader", 2, "FoUk"),
            T("Övriga rörelseintäkter", 2, "ÖRI"),
        ]
        if group:
            rows.append(T("Upplösning av negativ goodwill", 2, "UNGW"))
        rows += [
            T("Övriga rörelsekostnader", 2, "ÖRK"),
            TS("Summa rörelsens kostnader och intäkter", 2),
        ]
    rows.append(TS("Rörelseresultat", 1))
    rows.append(T("Resultat från finansiella poster", 1))
    rows.append(T("Resultat från andelar i koncernföretag", 2, "Fin1"))
    if group:
        rows.append(T("Resultat från andelar i intresseföretag och gemensamt styrda företag", 2, "Fin2", "AIR"))
        rows.append(T("Resultat vid försäljning av dotterföretag", 2, "RFDb"))
    else:
        rows.append(T("Resultat från andelar i intresseföretag och gemensamt styrda företag", 2, "Fin2"))
    if by_nature:
        rows += [
            T("Resultat från övriga finansiella anläggningstillgångar", 2, "Fin3", "Fin3I"),
            T("Övriga ränteintäkter och liknande resultatposter", 2, "Fin4", "Fin4I"),
            T("Räntekostnader och liknande resultatposter", 2, "Fin5", "Fin5I"),
        ]
    else:
        rows += [
            T("Resultat från övriga finansiella anläggningstillgångar", 2, "Fin3"),
            T("Övriga ränteintäkter och liknande resultatposter", 2, "Fin4"),
            T("Räntekostnader och liknande resultatposter", 2, "Fin5"),
        ]
    rows.append(TS("Summa resultat från finansiella poster", 2))
    rows.append(TS("Resultat efter finansiella poster", 1))
    if not group:
        rows += [
            T("Bokslutsdispositioner", 1),
            T("Förändring av periodiseringsfonder", 2, "BD1"),
            T("Mottagna koncernbidrag", 2, "BD2"),
            T("Lämnade koncernbidrag", 2, "BD3"),
            T("Förändring av överavskrivningar", 2, "BD4"),
            T("Förändring av ersättningsfonder", 2, "BD5"),
            T("Övriga bokslutsdispositioner", 2, "BD6"),
            TS("Summa bokslutsdispositioner", 2),
            TS("Resultat före skatt", 1),
        ]
    rows += [
        T("Skatter", 1),
        T("Skatt på årets resultat", 2, "Skatt", "USkatt"),
        T("Övriga skatter", 2, "ÖSkatt"),
        TS("Summa skatter", 2),
    ]
    if group:
        rows.append(T("Förvärvade dotterföretags resultat före förvärvet", 1, "RDb"))
        name = ("Innehav utan bestämmande inflytandes andel av årets resultat" if k3
                else "Minoritetens andel av årets resultat")
        rows.append(T(name, 1, "MinAnd"))
    rows.append(TS("Årets resultat", 1, flags=["boldsum"]))
    return rows


def br_template(group, k3):
    rows = [
        T("TILLGÅNGAR", 0, flags=["asset"]),
        T("Anläggningstillgångar", 1),
        T("Immateriella anläggningstillgångar", 2),
        T("Balanserade utgifter för utvecklingsarbeten och liknande arbeten", 3, "ATI1"),
        T("Koncessioner, patent, licenser, varumärken samt liknande rättigheter", 3, "ATI2"),
        T("Hyresrätter och liknande rättigheter", 3, "ATI3"),
        T("Goodwill", 3, "ATI4"),
        T("Förskott avseende immateriella anläggningstillgångar", 3, "ATI5"),
        TS("Summa immateriella anläggningstillgångar", 3),
        T("Materiella anläggningstillgångar", 2),
        T("Byggnader och mark", 3, "ATM1"),
        T("Maskiner och andra tekniska anläggningar", 3, "ATM2"),
        T("Inventarier, verktyg och installationer", 3, "ATM3"),
        T("Förbättringsutgifter på annans fastighet", 3, "ATM4"),
        T("Övriga materiella anläggningstillgångar", 3, "ATM5"),
        T("Pågående nyanläggningar och förskott avseende materiella anläggningstillgångar", 3, "ATM6"),
        TS("Summa materiella anläggningstillgångar", 3),
        T("Finansiella anläggningstillgångar", 2),
        T("Andelar i koncernföretag", 3, "ATF1"),
        T("Fordringar hos koncernföretag", 3, "ATF2"),
        T("Andelar i intresseföretag och gemensamt styrda företag", 3, "ATF3"),
        T("Fordringar hos intresseföretag och gemensamt styrda företag", 3, "ATF4"),
        T("Andra långfristiga värdepappersinnehav", 3, "ATF5"),
        T("Lån till delägare eller närstående", 3, "ATF6"),
        T("Uppskjuten skattefordran", 3, "ATF8"),
        T("Andra långfristiga fordringar", 3, "ATF7"),
        TS("Summa finansiella anläggningstillgångar", 3),
        TS("Summa anläggningstillgångar", 2),
        T("Omsättningstillgångar", 1),
        T("Varulager m.m.", 2),
        T("Råvaror och förnödenheter", 3, "OTVL1"),
        T("Varor under tillverkning", 3, "OTVL2"),
        T("Färdiga varor och handelsvaror", 3, "OTVL3"),
        T("Pågående arbete för annans räkning", 3, "OTVL4"),
        T("Förskott till leverantörer", 3, "OTVL5"),
        T("Övriga lagertillgångar", 3, "OTVL6"),
        TS("Summa varulager m.m.", 3),
        T("Kortfristiga fordringar", 2),
        T("Kundfordringar", 3, "OTKF1"),
        T("Upparbetad men ej fakturerad intäkt", 3, "OTKF2"),
        T("Fordringar hos koncernföretag", 3, "OTKF3"),
        T("Fordringar hos intresseföretag och gemensamt styrda företag", 3, "OTKF4"),
        T("Övriga fordringar", 3, "OTKF5"),
        T("Tecknat men ej inbetalt kapital", 3, "OTKF6"),
        T("Förutbetalda kostnader och upplupna intäkter", 3, "OTKF7", flags=["round"]),
        TS("Summa kortfristiga fordringar", 3),
        T("Kortfristiga placeringar", 2),
        T("Andelar i koncernföretag", 3, "OTKP1"),
        T("Övriga kortfristiga placeringar", 3, "OTKP2"),
        TS("Summa kortfristiga placeringar", 3),
        T("Kassa och bank", 2, "OTKA1"),
        TS("Summa omsättningstillgångar", 2),
        TS("SUMMA TILLGÅNGAR", 1, flags=["boldsum"]),
        # Equity and liabilities start a page of their own.
        P(0),
        T("EGET KAPITAL OCH SKULDER", 0),
        T("Eget kapital", 1),
    ]
    # The sections of equity and liabilities lie one level below the
    # heading "Eget kapital", whose name alone prints it a level deeper: so
    # they print as the asset side's sub-sections do, and their rows as rows.
    if group and k3:
        rows += [
            T("Aktiekapital", 3, "EKB4"),
            T("Övrigt tillskjutet kapital", 3, "EKFR2"),
            T("Andra reserver", 3, "EKBR2", "EKBR3", "EKBR4", "EKBR5", "EKFR4", "EKFR5", "EKFR6"),
            T("Balanserad vinst eller förlust inklusive årets resultat", 3, "EKBR1", "EKFR1", "EKFR3", "EKFR7",
              "EKFÅR"),
            TS("Eget kapital hänförligt till moderföretagets aktieägare", 2),
            T("Innehav utan bestämmande inflytande", 3, "MIN"),
            TS("Summa eget kapital", 2),
        ]
    elif group:
        rows += [
            T("Bundet eget kapital", 2),
            T("Aktiekapital", 3, "EKB4"),
            T("Bundna reserver", 3, "EKBR1", "EKBR2", "EKBR3"),
            T("Omräkningsdifferenser i bundet eget kapital", 3, "EKBR4", "EKBR5"),
            TS("Summa bundet eget kapital", 3),
            T("Fritt eget kapital", 2),
            T("Fria reserver", 3, "EKFR1", "EKFR2", "EKFR3", "EKFR6", "EKFR7"),
            T("Omräkningsdifferenser i fritt eget kapital", 3, "EKFR4", "EKFR5"),
            T("Årets resultat", 3, "EKFÅR"),
            TS("Summa fritt eget kapital", 3),
            TS("Summa eget kapital", 2),
            T("Minoritetsintresse", 2, "MIN"),
        ]
    else:
        rows += [
            T("Bundet eget kapital", 2),
            T("Aktiekapital", 3, "EKB4"),
            T("Reservfond", 3, "EKBR1"),
            T("Uppskrivningsfond och andra bundna fonder", 3, "EKBR3"),
            TS("Summa bundet eget kapital", 3),
            T("Fritt eget kapital", 2),
            T("Överkursfond", 3, "EKFR2"),
            T("Fond för verkligt värde", 3, "EKFR6"),
            T("Balanserad vinst eller förlust", 3, "EKFR1", "EKFR3", "EKFR7"),
            T("Årets resultat", 3, "EKFÅR"),
            TS("Summa fritt eget kapital", 3),
            TS("Summa eget kapital", 2),
            T("Obeskattade reserver", 2),
            T("Periodiseringsfonder", 3, "OR1"),
            T("Ackumulerade överavskrivningar", 3, "OR2"),
            T("Ersättningsfonder", 3, "OR6"),
            T("Obeskattade intäkter", 3, "OR7"),
            T("Övriga obeskattade reserver", 3, "OR10"),
            TS("Summa obeskattade reserver", 3),
        ]
    rows += [
        T("Avsättningar", 2),
        T("Avsättningar för pensioner och liknande förpliktelser", 3, "Avs1"),
    ]
    if group:
        rows += [
            T("Avsättningar för uppskjuten skatt", 3, "Avs4"),
            T("Övriga avsättningar för skatter", 3, "Avs2"),
            T("Negativ goodwill", 3, "Avs5"),
        ]
    else:
        rows.append(T("Avsättningar för skatter", 3, "Avs2", "Avs4"))
    rows += [
        T("Övriga avsättningar", 3, "Avs3"),
        TS("Summa avsättningar", 3),
        T("Långfristiga skulder", 2),
        T("Obligationslån", 3, "LS1"),
        T("Checkräkningskredit", 3, "LS2"),
        T("Övriga skulder till kreditinstitut", 3, "LS3"),
        T("Skulder till koncernföretag", 3, "LS5"),
        T("Skulder till intresseföretag och gemensamt styrda företag", 3, "LS4"),
        T("Övriga långfristiga skulder", 3, "LS6"),
        TS("Summa långfristiga skulder", 3),
        T("Kortfristiga skulder", 2),
        T("Checkräkningskredit", 3, "KS1"),
        T("Övriga skulder till kreditinstitut", 3, "KS2"),
        T("Förskott från kunder", 3, "KS3"),
        T("Pågående arbete för annans räkning", 3, "KS4"),
        T("Leverantörsskulder", 3, "KS5"),
        T("Skulder till koncernföretag", 3, "KS6"),
        T("Skulder till intresseföretag och gemensamt styrda företag", 3, "KS7"),
        T("Skatteskulder", 3, "KS8"),
        T("Övriga skulder", 3, "KS9"),
        T("Upplupna kostnader och förutbetalda intäkter", 3, "KS10", flags=["round"]),
        TS("Summa kortfristiga skulder", 3),
        TS("SUMMA EGET KAPITAL OCH SKULDER", 1, flags=["boldsum"]),
    ]
    return rows


# The note references of statement rows, by the row's first company-table
# code: the annual report's notes name their rows by these texts ("@...")
# in the group's and the parent company's statements alike, so that a note
# made in one group finds its rows in another.
NOTE_REFS = {
    "ATI1": "@Balanserade utgifter",
    "ATI4": "@Goodwill",
    "ATM1": "@Byggnader och mark",
    "ATM2": "@Maskiner",
    "ATM3": "@Inventarier",
    "ATF1": "@Andelar i koncernföretag",
    "ATF3": "@Andelar i intresseföretag",
    "Skatt": "@Skatt",
}


# The unique ids of rows that were added to a template after its other rows
# had theirs: a group's notes name its rows by their ids, which stay as they
# were.
LATER_ID = 900


def template_text(rows, first_id):
    out = []
    later = 0
    for n, (keyword, name, level, codes, flags) in enumerate(rows):
        if keyword == "SIDBRYT":
            out.append(record(keyword))
            out.append(record("ID", str(first_id + LATER_ID + later)))
            out.append(record("NIVÅ", str(level)))
            out.append(record("SLUT"))
            out.append("\r\n")
            later += 1
            continue
        n -= later
        out.append(record(keyword, name))
        if codes:
            out.append(record("RADID", "\t".join(codes)))
        out.append(record("ID", str(first_id + n)))
        out.append(record("NIVÅ", str(level)))
        if codes and codes[0] in NOTE_REFS:
            out.append(record("NOTREF", NOTE_REFS[codes[0]]))
        if "round" in flags:
            out.append(record("AVRUNDNINGDIFF", "0"))
            out.append(record("AVRUNDNINGDIFF", "-1"))
        if "asset" in flags:
            out.append(record("TILLGÅNGSIDA"))
        out.append(record("DELRUBRIK", "0"))
        if "boldsum" in flags:
            out.append(record("FETSUMMA"))
        out.append(record("SLUT"))
        out.append("\r\n")
    out.append(record("FILSLUT"))
    return "".join(out)


def files():
    result = {}
    for k3 in (False, True):
        suffix = "K3.mal" if k3 else ".mal"
        base = 10000 if k3 else 0
        result["RrkTab" + suffix] = definition_text(rr_rows_nature(k3))
        result["RrfTab" + suffix] = definition_text(rr_rows_function(k3))
        result["BrTab" + suffix] = definition_text(br_rows(k3))
        result["Br" + suffix] = template_text(br_template(True, k3), base + 1001)
        result["BrM" + suffix] = template_text(br_template(False, k3), base + 2001)
        result["RrK" + suffix] = template_text(rr_template(True, True, k3), base + 3001)
        result["RrMK" + suffix] = template_text(rr_template(False, True, k3), base + 4001)
        result["RrF" + suffix] = template_text(rr_template(True, False, k3), base + 5001)
        result["RrMF" + suffix] = template_text(rr_template(False, False, k3), base + 6001)
    return result


def write_files(texts):
    """Writes each file of texts (name: text) into data/mall as cp1252."""
    os.makedirs(OUT, exist_ok=True)
    for name, text in sorted(texts.items()):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(text.encode("cp1252"))
    return 0


def main():
    return write_files(files())


if __name__ == "__main__":
    sys.exit(main())
