// Data documents of every shape the template and the editor make, drawn
// from a seeded generator: no headings or up to five levels of them,
// headings without an alternative, with a current or a saved one or both,
// alternatives without parts or with up to two body texts and a table in
// any order, tables without columns or rows, every mark and attribute, with
// and without field definitions, in a K3 group or not. Each field holds a
// value the report file carries (values a read of the file gives: a K3
// mark only in a K3 group, a heading's condition only as a K3 default), so
// that a written and read document must come back equal.
//
// The texts use every character the files must carry - quotes, backslashes,
// "\TEXTSLUT" inside a text block, line breaks where the files keep them,
// cp1252 letters. A generator for any text (anyText) also makes the texts
// the files once lost: a value ending in a backslash, line breaks anywhere
// (CR LF, a lone CR or LF), "^^" inside one language's text, "@NyRad" or a
// backslash and "n" as the text itself, white space at the end of a text
// block, the byte 0x01. Without it, it makes only texts the older form of
// the files carried, the same ones for a seed as always.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "annualreport/document/CaretText.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/RepValueType.h"
#include "printroad/device/FontPoints.h"
#include "annualreport/document/ReportDoc.h"

namespace reportgen {

// The ten value-type codes of the files.
inline constexpr int kValueTypes[] = {kRepTypText,   kRepTypTal,  kRepTypTalSumma, kRepTypBelopp, kRepTypBeloppSumma,
                                      kRepTypTal0,   kRepTypTal1, kRepTypTal2,     kRepTypTalText, kRepTypNotRef};

class ReportDocGenerator {
public:
    ReportDocGenerator(uint32_t seed, bool k3, bool anyText = false)
        : m_random(seed), m_bK3(k3), m_bAnyText(anyText) {}

    // A data document named as the file it is read from.
    std::unique_ptr<CReportDoc> Make(const char* name) {
        auto doc = std::make_unique<CReportDoc>(CString(name));
        doc->m_strFormatVersion = Pick<const char*>({"5.0", "", "4.2"});
        doc->m_strCustomerNo = Chance(50) ? Quoted() : CString();
        doc->m_strClosingName = Chance(50) ? Quoted() : CString();
        doc->m_strPageFooter = Chance(50) ? Block() : CString();
        doc->m_strPageHeader = Chance(50) ? Block() : CString();
        const int headings = Below(5);
        for (int i = 0; i < headings; ++i) doc->InsertRub(doc->GetRubCount(), MakeRub(1));
        if (Chance(40)) doc->InsertRub(doc->GetRubCount(), MakeLastRub());
        const int fields = Chance(50) ? 0 : 1 + Below(3);
        for (int i = 0; i < fields; ++i) doc->GetFieldTab().SetField(FormatKey(i), Chance(20) ? CString() : Quoted());
        doc->MarkAll();
        return doc;
    }

