// Picture files (logos) read into cairo image surfaces without a widget or
// image library of the GUI: PNG through cairo, JPEG through libjpeg and BMP
// by a reader of our own. The kind is told by the file's first bytes, not
// by its name.
#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

// The largest picture file that is read, copied or decoded. No logo or
// attached picture comes near it; a larger file (or one that grows past it
// while read) would take as much memory before anything in it is looked at.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{256} * 1024 * 1024;
// The text that tells the user a picture was not printed for its size; %s
// is the file's name as the user knows it.
inline constexpr const char* kPictureTooLargeText =
    "Bilden '%s' är större än 256 MB och skrivs inte ut.";

// What became of a read.
enum class PictureReadResult { kRead, kNoPicture, kTooLarge };

// The picture as a premultiplied ARGB32 image surface, or null when the
// file cannot be read, is larger than kMaxPictureFileBytes (told before a
// byte is read) or is no picture of these kinds. The caller destroys the
// surface. result, when given, says which.
cairo_surface_t* ReadPictureFile(const std::string& utf8Path, PictureReadResult* result = nullptr);

// Whether the path names a regular file larger than kMaxPictureFileBytes;
// looked at on the opened file, which is never read.
bool IsPictureFileTooLarge(const std::string& utf8Path);
