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
# "other"), parts (body texts as strings and tables, in print order). A
# table: dict with tuple, columns [(type, heading, width, year)], rows
# [(cells, attrs)] where attrs is a list of row keywords (with values) and a
# cell is its text or (text, value type).
#
# Where the group has the figure, a cell names it: a statement row of the
# group ("#TK.code#", the year before "#TKF.code#", at the start of the year
# "#TKI.code#", the year's translation difference "#TKO.code#") or of the
# parent company ("#T.code#", "#TF.code#", "#TI.code#"), several rows at once
# separated by tabs (which sum them; the last must be a row every group has,
# so that the sum is found in either income-statement form); a cell may hold
# arithmetic over them, each figure in parentheses so that one the group
# lacks counts as 0.
#
# Every printed total ties: a closing figure is the statement row it stands
# for, and where the movements the rows give do not explain all of a change
# a row of its own shows the rest, so that the printed figures always add
# up and nothing is left unexplained. What only the companies know is a field of the data matrix
# ("Uppgifter ÅR"): "#K.id#" the group, "#M.id#" the parent company, "#D.id#"
# the subsidiaries together, "F" after the letter the year before.
# --------------------------------------------------------------------------


def H(name, level, docid, alts, title=None, note=None, need=True, ff=False, pages=None):
    """pages: (show page header, show page number, start page numbering) of
    a level-1 heading, when not the reader's defaults by its name."""
    return {"name": name, "title": name if title is None else title, "level": level, "docid": docid,
            "alts": alts, "note": note, "need": need, "ff": ff, "pages": pages}


def A(name, kind="both", texts=(), table=None, parts=None):
    if parts is None:
        parts = list(texts) + ([table] if table else [])
    return {"name": name, "kind": kind, "parts": list(parts)}


def TB(columns, rows, tuple_name=""):
    return {"columns": columns, "rows": rows, "tuple": tuple_name}


def two_years(first="", width=52):
    """A text column and the amounts of this year and the year before."""
    return [("TEXT", first, width, ""), ("BELOPP", "#Räkår#", 24, "A"), ("BELOPP", "#FgRäkår#", 24, "F")]


def group_and_parent(first="", width=36, value_type="BELOPP"):
    """A text column and the group's and the parent company's amounts of this
    year and the year before, as the notes of a group's annual report show
    them."""
    return [("TEXT", first, width, ""),
            (value_type, "Koncernen@NyRad#Räkår#", 16, "A"), (value_type, "Koncernen@NyRad#FgRäkår#", 16, "F"),
            (value_type, "Moderbolaget@NyRad#Räkår#", 16, "A"),
            (value_type, "Moderbolaget@NyRad#FgRäkår#", 16, "F")]


def R(*cells, sub=False, new_sum=False, not_in_sum=False, xbrl=""):
    attrs = []
    if not_in_sum:
        attrs.append("\\INGÅREJISUMMA")
    if sub:
        attrs.append("\\DELRUBRIK")
    if new_sum:
        attrs.append("\\NYSUMMA")
    if xbrl:
        attrs.append("\\XBRLTAX " + q(xbrl))
    return (list(cells), attrs)


def rows(codes):
    """Statement rows as one reference: their codes apart by tabs."""
    return "\t".join(codes)


# The data matrix's fields by the rate its foreign amounts are translated
# with: opening balances at the opening rate, what happens during the year at
# the average rate, balances at the year's end at the closing rate, and
# counts and amounts already in the group's currency not at all.
MATRIX_FIELDS = {}


def field(id_, rate):
    MATRIX_FIELDS.setdefault(id_, rate)
    return id_


def matrix_cells(id_, rate, letters=("K", "KF", "M", "MF")):
    field(id_, rate)
    return ["#%s.%s#" % (letter, id_) for letter in letters]


def row_cells(codes):
    """The group's and the parent company's figures of statement rows."""
    ref = rows(codes)
    return ["#TK.%s#" % ref, "#TKF.%s#" % ref, "#T.%s#" % ref, "#TF.%s#" % ref]


