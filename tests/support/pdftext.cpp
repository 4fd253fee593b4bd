/*
 * Runs poppler's command-line tools as child processes and turns their output into text, a page
 * count or an image. Each call starts a process of its own and blocks until it ends or 30 seconds
 * pass, so calls share no state and need no order. inkedShare starts no process: it measures an
 * image already in memory, such as one from pdfPageImage.
 */
#include "pdftext.h"

#include <QColor>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testpdf {

QString pdfText(const QString& pdfPath, QString* error) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // waitForFinished also gives false when the tool never started, so a missing pdftotext takes
    // this path just as a timeout does.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftotext failed: %1 %2")
                         .arg(p.errorString(), QString::fromUtf8(p.readAllStandardError()));
        p.kill();
        p.waitForFinished(1000);
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

int pdfPageCount(const QString& pdfPath) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdfPath});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage pdfPageImage(const QString& pdfPath, int page, int dpi, QString* error) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // With -singlefile the tool adds no page number to the name, so the result is exactly base +
    // ".png".
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                         QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                         QStringLiteral("-l"), QString::number(page), pdfPath, base});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftoppm failed: %1 %2")
                         .arg(p.errorString(), QString::fromUtf8(p.readAllStandardError()));
        p.kill();
        p.waitForFinished(1000);
        return QImage();
    }
    // Loaded into memory here, because the temporary folder is deleted on return.
    QImage image(base + QStringLiteral(".png"));
    if (image.isNull() && error) *error = QStringLiteral("pdftoppm wrote no image");
    return image;
}

double inkedShare(const QImage& image, const QRect& part) {
    // Clipping keeps pixel() inside the image; an empty rest gives 0 instead of a division by
    // zero.
    const QRect r = part.intersected(image.rect());
    if (r.isEmpty()) return 0;
    qint64 inked = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 200) ++inked;
    return double(inked) / double(qint64(r.width()) * r.height());
}

} // namespace testpdf
