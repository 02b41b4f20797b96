#include "printroad/device/PdfFile.h"

#include <cairo.h>
#include <poppler.h>
#include <sys/stat.h>

#include <mutex>
#include <string>

#include "printroad/device/PrintDevice.h"
#include "platform/FileSystem.h"

namespace {

// The document last opened, kept while its pages follow one another: a
// printout draws a document's pages in order, and opening it again for
// every page would read its cross references each time. It is opened again
// when the file changes on the disk.
struct OpenPdf {
    std::string path;
    long long size = -1;
    long long modified = -1;
    PopplerDocument* document = nullptr;

    void Close() {
        if (document) g_object_unref(document);
        document = nullptr;
        path.clear();
    }
};

std::mutex& PdfMutex() {
    static std::mutex mutex;
    return mutex;
}

OpenPdf& KeptPdf() {
    static OpenPdf kept;
    return kept;
}

// The document of the file, or null; under the mutex.
PopplerDocument* OpenDocumentLocked(const CString& path) {
    const std::string native = filesys::ResolveForRead(path);
    struct stat info {};
    if (native.empty() || ::stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    OpenPdf& kept = KeptPdf();
    const long long modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    if (kept.document && kept.path == native && kept.size == info.st_size && kept.modified == modified)
        return kept.document;
    kept.Close();
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(native.c_str(), nullptr, &error);
    if (!uri) {
        if (error) g_error_free(error);
        return nullptr;
    }
    PopplerDocument* document = poppler_document_new_from_file(uri, nullptr, &error);
    g_free(uri);
    if (!document) {
        if (error) g_error_free(error);
        return nullptr;
    }
    kept.document = document;
    kept.path = native;
    kept.size = info.st_size;
    kept.modified = modified;
    return document;
}

// Points (1/72 inch) to twips.
int PointsToTwips(double points) { return static_cast<int>(points * 20.0 + 0.5); }

}  // namespace

int PdfPageCount(const CString& path) {
    std::lock_guard<std::mutex> lock(PdfMutex());
    PopplerDocument* document = OpenDocumentLocked(path);
    return document ? poppler_document_get_n_pages(document) : -1;
}

CSize PdfPageSize(const CString& path, int page) {
    std::lock_guard<std::mutex> lock(PdfMutex());
    PopplerDocument* document = OpenDocumentLocked(path);
    if (!document || page < 1 || page > poppler_document_get_n_pages(document)) return CSize(0, 0);
    PopplerPage* p = poppler_document_get_page(document, page - 1);
    if (!p) return CSize(0, 0);
    double width = 0, height = 0;
    poppler_page_get_size(p, &width, &height);
    g_object_unref(p);
    return CSize(PointsToTwips(width), PointsToTwips(height));
}

bool RenderPdfPage(cairo_t* cr, const CString& path, int page, const CRect& rect) {
    std::lock_guard<std::mutex> lock(PdfMutex());
    PopplerDocument* document = OpenDocumentLocked(path);
    if (!document || page < 1 || page > poppler_document_get_n_pages(document)) return false;
    PopplerPage* p = poppler_document_get_page(document, page - 1);
    if (!p) return false;
    double width = 0, height = 0;
    poppler_page_get_size(p, &width, &height);
    if (width <= 0 || height <= 0) {
        g_object_unref(p);
        return false;
    }
    const CRect dest = PlacePicture(CSize(PointsToTwips(width), PointsToTwips(height)), rect, 0);
    cairo_save(cr);
    cairo_translate(cr, dest.left, dest.top);
    cairo_scale(cr, dest.Width() / width, dest.Height() / height);
    // Nothing of the page spills beyond its own edges.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_new_path(cr);
    poppler_page_render_for_printing(p, cr);
    cairo_restore(cr);
    g_object_unref(p);
    return true;
}

void ClosePdfFiles() {
    std::lock_guard<std::mutex> lock(PdfMutex());
    KeptPdf().Close();
}