def fig(flags, codes):
    """A statement figure as a term of arithmetic: in parentheses, so that a
    figure the group lacks counts as 0."""
    return "(#%s.%s#)" % (flags, rows(codes))


def change(flags, codes):
    """The year's change of balance-sheet rows: closing less opening."""
    return fig(flags, codes) + "-" + fig(flags + "I", codes)


# The closing check reconciles a note's marked cells with the statement rows
# the note refers to, by column: the group's and the parent company's, this
# year and the year before (the columns of group_and_parent()).
RECONCILE = ["SAMTRAKSTÄMAVNOT", "SAMTRAKFGSTÄMAVNOT", "STÄMAVNOT", "FGSTÄMAVNOT"]


def marked(text, mark):
    """A cell the closing check reconciles."""
    return (text, None, [mark])


GK, ING, UTG, NONE = "GK", "Ing.BK", "Utg.BK", "Tomt"


def books(flags, intervals):
    """A balance of base-account intervals as the books hold it: the
    group's ("TKB") or the parent company's ("TB"), last year's closing
    balances with "F" (this year's opening ones), the year's translation
    difference with "O"."""
    return "#%s.%s#" % (flags, intervals)


def asset_note(name, docid, ref, key, codes, cost, depreciated, write_downs=False):
    """A fixed-asset note: cost, depreciation and carrying amount. Where the
    base chart keeps the cost (cost: its base-account intervals) apart from
    the accumulated depreciation (depreciated), the books give the closing
    values of both years and this year's opening ones (last year's closing
    values), and the group's translation difference of this year from the
    rates; what the books cannot tell, the year's movements and the opening
    values of the year before, is a field of the data matrix that every
    company reports. The carrying amount is the balance-sheet row the note
    belongs to, and the closing check compares it with the closing values
    the note prints (cost less depreciation)."""
    def m(suffix, text, rate):
        return R(text, *matrix_cells(key + suffix, rate))

    def opening(suffix, intervals, text):
        # This year's opening from the books, the year before's typed.
        k, kf, mm, mf = matrix_cells(key + suffix, ING)
        return R(text, books("TKBI", intervals), kf, books("TBI", intervals), mf)

    def translation(suffix, intervals, text):
        # The group's of this year from the books and the rates.
        k, kf, mm, mf = matrix_cells(key + suffix, NONE)
        return R(text, books("TKBO", intervals), kf, mm, mf)

    def closing(intervals, text):
        cells = [books(flags, intervals) for flags in ("TKB", "TKBF", "TB", "TBF")]
        return R(text, *[marked(cell, mark) for cell, mark in zip(cells, RECONCILE)])

    depreciation = "nedskrivningar" if write_downs else "avskrivningar"
    table_rows = [
        opening("AnskIB", cost, "Ingående anskaffningsvärden"),
        m("Inkop", "Inköp", GK),
        m("Forvarv", "Rörelseförvärv", GK),
        m("Avyttr", "Försäljningar och utrangeringar", GK),
        translation("Omrakn", cost, "Omräkningsdifferenser"),
        closing(cost, "Utgående ackumulerade anskaffningsvärden"),
        opening("AvskrIB", depreciated, "Ingående " + depreciation),
        m("AvskrAvyttr", "Försäljningar och utrangeringar", GK),
        translation("AvskrOmrakn", depreciated, "Omräkningsdifferenser"),
        m("Avskr", "Årets " + depreciation, GK),
        closing(depreciated, "Utgående ackumulerade " + depreciation),
        R("Utgående redovisat värde", *row_cells(codes)),
    ]
    return H(name, 2, docid, [A(name, table=TB(group_and_parent(), table_rows))], note=ref)


def flow(flags, codes):
    """The year's flow of balance-sheet rows at the rates of their flows (a
    foreign company's change at the average rate): closing less opening
    less what the rates added (the translation difference)."""
    return change(flags, codes) + "-" + fig(flags + "O", codes)


