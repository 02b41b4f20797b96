// PDF files drawn as pages of a printout: the page count and the size of a
// page, and the page drawn onto a cairo context as vectors. poppler-glib
// reads the files; this file and the cairo device are the only ones that
// know it.
#pragma once

#include "platform/CString.h"
#include "platform/Geometry.h"

typedef struct _cairo cairo_t;

// The number of pages of the PDF file; -1 when it cannot be read (missing,
// damaged, locked with a password, not a PDF file).
int PdfPageCount(const CString& path);

// The size of page (from 1) in twips; (0, 0) when the file or the page
// cannot be read.
CSize PdfPageSize(const CString& path, int page);

// Draws page (from 1) onto the context, whose user space is twips, placed in
// the rectangle as PlacePicture places a picture at placement 0; false when
// the file or the page cannot be read (nothing is drawn then).
bool RenderPdfPage(cairo_t* cr, const CString& path, int page, const CRect& rect);

// Closes the file kept open between the pages of one document.
void ClosePdfFiles();
