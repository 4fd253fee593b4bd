#pragma once
// How a box of a page looks to the user, read off its own picture (grab()): whether it takes
// input, and the colours it draws its text and its background in. A figure the user only reads
// is "figure": enabled and read-only, out of the tab order, its text drawn in the normal text
// colour on the window's colour. Anything else says what differs, e.g. "disabled text:grey".
#include <QString>

class QLineEdit;

namespace wizardtest {

inline const QString kFigure = QStringLiteral("figure");

QString look(QLineEdit& box);

} // namespace wizardtest