# The columns of the changes in equity: each a list of balance-sheet rows.
# The rows at the year's start, the translation differences, the year's
# result, the dividend and the new issue are the figures the books hold
# (the group's or the parent company's); what else moved a column (a
# transfer between them) is a row of its own, and the year's end is the
# balance sheet.
def equity_table(first, columns, result_column, minority_column=None, group=True):
    """columns: (heading, width, row codes); the text column and the total
    come first and last."""
    flags = "TK" if group else "T"
    heads = [("TEXT", first, 100 - sum(c[1] for c in columns) - 14, "")]
    heads += [("BELOPP", heading, width, "A") for heading, width, _ in columns]
    heads.append(("BELOPP", "Totalt eget@NyRadkapital", 14, "A"))

    def result_of(i):
        if i == result_column:
            return fig(flags, ("EKFÅR",))
        if i == minority_column:
            return "-" + fig(flags, ("MinAnd",))
        return ""

    opening = [fig(flags + "I", codes) for _, _, codes in columns]
    translation = [fig(flags + "O", codes) for _, _, codes in columns]
    result = [result_of(i) for i in range(len(columns))]
    dividend = [fig(flags + "U", codes) for _, _, codes in columns]
    new_issue = [fig(flags + "N", codes) for _, _, codes in columns]
    rest = []
    for i, (_, _, codes) in enumerate(columns):
        text = change(flags, codes)
        if group:
            text += "-" + fig(flags + "O", codes)
        if result[i]:
            text += ("+" + result[i][1:]) if result[i].startswith("-") else ("-" + result[i])
        text += "-" + dividend[i] + "-" + new_issue[i]
        rest.append(text)
    closing = [fig(flags, codes) for _, _, codes in columns]
    table_rows = [R("Belopp vid årets ingång", *opening, "#RADSUM#")]
    if group:
        table_rows.append(R("Omräkningsdifferenser", *translation, "#RADSUM#"))
    table_rows += [
        R("Årets resultat", *result, "#RADSUM#"),
        R("Utdelning", *dividend, "#RADSUM#"),
        R("Nyemission", *new_issue, "#RADSUM#"),
        R("Övriga förändringar", *rest, "#RADSUM#"),
        R("Belopp vid årets utgång", *closing, "#RADSUM#"),
    ]
    return TB(heads, table_rows)


