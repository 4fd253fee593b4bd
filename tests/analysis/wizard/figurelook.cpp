#include "figurelook.h"

#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>

namespace wizardtest {

namespace {

int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The colour most of the box's inside is painted in: its background.
QColor background(const QImage& image) {
    QMap<QRgb, int> counts;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > best) best = it.value(), most = it.key();
    return QColor::fromRgb(most);
}

// The pixel of the inside furthest from the background: the middle of a stroke of the text.
QColor ink(const QImage& image, QColor behind) {
    QColor far = behind;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (distance(c, behind) > distance(far, behind)) far = c;
        }
    return far;
}

} // namespace

QString look(QLineEdit& box) {
    QStringList faults;
    if (!box.isEnabled()) faults << QStringLiteral("disabled");
    if (!box.isReadOnly()) faults << QStringLiteral("editable");
    if (box.focusPolicy() != Qt::NoFocus) faults << QStringLiteral("in the tab order");
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette& palette = box.palette();
    const QColor behind = background(image);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    if (distance(behind, window) > 6)
        faults << QStringLiteral("background:%1 not the window's %2").arg(behind.name(), window.name());
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor drawn = ink(image, behind);
    // Antialiased strokes: the darkest part of a glyph comes close to its colour, a grey never does.
    if (!box.text().trimmed().isEmpty() && distance(drawn, text) > 90)
        faults << QStringLiteral("text:%1 not the normal %2").arg(drawn.name(), text.name());
    return faults.isEmpty() ? kFigure : faults.join(QLatin1Char(' '));
}

} // namespace wizardtest
