#!/usr/bin/env python3
"""Writes the program's standard annual-report template "ardok.mal" and the
table "ARKONVID.MAL" that gives older reports' headings their document ids,
into data/mall/.

The files in git are what the program ships and what the tests read; this
script keeps them consistent with each other and with the row templates
(scripts/gen_mall.py, whose note references the notes name).
Run it from anywhere: python3 scripts/gen_ardok.py

The content is this program's own: the parts of a consolidated annual report
that the Swedish annual accounts act asks for (the directors' report with the
multi-year overview, the changes in equity and the proposed appropriation of
profits; the group's and the parent company's income statements and balance
sheets; the group's cash-flow analysis; the notes; the signatures) laid out as
the K2 and K3 reports of a group are usually read.

Conditions: every heading that every group needs carries the condition "ÅR"
(an annual report), which a K3 group reads as "KTRE ÅR"; every default
alternative carries the same condition and the K3 mark, so that a K3 group
and a group under another rule set each find it. Alternatives written for one
rule set only carry the K3 mark and "K3ONLY" (K3) or no K3 mark (others).

Both files are cp1252 with CR LF line ends.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_mall  # noqa: E402  (the row templates' note references, quoting and file writer)


NEED = "ÅR"  # the condition of what every annual report holds


def q(text):
    """A quoted value of the report language."""
    return gen_mall.quoted(text)


# --------------------------------------------------------------------------
# The report as data. A heading: dict with name, title, level, docid, note
# (None or the definition text), need (carries the condition), ff (page
# break), alts (list). An alternative: dict with name, kind ("both", "k3",
# "other"), texts (list of body texts), table (None or a table). A table:
# dict with tuple, columns [(type, heading, width, year)], rows
# [(cells, attrs)] where attrs is a list of row keywords (with values).
# --------------------------------------------------------------------------


def H(name, level, docid, alts, title=None, note=None, need=True, ff=False):
    return {"name": name, "title": name if title is None else title, "level": level, "docid": docid,
            "alts": alts, "note": note, "need": need, "ff": ff}


def A(name, kind="both", texts=(), table=None):
    return {"name": name, "kind": kind, "texts": list(texts), "table": table}


def TB(columns, rows, tuple_name=""):
    return {"columns": columns, "rows": rows, "tuple": tuple_name}


def two_years(first="", width=52):
    """A text column and the amounts of this year and the year before."""
    return [("TEXT", first, width, ""), ("BELOPP", "#Räkår#", 24, "A"), ("BELOPP", "#FgRäkår#", 24, "F")]


def R(*cells, sub=False, new_sum=False, xbrl=""):
    attrs = []
    if sub:
        attrs.append("\\DELRUBRIK")
    if new_sum:
        attrs.append("\\NYSUMMA")
    if xbrl:
        attrs.append("\\XBRLTAX " + q(xbrl))
    return (list(cells), attrs)


def asset_note(name, docid, ref):
    """A fixed-asset note: cost, depreciation and carrying amount."""
    rows = [
        R("Ingående anskaffningsvärden", "", ""),
        R("Inköp", "", ""),
        R("Rörelseförvärv", "", ""),
        R("Försäljningar och utrangeringar", "", ""),
        R("Omräkningsdifferenser", "", ""),
        R("Utgående ackumulerade anskaffningsvärden", "#DELSUM#", "#DELSUM#"),
        R("Ingående avskrivningar", "", ""),
        R("Försäljningar och utrangeringar", "", ""),
        R("Årets avskrivningar", "", ""),
        R("Utgående ackumulerade avskrivningar", "#DELSUM#", "#DELSUM#"),
        R("Utgående redovisat värde", "#SUM#", "#SUM#"),
    ]
    return H(name, 2, docid, [A(name, table=TB(two_years(), rows))], note=ref)


def report():
    principles_k3 = (
        "Årsredovisningen och koncernredovisningen har upprättats i enlighet med årsredovisningslagen och "
        "Bokföringsnämndens allmänna råd BFNAR 2012:1 Årsredovisning och koncernredovisning (K3). "
        "Koncernredovisningen omfattar moderbolaget och de företag i vilka moderbolaget direkt eller indirekt "
        "har ett bestämmande inflytande. Dotterföretagen redovisas enligt förvärvsmetoden.")
    principles_other = (
        "Årsredovisningen och koncernredovisningen har upprättats i enlighet med årsredovisningslagen och "
        "Bokföringsnämndens allmänna råd. Koncernredovisningen omfattar moderbolaget och de företag i vilka "
        "moderbolaget direkt eller indirekt innehar mer än hälften av rösterna. Dotterföretagen redovisas enligt "
        "förvärvsmetoden.")
    valuation = ("Tillgångar och skulder har värderats till anskaffningsvärde om inget annat anges nedan. "
                 "Fordringar har tagits upp till det belopp varmed de beräknas inflyta.")

    equity_rows = [
        R("Belopp vid årets ingång", "", "", "", "", "", "#RADSUM#"),
        R("Utdelning", "", "", "", "", "", "#RADSUM#"),
        R("Omräkningsdifferenser", "", "", "", "", "", "#RADSUM#"),
        R("Årets resultat", "", "", "", "", "", "#RADSUM#"),
        R("Belopp vid årets utgång", "#SUM#", "#SUM#", "#SUM#", "#SUM#", "#SUM#", "#SUM#"),
    ]
    # Six amount columns: each head is broken into lines no wider than its
    # column, the widest word ("bestämmande") deciding the widest column.
    equity_k3 = TB([("TEXT", "", 25, ""), ("BELOPP", "Aktie-@NyRadkapital", 11, "A"),
                    ("BELOPP", "Övrigt@NyRadtillskjutet@NyRadkapital", 12, "A"),
                    ("BELOPP", "Andra@NyRadreserver", 11, "A"),
                    ("BELOPP", "Balanserad@NyRadvinst inkl.@NyRadårets@NyRadresultat", 12, "A"),
                    ("BELOPP", "Innehav utan@NyRadbestämmande@NyRadinflytande", 15, "A"),
                    ("BELOPP", "Totalt eget@NyRadkapital", 14, "A")], equity_rows)
    equity_other = TB([("TEXT", "", 28, ""), ("BELOPP", "Aktie-@NyRadkapital", 18, "A"),
                       ("BELOPP", "Bundna@NyRadreserver", 18, "A"),
                       ("BELOPP", "Fritt eget@NyRadkapital", 18, "A"),
                       ("BELOPP", "Totalt eget@NyRadkapital", 18, "A")],
                      [(cells[:4] + cells[6:], attrs) for cells, attrs in equity_rows])

    disposition = TB([("TEXT", "", 70, ""), ("BELOPP", "Belopp", 30, "A")], [
        R("Balanserad vinst", ""),
        R("Årets resultat", ""),
        R("Summa", "#SUM#"),
        R("Styrelsen föreslår att vinstmedlen disponeras så att", "", sub=True, new_sum=True),
        R("till aktieägarna utdelas", ""),
        R("i ny räkning överförs", ""),
        R("Summa", "#SUM#"),
    ])

    overview = TB([("TEXT", "", 36, ""), ("BELOPP", "#Räkår#", 16, "A"), ("BELOPP", "#FgRäkår#", 16, "F"),
                   ("BELOPP", "#FFgRäkår#", 16, "FF"), ("BELOPP", "#FFFgRäkår#", 16, "FFF")], [
        R("Nettoomsättning", "", "", "", ""),
        R("Resultat efter finansiella poster", "", "", "", ""),
        R("Balansomslutning", "", "", "", ""),
        R("Soliditet (%)", ("", "TAL1"), ("", "TAL1"), ("", "TAL1"), ("", "TAL1")),
    ])

    cash_flow = TB(two_years(), [
        R("Den löpande verksamheten", "", "", sub=True),
        R("Resultat efter finansiella poster", "", ""),
        R("Justeringar för poster som inte ingår i kassaflödet", "", ""),
        R("Betald skatt", "", ""),
        R("Kassaflöde från den löpande verksamheten före förändringar av rörelsekapital", "#DELSUM#", "#DELSUM#"),
        R("Förändring av varulager", "", ""),
        R("Förändring av rörelsefordringar", "", ""),
        R("Förändring av rörelseskulder", "", ""),
        R("Kassaflöde från förändringar av rörelsekapital", "#DELSUM#", "#DELSUM#"),
        R("Investeringsverksamheten", "", "", sub=True),
        R("Förvärv av dotterföretag", "", ""),
        R("Förvärv av materiella anläggningstillgångar", "", ""),
        R("Försäljning av materiella anläggningstillgångar", "", ""),
        R("Kassaflöde från investeringsverksamheten", "#DELSUM#", "#DELSUM#"),
        R("Finansieringsverksamheten", "", "", sub=True),
        R("Upptagna lån", "", ""),
        R("Amortering av lån", "", ""),
        R("Utbetald utdelning", "", ""),
        R("Kassaflöde från finansieringsverksamheten", "#DELSUM#", "#DELSUM#"),
        R("Årets kassaflöde", "#SUM#", "#SUM#"),
        R("Likvida medel vid årets början", "", ""),
        R("Kursdifferens i likvida medel", "", ""),
        R("Likvida medel vid årets slut", "", ""),
    ])

    staff = TB([("TEXT", "", 52, ""), ("TAL0", "#Räkår#", 24, "A"), ("TAL0", "#FgRäkår#", 24, "F")], [
        R("Medelantalet anställda", "", "", sub=True),
        R("Moderbolaget", "", ""),
        R("Dotterföretag", "", ""),
        R("Koncernen totalt", "#SUM#", "#SUM#"),
    ])
    fees = TB(two_years(), [
        R("Revisionsuppdrag", "", ""),
        R("Revisionsverksamhet utöver revisionsuppdraget", "", ""),
        R("Skatterådgivning", "", ""),
        R("Övriga tjänster", "", ""),
        R("Summa", "#SUM#", "#SUM#"),
    ])
    subsidiaries = TB([("TEXT", "Företag", 30, ""), ("TEXT", "Org.nr", 16, ""), ("TEXT", "Säte", 18, ""),
                       ("TAL1", "Kapital-@NyRadandel (%)", 12, ""), ("BELOPP", "Redovisat@NyRadvärde", 24, "A")], [
        R("", "", "", "", ""),
        R("Summa", "", "", "", "#SUM#"),
    ])
    associates = TB([("TEXT", "Företag", 30, ""), ("TEXT", "Org.nr", 16, ""), ("TEXT", "Säte", 18, ""),
                     ("TAL1", "Kapital-@NyRadandel (%)", 12, ""), ("BELOPP", "Redovisat@NyRadvärde", 24, "A")], [
        R("", "", "", "", ""),
        R("Summa", "", "", "", "#SUM#"),
    ])
    tax = TB(two_years(), [
        R("Aktuell skatt", "", ""),
        R("Uppskjuten skatt", "", ""),
        R("Summa", "#SUM#", "#SUM#"),
    ])
    pledged = TB(two_years(), [
        R("Ställda säkerheter", "Inga", "Inga", xbrl="StalldaSakerheter"),
        R("Företagsinteckningar", "", ""),
        R("Fastighetsinteckningar", "", ""),
        R("Spärrade bankmedel", "", ""),
    ])
    contingent = TB(two_years(), [
        R("Ansvarsförbindelser", "", "", sub=True),
        R("Till förmån för", "", "", sub=True),
        R("Koncernföretag", "", ""),
        R("Övriga", "", ""),
    ], tuple_name="OvrigaAnsvarsforbindelserTuple")
    signatures = TB([("TEXT", "", 50, ""), ("TEXT", "", 50, "")], [
        R("", ""),
        R("________________________________", "________________________________"),
        R("Styrelsens ordförande", "Verkställande direktör"),
        R("", ""),
        R("________________________________", "________________________________"),
        R("Styrelseledamot", "Styrelseledamot"),
    ])

    return [
        H("Försättsblad", 1, "S0010", [A("Försättsblad")], title="Försättsblad^^Cover page"),
        # The printout knows the automatic contents by its first text, the
        # report by its alternative's name: both say "automatisk".
        H("Innehållsförteckning", 1, "S0040", [A("Innehållsförteckning, automatisk", texts=[
            "Sidnumren i innehållsförteckningen sätts automatiskt vid utskrift."])],
          title="Innehållsförteckning^^Table of contents", ff=True),
        H("Förvaltningsberättelse", 1, "S0100", [A("Förvaltningsberättelse")],
          title="Förvaltningsberättelse^^Directors' report", ff=True),
        H("Verksamheten", 2, "S0110", [A("Verksamheten", texts=[
            "Styrelsen och verkställande direktören för #Företagsnamn#, #Orgnr#, avger härmed årsredovisning och "
            "koncernredovisning för räkenskapsåret #Räkenskapsår#.",
            "Koncernen bedriver ... (beskriv verksamheten och var den bedrivs).",
        ])]),
        H("Väsentliga händelser under räkenskapsåret", 2, "S0120",
          [A("Väsentliga händelser under räkenskapsåret", texts=["Inga väsentliga händelser har inträffat."])]),
        H("Flerårsöversikt", 2, "S0130", [A("Flerårsöversikt, koncernen", table=overview)]),
        H("Förändringar i eget kapital", 2, "S0140", [
            A("Förändringar i eget kapital, koncernen", kind="k3only", table=equity_k3),
            A("Förändringar i eget kapital, bundet och fritt", kind="other", table=equity_other),
        ]),
        H("Förslag till disposition av vinstmedel", 2, "S0150", [
            A("Förslag till disposition av vinstmedel", texts=["Till årsstämmans förfogande står följande vinstmedel:"],
              table=disposition),
        ]),
        H("Resultaträkning - samtraken", 1, "S0200", [A("Resultaträkning - samtraken")],
          title="Koncernens resultaträkning^^Consolidated income statement", ff=True),
        H("Balansräkning - samtraken", 1, "S0210", [A("Balansräkning - samtraken")],
          title="Koncernens balansräkning^^Consolidated balance sheet", ff=True),
        H("Kassaflödesanalys - samtraken", 1, "S0220", [A("Kassaflödesanalys, indirekt metod", table=cash_flow)],
          title="Koncernens kassaflödesanalys^^Consolidated cash-flow statement", ff=True),
        H("Resultaträkning - moderbolaget", 1, "S0300", [A("Resultaträkning - moderbolaget")],
          title="Moderbolagets resultaträkning^^Parent company income statement", ff=True),
        H("Balansräkning - moderbolaget", 1, "S0310", [A("Balansräkning - moderbolaget")],
          title="Moderbolagets balansräkning^^Parent company balance sheet", ff=True),
        H("Noter", 1, "S0400", [A("Noter")], title="Noter^^Notes", ff=True),
        H("Redovisnings- och värderingsprinciper", 2, "S0410", [
            A("Redovisningsprinciper enligt K3", kind="k3only", texts=[principles_k3, valuation]),
            A("Redovisningsprinciper enligt allmänna råd", kind="other", texts=[principles_other, valuation]),
        ], note=""),
        H("Anställda och personalkostnader", 2, "S0420", [A("Medelantalet anställda", table=staff)], note=""),
        H("Arvode till revisorer", 2, "S0430", [A("Arvode till revisorer", table=fees)], note=""),
        asset_note("Balanserade utgifter för utvecklingsarbeten", "S0440", gen_mall.NOTE_REFS["ATI1"]),
        asset_note("Goodwill", "S0441", gen_mall.NOTE_REFS["ATI4"]),
        asset_note("Byggnader och mark", "S0442", gen_mall.NOTE_REFS["ATM1"]),
        asset_note("Maskiner och andra tekniska anläggningar", "S0443", gen_mall.NOTE_REFS["ATM2"]),
        asset_note("Inventarier, verktyg och installationer", "S0444", gen_mall.NOTE_REFS["ATM3"]),
        H("Andelar i koncernföretag", 2, "S0450", [A("Andelar i koncernföretag", table=subsidiaries)],
          note=gen_mall.NOTE_REFS["ATF1"]),
        H("Andelar i intresseföretag och gemensamt styrda företag", 2, "S0451",
          [A("Andelar i intresseföretag", table=associates)], note=gen_mall.NOTE_REFS["ATF3"], need=False),
        H("Skatt på årets resultat", 2, "S0460", [A("Skatt på årets resultat", table=tax)],
          note=gen_mall.NOTE_REFS["Skatt"]),
        H("Ställda säkerheter och ansvarsförbindelser", 2, "S0470", [A("Ställda säkerheter och ansvarsförbindelser")],
          note=""),
        H("Ställda säkerheter", 3, "S0471", [A("Ställda säkerheter", table=pledged)]),
        H("Ansvarsförbindelser", 3, "S0472", [A("Ansvarsförbindelser", table=contingent)]),
        H("Väsentliga händelser efter räkenskapsårets slut", 2, "S0480", [
            A("Väsentliga händelser efter räkenskapsårets slut",
              texts=["Inga väsentliga händelser har inträffat efter räkenskapsårets slut."]),
        ], note=""),
        H("Underskrifter", 1, "S0500", [A("Underskrifter", texts=[
            "Ort och datum: ______________________________",
            "Vår revisionsberättelse har lämnats ______________________________",
        ], table=signatures)], title="Underskrifter^^Signatures", ff=True),
        H("Fastställelseintyg", 1, "S1900", [A("Fastställelseintyg", texts=[
            "Undertecknad styrelseledamot i #Företagsnamn# intygar att denna årsredovisning och "
            "koncernredovisning har fastställts på årsstämma den ______________. Årsstämman beslöt att godkänna "
            "styrelsens förslag till disposition av vinstmedel.",
            "Ort och datum: ______________________________",
        ])], title="Fastställelseintyg^^Certificate of adoption", ff=True),
    ]


# --------------------------------------------------------------------------
# Writing the report language.
# --------------------------------------------------------------------------


def cell_text(cell):
    """A cell: its text, or (text, value type) for a cell of its own type."""
    if isinstance(cell, tuple):
        return q(cell[0]) + " \\" + cell[1]
    return q(cell)


def alt_text(alt):
    marks = ""
    if alt["kind"] == "both":
        marks = " \\DEFAULT " + q(NEED) + " \\K3ALT"
    elif alt["kind"] == "k3only":
        marks = " \\DEFAULT " + q(NEED) + " \\K3ALT \\K3ONLY"
    elif alt["kind"] == "other":
        marks = " \\DEFAULT " + q(NEED)
    out = ["\\ALT " + q(alt["name"]) + marks + "\r\n"]
    for text in alt["texts"]:
        out.append("\\BRÖDTEXT\r\n" + text + "\\TEXTSLUT\r\n")
    table = alt["table"]
    if table:
        head = "\\TABELL"
        if table["tuple"]:
            head += " \\XBRLTUPLE " + q(table["tuple"])
        out.append(head + "\r\n")
        for value_type, heading, width, year in table["columns"]:
            line = "\\KOLUMN \\" + value_type + " " + q(heading) + " \\KKOLUMNBREDD " + q(str(width))
            if year:
                line += " \\ARINFO " + q(year)
            out.append(line + "\r\n")
        for cells, attrs in table["rows"]:
            assert len(cells) == len(table["columns"]), cells
            out.append(" ".join(["\\RAD"] + attrs + [cell_text(c) for c in cells]) + "\r\n")
    return "".join(out)


def heading_text(h):
    line = "\\RUB%d %s %s" % (h["level"], q(h["name"]), q(h["title"]))
    if h["note"] is not None:
        line += " \\NOTDEF " + q(h["note"])
    if h["ff"]:
        line += " \\FF"
    if h["need"]:
        line += " \\DEFAULT " + q(NEED)
    line += " \\DOCID " + q(h["docid"])
    out = ["\r\n", line + "\r\n"]
    for alt in h["alts"]:
        out.append(alt_text(alt))
    return "".join(out)


def ardok_text(headings):
    out = ["\\FORMATVERSION " + q("5.0") + "\r\n", "\\MALLFIL\r\n"]
    for h in headings:
        out.append(heading_text(h))
    return "".join(out)


def arkonvid_text(headings):
    return "".join(gen_mall.record("ID", h["docid"], h["name"]) for h in headings)


def check(headings):
    ids = [h["docid"] for h in headings]
    names = [h["name"] for h in headings]
    assert len(set(ids)) == len(ids), "document ids repeat"
    assert len(set(names)) == len(names), "heading names repeat"
    for h in headings:
        assert h["alts"], h["name"]
        assert any(a["kind"] != "other" for a in h["alts"]), h["name"] + " has no K3 alternative"
        assert any(a["kind"] != "k3only" for a in h["alts"]), h["name"] + " has none for other rule sets"


def files():
    headings = report()
    check(headings)
    return {"ardok.mal": ardok_text(headings), "ARKONVID.MAL": arkonvid_text(headings)}


def main():
    return gen_mall.write_files(files())


if __name__ == "__main__":
    sys.exit(main())