def report():
    MATRIX_FIELDS.clear()
    translation = ("Utländska dotterföretags tillgångar och skulder har omräknats till balansdagens kurs och deras "
                   "intäkter och kostnader till årets genomsnittskurs. Omräkningsdifferenserna har förts direkt till "
                   "eget kapital.")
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

    # The changes in equity, the group's in the columns of its balance sheet
    # (K3 or the other rule sets) and the parent company's in its own.
    equity_k3 = equity_table("Koncernen", [
        ("Aktie-@NyRadkapital", 11, ("EKB4",)),
        ("Övrigt@NyRadtillskjutet@NyRadkapital", 12, ("EKFR2",)),
        ("Andra@NyRadreserver", 11, ("EKBR2", "EKBR3", "EKBR4", "EKBR5", "EKFR4", "EKFR5", "EKFR6")),
        ("Balanserad@NyRadvinst inkl.@NyRadårets@NyRadresultat", 12, ("EKBR1", "EKFR1", "EKFR3", "EKFR7", "EKFÅR")),
        ("Innehav utan@NyRadbestämmande@NyRadinflytande", 15, ("MIN",)),
    ], result_column=3, minority_column=4)
    equity_other = equity_table("Koncernen", [
        ("Aktie-@NyRadkapital", 18, ("EKB4",)),
        ("Bundna@NyRadreserver", 18, ("EKBR1", "EKBR2", "EKBR3", "EKBR4", "EKBR5")),
        ("Fritt eget@NyRadkapital", 18, ("EKFR1", "EKFR2", "EKFR3", "EKFR4", "EKFR5", "EKFR6", "EKFR7", "EKFÅR")),
    ], result_column=2)
    equity_parent = equity_table("Moderbolaget", [
        ("Aktie-@NyRadkapital", 18, ("EKB4",)),
        ("Bundna@NyRadreserver", 18, ("EKBR1", "EKBR3")),
        ("Fritt eget@NyRadkapital", 18, ("EKFR1", "EKFR2", "EKFR3", "EKFR6", "EKFR7", "EKFÅR")),
    ], result_column=2, group=False)

    # The parent company's free equity as its balance sheet holds it; what
    # the board proposes as dividend (a field of the data matrix) paid out,
    # the rest carried forward, so that both sums are the free equity.
    free = rows(("SEKFR",))
    dividend = "#M.%s#" % field("ForeslagenUtdelning", NONE)
    disposition = TB([("TEXT", "", 70, ""), ("BELOPP", "Belopp", 30, "A")], [
        R("Balanserade vinstmedel", "#T.%s#" % free),
        R("Årets resultat", "#T.EKFÅR#"),
        R("Summa", "#SUM#"),
        R("Styrelsen föreslår att vinstmedlen disponeras så att", "", sub=True, new_sum=True),
        R("till aktieägarna utdelas", dividend),
        R("i ny räkning överförs", "(#T.%s#)+(#T.EKFÅR#)-(%s)" % (free, dividend)),
        R("Summa", "#SUM#"),
    ])

    # Net turnover is one row by function, two by nature: the reference sums
    # whichever the group has ("RR", the statement's heading, is in both).
    turnover = rows(("NOE", "NOI", "NO", "RR"))
    equity_ratio = "(#TK%s.SEK#+#TK%s.MIN#)/#TK%s.ST#*100"
    overview = TB([("TEXT", "", 36, ""), ("BELOPP", "#Räkår#", 16, "A"), ("BELOPP", "#FgRäkår#", 16, "F"),
                   ("BELOPP", "#FFgRäkår#", 16, "FF"), ("BELOPP", "#FFFgRäkår#", 16, "FFF")], [
        R("Nettoomsättning", "#TK.%s#" % turnover, "#TKF.%s#" % turnover, "", ""),
        R("Resultat efter finansiella poster", "#TK.RefP#", "#TKF.RefP#", "", ""),
        R("Balansomslutning", "#TK.ST#", "#TKF.ST#", "", ""),
        R("Soliditet (%)", (equity_ratio % ("", "", ""), "TAL1"), (equity_ratio % ("F", "F", "F"), "TAL1"),
          ("", "TAL1"), ("", "TAL1")),
    ])

    # The indirect method from the group's statements: every balance-sheet
    # row's flow is in one line, at the rates of the flows (a foreign
    # company's at the average rate), so that the lines add up to the change
    # in cash less its translation difference, which has a line of its own;
    # no line holds an unrealised translation difference. The equity's
    # flows besides the year's result: the dividend paid, the new issue, and
    # any other. Only where the balance sheets do not balance does a line
    # show the difference between their sides.
    assets_im = ("SATI", "SATM")
    depreciation = ("AvAT", "RR")
    taxes = ("Skatt", "USkatt", "ÖSkatt", "RR")
    operating_debts = ("KS3", "KS4", "KS5", "KS6", "KS7", "KS8", "KS9", "KS10")
    loans = ("SLS", "KS1", "KS2")
    equity = ("SEK", "MIN")
    cash = ("SOTKA",)
    cash_flow = TB(two_years(), [
        R("Den löpande verksamheten", "", "", sub=True),
        R("Resultat efter finansiella poster", fig("TK", ("RefP",)), fig("TKF", ("RefP",))),
        R("Av- och nedskrivningar", "-" + fig("TK", depreciation), "-" + fig("TKF", depreciation)),
        R("Förändring av avsättningar", flow("TK", ("SAvs", "SOBR")), ""),
        R("Skatt på årets resultat", fig("TK", taxes), fig("TKF", taxes)),
        R("Kassaflöde från den löpande verksamheten före förändringar av rörelsekapital", "#DELSUM#", "#DELSUM#"),
        R("Förändring av varulager", "-(" + flow("TK", ("SOTVL",)) + ")", ""),
        R("Förändring av rörelsefordringar", "-(" + flow("TK", ("SOTKF",)) + ")", ""),
        R("Förändring av rörelseskulder", flow("TK", operating_debts), ""),
        R("Kassaflöde från förändringar av rörelsekapital", "#DELSUM#", "#DELSUM#"),
        R("Investeringsverksamheten", "", "", sub=True),
        R("Investeringar i immateriella och materiella anläggningstillgångar",
          "-(" + flow("TK", assets_im) + ")+" + fig("TK", depreciation), ""),
        R("Investeringar i finansiella anläggningstillgångar", "-(" + flow("TK", ("SATF",)) + ")", ""),
        R("Förändring av kortfristiga placeringar", "-(" + flow("TK", ("SOTKP",)) + ")", ""),
        R("Kassaflöde från investeringsverksamheten", "#DELSUM#", "#DELSUM#"),
        R("Finansieringsverksamheten", "", "", sub=True),
        R("Förändring av lån", flow("TK", loans), ""),
        R("Utbetald utdelning", fig("TKU", equity), ""),
        R("Nyemission", fig("TKN", equity), ""),
        R("Övriga förändringar i eget kapital",
          flow("TK", equity) + "-" + fig("TK", ("RefP",)) + "-" + fig("TK", taxes) + "-" + fig("TKU", equity) + "-" +
          fig("TKN", equity), ""),
        R("Kassaflöde från finansieringsverksamheten", "#DELSUM#", "#DELSUM#"),
        R("Differens mellan balansräkningarnas sidor", change("TK", ("ST",)) + "-(" + change("TK", ("SEKoS",)) + ")",
          ""),
        R("Årets kassaflöde", "#SUM#", "#SUM#"),
        R("Likvida medel vid årets början", fig("TKI", cash), ""),
        R("Kursdifferens i likvida medel", fig("TKO", cash), ""),
        R("Likvida medel vid årets slut", fig("TK", cash), fig("TKF", cash)),
    ])

    # The average number of employees: the group's women and men, then the
    # parent company's and the subsidiaries' (the same fields of the matrix),
    # each row printed when it has a number.
    def staff_row(text, letter, id_):
        return R(text, "#%s.%s#" % (letter, field(id_, NONE)), "#%sF.%s#" % (letter, id_))
    staff = TB([("TEXT", "", 52, ""), ("TAL0", "#Räkår#", 24, "A"), ("TAL0", "#FgRäkår#", 24, "F")], [
        staff_row("Kvinnor", "K", "AnstKvinnor"),
        staff_row("Män", "K", "AnstMan"),
        R("Koncernen totalt", "#SUM#", "#SUM#"),
        staff_row("Kvinnor i moderbolaget", "M", "AnstKvinnor"),
        staff_row("Män i moderbolaget", "M", "AnstMan"),
        staff_row("Kvinnor i dotterföretagen", "D", "AnstKvinnor"),
        staff_row("Män i dotterföretagen", "D", "AnstMan"),
    ])
    salaries = TB(group_and_parent(), [
        R("Löner och ersättningar till styrelse och verkställande direktör", *matrix_cells("LonStyrelseVD", GK)),
        R("Löner och ersättningar till övriga anställda", *matrix_cells("LonOvriga", GK)),
        R("Sociala kostnader", *matrix_cells("SocKostn", GK)),
        R("Summa", *["#SUM#"] * 4),
        R("varav pensionskostnader", *matrix_cells("PensKostn", GK), not_in_sum=True),
    ])
    fees = TB(group_and_parent(), [
        R("#Aukt. rev#", "", "", "", "", sub=True),
        R("Revisionsuppdrag", *matrix_cells("RevUppdrag", GK)),
        R("Revisionsverksamhet utöver revisionsuppdraget", *matrix_cells("RevOvrigRevision", GK)),
        R("Skatterådgivning", *matrix_cells("RevSkatt", GK)),
        R("Övriga tjänster", *matrix_cells("RevOvrigt", GK)),
        R("Övriga revisorer, revisionsuppdrag", *matrix_cells("OvrRevUppdrag", GK)),
        R("Övriga revisorer, andra uppdrag", *matrix_cells("OvrRevOvrigt", GK)),
        R("Summa", *["#SUM#"] * 4),
    ])
    # The companies held, typed; the closing check reconciles their sum with
    # the parent company's balance-sheet row.
    subsidiaries = TB([("TEXT", "Företag", 30, ""), ("TEXT", "Org.nr", 16, ""), ("TEXT", "Säte", 18, ""),
                       ("TAL1", "Kapital-@NyRadandel (%)", 12, ""), ("BELOPP", "Redovisat@NyRadvärde", 24, "A")], [
        R("", "", "", "", ""),
        R("Summa", "", "", "", marked("#SUM#", "STÄMAVNOT")),
    ])
    associates = TB([("TEXT", "Företag", 30, ""), ("TEXT", "Org.nr", 16, ""), ("TEXT", "Säte", 18, ""),
                     ("TAL1", "Kapital-@NyRadandel (%)", 12, ""), ("BELOPP", "Redovisat@NyRadvärde", 24, "A")], [
        R("", "", "", "", ""),
        R("Summa", "", "", "", marked("#SUM#", "STÄMAVNOT")),
    ])
    tax = TB(group_and_parent(), [
        R("Aktuell skatt", *row_cells(("Skatt",))),
        R("Uppskjuten skatt", *row_cells(("USkatt",))),
        R("Summa", *["#SUM#"] * 4),
    ])
    pledged = TB(group_and_parent(), [
        R("Företagsinteckningar", *matrix_cells("SakForetagsinteckn", UTG)),
        R("Fastighetsinteckningar", *matrix_cells("SakFastighetsinteckn", UTG)),
        R("Spärrade bankmedel", *matrix_cells("SakBankmedel", UTG)),
        R("Övriga ställda säkerheter", *matrix_cells("SakOvriga", UTG)),
        R("Summa ställda säkerheter", *["#SUM#"] * 4),
    ])
    contingent = TB(group_and_parent(), [
        R("Borgensförbindelser till förmån för koncernföretag", *matrix_cells("EventBorgenKoncern", UTG)),
        R("Övriga borgensförbindelser", *matrix_cells("EventBorgenOvriga", UTG)),
        R("Övriga eventualförpliktelser", *matrix_cells("EventOvriga", UTG)),
        R("Summa eventualförpliktelser", *["#SUM#"] * 4),
    ])
    # The place is the board's seat of the base data; the date is written
    # by hand.
    signing_place = "Ort och datum: #Styrelsens säte#, ______________________"
    line = "________________________________"
    # The names the company details give stand under the lines they sign.
    signatures = TB([("TEXT", "", 50, ""), ("TEXT", "", 50, "")], [
        R("", ""),
        R(line, line),
        R("#Styrelseordf.#", "#VD#"),
        R("Styrelsens ordförande", "Verkställande direktör"),
        R("", ""),
        R(line, line),
        R("Styrelseledamot", "Styrelseledamot"),
    ])
    # The auditor signs under the date of the audit report.
    auditor = "\r\n".join(["Vår revisionsberättelse har lämnats ______________________________", "", "",
                            line, "#Aukt. rev#", "Auktoriserad revisor"])
    certifier = TB([("TEXT", "", 50, ""), ("TEXT", "", 50, "")], [
        R("", ""),
        R(line, ""),
        R("#Styrelseordf.#", ""),
        R("Styrelsens ordförande", ""),
    ])

    return [
        H("Försättsblad", 1, "S0010", [A("Försättsblad")], title="Försättsblad^^Cover page"),
        # The printout knows the automatic contents by its first text, the
        # report by its alternative's name: both say "automatisk". The text
        # is the editing user's; the contents print in its place.
        H("Innehållsförteckning", 1, "S0040", [A("Innehållsförteckning, automatisk", texts=[
            "Sidnumren i innehållsförteckningen sätts automatiskt vid utskrift."])],
          title="Innehållsförteckning^^Table of contents", ff=True),
        H("Förvaltningsberättelse", 1, "S0100", [A("Förvaltningsberättelse")],
          title="Förvaltningsberättelse^^Directors' report", ff=True),
        H("Verksamheten", 2, "S0110", [A("Verksamheten", texts=[
            "Styrelsen och verkställande direktören för #Företagsnamn#, #Orgnr#, avger härmed årsredovisning och "
            "koncernredovisning för räkenskapsåret #Räkenskapsår#.",
            "Koncernen bedriver ... (beskriv verksamheten och var den bedrivs). Styrelsen har sitt säte i "
            "#Styrelsens säte#.",
        ])]),
        H("Väsentliga händelser under räkenskapsåret", 2, "S0120",
          [A("Väsentliga händelser under räkenskapsåret", texts=["Inga väsentliga händelser har inträffat."])]),
        H("Flerårsöversikt", 2, "S0130", [A("Flerårsöversikt, koncernen", table=overview)]),
        H("Förändringar i eget kapital", 2, "S0140", [
            A("Förändringar i eget kapital, koncernen", kind="k3only", table=equity_k3),
            A("Förändringar i eget kapital, bundet och fritt", kind="other", table=equity_other),
        ]),
        # The parent company's changes below the group's, under the same title.
        H("Förändringar i eget kapital, moderbolaget", 3, "S0141",
          [A("Förändringar i eget kapital, moderbolaget", table=equity_parent)], title=""),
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
            A("Redovisningsprinciper enligt K3", kind="k3only", texts=[principles_k3, valuation + " " + translation]),
            A("Redovisningsprinciper enligt allmänna råd", kind="other",
              texts=[principles_other, valuation + " " + translation]),
        ], note=""),
        H("Anställda och personalkostnader", 2, "S0420", [A("Anställda och personalkostnader")], note=""),
        H("Medelantalet anställda", 3, "S0421", [A("Medelantalet anställda", table=staff)]),
        H("Löner, ersättningar och sociala kostnader", 3, "S0422",
          [A("Löner, ersättningar och sociala kostnader", table=salaries)]),
        H("Arvode till revisorer", 2, "S0430", [A("Arvode till revisorer", table=fees)], note=""),
        asset_note("Balanserade utgifter för utvecklingsarbeten", "S0440", gen_mall.NOTE_REFS["ATI1"], "BalUtg",
                   ("ATI1",), "1000..1017", "1018..1019"),
        asset_note("Goodwill", "S0441", gen_mall.NOTE_REFS["ATI4"], "Goodwill", ("ATI4",),
                   "1070..1077", "1078..1079"),
        asset_note("Byggnader och mark", "S0442", gen_mall.NOTE_REFS["ATM1"], "Byggnader", ("ATM1",),
                   "1100..1117,1130..1157,1160..1199", "1118..1119,1158..1159"),
        asset_note("Maskiner och andra tekniska anläggningar", "S0443", gen_mall.NOTE_REFS["ATM2"], "Maskiner",
                   ("ATM2",), "1200..1217", "1218..1219"),
        asset_note("Inventarier, verktyg och installationer", "S0444", gen_mall.NOTE_REFS["ATM3"], "Inventarier",
                   ("ATM3",), "1220..1227,1230..1237,1240..1247,1250..1257,1260..1267,1270..1279",
                   "1228..1229,1238..1239,1248..1249,1258..1259,1268..1269"),
        # The shares: their movements and value as the other fixed assets',
        # the companies held below.
        asset_note("Andelar i koncernföretag", "S0450", gen_mall.NOTE_REFS["ATF1"], "AndelarKoncern", ("ATF1",),
                   "1300..1317,1319", "1318", write_downs=True),
        H("Specifikation av andelar i koncernföretag", 3, "S0452",
          [A("Specifikation av andelar i koncernföretag", table=subsidiaries)], title=""),
        dict(asset_note("Andelar i intresseföretag och gemensamt styrda företag", "S0451",
                        gen_mall.NOTE_REFS["ATF3"], "AndelarIntresse", ("ATF3",),
                        "1330..1331,1333,1335..1339", "1332,1334", write_downs=True), need=False),
        H("Specifikation av andelar i intresseföretag", 3, "S0453",
          [A("Specifikation av andelar i intresseföretag", table=associates)], title="", need=False),
        H("Skatt på årets resultat", 2, "S0460", [A("Skatt på årets resultat", table=tax)],
          note=gen_mall.NOTE_REFS["Skatt"]),
        H("Ställda säkerheter och eventualförpliktelser", 2, "S0470",
          [A("Ställda säkerheter och eventualförpliktelser")], note=""),
        H("Ställda säkerheter", 3, "S0471", [A("Ställda säkerheter", table=pledged)]),
        H("Eventualförpliktelser", 3, "S0472", [A("Eventualförpliktelser", table=contingent)]),
        H("Väsentliga händelser efter räkenskapsårets slut", 2, "S0480", [
            A("Väsentliga händelser efter räkenskapsårets slut",
              texts=["Inga väsentliga händelser har inträffat efter räkenskapsårets slut."]),
        ], note=""),
        H("Underskrifter", 1, "S0500", [A("Underskrifter", parts=[
            signing_place,
            signatures,
            auditor,
        ])], title="Underskrifter^^Signatures", ff=True),
        H("Fastställelseintyg", 1, "S1900", [A("Fastställelseintyg", parts=[
            "Undertecknad styrelseledamot i #Företagsnamn# intygar att denna årsredovisning och "
            "koncernredovisning har fastställts på årsstämma den ______________. Årsstämman beslöt att godkänna "
            "styrelsens förslag till disposition av vinstmedel.",
            signing_place,
            certifier,
        ])], title="Fastställelseintyg^^Certificate of adoption", ff=True, pages=(1, 1, 0)),
    ]


