/*
 * Turns an attachment into page commands and draws each one when the printout is rendered.
 * PrintAttachment chooses the kind of page from the MIME type and the file's contents. Each
 * command keeps its own copy of path, page and file name, so Execute does not need the attachment
 * item. The file behind the path must still exist when Execute runs, which is why converted
 * pictures go to a folder that lasts until exit.
 */
#include "worksheets/attachments/OLEPrint.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdint>

#include "foundation/files/Path.h"
#include "foundation/files/PrivateFolder.h"
#include "printroad/device/PdfFile.h"
#include "printroad/device/PictureFile.h"
#include "printroad/print/LinePrint.h"
#include "model/services/GroupServices.h"
#include "uiframework/text/QtText.h"

namespace {

// The fallback text's flags: one line each, no clipping, '&' shown as it
// stands.
constexpr unsigned kOLEFallbackFlags = DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE;

// The picture kinds the print device reads itself.
bool DeviceReadsOLEPicture(const QByteArray& format) { return format == "png" || format == "jpeg" || format == "jpg"; }

// A PNG copy of a picture the device cannot read itself, in a private
// folder kept until the program ends; empty when it cannot be written.
CString OLEPicturePngCopy(const QImage& image, int id) {
    static CString folder;
    static int copies = 0;
    // One folder serves all copies and is made at first need; if that fails it stays empty and the
    // next call tries again.
    if (folder.IsEmpty()) folder = MakeFolderKeptUntilExit(CString());
    if (folder.IsEmpty()) return CString();
    // The running number keeps copies apart when an attachment is printed again: id 7 may give
    // "7_1.png" and later "7_2.png", so commands of an earlier printout keep their own file.
    const CString path = folder + CString(std::to_string(id) + "_" + std::to_string(++copies) + ".png");
    return image.save(ToQString(path), "PNG") ? path : CString();
}

}  // namespace

COLECommand::COLECommand(int id, Kind kind, const CString& path, int page, const CString& fileName)
    : m_nID(id), m_kind(kind), m_strPath(path), m_nPage(page), m_strFileName(fileName) {}

void COLECommand::Execute(PrintDevice& dc, int preview) {
    switch (m_kind) {
        case Kind::kPdfPage: dc.DrawPdfPage(m_strPath, m_nPage, m_rect); break;
        case Kind::kPicture: dc.DrawPicture(m_strPath, 0, m_rect); break;
        case Kind::kFallback: {
            PFont font;
            font.face = "Arial";
            font.height = FontHeightOfPoints(10);
            font.pitchAndFamily = 0x22;
            (void)dc.SelectFont(font);
            // Measured after the font is selected, since the height belongs to the current font.
            const int line = dc.GetTextMetrics().height;
            CRect first(m_rect.left, m_rect.top, m_rect.right, m_rect.top + line);
            (void)DrawText(dc, kFallbackText, first, kOLEFallbackFlags);
            CRect second(m_rect.left, m_rect.top + 2 * line, m_rect.right, m_rect.top + 3 * line);
            (void)DrawText(dc, m_strFileName.view(), second, kOLEFallbackFlags);
            break;
        }
    }
}

CString COLECommand::Describe() const {
    // Indexed by the value of Kind, so the order must match the enum.
    static const char* const kKinds[] = {"pdf", "picture", "fallback"};
    return CString("OLE " + std::to_string(m_nID) + " " + kKinds[static_cast<int>(m_kind)] + " '" + m_strPath.str() +
                   "' " + std::to_string(m_nPage) + " '" + m_strFileName.str() + "' " + std::to_string(m_rect.left) +
                   "," + std::to_string(m_rect.top) + " " + std::to_string(m_rect.right) + "," +
                   std::to_string(m_rect.bottom));
}

int PrintAttachment(int id, const COLEExCntrItem& item, const CString& keptPath, CLinePrint& printout) {
    const CString fileName = item.m_strOriginalName.IsEmpty() ? item.m_strFile : item.m_strOriginalName;
    if (item.m_strMimeType == "application/pdf") {
        const int pages = PdfPageCount(keptPath);
        // PDF pages count from 1: a count of 3 adds pages 1, 2 and 3. A count of 0 adds none here
        // and goes on to the fallback page at the end.
        for (int page = 1; page <= pages; ++page)
            printout.AddBodyPageCommand(new COLECommand(id, COLECommand::Kind::kPdfPage, keptPath, page, fileName));
        if (pages > 0) return pages;
    } else if (item.m_strMimeType.Left(6) == "image/") {
        // The size is looked at on the open file before the decoder takes
        // anything from it; a larger picture prints the page that says it
        // cannot be shown.
        QFile file(ToQString(keptPath));
        // An empty path, which PrintItem passes when it has no copy, is caught before the open. A
        // file of exactly kMaxPictureFileBytes is still accepted.
        if (keptPath.IsEmpty() || !file.open(QIODevice::ReadOnly) ||
            static_cast<std::uint64_t>(file.size()) > kMaxPictureFileBytes) {
            printout.AddBodyPageCommand(new COLECommand(id, COLECommand::Kind::kFallback, CString(), 0, fileName));
            return 1;
        }
        QImageReader reader(&file);
        // Makes read() apply the orientation stored in the file, so image is already upright.
        reader.setAutoTransform(true);
        const QByteArray format = reader.format();
        const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
        const QImage image = reader.read();
        if (!image.isNull()) {
            // An upright JPEG is drawn from the kept file itself. One with a stored rotation goes
            // through a PNG copy that has the turn applied to its pixels, as does a format the
            // device does not read, such as GIF.
            const CString drawn = DeviceReadsOLEPicture(format) && !turned ? keptPath : OLEPicturePngCopy(image, id);
            if (!drawn.IsEmpty()) {
                printout.AddBodyPageCommand(new COLECommand(id, COLECommand::Kind::kPicture, drawn, 0, fileName));
                return 1;
            }
        }
    }
    // Reached by other file types, PDF files without pages, pictures that do not decode and PNG
    // copies that could not be written, so the caller gets at least one page.
    printout.AddBodyPageCommand(new COLECommand(id, COLECommand::Kind::kFallback, CString(), 0, fileName));
    return 1;
}
