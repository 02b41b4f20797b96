// The commands that draw one laid-out page, and the page's command list.
//
// The line printer appends commands while a data source prints; nothing is
// drawn then. Playing a page executes its commands in order against a
// device. A command keeps all it needs to draw itself, and executing it does
// not use it up: a page can be played any number of times (recording,
// preview, printer, PDF).
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "printroad/device/PrintDevice.h"
#include "printroad/print/Printer.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CLinePrint;
class CPrintData;

class CPrintCommand {
public:
    CPrintCommand() = default;
    CPrintCommand(const CPrintCommand&) = default;
    CPrintCommand& operator=(const CPrintCommand&) = default;
    virtual ~CPrintCommand() = default;

    // preview is handed on from the print job; no command here uses it.
    virtual void Execute(PrintDevice& dc, int preview) = 0;
    // Commands with a rectangle move it up by the distance.
    virtual void OffsetY(int distance) {}
    virtual int GetTop() const { return 30000; }
    virtual int GetBottom() const { return -30000; }
    virtual bool IsLineBreak() const { return false; }
    virtual bool IsBodyStart() const { return false; }
    virtual bool IsPlaceHolder() const { return false; }
    // Told the command's place in its page's list when it is appended.
    virtual void SetListIndex(int index) {}

    // One line naming the command and its fields, for dumps of laid-out
    // pages.
    virtual CString Describe() const = 0;
};

// Base of the commands that draw into a rectangle and move with it.
class CPCRectCommand : public CPrintCommand {
public:
    explicit CPCRectCommand(const CRect& rect) : m_rect(rect) {}
    void OffsetY(int distance) override { m_rect.OffsetRect(0, -distance); }
    int GetTop() const override { return m_rect.top; }
    int GetBottom() const override { return m_rect.bottom; }
    const CRect& GetRect() const { return m_rect; }

protected:
    CRect m_rect;
};

// The header band at the top of a page and the date line at its bottom.
class CPCHeader : public CPrintCommand {
public:
    CPCHeader() = default;

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    bool m_hasTitle = false;
    CString m_title;
    CString m_text1;  // left of the date line
    CString m_text2;  // centre of the date line
    bool m_showPageNumber = false;
    bool m_showDateLine = false;
    CLinePrint* m_linePrint = nullptr;
    int m_pageNumber = 1;
    CPrintData* m_headerObject = nullptr;
    int m_intParam = 0;
    void* m_ptrParam = nullptr;
};

class CPCFont : public CPrintCommand {
public:
    CPCFont(const CString& face, unsigned char pitchAndFamily, int size, bool bold, bool italic, bool underline,
            bool strikeout);

    // Selects the font into the device. The first font it replaces there
    // is kept by the engine, to be put back when the page has been played.
    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;
    PFont MakeFont() const;

    CString m_face;
    unsigned char m_pitchAndFamily = 0;
    int m_size = 10;  // points
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeout = false;
};

class CPCDrawText : public CPCRectCommand {
public:
    // lineLimit -1: none. The command keeps a copy of the text.
    CPCDrawText(const CString& text, const CRect& rect, unsigned flags, int lineLimit = -1);
    // The text lies in the store of the page's command list (StoreText),
    // which outlives the command.
    struct InStore {
        std::string_view text;
    };
    CPCDrawText(InStore stored, const CRect& rect, unsigned flags);
    ~CPCDrawText() override;
    CPCDrawText(const CPCDrawText&) = delete;
    CPCDrawText& operator=(const CPCDrawText&) = delete;

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;
    // The text's width as layout measured it, and the device's measure key
    // then (PrintDevice::GetMeasureKey): a single line played on a device
    // with the same key is placed without measuring it again.
    void SetMeasuredWidth(int width, const void* measureKey) {
        m_width = width;
        m_measureKey = measureKey;
    }
    std::string_view GetText() const { return std::string_view(m_text, m_textSize); }
    // The width layout measured; 0 when it measured none.
    int GetMeasuredWidth() const { return m_width; }

    unsigned m_flags;
    int m_lineLimit;

private:
    // Small: a page holds hundreds of texts.
    const char* m_text;
    unsigned m_textSize : 31;
    unsigned m_ownsText : 1;
    int m_width = 0;
    const void* m_measureKey = nullptr;
};

// One part of a marked-up multi-line text (the part that fell on this page).
class CPCMLDrawText : public CPCRectCommand {
public:
    CPCMLDrawText(const CString& text, int part, int startY, const CRect& rect, const CString& face, int height,
                  int bold, int italic, int underline);

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    CString m_text;  // the whole text
    int m_part;
    int m_startY;
    CString m_face;
    int m_height;
    int m_bold;
    int m_italic;
    int m_underline;
};

class CPCPrintPageNum : public CPCRectCommand {
public:
    // sectionLength: the length slot of the page-number section the page
    // belongs to, filled in when layout ends; none prints the bare number.
    CPCPrintPageNum(int pageNumber, const CRect& rect, unsigned flags, const int* sectionLength);

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;
    CString GetText() const;

    int m_pageNumber;
    unsigned m_flags;
    const int* m_sectionLength;
};

// Draws a text that may be filled in after layout: it is read when the page
// is played.
class CPCStringRef : public CPrintCommand {
public:
    CPCStringRef(const CRect& rect, unsigned flags, const CString* text);

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    CRect m_rect;
    unsigned m_flags;
    const CString* m_textRef;
};

class CPCPicture : public CPrintCommand {
public:
    CPCPicture(const CString& fileName, int placement, const CRect& rect);

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    CString m_fileName;
    int m_placement;
    CRect m_rect;
};

