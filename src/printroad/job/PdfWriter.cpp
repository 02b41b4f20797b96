/*
 * Turns recorded pages into a PDF through a cairo surface whose bytes come back to
 * PdfWriterStream::Write and go to a temporary file. The calls run BeginDocument, then WritePage
 * or WriteBlankPage for the pages, then EndDocument, which renames the file into place. Failures
 * are thrown as CPdfError. The temporary path is kept until the rename succeeds, and while it is
 * set Abandon, also run by the destructor, removes that file.
 */
#include "printroad/job/PdfWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "printroad/device/CairoPrintDevice.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace {

// The resolution the pages' devices report (for one-pixel dots).
constexpr int kPdfDeviceDpi = 600;

// Reduces cairo's many states to the codes callers know; whatever is neither memory nor writing
// becomes 12.
int ErrorOfStatus(cairo_status_t status) {
    switch (status) {
    case CAIRO_STATUS_NO_MEMORY:
        return 1;
    case CAIRO_STATUS_WRITE_ERROR:
        return 2;
    default:
        return 12;
    }
}

// Describes the page in pixels and millimetres from its size in points, 72 to the inch. A4 width
// 595.2756 gives 4961 pixels at 600 dpi and 210 mm.
PDeviceCaps PageCaps(double width, double height) {
    PDeviceCaps caps;
    caps.logPixelsX = kPdfDeviceDpi;
    caps.logPixelsY = kPdfDeviceDpi;
    caps.physicalWidth = static_cast<int>(std::lround(width * kPdfDeviceDpi / 72.0));
    caps.physicalHeight = static_cast<int>(std::lround(height * kPdfDeviceDpi / 72.0));
    caps.horzSizeMm = static_cast<int>(std::lround(width * 25.4 / 72.0));
    caps.vertSizeMm = static_cast<int>(std::lround(height * 25.4 / 72.0));
    return caps;
}

}  // namespace

CPdfWriter::~CPdfWriter() { Abandon(); }

// cairo's output: the bytes go to the temporary file; the first failure
// fails the document.
struct PdfWriterStream {
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);
};

cairo_status_t PdfWriterStream::Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<CPdfWriter*>(closure);
    // Once a write has failed nothing more is written, so the file never continues after a gap.
    if (!self->m_file || self->m_writeFailed) return CAIRO_STATUS_WRITE_ERROR;
    if (length > 0 && std::fwrite(data, 1, length, self->m_file) != length) {
        self->m_writeFailed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void CPdfWriter::BeginDocument(const CString& path) {
    // A document still in progress is refused and left untouched; it must be ended or abandoned
    // first.
    if (m_surface || m_cr || m_file) throw CPdfError{9};
    m_finalPath = codepage::Cp1252ToUtf8(path.view());
    const size_t slash = m_finalPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_finalPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_finalPath : m_finalPath.substr(slash + 1);
    if (name.empty()) throw CPdfError{2};

    // Written under a hidden name of its own beside the final file.
    std::string pattern = folder + "." + name + "-XXXXXX";
    // mkstemp creates the file and replaces the X characters in the pattern with the name it used.
    // Staying in the final folder keeps the later rename within one file system.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw CPdfError{errno == ENOMEM ? 1 : 2};
    m_tempPath = pattern;
    // mkstemp gives access to the owner only. This restores the rights of an ordinarily created
    // file: with umask 022 the mode becomes 0644.
    fchmod(fd, 0666 & ~filesys::GetProcessUmask());
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        // The descriptor has no FILE to own it yet, so Abandon would not close it.
        close(fd);
        Abandon();
        throw CPdfError{2};
    }
    // Abandon leaves this flag set; without clearing it, a writer used again would refuse its
    // first bytes.
    m_writeFailed = false;

    const double width = m_defaultWidth >= 0 ? m_defaultWidth : kA4Width;
    const double height = m_defaultHeight >= 0 ? m_defaultHeight : kA4Height;
    m_surface = cairo_pdf_surface_create_for_stream(&PdfWriterStream::Write, this, width, height);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        const int code = ErrorOfStatus(cairo_surface_status(m_surface));
        Abandon();
        throw CPdfError{code};
    }
    m_cr = cairo_create(m_surface);
    if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS) {
        const int code = ErrorOfStatus(cairo_status(m_cr));
        Abandon();
        throw CPdfError{code};
    }
}

