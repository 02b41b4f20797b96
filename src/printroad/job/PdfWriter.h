// Writes recorded pages into a PDF file through cairo: text stays text with
// its fonts embedded (each face once), lines stay vectors.
//
// The file is written beside its final path under a temporary name and
// takes the final name only when it is complete, so a failure never leaves
// a half-written file and never harms a file that was there before.
//
// Every failure is thrown as a CPdfError with its number: 9 the writer used
// in the wrong state, 12 no surface could be made or cairo failed
// otherwise, 1 out of memory, 2 the file cannot be written.
#pragma once

#include <cstdio>
#include <string>

#include "printroad/job/PageRecording.h"
#include "platform/CString.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

struct CPdfError {
    int code;
};

class CPdfWriter {
public:
    // A4 portrait, in points.
    static constexpr double kA4Width = 595.2756;
    static constexpr double kA4Height = 841.8898;

    CPdfWriter() = default;
    CPdfWriter(const CPdfWriter&) = delete;
    CPdfWriter& operator=(const CPdfWriter&) = delete;
    // A document not ended is abandoned (its temporary file removed).
    ~CPdfWriter();

    // Starts the document for the file (a cp1252 path).
    void BeginDocument(const CString& path);
    // One page of the given size in points (below 0: the default size);
    // the recording is drawn scaled by scaleX and scaleY towards the
    // page's top left corner. A null recording writes nothing.
    void WritePage(const CPageRecording* recording, double width, double height, double scaleX = 1.0,
                   double scaleY = 1.0);
    // An empty page of the size.
    void WriteBlankPage(double width, double height);
    // Completes the file and gives it its name.
    void EndDocument();
    // Ends the document without a file: the partial file is removed.
    void Abandon();

    void SetDefaultSize(double width, double height) {
        m_defaultWidth = width;
        m_defaultHeight = height;
    }

    // A recording's frame (0.01 mm) in points.
    static double FrameToPoints(int hundredthsOfMm) { return hundredthsOfMm * 72.0 / 2540.0; }

private:
    void StartPage(double width, double height);
    void CheckStatus();
    void Close();
    friend struct PdfWriterStream;

    double m_defaultWidth = -1;
    double m_defaultHeight = -1;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    std::FILE* m_file = nullptr;
    bool m_writeFailed = false;
    std::string m_tempPath;   // UTF-8
    std::string m_finalPath;  // UTF-8
};
