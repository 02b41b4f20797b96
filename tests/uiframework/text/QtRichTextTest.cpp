// The Qt forms of the rich-text engine: fonts, the symbol glyphs, the
// ellipsis measured in a font, and a picture of a marked-up text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "uiframework/text/QtRichText.h"
#include "uiframework/text/QtText.h"

using namespace drawtext;

namespace {

TEST(QtRichText, FacesMapToInstalledFonts) {
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"Times", "Liberation Serif"}, {"Arial", "Liberation Sans"}, {"arial", "Liberation Sans"},
        {"Courier", "Liberation Mono"}, {"Verdana", "DejaVu Sans"}, {"Marlett", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        PLogFont f;
        f.faceName = c.face;
        // A negative height means character height in pixels, as in a Windows LOGFONT, so -13 has
        // to come out as a pixel size of 13.
        f.height = -13;
        f.weight = 700;
        f.italic = true;
        const QFont q = ToQFont(f);
        EXPECT_EQ(q.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(q.pixelSize(), 13);
        EXPECT_TRUE(q.bold());
        EXPECT_TRUE(q.italic());
    }
}

QString Glyphs(std::initializer_list<char16_t> units) {
    QString s;
    for (const char16_t u : units) s += QChar(u);
    return s;
}

TEST(QtRichText, TheSymbolFontsLettersAreGlyphs) {
    PLogFont marlett;
    marlett.faceName = "Marlett";
    // The digits 6, 4, 3 and 5 become triangles pointing down, right, left and up, a becomes a
    // check mark and h a bullet. The x has no glyph in the mapping and passes through as itself.
    EXPECT_EQ(ToQtGlyphs(marlett, "6435ahx"), Glyphs({0x25BC, 0x25B6, 0x25C0, 0x25B2, 0x2713, 0x2022, 'x'}));
    PLogFont arial;
    arial.faceName = "Arial";
    // With any other face the digit stays a digit, and ä only changes from its cp1252 byte to the
    // Unicode character.
    EXPECT_EQ(ToQtGlyphs(arial, "6ä"), Glyphs({'6', 0xE4}));
}

TEST(QtRichText, OwnerFontAndEightPointsAtTheScreensResolution) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    const PLogFont f = FromQFont(font, 96);
    // 8 * 96 / 72 is 10.67, rounded to 11 and negated because it is a character height.
    EXPECT_EQ(f.height, -11);
    EXPECT_EQ(f.faceName, CString("DejaVu Sans"));
}

TEST(QtRichText, FitTextEllipsisMeasuresInTheFont) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const CString text("Öppna senaste samtrakbokslut: Företag Pelgo AB");
    const int whole = metrics.horizontalAdvance(ToQString(text));
    // One spare pixel is enough for the text to come back untouched.
    EXPECT_EQ(FitTextEllipsis(font, text, QRect(0, 0, whole + 1, 10)), text);
    const CString cut = FitTextEllipsis(font, text, QRect(0, 0, whole / 2, 10));
    EXPECT_TRUE(cut.view().ends_with("..."));
    EXPECT_LT(metrics.horizontalAdvance(ToQString(cut)), whole / 2);
    // At least six characters, so three or more of the original remain before the dots; a bare
    // ellipsis would not pass.
    EXPECT_GT(cut.GetLength(), 5);
}

// Counts the pixels near one colour in a part of the picture (text is
// smoothed at its edges).
int CountColour(const QImage& image, const QRect& area, COLORREF colour) {
    int n = 0;
    const QColor wanted = ToQColor(colour);
    // QRect's bottom() and right() are the last row and column inside the area, hence the
    // inclusive loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - wanted.red()) < 60 && std::abs(c.green() - wanted.green()) < 60 &&
                std::abs(c.blue() - wanted.blue()) < 60)
                ++n;
        }
    }
    return n;
}

TEST(Screenshot, MarkedUpTextWithBoldColoursAndALink) {
    QWidget owner;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    owner.setFont(font);
    QImage image(460, 110, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const char* text =
        "{fss14b:Årsredovisning 2024\n}"
        "{b:Koncern:} Pelgo Holding AB – {cR:ej avstämd}, {cE:klar} {fm11:a}\n"
        "Se även {PB:Visa detaljer} eller {PLwebb:läs mer om K3}.";
    CRect rect(10, 8, 450, 100);
    std::vector<CTextAction> actions;
    const int height = DrawMarkedText(&painter, &owner, text, rect, DT_WORDBREAK | DT_NOCLIP, actions, false, RGB(0, 0, 0));
    // The owner draws the actions (the static makes link buttons of them).
    CQtTextPainter links(painter);
    // DrawMarkedText only records the actions. Without this loop the link captions would be absent
    // from the picture and the count of link-coloured pixels below would fail.
    for (const CTextAction& a : actions) {
        links.DrawSegment(a.font, a.colour, a.rect, a.text.view(), DT_SINGLELINE | DT_NOCLIP);
    }
    // The painter has to let go of the image before it is saved and its pixels are read.
    painter.end();
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/markup_text.png");
    ASSERT_TRUE(image.save(path, "PNG"));

    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, 'B');
    EXPECT_EQ(actions[1].kind, 'L');
    EXPECT_EQ(actions[1].name, CString("webb"));
    // Three lines of text, each taken to be at least 14 pixels high.
    EXPECT_GT(height, 3 * 14);
    // The red words and the link colour are in the picture, on the lines
    // where the layout put them.
    const CTextAction& link = actions[0];
    // A COLORREF holds blue in its high byte, so 0xC00000 is a dark blue and the 0x0000FF below is
    // red.
    EXPECT_GT(CountColour(image, QRect(link.rect.left, link.rect.top, link.rect.Width(), link.rect.Height()), 0xC00000), 20);
    EXPECT_GT(CountColour(image, QRect(0, 0, 460, 110), 0x0000FF), 20);
    // The first link stands in the third line, so it must lie well below the heading, which starts
    // at 8.
    EXPECT_GT(link.rect.top, 20);
}

}  // namespace