void CPdfWriter::CheckStatus() {
    if (m_writeFailed) throw CPdfError{2};
    if (m_cr && cairo_status(m_cr) != CAIRO_STATUS_SUCCESS) throw CPdfError{ErrorOfStatus(cairo_status(m_cr))};
    if (m_surface && cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
        throw CPdfError{ErrorOfStatus(cairo_surface_status(m_surface))};
}

// Sets the size before anything is drawn, as cairo requires for the current page, and clears the
// line width, matrix and clip that an earlier page may have left on the shared context.
void CPdfWriter::StartPage(double width, double height) {
    if (!m_surface || !m_cr) throw CPdfError{9};
    if (width < 0) width = m_defaultWidth >= 0 ? m_defaultWidth : kA4Width;
    if (height < 0) height = m_defaultHeight >= 0 ? m_defaultHeight : kA4Height;
    cairo_pdf_surface_set_size(m_surface, width, height);
    cairo_set_line_width(m_cr, 1);
    cairo_identity_matrix(m_cr);
    cairo_reset_clip(m_cr);
    CheckStatus();
}

void CPdfWriter::WritePage(const CPageRecording* recording, double width, double height, double scaleX,
                           double scaleY) {
    // No page is produced at all here, so a caller that needs the sheet calls WriteBlankPage
    // instead.
    if (!recording) return;
    if (!m_surface || !m_cr) throw CPdfError{9};
    if (width < 0) width = m_defaultWidth >= 0 ? m_defaultWidth : kA4Width;
    if (height < 0) height = m_defaultHeight >= 0 ? m_defaultHeight : kA4Height;
    StartPage(width, height);
    // The scale and whatever the playing changes in the saved state end with this page.
    cairo_save(m_cr);
    if (scaleX > 0 && scaleY > 0 && (scaleX != 1.0 || scaleY != 1.0)) cairo_scale(m_cr, scaleX, scaleY);
    {
        // The block ends the device's life before the context it draws on is restored.
        CairoPrintDevice device(m_cr, 72.0, PageCaps(width, height));
        PlayRecording(*recording, device);
    }
    cairo_restore(m_cr);
    cairo_show_page(m_cr);
    CheckStatus();
}

void CPdfWriter::WriteBlankPage(double width, double height) {
    StartPage(width, height);
    cairo_show_page(m_cr);
    CheckStatus();
}

// Finishing the surface sends the rest of the PDF through Write, so m_file must still be open
// here. The status is read after finishing, when late errors show, and before the surface is
// destroyed.
void CPdfWriter::Close() {
    if (m_cr) {
        cairo_destroy(m_cr);
        m_cr = nullptr;
    }
    if (m_surface) {
        cairo_surface_finish(m_surface);
        const cairo_status_t status = cairo_surface_status(m_surface);
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        if (status != CAIRO_STATUS_SUCCESS && !m_writeFailed) {
            // Keep the reason: the caller throws it.
            m_writeFailed = status == CAIRO_STATUS_WRITE_ERROR;
            // A write error is only flagged, and EndDocument turns the flag into code 2; other
            // errors keep their own code by being thrown.
            if (!m_writeFailed) throw CPdfError{ErrorOfStatus(status)};
        }
    }
}

void CPdfWriter::EndDocument() {
    if (!m_surface || !m_cr || !m_file) throw CPdfError{9};
    try {
        Close();
    } catch (const CPdfError&) {
        Abandon();
        throw;
    }
    bool ok = !m_writeFailed;
    // The call stands before "&& ok" in these lines so that it runs even after an earlier failure;
    // the file is always closed.
    ok = std::fflush(m_file) == 0 && ok;
    ok = fsync(fileno(m_file)) == 0 && ok;
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    // The rename replaces an older file in one step, and only after all bytes were flushed, synced
    // and closed without error.
    if (!ok || std::rename(m_tempPath.c_str(), m_finalPath.c_str()) != 0) {
        Abandon();
        throw CPdfError{2};
    }
    // Forgetting the name keeps the destructor from trying to unlink it.
    m_tempPath.clear();
}

// May be called in any state and more than once, as each resource is cleared when released. The
// flag is set first because finishing the surface calls Write again, which then refuses the bytes.
void CPdfWriter::Abandon() {
    // Nothing more reaches the file.
    m_writeFailed = true;
    if (m_cr) {
        cairo_destroy(m_cr);
        m_cr = nullptr;
    }
    if (m_surface) {
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
