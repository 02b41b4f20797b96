// A large annual-report template generated for the benchmarks: 200 headings
// (every tenth of level 1, the others of level 2), each offering five
// alternatives of two body-text paragraphs and a table, so 2,000
// paragraphs with 1,000 tables. It is spelled by the program's own saver,
// so it is exactly what the writer makes and the reader takes.
#pragma once

#include <string>

#include "annualreport/language/RepByteStream.h"
#include "annualreport/language/ReportSaver.h"
#include "annualreport/document/RepValueType.h"

namespace generatedreport {

constexpr int kHeadings = 200;
constexpr int kAltsPerHeading = 5;
// Counts the closing sum row, so a table has seven post rows and one "Summa" row.
constexpr int kTableRows = 8;

// Writes the template front to back through one saver whose sink is given the returned string. No
// call closes a heading, alternative, table or row: what belongs to what follows from call order
// alone, so moving a call moves its content under another parent.
inline std::string GenerateReportTemplate() {
    std::string bytes;
    CRepStringSink sink(bytes);
    CReportSaver saver(sink);
    saver.FormatVersion("5.0");
    saver.FileKind(kRepFileKindTemplate, CString(), CString());
    saver.PageFooter("Sida #SIDA# av #SIDOR#");
    saver.PageHeader("#FTGNAMN#");
    const std::string paragraph =
        "Koncernens nettoomsättning uppgick under räkenskapsåret till #NETTO# kronor. Resultatet efter "
        "finansiella poster blev #RESULTAT# kronor. Styrelsen föreslår att de till förfogande stående medlen "
        "disponeras så att i ny räkning överförs hela beloppet. Väsentliga händelser efter räkenskapsårets "
        "slut har inte inträffat.";
    for (int h = 0; h < kHeadings; ++h) {
        CRepRubArgs rub;
        rub.name = ("Rubrik " + std::to_string(h + 1)).c_str();
        rub.title = ("Rubrik " + std::to_string(h + 1) + "\r\nandra raden^^Heading " + std::to_string(h + 1)).c_str();
        rub.level = h % 10 == 0 ? 1 : 2;
        // Runs from S1000 to S1199, so no two headings share an id.
        rub.docId = ("S" + std::to_string(1000 + h)).c_str();
        rub.status = 0;
        saver.Rub(rub);
        for (int a = 0; a < kAltsPerHeading; ++a) {
            CRepAltArgs alt;
            alt.name = ("Alternativ " + std::to_string(a + 1)).c_str();
            saver.Alt(alt);
            CRepBodyTextArgs text;
            text.content = (paragraph + "^^Paragraph " + std::to_string(a)).c_str();
            text.font = "Arial";
            text.size = 10;
            saver.BodyText(text);
            // No size is passed here; the four Column calls and then the rows with their cells
            // give the table its shape.
            saver.Table(CRepTableArgs());
            // Read in step with years by column index: only the two amount columns name a year.
            const int types[] = {kRepTypText, kRepTypBelopp, kRepTypBelopp, kRepTypNotRef};
            const char* years[] = {"", "Aktuellt", "Föregående", ""};
            for (int c = 0; c < 4; ++c) {
                CRepColumnArgs column;
                column.type = types[c];
                column.heading = c == 0 ? "Post" : "Belopp@NyRadkr^^Amount";
                // The widths add up to 100: 55 + 3 * 15.
                column.width = c == 0 ? 55 : 15;
                column.year = years[c];
                saver.Column(column);
            }
            for (int r = 0; r < kTableRows; ++r) {
                CRepRowArgs row;
                if (r == kTableRows - 1) row.bold = 1;
                saver.Row(row);
                const bool sum = r == kTableRows - 1;
                // One cell per column, in column order. With h = 3, a = 2 and r = 0 the row reads
                // "Post 1", "1003", "902" and an empty last cell.
                const std::string cells[] = {sum ? "Summa" : "Post " + std::to_string(r + 1),
                                             sum ? "#SUM#" : std::to_string(1000 * (r + 1) + h),
                                             sum ? "#SUM#" : std::to_string(900 * (r + 1) + a), ""};
                // This text hides the body text arguments of the same name until the loop ends.
                for (const std::string& text : cells) {
                    CRepCellArgs cell;
                    cell.text = text.c_str();
                    saver.Cell(cell);
                }
            }
            // Only the content is replaced, so the second paragraph keeps Arial at size 10.
            text.content = "Andra stycket.";
            saver.BodyText(text);
        }
    }
    saver.FieldDef("Företagsnamn", "Koncernen AB");
    return bytes;
}

}  // namespace generatedreport
