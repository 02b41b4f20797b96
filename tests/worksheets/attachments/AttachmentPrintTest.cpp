// Attached documents laid out into a print job through the store's print
// entry: a three-page PDF file gives three pages with their text kept
// (pdftotext of the job's PDF file), a small picture stands at its own size
// at the body's top left, a large one is scaled down to the body, an .ods
// file gets the page that says it cannot be printed, with its name; the
// pages' recordings against golden text, and pictures of the preview of a
// PDF page and of the fallback page (AttachmentPreviewPdf.png,
// AttachmentPreviewFallback.png).
#include <gtest/gtest.h>

#include <regex>

#include <cairo-pdf.h>
#include <cairo.h>

#include <QColor>
#include <QImage>
#include <array>
#include <cstdio>

#include <unistd.h>

#include "printroad/device/FixedMetricsDevice.h"
#include "printroad/device/PdfFile.h"
#include "printroad/device/PictureFile.h"
#include "printroad/job/PageRecording.h"
#include "printroad/job/PrintHandler.h"
#include "gridprint/preview/PreviewCtrl.h"
#include "printroad/print/PrintEngine.h"
#include "platform/ScopedValue.h"
#include "worksheets/attachments/AttachmentStoreSupport.h"
#include "worksheets/attachments/OLEPrint.h"

namespace {

// The printout of one attachment, as the print centre's will be.
class AttachmentPrintout : public CPrintData {
public:
    // pages: receives the number of pages laid out (the job deletes the
    // printout once it has laid its pages out).
    AttachmentPrintout(COLEHandler& store, int id, int* pages) : m_store(store), m_id(id), m_pages(pages) {}
    int Print(int) override {
        const int added = m_store.PrintItem(m_id, *GetLinePrint());
        if (m_pages) *m_pages = added;
        return 0;
    }

private:
    COLEHandler& m_store;
    int m_id;
    int* m_pages;
};

// A PDF file of pages A4 portrait, each with "Sida n av N" in large type
// near its top left and a frame along its edges.
std::string MakeAttachmentPdf(const std::string& path, int pages) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
    cairo_t* cr = cairo_create(surface);
    for (int page = 1; page <= pages; ++page) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 36);
        cairo_move_to(cr, 60, 100);
        const std::string text = "Sida " + std::to_string(page) + " av " + std::to_string(pages);
        cairo_show_text(cr, text.c_str());
        cairo_set_line_width(cr, 4);
        cairo_rectangle(cr, 20, 20, 555, 802);
        cairo_stroke(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return path;
}

std::string AttachmentPdfToText(const std::string& pdf) {
    std::string out;
    const std::string command = "pdftotext -layout '" + pdf + "' -";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), got);
        ::pclose(pipe);
    }
    return out;
}

class AttachmentPrintTest : public attachtest::StoreTest {
protected:
    // Lays the attachment out into a new job and records its pages.
    std::unique_ptr<CPrintHandler> Job(int id, int* pages = nullptr) {
        auto job = std::make_unique<CPrintHandler>();
        job->AddPrintData(new AttachmentPrintout(store, id, pages), 0);
        EXPECT_TRUE(job->CreatePages(1, 10000));
        return job;
    }
    const CPageRecording& Page(CPrintHandler& job, int index) {
        return *job.m_pageStore.GetPageRecord(index)->metafile;
    }
    // The recording with the group's folder written as "<grupp>/" and the
    // private folder the printout's copies of kept files lie in as
    // "<kopia>/".
    std::string Dump(const CPageRecording& page) {
        std::string dump = page.Dump();
        const std::string folder = group.Native() + "/";
        for (size_t at; (at = dump.find(folder)) != std::string::npos;) dump.replace(at, folder.size(), "<grupp>/");
        static const std::regex copy("'/[^']*/(BlkOLE(FGAR)?-[^'/]*)'");
        return std::regex_replace(dump, copy, "'<kopia>/$1'");
    }
    // The body of a page in pixels of an image of the page at 150 dpi.
    static QRect BodyPixels(const CPageRecording& page, CPageRecording::OpKind kind) {
        for (const CPageRecording::Op& op : page.GetOps())
            if (op.kind == kind)
                return QRect(QPoint(op.x1 * 150 / 1440, op.y1 * 150 / 1440), QPoint(op.x2 * 150 / 1440 - 1, op.y2 * 150 / 1440 - 1));
        return QRect();
    }
    static QImage Render(const CPageRecording& page) {
        const CSize frame = page.GetFrame();  // 0.01 mm
        return RenderPreviewPage(page, CSize(frame.cx * 150 / 2540, frame.cy * 150 / 2540));
    }
};

