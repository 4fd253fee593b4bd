// XPM text read by the program's own reader: every picture the program ships comes out as Qt's
// XPM reader gives it, and text this reader does not know gives no image, so that the picture is
// read as Qt reads it.
#include "platform/ui/picture.h"
#include "platform/ui/xpm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage asQtReadsIt(const QByteArray& text) { return QImage::fromData(text, "XPM"); }

// Both images the same size with the same colour (transparent counted as one) at every pixel.
::testing::AssertionResult samePixels(const QImage& ours, const QImage& qts) {
    if (ours.size() != qts.size())
        return ::testing::AssertionFailure() << "size " << ours.width() << "x" << ours.height() << " against "
                                             << qts.width() << "x" << qts.height();
    const QImage a = ours.convertToFormat(QImage::Format_ARGB32);
    const QImage b = qts.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p != q && !(qAlpha(p) == 0 && qAlpha(q) == 0))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << std::hex << p
                                                     << " against " << q;
        }
    return ::testing::AssertionSuccess();
}

// Every shipped picture reads as Qt reads it, by the program's own reader.
TEST(Xpm, EveryShippedPictureReadsAsQtReadsIt) {
    const QDir graphics(QStringLiteral(QV_SOURCE_DIR "/data/graphics"));
    int read = 0;
    for (const QString& name : graphics.entryList(QDir::Files)) {
        QFile f(graphics.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray text = f.readAll();
        if (!text.startsWith("/* XPM */")) continue;
        SCOPED_TRACE(name.toStdString());
        const QImage ours = rt::ui::readXpm(text);
        ASSERT_FALSE(ours.isNull());
        EXPECT_TRUE(samePixels(ours, asQtReadsIt(text)));
        ++read;
    }
    EXPECT_GT(read, 40); // the folder's pictures were found
}

QByteArray xpm(const QByteArray& values, const QList<QByteArray>& colours, const QList<QByteArray>& rows,
               const QByteArray& between = QByteArray()) {
    QByteArray text = "/* XPM */\nstatic const char *p[] = {\n\"" + values + "\",\n";
    for (const QByteArray& c : colours) text += "\"" + c + "\",\n" + between;
    for (const QByteArray& r : rows) text += "\"" + r + "\",\n";
    return text + "};\n";
}

// A picture of more than 256 colours: 2 characters a pixel, one colour for each pixel.
QByteArray manyColours() {
    const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QList<QByteArray> colours, rows;
    for (int y = 0; y < 20; ++y) {
        QByteArray row;
        for (int x = 0; x < 15; ++x) {
            const QByteArray key = QByteArray(1, digits[y]) + QByteArray(1, digits[x]);
            colours << key + " c #" + QByteArray::number(0x102030 + y * 4096 + x * 16, 16).rightJustified(6, '0');
            row += key;
        }
        rows << row;
    }
    return xpm("15 20 300 2", colours, rows);
}

TEST(Xpm, ReadsWhatQtReads) {
    struct Case {
        const char* name;
        QByteArray text;
        QImage::Format format;
    };
    const Case cases[] = {
        {"one character a pixel, with a transparent colour",
         xpm("3 2 2 1", {"a c #FF0000", ". c None"}, {"a.a", ".a."}), QImage::Format_ARGB32_Premultiplied},
        {"two characters a pixel", xpm("2 2 3 2", {"aa c #102030", "ab c #405060", ".. c none"}, {"aaab", "..aa"}),
         QImage::Format_ARGB32_Premultiplied},
        {"short and long hex forms", xpm("3 1 3 1", {"a c #F00", "b c #000011112222", "c c #abcdef"}, {"abc"}),
         QImage::Format_RGB32},
        {"comments and a symbolic name between the strings",
         xpm("2 1 2 1", {"a s edge c #00FF00", "b m #FFFFFF c #0000FF"}, {"ab"}, "/* a comment */\n"),
         QImage::Format_RGB32},
        {"a grey key only", xpm("1 1 1 1", {"a g #808080"}, {"a"}), QImage::Format_RGB32},
        {"a hot spot and rows longer than the width", xpm("2 1 1 1 0 0", {"a c #123456"}, {"aaaa"}),
         QImage::Format_RGB32},
        {"more than 256 colours", manyColours(), QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage ours = rt::ui::readXpm(c.text);
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.format(), c.format);
        EXPECT_TRUE(samePixels(ours, asQtReadsIt(c.text)));
    }
}

TEST(Xpm, TextItDoesNotKnowGivesNoImageAndThePictureIsReadAsQtReadsIt) {
    struct Case {
        const char* name;
        QByteArray text;
        bool qtReadsIt; // and so the picture is read
    };
    const Case cases[] = {
        {"a colour by name", xpm("1 1 1 1", {"a c red"}, {"a"}), true},
        {"a colour name of two words", xpm("1 1 1 1", {"a c light grey"}, {"a"}), true},
        {"an escape in a string", xpm("1 1 1 1", {"a c #FF0000"}, {"\\141"}), true},
        {"a pixel of no colour", xpm("2 1 1 1", {"a c #FF0000"}, {"ab"}), true},
        {"a row too short", xpm("3 1 1 1", {"a c #FF0000"}, {"aa"}), true},
        {"too few rows", xpm("1 2 1 1", {"a c #FF0000"}, {"a"}), false},
        {"a colour given twice", xpm("1 1 2 1", {"a c #FF0000", "a c #00FF00"}, {"a"}), true},
        {"a string not closed", QByteArray("/* XPM */\nstatic const char *p[] = {\n\"1 1 1 1"), false},
        {"no size", xpm("1 1", {}, {}), false},
        {"five characters a pixel", xpm("1 1 1 5", {"abcde c #FF0000"}, {"abcde"}), true},
        {"no text", QByteArray(), false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(rt::ui::readXpm(c.text).isNull());
        ASSERT_EQ(!asQtReadsIt(c.text).isNull(), c.qtReadsIt); // what the case stands on
        const QString file = dir.filePath(QStringLiteral("picture.bmp"));
        QFile::remove(file);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.text);
        out.close();
        EXPECT_EQ(!rt::ui::pictureImage(file).isNull(), c.qtReadsIt);
        EXPECT_EQ(!rt::ui::picture(file).isNull(), c.qtReadsIt);
    }
}

// A picture read once is kept until its file changes, when it is read anew.
TEST(Picture, AChangedFileIsReadAnew) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.bmp"));
    auto write = [&](const QByteArray& colour, const QByteArray& rows) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(xpm("1 1 1 1", {"a c " + colour}, {rows}));
    };
    write("#FF0000", "a");
    EXPECT_EQ(rt::ui::picture(file).toImage().pixel(0, 0), qRgb(255, 0, 0));
    write("#00FF00", "aa"); // another size, so that the change shows even within one second
    EXPECT_EQ(rt::ui::picture(file).toImage().pixel(0, 0), qRgb(0, 255, 0));
}

} // namespace
