// Logo files read without the GUI's image library: every kind and depth
// read as Qt's own image reader reads the same file (files written by Qt);
// what is no picture, is cut short or lies about its size reads as none.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SilentPipeWriter.h"
#include "TempFolder.h"
#include "Watchdog.h"
#include "printroad/device/PictureFile.h"

namespace {

// A picture with something in every pixel: colour ramps, a transparent
// corner where the format keeps transparency.
QImage SamplePicture(QImage::Format format) {
    QImage image(37, 21, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 7 % 256, y * 12 % 256, (x * y) % 256, x < 5 && y < 5 ? 96 : 255));
    return image.convertToFormat(format);
}

// Largest difference of one channel between the two pictures; -1 when
// their sizes differ.
int LargestDifference(cairo_surface_t* read, const QImage& expected) {
    const QImage want = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (cairo_image_surface_get_width(read) != want.width() || cairo_image_surface_get_height(read) != want.height())
        return -1;
    cairo_surface_flush(read);
    const unsigned char* data = cairo_image_surface_get_data(read);
    const int stride = cairo_image_surface_get_stride(read);
    int largest = 0;
    for (int y = 0; y < want.height(); ++y) {
        const auto* row = reinterpret_cast<const unsigned*>(data + y * stride);
        const auto* wantRow = reinterpret_cast<const unsigned*>(want.constScanLine(y));
        for (int x = 0; x < want.width(); ++x)
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max(largest, std::abs(static_cast<int>((row[x] >> shift) & 0xFF) -
                                                     static_cast<int>((wantRow[x] >> shift) & 0xFF)));
    }
    return largest;
}

struct PictureCase {
    const char* name;
    QImage::Format format;
    const char* kind;
    int tolerance;  // JPEG: two decoders may round differently
};

TEST(PictureFile, EveryKindReadsAsQtReadsIt) {
    const PictureCase cases[] = {
        {"rgb.bmp", QImage::Format_RGB32, "BMP", 0},        {"argb.bmp", QImage::Format_ARGB32, "BMP", 0},
        {"indexed.bmp", QImage::Format_Indexed8, "BMP", 0}, {"mono.bmp", QImage::Format_Mono, "BMP", 0},
        {"rgb.png", QImage::Format_RGB32, "PNG", 0},        {"argb.png", QImage::Format_ARGB32, "PNG", 0},
        {"grey.png", QImage::Format_Grayscale8, "PNG", 0},  {"indexed.png", QImage::Format_Indexed8, "PNG", 0},
        {"rgb.jpg", QImage::Format_RGB32, "JPG", 2},        {"grey.jpg", QImage::Format_Grayscale8, "JPG", 2},
    };
    TempFolder temp;
    for (const PictureCase& c : cases) {
        const std::string path = (temp.Path() / c.name).string();
        ASSERT_TRUE(SamplePicture(c.format).save(QString::fromStdString(path), c.kind)) << c.name;
        const QImage qt(QString::fromStdString(path));
        ASSERT_FALSE(qt.isNull()) << c.name;
        cairo_surface_t* read = ReadPictureFile(path);
        ASSERT_NE(read, nullptr) << c.name;
        const int difference = LargestDifference(read, qt);
        EXPECT_GE(difference, 0) << c.name << ": size";
        EXPECT_LE(difference, c.tolerance) << c.name;
        cairo_surface_destroy(read);
    }
}

TEST(PictureFile, WhatIsNoWholePictureReadsAsNone) {
    TempFolder temp;
    const std::string good = (temp.Path() / "logga.bmp").string();
    ASSERT_TRUE(SamplePicture(QImage::Format_RGB32).save(QString::fromStdString(good), "BMP"));
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    auto readBytes = [&](const std::string& name, const std::string& content) {
        const std::string path = (temp.Path() / name).string();
        std::ofstream(path, std::ios::binary) << content;
        cairo_surface_t* read = ReadPictureFile(path);
        const bool any = read != nullptr;
        if (read) cairo_surface_destroy(read);
        return any;
    };
    EXPECT_TRUE(readBytes("whole.bmp", bytes));
    EXPECT_FALSE(readBytes("cut.bmp", bytes.substr(0, bytes.size() - 10)));
    EXPECT_FALSE(readBytes("header.bmp", bytes.substr(0, 30)));
    std::string huge = bytes;
    huge[18] = '\xFF';  // width 0x...FF: far more pixels than the file holds
    huge[21] = '\x7F';
    EXPECT_FALSE(readBytes("huge.bmp", huge));
    EXPECT_FALSE(readBytes("text.png", "Detta är ingen bild"));
    EXPECT_FALSE(readBytes("empty.jpg", ""));
    EXPECT_FALSE(readBytes("cut.jpg", "\xFF\xD8\xFF\xE0 kort"));
    EXPECT_FALSE(readBytes("cut.png", "\x89PNG\r\n\x1a\n kort"));
    EXPECT_EQ(ReadPictureFile((temp.Path() / "saknas.png").string()), nullptr);
}

// Another user of the folder a logo lies in put a pipe at its name: with no
// writer its open waits, with a writer that sends nothing (another thread
// here) its read waits. Neither holds the print; the pipe reads as no
// picture.
TEST(PictureFile, APipeAtTheNameReadsAsNoneWithoutWaiting) {
    using namespace std::chrono_literals;
    TempFolder temp;
    const std::string path = (temp.Path() / "logga.png").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    {
        const Watchdog watchdog("reading a pipe without a writer", 1000ms);
        EXPECT_EQ(ReadPictureFile(path), nullptr);
    }
    const SilentPipeWriter writer(path);
    ASSERT_TRUE(writer.IsOpen());
    const Watchdog watchdog("reading a pipe whose writer sends nothing", 1000ms);
    EXPECT_EQ(ReadPictureFile(path), nullptr);
}

// A picture file of exactly the largest size read is read; one byte more
// is refused before anything is read, and said to be too large. The files
// are a small bitmap made longer with a hole (the bytes after the pixels
// are not looked at), so that nothing that large is written.
TEST(PictureFile, TheSizeLimitIsCheckedBeforeAnythingIsRead) {
    TempFolder temp;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    struct SizeCase {
        const char* name;
        std::uint64_t size;
        PictureReadResult result;
    } cases[] = {
        {"exactly the limit", kMaxPictureFileBytes, PictureReadResult::kRead},
        {"one byte more", kMaxPictureFileBytes + 1, PictureReadResult::kTooLarge},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (temp.Path() / (std::string(c.name) + ".bmp")).string();
        ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.size)), 0);
        EXPECT_EQ(IsPictureFileTooLarge(path), c.result == PictureReadResult::kTooLarge);
        PictureReadResult result = PictureReadResult::kNoPicture;
        cairo_surface_t* read = ReadPictureFile(path, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(read != nullptr, c.result == PictureReadResult::kRead);
        if (read) {
            EXPECT_EQ(LargestDifference(read, image), 0);
            cairo_surface_destroy(read);
        }
    }
    // Neither a missing file nor a pipe counts as too large.
    EXPECT_FALSE(IsPictureFileTooLarge((temp.Path() / "saknas.bmp").string()));
    const std::string pipe = (temp.Path() / "ror.bmp").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    EXPECT_FALSE(IsPictureFileTooLarge(pipe));
}

}  // namespace
