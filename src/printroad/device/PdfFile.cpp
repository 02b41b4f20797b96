#include "printroad/device/PdfFile.h"

#include <cairo.h>
#include <dlfcn.h>
#include <poppler.h>
#include <sys/stat.h>

#include <mutex>
#include <string>
#include <type_traits>

#include "printroad/device/PrintDevice.h"
#include "platform/FileSystem.h"

namespace {

// poppler-glib (with the libraries it brings: nss, gio, openjpeg, lcms)
// is opened the first time a printout holds a PDF file, not when a
// program that prints starts: most printouts hold none, and loading it
// took most of the start of a print process. Its header gives the
// functions' types; nothing here links against it.
struct PopplerApi {
    decltype(&poppler_document_new_from_file) documentNewFromFile = nullptr;
    decltype(&poppler_document_get_n_pages) documentPageCount = nullptr;
    decltype(&poppler_document_get_page) documentPage = nullptr;
    decltype(&poppler_page_get_size) pageSize = nullptr;
    decltype(&poppler_page_render_for_printing) renderForPrinting = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_filename_to_uri) filenameToUri = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
};

// The functions, or null when the library cannot be opened (every PDF file
// then reads as one that cannot be read). Opened once for the process and
// never closed: glib's types stay registered.
const PopplerApi* Poppler() {
    static const PopplerApi* const api = []() -> const PopplerApi* {
        void* library = dlopen(SAMTRAK_POPPLER_GLIB_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static PopplerApi loaded;
        bool complete = true;
        auto take = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            complete = complete && function != nullptr;
        };
        take(loaded.documentNewFromFile, "poppler_document_new_from_file");
        take(loaded.documentPageCount, "poppler_document_get_n_pages");
        take(loaded.documentPage, "poppler_document_get_page");
        take(loaded.pageSize, "poppler_page_get_size");
        take(loaded.renderForPrinting, "poppler_page_render_for_printing");
        // glib's own functions, from the libraries poppler-glib brings.
        take(loaded.objectUnref, "g_object_unref");
        take(loaded.filenameToUri, "g_filename_to_uri");
        take(loaded.free, "g_free");
        take(loaded.errorFree, "g_error_free");
        return complete ? &loaded : nullptr;
    }();
    return api;
}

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
        if (document) Poppler()->objectUnref(document);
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
    const PopplerApi* poppler = Poppler();
    if (!poppler) return nullptr;
    const std::string native = filesys::ResolveForRead(path);
    struct stat info {};
    if (native.empty() || ::stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    OpenPdf& kept = KeptPdf();
    const long long modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    if (kept.document && kept.path == native && kept.size == info.st_size && kept.modified == modified)
        return kept.document;
    kept.Close();
    GError* error = nullptr;
    gchar* uri = poppler->filenameToUri(native.c_str(), nullptr, &error);
    if (!uri) {
        if (error) poppler->errorFree(error);
        return nullptr;
    }
    PopplerDocument* document = poppler->documentNewFromFile(uri, nullptr, &error);
    poppler->free(uri);
    if (!document) {
        if (error) poppler->errorFree(error);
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
    return document ? Poppler()->documentPageCount(document) : -1;
}

CSize PdfPageSize(const CString& path, int page) {
    std::lock_guard<std::mutex> lock(PdfMutex());
    PopplerDocument* document = OpenDocumentLocked(path);
    const PopplerApi* poppler = Poppler();
    if (!document || page < 1 || page > poppler->documentPageCount(document)) return CSize(0, 0);
    PopplerPage* p = poppler->documentPage(document, page - 1);
    if (!p) return CSize(0, 0);
    double width = 0, height = 0;
    poppler->pageSize(p, &width, &height);
    poppler->objectUnref(p);
    return CSize(PointsToTwips(width), PointsToTwips(height));
}

bool RenderPdfPage(cairo_t* cr, const CString& path, int page, const CRect& rect) {
    std::lock_guard<std::mutex> lock(PdfMutex());
    PopplerDocument* document = OpenDocumentLocked(path);
    const PopplerApi* poppler = Poppler();
    if (!document || page < 1 || page > poppler->documentPageCount(document)) return false;
    PopplerPage* p = poppler->documentPage(document, page - 1);
    if (!p) return false;
    double width = 0, height = 0;
    poppler->pageSize(p, &width, &height);
    if (width <= 0 || height <= 0) {
        poppler->objectUnref(p);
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
    poppler->renderForPrinting(p, cr);
    cairo_restore(cr);
    poppler->objectUnref(p);
    return true;
}

void ClosePdfFiles() {
    std::lock_guard<std::mutex> lock(PdfMutex());
    KeptPdf().Close();
}
