// CPImageList: a row of equally wide images cut from one bitmap of the
// program's resources, with a mask colour that is drawn transparent.
#pragma once

#include <memory>

#include <QImage>
#include <QPoint>

#include "platform/CString.h"
#include "uiframework/dialog/PColor.h"

class QPainter;

class CPImageList {
public:
    // Images width pixels wide; pixels of the mask colour become transparent.
    CPImageList(const QImage& strip, int width, COLORREF mask);

    // The bitmap ":/bitmaps/<name>"; null when it cannot be loaded.
    static std::unique_ptr<CPImageList> Load(const char* name, int width, COLORREF mask);

    int GetImageCount() const;
    QSize GetImageSize() const;
    QImage GetImage(int index) const;
    // Draws image index with its top left at the point; nothing for an index
    // out of range.
    void Draw(QPainter& painter, int index, const QPoint& topLeft) const;

private:
    QImage m_strip;
    int m_width;
};