TEST_F(AttachmentPrintTest, AThreePagePdfGivesThreePagesWithTheirTextKept) {
    const CString pdf = codepage::Utf8ToCp1252(MakeAttachmentPdf(user.Native("kalkyl.pdf"), 3));
    COLEExCntrItem* item = store.CreateItemFromFile("Kalkyl", 2, pdf);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->m_strMimeType, "application/pdf");
    EXPECT_EQ(PdfPageCount(store.GetKeptPath(*item)), 3);
    int pages = 0;
    const std::unique_ptr<CPrintHandler> job = Job(item->m_nID, &pages);
    EXPECT_EQ(pages, 3);
    ASSERT_EQ(job->m_pageStore.GetPageCount(), 3);

    CString target = codepage::Utf8ToCp1252(user.Native("utskrift.pdf"));
    ASSERT_TRUE(job->SaveAsPdf(false, false, &target, nullptr, true));
    const std::string text = AttachmentPdfToText(user.Native("utskrift.pdf"));
    // pdftotext ends every page with a form feed.
    ASSERT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << text;
    const size_t first = text.find("Sida 1 av 3");
    const size_t second = text.find("Sida 2 av 3");
    const size_t third = text.find("Sida 3 av 3");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(text.find('\f'), second);
    EXPECT_GT(text.find('\f', second), second);

    // The page is larger than the body: it fills the body's width.
    const QImage image = Render(Page(*job, 0));
    EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/AttachmentPreviewPdf.png"), "PNG"));
    const QRect body = BodyPixels(Page(*job, 0), CPageRecording::OpKind::PdfPage);
    ASSERT_FALSE(body.isEmpty());
    // The frame drawn 20 points in from the page's edge lies just inside
    // the body's left and right edges.
    const int scaledFrame = 20 * body.width() / 595;
    const int y = body.top() + body.height() / 3;
    EXPECT_LT(qGray(image.pixel(body.left() + scaledFrame, y)), 100);
    EXPECT_LT(qGray(image.pixel(body.right() - scaledFrame, y)), 100);
    EXPECT_GT(qGray(image.pixel(body.left() + scaledFrame + 8, y)), 200);
}

TEST_F(AttachmentPrintTest, ASmallPictureStandsAtItsOwnSizeAtTheTopLeft) {
    QImage small(48, 32, QImage::Format_RGB32);
    small.fill(QColor(220, 0, 0));
    ASSERT_TRUE(small.save(QString::fromStdString(user.Native("logga.png")), "PNG"));
    COLEExCntrItem* item = store.CreateItemFromFile("Logga", 3, codepage::Utf8ToCp1252(user.Native("logga.png")));
    ASSERT_NE(item, nullptr);
    const std::unique_ptr<CPrintHandler> job = Job(item->m_nID);
    ASSERT_EQ(job->m_pageStore.GetPageCount(), 1);
    const QImage image = Render(Page(*job, 0));
    const QRect body = BodyPixels(Page(*job, 0), CPageRecording::OpKind::Picture);
    ASSERT_FALSE(body.isEmpty());
    // 48 x 32 pixels at 96 to the inch are 75 x 50 pixels at 150.
    const QColor inside = image.pixelColor(body.left() + 3, body.top() + 3);
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 40);
    EXPECT_GT(image.pixelColor(body.left() + 70, body.top() + 45).red(), 200);
    EXPECT_EQ(image.pixelColor(body.left() + 80, body.top() + 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(body.left() + 10, body.top() + 55), QColor(Qt::white));
}

