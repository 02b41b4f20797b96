// Picture files (logos) read into cairo image surfaces without a widget or
// image library of the GUI: PNG through cairo, JPEG through libjpeg and BMP
// by a reader of our own. The kind is told by the file's first bytes, not
// by its name.
#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

// The picture as a premultiplied ARGB32 image surface, or null when the
// file cannot be read or is no picture of these kinds. The caller destroys
// the surface.
cairo_surface_t* ReadPictureFile(const std::string& utf8Path);
