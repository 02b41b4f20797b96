/*
 * Loads a picture file into memory and decodes it into a cairo image that the caller must destroy.
 * The first bytes of the content, not the file name, choose the decoder: cairo's own for PNG,
 * libjpeg for JPEG and the code here for BMP. The decoders see only the byte vector, so the file
 * is closed before decoding starts. Each returns null for what it cannot decode, after releasing
 * its partial image, and ReadPictureFile combines that with the size flag into the result.
 */
#include "printroad/device/PictureFile.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which names FILE
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace {

// Pictures larger than this many pixels on a side are taken as damaged.
constexpr long kMaxPictureSide = 32767;

// The picture file opened for reading without waiting: a logo may lie in a
// folder other users write, who may put a pipe at its name. -1 when it
// cannot be opened.
int OpenPictureFile(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The bytes of the regular file at the path; none for anything else, and
// none when it is larger than the limit (tooLarge set). What is no regular
// file is never read (a pipe's read would wait for data); the size is
// looked at before any memory is taken for it, and a file that grows past
// the limit while it is read is given up.
std::vector<unsigned char> ReadWholeFile(const std::string& path, bool& tooLarge) {
    tooLarge = false;
    const int fd = OpenPictureFile(path);
    if (fd < 0) return {};
    std::vector<unsigned char> bytes;
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the file read, even if
    // the name is given to another one meanwhile.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (static_cast<std::uint64_t>(st.st_size) > kMaxPictureFileBytes) {
            tooLarge = true;
            ::close(fd);
            return {};
        }
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // The end shows only when read returns 0, so a full buffer is enlarged once more even if
        // the file has not grown. The new size is always above got; a read of no bytes would pass
        // for the end of the file.
        for (;;) {
            if (got == bytes.size()) {
                // Grown since the look: one byte past the limit is enough
                // to tell.
                if (got > kMaxPictureFileBytes) {
                    tooLarge = true;
                    got = 0;
                    break;
                }
                bytes.resize(std::min<size_t>(got + 65536, kMaxPictureFileBytes + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // After a read error nothing is returned, rather than the first part of a picture.
                if (n < 0) got = 0;
                break;
            }
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    return bytes;
}

cairo_surface_t* NewImage(long width, long height) {
    // Checked as long, before the sides are narrowed to int.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return nullptr;
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    // cairo reports failure through an error surface, not a null pointer, and that surface is to
    // be destroyed too.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    return image;
}

// PNG -----------------------------------------------------------------------

struct PngSource {
    const std::vector<unsigned char>* bytes;
    size_t at;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngSource*>(closure);
    // cairo needs exactly the length it asks for, so a short rest is an error. The position never
    // passes the end, so the subtraction cannot wrap.
    if (source->bytes->size() - source->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, source->bytes->data() + source->at, length);
    source->at += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* ReadPng(const std::vector<unsigned char>& bytes) {
    PngSource source{&bytes, 0};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(&ReadPngBytes, &source);
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return nullptr;
    }
    if (cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32) return png;
    // Grey, opaque or other formats: drawn onto an ARGB32 image.
    cairo_surface_t* image = NewImage(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
    if (image) {
        cairo_t* cr = cairo_create(image);
        cairo_set_source_surface(cr, png, 0, 0);
        // SOURCE replaces the pixels together with their alpha instead of blending them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(image);
    }
    cairo_surface_destroy(png);
    return image;
}

// JPEG ----------------------------------------------------------------------

struct JpegErrors {
    // Must stay the first member: libjpeg hands back a pointer to the manager, which OnJpegError
    // casts to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// libjpeg's error_exit must not return to the library, so it jumps back to the setjmp in
// ReadJpegInto.
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); }

// Keeps libjpeg from writing its warnings to stderr.
void IgnoreJpegMessage(j_common_ptr) {}

// Kept out of the function that calls setjmp: no object with a destructor
// may live across the jump.
cairo_surface_t* ReadJpegInto(jpeg_decompress_struct& info, JpegErrors& errors, const std::vector<unsigned char>& bytes,
                              cairo_surface_t** image) {
    // An error in a library call below arrives here a second time, with 1. The image is stored
    // through the caller's pointer so that ReadJpeg can still release it after the jump.
    if (setjmp(errors.back)) return nullptr;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return nullptr;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // libjpeg does not convert CMYK to RGB, so those files are taken as CMYK and converted below.
    // Both output formats have four bytes a pixel, which lets each row be decoded straight into
    // the cairo image.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    *image = NewImage(info.output_width, info.output_height);
    if (!*image) return nullptr;
    unsigned char* pixels = cairo_image_surface_get_data(*image);
    const int stride = cairo_image_surface_get_stride(*image);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + static_cast<size_t>(info.output_scanline) * stride;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return nullptr;
        auto* out = reinterpret_cast<std::uint32_t*>(row);
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            if (cmyk) {
                // Adobe writes CMYK inverted: each value is already 255 - ink.
                const unsigned char* p = row + 4 * x;
                const unsigned k = p[3];
                // The values p[0..2] share their memory with out[x], so all three are worked out
                // before it is written. Example: 200, 100, 0 with k = 51 gives 40, 20, 0.
                const std::uint32_t r = p[0] * k / 255, g = p[1] * k / 255, b = p[2] * k / 255;
                out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            } else {
                // JPEG has no transparency: every pixel is made opaque.
                out[x] |= 0xFF000000u;
            }
        }
    }
    jpeg_finish_decompress(&info);
    cairo_surface_mark_dirty(*image);
    return *image;
}

cairo_surface_t* ReadJpeg(const std::vector<unsigned char>& bytes) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    // Set before the decompressor is created, since creating it can already report an error.
    // jpeg_std_error fills in all handlers, so the two replacements must follow it.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &OnJpegError;
    errors.manager.output_message = &IgnoreJpegMessage;
    cairo_surface_t* image = nullptr;
    cairo_surface_t* done = ReadJpegInto(info, errors, bytes, &image);
    jpeg_destroy_decompress(&info);
    // An image without a result means that decoding stopped part way.
    if (!done && image) cairo_surface_destroy(image);
    return done;
}

// BMP -----------------------------------------------------------------------

std::uint32_t BmpU16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// The top byte is widened to unsigned first: shifted as an int, a value of 128 or more would reach
// the sign bit.
std::uint32_t BmpU32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One channel of a bit-field pixel scaled to 0..255.
unsigned BmpChannel(std::uint32_t pixel, std::uint32_t mask) {
    // Without this an empty mask would keep the search for its lowest bit from ending.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const std::uint32_t max = mask >> shift;
    // Rounded to the nearest: with mask 0x7C00 the maximum is 31, and a value of 16 gives (4080 +
    // 15) / 31 = 132.
    return static_cast<unsigned>((((pixel & mask) >> shift) * 255 + max / 2) / max);
}

// Uncompressed Windows bitmaps of 1, 4, 8, 16, 24 and 32 bits, rows bottom
// up or top down, with colour masks where the header gives them.
cairo_surface_t* ReadBmp(const std::vector<unsigned char>& bytes) {
    const size_t size = bytes.size();
    // 14 bytes of file header and the smallest info header, 12 bytes.
    if (size < 26) return nullptr;
    const unsigned char* b = bytes.data();
    const std::uint32_t pixelsAt = BmpU32(b + 10);
    const std::uint32_t headerSize = BmpU32(b + 14);
    if (headerSize < 12 || 14 + static_cast<size_t>(headerSize) > size) return nullptr;
    long width, height;
    unsigned bits;
    std::uint32_t compression = 0, colours = 0;
    // The short header holds 16-bit sides and no compression or colour count.
    if (headerSize == 12) {
        width = static_cast<std::int16_t>(BmpU16(b + 18));
        height = static_cast<std::int16_t>(BmpU16(b + 20));
        bits = BmpU16(b + 24);
    } else {
        if (headerSize < 40) return nullptr;
        width = static_cast<std::int32_t>(BmpU32(b + 18));
        height = static_cast<std::int32_t>(BmpU32(b + 22));
        bits = BmpU16(b + 28);
        compression = BmpU32(b + 30);
        colours = BmpU32(b + 46);
    }
    // A negative height marks rows stored from the top; from here on height is a plain count.
    const bool topDown = height < 0;
    if (topDown) height = -height;
    // The defaults are five bits a channel for 16-bit pixels. An alpha mask of 0 stands for a
    // picture without transparency.
    std::uint32_t red = 0x7C00, green = 0x03E0, blue = 0x001F, alpha = 0;
    if (bits == 24 || bits == 32) red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
    if (compression == 3 || compression == 6) {
        // The masks follow a 40-byte header, or are part of a longer one.
        if (14 + 40 + 12 > size) return nullptr;
        red = BmpU32(b + 54);
        green = BmpU32(b + 58);
        blue = BmpU32(b + 62);
        // After a 40-byte header with compression 3 these bytes are no mask but already palette or
        // pixels, so they are left alone.
        if ((headerSize >= 56 || compression == 6) && 14 + 40 + 16 <= size) alpha = BmpU32(b + 66);
    } else if (compression != 0) {
        return nullptr;  // run-length or embedded pictures are not read
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;

    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        // A count of 0 means the full palette: 16 entries at 4 bits.
        const size_t entries = colours ? std::min<size_t>(colours, 256) : (size_t{1} << bits);
        const size_t entrySize = headerSize == 12 ? 3 : 4;
        const size_t at = 14 + headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
        for (size_t i = 0; i < entries; ++i) {
            const size_t p = at + i * entrySize;
            // A palette cut short keeps the entries it has; pixels that point past them come out
            // black.
            if (p + 3 > size) break;
            palette.push_back(0xFF000000u | (b[p + 2] << 16) | (b[p + 1] << 8) | b[p]);
        }
        if (palette.empty()) return nullptr;
    }

    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
    const size_t rowBytes = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // Ensures that the loop below reads inside the file's bytes. pixelsAt is compared first so
    // that the subtraction cannot wrap.
    if (width <= 0 || height <= 0 || pixelsAt > size || rowBytes * static_cast<size_t>(height) > size - pixelsAt)
        return nullptr;
    cairo_surface_t* image = NewImage(width, height);
    if (!image) return nullptr;
    unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (long y = 0; y < height; ++y) {
        // Bottom-up files begin with the lowest row: with height 3, y = 0 reads stored row 2.
        const unsigned char* in = b + pixelsAt + rowBytes * static_cast<size_t>(topDown ? y : height - 1 - y);
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        for (long x = 0; x < width; ++x) {
            std::uint32_t argb;
            if (bits <= 8) {
                const size_t bit = static_cast<size_t>(x) * bits;
                // The leftmost pixel sits in the high bits: at 4 bits, x = 1 gives bit 4 and a
                // shift of 0, the low half of the byte.
                const unsigned index = (in[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                argb = index < palette.size() ? palette[index] : 0xFF000000u;
            } else {
                std::uint32_t pixel;
                if (bits == 16)
                    pixel = BmpU16(in + 2 * x);
                else if (bits == 24)
                    pixel = in[3 * x] | (in[3 * x + 1] << 8) | (in[3 * x + 2] << 16);
                else
                    pixel = BmpU32(in + 4 * x);
                // With alpha 128, a channel of 200 is stored as 100.
                const unsigned a = alpha ? BmpChannel(pixel, alpha) : 255;
                // Premultiplied, as cairo keeps its pixels.
                const unsigned r = BmpChannel(pixel, red) * a / 255;
                const unsigned g = BmpChannel(pixel, green) * a / 255;
                const unsigned bl = BmpChannel(pixel, blue) * a / 255;
                argb = (a << 24) | (r << 16) | (g << 8) | bl;
            }
            out[x] = argb;
        }
    }
    cairo_surface_mark_dirty(image);
    return image;
}

}  // namespace

cairo_surface_t* ReadPictureFile(const std::string& utf8Path, PictureReadResult* result) {
    bool tooLarge = false;
    const std::vector<unsigned char> bytes = ReadWholeFile(utf8Path, tooLarge);
    cairo_surface_t* image = nullptr;
    // The length is tested before the bytes are looked at, so an empty or unreadable file falls
    // through to null.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0)
        image = ReadPng(bytes);
    else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        image = ReadJpeg(bytes);
    else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        image = ReadBmp(bytes);
    // kTooLarge speaks only of the file's bytes; a picture whose sides NewImage refuses gives
    // kNoPicture.
    if (result)
        *result = image ? PictureReadResult::kRead : tooLarge ? PictureReadResult::kTooLarge : PictureReadResult::kNoPicture;
    return image;
}

// Looks at the size without reading the content; false as well for a file that cannot be opened or
// is not a regular one.
bool IsPictureFileTooLarge(const std::string& utf8Path) {
    const int fd = OpenPictureFile(utf8Path);
    if (fd < 0) return false;
    struct stat st {};
    const bool tooLarge =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > kMaxPictureFileBytes;
    ::close(fd);
    return tooLarge;
}
