// Pictures read by content, whatever the name's extension: XPM text, any other format Qt reads,
// and files that hold no picture.
#include "platform/ui/mainwindow.h"
#include "platform/ui/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two by two pixels, two colours, one character per pixel: red on the diagonal and transparent
// elsewhere. The background test swaps the text #FF0000 for another colour, so that string must
// stay in here.
const char kXpm[] = "/* XPM */\n"
                    "static const char *p[] = {\n"
                    "\"2 2 2 1\",\n"
                    "\"a c #FF0000\",\n"
                    "\". c None\",\n"
                    "\"a.\",\n"
                    "\".a\"};\n";

// The same picture as kXpm, in PNG form. The fill is needed because a new QImage holds undefined
// pixels, and the format is named because a buffer has no file extension to tell it.
QByteArray png() {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 1, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(Picture, IsReadByItsContentWhateverItsNameSays) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool read;
    };
    // The names disagree with the contents on purpose. The broken case starts with the XPM mark
    // but breaks off in its size line, so the mark alone must not count as a picture.
    const Case cases[] = {
        {"xpm.bmp", QByteArray(kXpm), true},
        {"png.bmp", png(), true},
        {"plain.xpm", QByteArray(kXpm), true},
        {"broken.bmp", QByteArray("/* XPM */\nstatic const char *p[] = {\n\"2 2"), false},
        {"text.bmp", QByteArray("not a picture"), false},
        {"empty.bmp", QByteArray(), false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // Closing writes out what is still buffered; without it picture() could read a short file.
        out.close();
        const QPixmap p = rt::ui::picture(file);
        EXPECT_EQ(!p.isNull(), c.read) << c.name;
        // A null pixmap has no pixels to look at.
        if (!c.read) continue;
        const QImage image = p.toImage();
        EXPECT_EQ(image.size(), QSize(2, 2)) << c.name;
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0)) << c.name;
        EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0) << c.name; // the transparent colour stays so
    }
    EXPECT_TRUE(rt::ui::picture(dir.filePath("missing.bmp")).isNull());
}

// The background picture shows the file asked for, and a file that holds no picture shows none.
TEST(MainWindowBackground, ShowsTheFileAskedForAndKeepsItWhenAFileHoldsNone) {
    QTemporaryDir dir;
    // Uses EXPECT_TRUE because ASSERT_TRUE returns without a value, which a lambda returning a
    // file name does not allow. The file is closed when out goes out of scope.
    auto write = [&](const char* name, const char* colour) {
        QFile out(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(kXpm).replace("#FF0000", colour));
        return out.fileName();
    };
    const QString red = write("red.bmp", "#FF0000"), green = write("green.bmp", "#00FF00");
    // Pixel (0, 0) is an "a" in kXpm, so it has the colour that was written in.
    auto shown = [](rt::ui::MainWindow& w) { return w.backgroundPicture()->pixmap().toImage().pixel(0, 0); };
    rt::ui::MainWindow w;
    ASSERT_TRUE(w.setBackgroundPicture(red));
    EXPECT_EQ(shown(w), qRgb(255, 0, 0));
    ASSERT_TRUE(w.setBackgroundPicture(green));
    EXPECT_EQ(shown(w), qRgb(0, 255, 0));
    // This file was never written, so the call must fail and leave the green picture in place.
    EXPECT_FALSE(w.setBackgroundPicture(dir.filePath("none.bmp")));
    EXPECT_EQ(shown(w), qRgb(0, 255, 0)); // the picture shown stays
}

} // namespace