// A frame. Border style 0 is a solid line in the colour, 5 no line, any
// other a dotted black line.
class CPCRect : public CPCRectCommand {
public:
    CPCRect(const CRect& rect, COLORREF colour, bool fill, int borderLeft, int borderTop, int borderRight,
            int borderBottom);

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    COLORREF m_colour;
    bool m_fill;
    int m_borderLeft;
    int m_borderTop;
    int m_borderRight;
    int m_borderBottom;

private:
    void DrawEdge(PrintDevice& dc, int style, int x1, int y1, int x2, int y2, int step, bool dashes);
};

// A filled rectangle, or a line when top equals bottom.
class CPCFillRect : public CPCRectCommand {
public:
    CPCFillRect(const CRect& rect, COLORREF colour);

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    COLORREF m_colour;
};

// A page that the data source draws itself.
class CPCBlkPage : public CPrintCommand {
public:
    CPCBlkPage(CPrintData* data, int a, int b) : m_data(data), m_a(a), m_b(b) {}

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    CPrintData* m_data;
    int m_a;
    int m_b;
};

// One part of an object that the data source lays out and draws in parts.
class CPCObject : public CPrintCommand {
public:
    CPCObject(CPrintData* data, int intParam, void* ptrParam, int part, int startOffset, const CRect& rect);

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    CPrintData* m_data;
    int m_intParam;
    void* m_ptrParam;
    int m_part;
    int m_startOffset;
    CRect m_rect;
};

// Moves the page by the data source's printing offset (millimetres).
class CSetPrintingOffSet : public CPrintCommand {
public:
    CSetPrintingOffSet(int xMm, int yMm) : m_xMm(xMm), m_yMm(yMm) {}

    void Execute(PrintDevice& dc, int preview) override;
    CString Describe() const override;

    int m_xMm;
    int m_yMm;
};

// Moves the device's origin by a printing offset in millimetres: the origin
// goes to the paper's corner, then by the offset.
void ApplyPrintingOffset(PrintDevice& dc, CPoint offsetMm);

// Base of the commands that only mark a place in the page.
class CPCControlObject : public CPrintCommand {
public:
    explicit CPCControlObject(int y) : m_y(y) {}
    void Execute(PrintDevice& dc, int preview) override {}
    void SetListIndex(int index) override { m_index = index; }

    int m_y;
    int m_index = -1;  // place in the page's list, set when appended
};

class CPCCtrlLineBreak : public CPCControlObject {
public:
    CPCCtrlLineBreak(int y, CPCFont* font) : CPCControlObject(y), m_font(font) {}
    bool IsLineBreak() const override { return true; }
    CString Describe() const override;

    CPCFont* m_font;  // the page's font command at the break; not owned
};

class CPCCtrlBody : public CPCControlObject {
public:
    explicit CPCCtrlBody(int y) : CPCControlObject(y) {}
    bool IsBodyStart() const override { return m_flag != 0; }
    CString Describe() const override;

    int m_flag = 1;
};

// Base of the commands of other parts of the program that fill a whole
// page; the line printer sets the rectangle when it adds one.
class CPrintCommandEx : public CPrintCommand {
public:
    CRect m_rect;
    int m_value1 = -1;
    int m_value2 = -1;
};

// Base of the annual report's placeholder commands: the line printer gives
// them the current y and their text when they are added.
class CPrintPlaceHolder : public CPrintCommand {
public:
    bool IsPlaceHolder() const override { return true; }
    virtual void Place(int y, const CString& text) = 0;
};

// The commands of one page, owned, with the page's settings.
class CPrintCommandList {
public:
    CPrintCommandList() = default;
    CPrintCommandList(const CPrintCommandList&) = delete;
    CPrintCommandList& operator=(const CPrintCommandList&) = delete;
    ~CPrintCommandList();

    // Takes the command (made with new) over and appends it; returns its
    // index.
    int Add(CPrintCommand* command);
    // Makes the command in the page's own store, which holds the commands
    // of the page in a few blocks in place of one heap block each, and
    // appends it.
    template <class T, class... Args>
    T* Emplace(Args&&... args) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        T* command = new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
        Append(command);
        return command;
    }
    // A copy of the text in the page's store, kept as long as the list.
    std::string_view StoreText(std::string_view text);
    int GetSize() const { return static_cast<int>(m_commands.size()); }
    // Room for this many commands.
    void Reserve(int count) { m_commands.reserve(static_cast<size_t>(count > 0 ? count : 0)); }
    CPrintCommand* GetAt(int index) const { return m_commands[static_cast<size_t>(index)]; }
    void ExecuteAll(PrintDevice& dc, int preview);

    bool m_abort = false;
    CPCFont* m_font = nullptr;  // the font command last added; in the list
    bool m_newSheet = false;
    int m_duplex = -1;
    int m_orientation = -1;
    CRect m_margins;  // millimetres
    int m_scaleX = 100;
    int m_scaleY = 100;
    PrinterNamesHandle m_printerNames;
    PrinterModeHandle m_printerMode;

private:
    void* Allocate(size_t size, size_t alignment);
    int Append(CPrintCommand* command);
    bool IsInStore(const CPrintCommand* command) const;

    // The commands in order; those made by Emplace lie in the blocks of
    // the store, the others were made with new.
    std::vector<CPrintCommand*> m_commands;
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size;
    };
    std::vector<Block> m_blocks;
    char* m_free = nullptr;
    size_t m_room = 0;
};
