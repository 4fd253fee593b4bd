#pragma once
// Where the tests find the source tree, the build tree, the run tree and the shared reference files.
#include <QString>

namespace testpaths {
inline QString sourceDir() { return QStringLiteral(QV_SOURCE_DIR); }
inline QString binaryDir() { return QStringLiteral(QV_BINARY_DIR); }
inline QString runDir() { return QStringLiteral(QV_RUN_DIR); }
} // namespace testpaths