    int Below(int n) { return static_cast<int>(m_random() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    template <class T>
    T Pick(std::initializer_list<T> values) {
        return *(values.begin() + Below(static_cast<int>(values.size())));
    }
    static CString FormatKey(int i) { return CString(("Fält " + std::to_string(i)).c_str()); }

    // Pieces of texts; none ends in a backslash or white space.
    CString Piece() {
        return Pick<const char*>({"Årets", "resultat", "\"citat\"", "a\\b", "100 000", "x", "Noter", "§ 7", "é\\\"ü",
                                  "KTRE", "TEXTSLUT", "\\TEXT", "50 %", "ÅÄÖ", "a\"", "\\\\x", "'enkel'"});
    }
    // Any text: pieces of every kind, the ones the files once lost among
    // them, in any order (may be empty).
    CString AnyText() {
        static const char* const kAny[] = {"Årets", "a", " ", "  ", "\t", "\r\n", "\r", "\n", "\\", "\\n",
                                           "\\\\", "^", "^^", "@", "@NyRad", "@NyRa", "\"", "\\\"", "\x01",
                                           "\\TEXTSLUT", "TEXTSLUT", "\\.", "§ 7", "ÿ", "#SUM#"};
        CString text;
        const int pieces = Below(7);
        for (int i = 0; i < pieces; ++i) text += kAny[Below(static_cast<int>(std::size(kAny)))];
        return text;
    }
    // A quoted value of one line (may be empty).
    CString Quoted() {
        if (m_bAnyText) return AnyText();
        CString text;
        const int pieces = Below(4);
        for (int i = 0; i < pieces; ++i) text += (i ? " " : "") + Piece();
        return text;
    }
    // A value that keeps line breaks ("\r\n"): cells, column headings and
    // title texts.
    CString Lines() {
        if (m_bAnyText) return AnyText();
        CString text = Quoted();
        if (Chance(30)) text += "\r\n" + Quoted();
        return text;
    }
    // A text block: lines, and the forms only a text block carries.
    CString Block() {
        if (m_bAnyText) return AnyText();
        CString text;
        const int lines = 1 + Below(3);
        for (int i = 0; i < lines; ++i) {
            if (i) text += "\r\n";
            text += Quoted();
            if (Chance(15)) text += " \\TEXTSLUT igen";
            if (Chance(10)) text += " slut\\";
            if (Chance(10)) text += " \\\\TEXTSLUT";
        }
        // A block loses white space at its end.
        while (!text.IsEmpty() && (text.Right(1) == " " || text.Right(1) == "\n" || text.Right(1) == "\r"))
            text = text.Left(text.GetLength() - 1);
        return text;
    }
    // A name that is never empty (an unnamed piece reads back numbered)
    // and none of those the builder renames.
    CString Name(const char* stem) { return CString(stem) + " " + CString(std::to_string(Below(1000)).c_str()); }
    int Size() {
        switch (Below(5)) {
            case 0: return -1;
            case 1: return 1;
            case 2: return kMaxPageFontPoints;
            default: return 1 + Below(kMaxPageFontPoints);
        }
    }
    int YesNo() { return Below(3) - 1; }
    // A flag the files write only when it is 1: the editor stores 0 or 1,
    // a read 1 or -1.
    int Flag() { return Below(3) - 1; }
    uint8_t Mark() { return static_cast<uint8_t>(Chance(30) ? 1 : 0); }
    int Number() {
        switch (Below(4)) {
            case 0: return -1;
            case 1: return 0;
            case 2: return Below(40);
            default: return static_cast<int>(m_random()) | 1;
        }
    }

    std::unique_ptr<CReportRub> MakeRub(int level) {
        auto rub = MakeRubAttributes(level);
        if (Chance(75)) rub->SetCurrentAlt(MakeAlt());
        // A saved alternative whose parts carry the data mark, as a read
        // gives it (a copy made by the heading leaves the parts' marks to the
        // next MarkAll).
        if (Chance(20)) rub->SetSavedAlt(*MakeAlt())->MarkAll();
        if (level < 5) {
            const int subs = Chance(50) ? 0 : 1 + Below(level < 3 ? 3 : 2);
            for (int i = 0; i < subs; ++i) rub->AddSubRub(MakeRub(level + 1));
        }
        return rub;
    }

    // A last heading of one of the shapes whose file ends as no other does:
    // without an alternative (its last attribute or mark ends the file),
    // with an alternative of marks and no part, or with an alternative whose
    // last part is a table without columns and rows.
    std::unique_ptr<CReportRub> MakeLastRub() {
        auto rub = MakeRubAttributes(1);
        switch (Below(3)) {
            case 0: break;
            case 1: {
                auto alt = MakeAlt(0);
                alt->m_bXbrlAlt = 1;
                rub->SetCurrentAlt(std::move(alt));
                break;
            }
            default: {
                auto alt = MakeAlt(0);
                for (int texts = Below(3); texts > 0; --texts) alt->AddText(MakeText());
                auto table = std::make_unique<CRepTabell>(Below(2));
                table->MarkAll();
                alt->AddTabell(std::move(table));
                rub->SetCurrentAlt(std::move(alt));
                break;
            }
        }
        return rub;
    }

    std::unique_ptr<CReportRub> MakeRubAttributes(int level) {
        auto rub = std::make_unique<CReportRub>(Name("Rubrik"));
        rub->SetLevel(level);
        rub->SetTitleText1(Lines());
        if (Chance(50)) rub->SetTitleText2(Lines());
        if (Chance(20)) {
            rub->m_nNoteMark = 1;
            rub->GetNotDef().SetIdText(Pick<const char*>({"", "12", "7, 19"}));
        }
        rub->m_nPageBreak = Chance(30) ? 1 : 0;
        rub->m_strFont = Chance(30) ? CString(Pick<const char*>({"Arial", "Times New Roman"})) : CString();
        rub->m_nSize = Size();
        rub->m_nBold = YesNo();
        rub->m_nItalic = YesNo();
        rub->m_nUnderline = Flag();
        rub->m_strPlacement = Chance(20) ? CString(Pick<const char*>({"Vänster", "Höger"})) : CString();
        if (level == 1) {
            rub->m_nShowPageHeader = Below(2);
            rub->m_nShowPageNumber = Below(2);
            rub->m_nStartPageNumbering = Below(2);
        } else {
            // What the reader gives a heading of another level (its name is
            // none of the front page's or the certificates').
            rub->m_nShowPageHeader = 1;
            rub->m_nShowPageNumber = 1;
            rub->m_nStartPageNumbering = 0;
        }
        rub->m_strDocId = Chance(50) ? CString(Pick<const char*>({"S0040", "E12", "S1900"})) : CString();
        rub->m_nLinkedAltIndex = Chance(30) ? Below(4) : -1;
        rub->m_nLinkedRowLevel = Below(2);
        rub->GetStatus().m_nStatus = Below(3);
        if (m_bK3 && Chance(40)) {
            rub->m_bK3Default = 1;
            rub->SetCondition("KTRE ");
        }
        if (Chance(30)) rub->m_strHelpText = Block();
        return rub;
    }

    // An alternative with parts as the editor makes them (-1: any).
    std::unique_ptr<CReportAlt> MakeAlt(int parts = -1) {
        auto alt = std::make_unique<CReportAlt>(Name("Alternativ"));
        alt->m_bXbrlAlt = Mark();
        alt->m_bXbrlNoExport = Mark();
        alt->m_bK2Only = Mark();
        alt->m_bK3Only = Mark();
        alt->m_nVersion = Chance(70) ? Below(4) : static_cast<int>(m_random()) & 0x7FFFFFFF;
        alt->SetRegime(Chance(50) ? CReportAlt::kRegimeNone : 0);
        if (m_bK3 && Chance(50)) {
            alt->SetRegime(CReportAlt::kRegimeK3);
            alt->m_bK3NoDefault = Mark();
            if (!alt->m_bK3NoDefault) alt->SetCondition("KTRE");
        }
        if (Chance(25)) alt->m_strHelpText = Block();
        // At most two texts and one table, in any order.
        std::vector<int> kinds{0, 1, 1};
        std::shuffle(kinds.begin(), kinds.end(), m_random);
        kinds.resize(static_cast<size_t>(parts < 0 ? Below(4) : parts));
        for (int kind : kinds) {
            if (kind == 0)
                alt->AddTabell(MakeTable());
            else
                alt->AddText(MakeText());
        }
        if (Chance(30)) {
            alt->Mark();
            alt->OnModified();
        }
        alt->MarkAll();
        return alt;
    }

    std::unique_ptr<CRepText> MakeText() {
        if (m_bAnyText) {
            // Both languages as they are: no join decides where one ends.
            const CString first = Block();
            const CString second = Chance(40) ? Block() : CString();
            auto text = std::make_unique<CRepText>(CString(), Chance(30) ? CString("Arial") : CString(), Size(),
                                                   YesNo(), YesNo(), Flag(), Chance(20) ? CString("Höger") : CString(),
                                                   Chance(20) ? CString("se-gen-base:Text") : CString(), Mark());
            text->m_strText1 = first;
            text->m_strText2 = second;
            return text;
        }
        const CString joined = Chance(40) ? JoinCaretText(Block(), Block()) : Block();
        return std::make_unique<CRepText>(joined, Chance(30) ? CString("Arial") : CString(), Size(), YesNo(), YesNo(),
                                          Flag(), Chance(20) ? CString("Höger") : CString(),
                                          Chance(20) ? CString("se-gen-base:Text") : CString(), Mark());
    }

    std::unique_ptr<CRepTabell> MakeTable() {
        auto table = std::make_unique<CRepTabell>(Below(2));
        table->m_strXbrlTuple = Chance(20) ? CString("se-gaap:Tupel") : CString();
        table->m_strXbrlPeriod = Chance(20) ? CString("Aktuellt") : CString();
        // The editor's new table has neither columns nor rows.
        const int columns = Chance(25) ? 0 : Below(5);
        const int rows = Chance(25) ? 0 : Below(4);
        for (int c = 0; c < columns; ++c) {
            // Any heading is set as it is; the older ones are made as the file
            // gives them.
            const CString first = m_bAnyText ? Lines() : CString();
            const CString second = m_bAnyText && Chance(50) ? Lines() : CString();
            const CString heading =
                m_bAnyText ? CString() : JoinCaretText(ToNyRad(Lines()), Chance(50) ? ToNyRad(Lines()) : CString());
            table->AddColumn(std::make_unique<CRepTabellKol>(
                kValueTypes[Below(10)], heading, Chance(50) ? 0 : Below(60),
                CString(Pick<const char*>({"", "Aktuellt", "Föregående", "FFöregående", "FFFöregående",
                                           "FFFFöregående"})),
                Chance(20) ? CString("Arial") : CString(), Size(), YesNo(), YesNo(), Flag(),
                Chance(20) ? CString("Centrerad") : CString(), Chance(20) ? CString("se:Kol") : CString(), Mark(),
                Mark(), Chance(20) ? CString("se:Element") : CString(), Mark(), Mark()));
            if (m_bAnyText) {
                CRepTabellKol& column = *table->GetColumn(table->GetColumnCount() - 1);
                column.SetHeading(first, true);
                column.SetHeading(second, false);
            }
        }
        for (int r = 0; r < rows; ++r) {
            auto row = std::make_unique<CRepTabellRad>();
            row->m_strFont = Chance(20) ? CString("Arial") : CString();
            row->m_nSize = Size();
            row->m_nBold = YesNo();
            row->m_nItalic = YesNo();
            row->m_strPlacement = Chance(20) ? CString("Vänster") : CString();
            row->m_nLineSpacing = Chance(50) ? -1 : Number();
            row->m_nNotInSum = Flag();
            row->m_nSubHeading = Flag();
            row->m_nNewSum = Flag();
            row->m_strLinkRef = Chance(20) ? CString("R1") : CString();
            row->m_strXbrlName = Chance(20) ? CString("se:Rad") : CString();
            row->m_bXbrlInstant = Mark();
            row->m_bXbrlCredit = Mark();
            row->m_bXbrlText = Mark();
            row->m_bXbrlPercent = Mark();
            row->m_bXbrlShares = Mark();
            row->m_bXbrlSignReversed = Mark();
            row->m_bXbrlOpeningBalance = Mark();
            row->m_bK2RowsLocked = Mark();
            for (int c = 0; c < columns; ++c) {
                const CString text = m_bAnyText ? Lines() : CString();
                row->AddCell(std::make_unique<CRepTabellCell>(
                    m_bAnyText ? CString() : ToNyRad(Lines()), Chance(20) ? CString("Arial") : CString(), Size(),
                    YesNo(), YesNo(), Flag(), Chance(20) ? CString("Höger") : CString(), Flag(), Flag(), Flag(),
                    Flag(), Flag(), Chance(20) ? CString("N1") : CString(), Chance(50) ? -1 : kValueTypes[Below(10)]));
                // Any text is set as it is.
                if (m_bAnyText) row->GetCell(c)->m_strText = text;
            }
            table->AddRow(std::move(row));
        }
        return table;
    }
    // A cell or column heading is made as the file gives it.
    static CString ToNyRad(CString text) {
        text.Replace("\r\n", "@NyRad");
        return text;
    }

    std::mt19937 m_random;
    bool m_bK3;
    bool m_bAnyText;
};

// The files have one form for a flag that is not set: 0 (the editor's) and
// -1 (a read's) both mean not set wherever a format is decided, since
// nothing below the element sets it, and the regime -1 (none) reads as 0.
// Both documents of a comparison are brought to one form of them.
class FileFlagForms {
public:
    static void Normalize(CReportDoc& doc) {
        for (int i = 0; i < doc.GetRubCount(); ++i) Rub(*doc.GetRub(i));
    }

private:
    static void Flag(int& value) {
        if (value == 0) value = -1;
    }
    static void Rub(CReportRub& rub) {
        Flag(rub.m_nUnderline);
        if (CReportAlt* alt = rub.PeekCurrentAlt()) Alt(*alt);
        if (CReportAlt* alt = rub.GetSavedAlt()) Alt(*alt);
        for (int i = 0; i < rub.GetSubRubCount(); ++i) Rub(*rub.GetSubRub(i));
    }
    static void Alt(CReportAlt& alt) {
        if (alt.GetRegime() == CReportAlt::kRegimeNone) alt.SetRegime(0);
        for (int i = 0; i < alt.GetPartCount(); ++i) {
            if (CRepTabell* table = alt.GetTabell(i)) {
                Table(*table);
            } else if (auto* text = dynamic_cast<CRepText*>(alt.GetPart(i))) {
                Flag(text->m_nUnderline);
            }
        }
    }
    static void Table(CRepTabell& table) {
        for (int c = 0; c < table.GetColumnCount(); ++c) Flag(table.GetColumn(c)->m_nUnderline);
        for (int r = 0; r < table.GetRowCount(); ++r) {
            CRepTabellRad& row = *table.GetRow(r);
            Flag(row.m_nNotInSum);
            Flag(row.m_nSubHeading);
            Flag(row.m_nNewSum);
            for (int c = 0; c < row.GetCellCount(); ++c) {
                CRepTabellCell& cell = *row.GetCell(c);
                for (int* flag : {&cell.m_nUnderline, &cell.m_nReconcile, &cell.m_nReconcilePrevious,
                                  &cell.m_nReconcileGroup, &cell.m_nReconcileGroupPrevious, &cell.m_nRoundingDifference})
                    Flag(*flag);
            }
        }
    }
};

}  // namespace reportgen