TEST_F(AttachmentPrintTest, ALargePictureIsScaledDownToTheBody) {
    // A kind the print device does not read itself (BMP) is drawn from a
    // copy Qt's readers made.
    QImage large(2400, 1200, QImage::Format_RGB32);
    large.fill(QColor(0, 0, 200));
    ASSERT_TRUE(large.save(QString::fromStdString(user.Native("karta.bmp")), "BMP"));
    COLEExCntrItem* item = store.CreateItemFromFile("Karta", 3, codepage::Utf8ToCp1252(user.Native("karta.bmp")));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_strMimeType, "image/bmp");
    const std::unique_ptr<CPrintHandler> job = Job(item->m_nID);
    ASSERT_EQ(job->m_pageStore.GetPageCount(), 1);
    const QImage image = Render(Page(*job, 0));
    const QRect body = BodyPixels(Page(*job, 0), CPageRecording::OpKind::Picture);
    ASSERT_FALSE(body.isEmpty());
    // The whole width of the body, half of it in height.
    EXPECT_GT(image.pixelColor(body.right() - 2, body.top() + 2).blue(), 150);
    EXPECT_GT(image.pixelColor(body.left() + 2, body.top() + body.width() / 2 - 4).blue(), 150);
    EXPECT_EQ(image.pixelColor(body.left() + 2, body.top() + body.width() / 2 + 4), QColor(Qt::white));
}

TEST_F(AttachmentPrintTest, AnOdsFileGetsThePageThatSaysItCannotBePrinted) {
    COLEExCntrItem* item = store.CreateItemFromFile("Budget", 4, UserFile("Budget 2023.ods", "PK\x03\x04 inget"));
    ASSERT_NE(item, nullptr);
    int pages = 0;
    const std::unique_ptr<CPrintHandler> job = Job(item->m_nID, &pages);
    EXPECT_EQ(pages, 1);
    ASSERT_EQ(job->m_pageStore.GetPageCount(), 1);
    std::vector<std::string> texts;
    for (const CPageRecording::Op& op : Page(*job, 0).GetOps())
        if (op.kind == CPageRecording::OpKind::Text) texts.push_back(op.text.str());
    EXPECT_EQ(texts, (std::vector<std::string>{"OLE-bilagan kunde inte skrivas ut.", "Budget 2023.ods"}));
    EXPECT_TRUE(Render(Page(*job, 0)).save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/AttachmentPreviewFallback.png"),
                                          "PNG"));
    // A damaged PDF file and a picture that cannot be read fall back too.
    for (const char* name : {"trasig.pdf", "trasig.png"}) {
        SCOPED_TRACE(name);
        COLEExCntrItem* broken = store.CreateItemFromFile("Trasig", 4, UserFile(name, std::string(name) + " inget"));
        ASSERT_NE(broken, nullptr);
        const std::unique_ptr<CPrintHandler> brokenJob = Job(broken->m_nID);
        ASSERT_EQ(brokenJob->m_pageStore.GetPageCount(), 1);
        EXPECT_NE(Dump(Page(*brokenJob, 0)).find("'OLE-bilagan kunde inte skrivas ut.'"), std::string::npos);
    }
    // An id the store does not have adds nothing.
    CLinePrint printout;
    EXPECT_EQ(store.PrintItem(999, printout), 0);
}