# --------------------------------------------------------------------------
# Writing the report language.
# --------------------------------------------------------------------------


def cell_text(cell):
    """A cell: its text, or (text, value type) for a cell of its own type, or
    (text, value type or None, marks) for one the closing check reconciles."""
    if not isinstance(cell, tuple):
        return q(cell)
    out = q(cell[0])
    for mark in (cell[2] if len(cell) > 2 else ()):
        out += " \\" + mark
    if cell[1]:
        out += " \\" + cell[1]
    return out


def alt_text(alt):
    marks = ""
    if alt["kind"] == "both":
        marks = " \\DEFAULT " + q(NEED) + " \\K3ALT"
    elif alt["kind"] == "k3only":
        marks = " \\DEFAULT " + q(NEED) + " \\K3ALT \\K3ONLY"
    elif alt["kind"] == "other":
        marks = " \\DEFAULT " + q(NEED)
    out = ["\\ALT " + q(alt["name"]) + marks + "\r\n"]
    for part in alt["parts"]:
        if isinstance(part, str):
            out.append("\\BRÖDTEXT\r\n" + part + "\\TEXTSLUT\r\n")
        else:
            out.append(table_text(part))
    return "".join(out)


def table_text(table):
    head = "\\TABELL"
    if table["tuple"]:
        head += " \\XBRLTUPLE " + q(table["tuple"])
    out = [head + "\r\n"]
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
    if h["pages"]:
        for word, value in zip(("VISASIDHUVUD", "VISASIDNUM", "PÅBÖRJASIDNUM"), h["pages"]):
            line += " \\%s %s" % (word, q("Ja" if value else "Nej"))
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
        for alt in h["alts"]:
            # The report language takes one table and two body texts in an
            # alternative.
            texts = [p for p in alt["parts"] if isinstance(p, str)]
            assert len(texts) <= 2 and len(alt["parts"]) - len(texts) <= 1, alt["name"]
        assert any(a["kind"] != "other" for a in h["alts"]), h["name"] + " has no K3 alternative"
        assert any(a["kind"] != "k3only" for a in h["alts"]), h["name"] + " has none for other rule sets"


def matrix_defaults_text():
    """The rate each of the template's matrix fields is translated with,
    which the data matrix gives a field the first time it shows it."""
    out = ['<?xml version="1.0" encoding="windows-1252"?>\r\n', "<Export>\r\n", "<RubrikRader>\r\n"]
    for id_, rate in sorted(MATRIX_FIELDS.items()):
        out.append('<RubrikRad KopplingsRef="%s" ValutaTyp="%s"/>\r\n' % (id_, rate))
    out.append("</RubrikRader>\r\n</Export>\r\n")
    return "".join(out)


def files():
    headings = report()
    check(headings)
    return {"ardok.mal": ardok_text(headings), "ARKONVID.MAL": arkonvid_text(headings),
            "SamtrakMall.xml": matrix_defaults_text()}


def main():
    return gen_mall.write_files(files())


if __name__ == "__main__":
    sys.exit(main())