// An attached picture larger than any that is printed (its kept file made
// one byte past the limit, sparse) is neither copied nor decoded: the user
// is told, with the name it was attached under, and its page says it
// cannot be printed.
TEST_F(AttachmentPrintTest, APictureLargerThanTheLimitIsToldAndNotDecoded) {
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(QString::fromStdString(user.Native("jattestor.png")), "PNG"));
    COLEExCntrItem* item =
        store.CreateItemFromFile("Stor", 3, codepage::Utf8ToCp1252(user.Native("jattestor.png")));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->m_strMimeType, "image/png");
    const std::string kept = codepage::Cp1252ToUtf8(store.GetKeptPath(*item).view());
    ASSERT_EQ(::truncate(kept.c_str(), static_cast<off_t>(kMaxPictureFileBytes + 1)), 0);
    messages.boxes.clear();
    const std::unique_ptr<CPrintHandler> job = Job(item->m_nID);
    ASSERT_EQ(job->m_pageStore.GetPageCount(), 1);
    const std::string dump = Dump(Page(*job, 0));
    EXPECT_NE(dump.find("'OLE-bilagan kunde inte skrivas ut.'"), std::string::npos) << dump;
    for (const CPageRecording::Op& op : Page(*job, 0).GetOps()) EXPECT_NE(op.kind, CPageRecording::OpKind::Picture);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Bilden 'jattestor.png' är större än 256 MB och skrivs inte ut.");
}

TEST_F(AttachmentPrintTest, GoldenRecordingsOfThePages) {
    MakeAttachmentPdf(user.Native("tva.pdf"), 2);
    ASSERT_NE(store.CreateItemFromFile("Två sidor", 2, codepage::Utf8ToCp1252(user.Native("tva.pdf"))), nullptr);
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::green);
    ASSERT_TRUE(small.save(QString::fromStdString(user.Native("liten.png")), "PNG"));
    ASSERT_NE(store.CreateItemFromFile("Liten", 3, codepage::Utf8ToCp1252(user.Native("liten.png"))), nullptr);
    ASSERT_NE(store.CreateItemFromFile("Kalkyl", 4, UserFile("kalkyl.xlsx", "PK")), nullptr);

    // The three attachments in one job, one after the other.
    class AllAttachments : public CPrintData {
    public:
        explicit AllAttachments(COLEHandler& store) : m_store(store) {}
        int Print(int) override {
            for (int i = 0; i < m_store.GetItemCount(); ++i) m_store.PrintItem(m_store.GetItemAt(i)->m_nID, *GetLinePrint());
            return 0;
        }

    private:
        COLEHandler& m_store;
    };
    // The program's own margins, whatever a test before left set.
    const ScopedValue<const CRect*> portrait(PrintEngine().defaultMarginsPortrait, nullptr);
    const ScopedValue<const CRect*> landscape(PrintEngine().defaultMarginsLandscape, nullptr);
    CPrintHandler job;
    job.AddPrintData(new AllAttachments(store), 0);
    ASSERT_TRUE(job.CreatePages(1, 10000));
    std::string dump;
    for (int i = 0; i < job.m_pageStore.GetPageCount(); ++i)
        dump += "-- page " + std::to_string(i + 1) + "\n" + Dump(Page(job, i));
    const std::string golden = TempFolder::ReadText(SAMTRAK_TEST_DATA_DIR "/attachment_print.txt");
    if (dump != golden) TempFolder::WriteText(SAMTRAK_TEST_BINARY_DIR "/attachment_print.txt", dump);
    EXPECT_EQ(dump, golden);
}

// The commands draw into whatever device plays them: the PDF page and the
// picture through the device's own operations.
TEST(OLECommandTest, ExecuteDrawsThroughTheDevice) {
    FixedMetricsDevice dc;
    struct Case {
        COLECommand::Kind kind;
        const char* path;
        int page;
        const char* logged;
    } cases[] = {
        {COLECommand::Kind::kPdfPage, "/g/bin/BlkOLE/100.pdf", 2, "PdfPage '/g/bin/BlkOLE/100.pdf' 2 100,200 9000,12000"},
        {COLECommand::Kind::kPicture, "/g/bin/BlkOLE/101.png", 0, "Picture '/g/bin/BlkOLE/101.png' 0 100,200 9000,12000"},
    };
    for (const Case& c : cases) {
        COLECommand command(100, c.kind, c.path, c.page, "x");
        command.m_rect = CRect(100, 200, 9000, 12000);
        dc.ClearLog();
        command.Execute(dc, 0);
        ASSERT_EQ(dc.Log().size(), 1u);
        EXPECT_EQ(dc.Log()[0], c.logged);
    }
}

}  // namespace
