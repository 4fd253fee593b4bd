#include "analysis/qvreferenceenvironment.h"

#include <utility>

QVReferenceEnvironment::QVReferenceEnvironment(QStringList views, QObject* parent)
    : CDataEnvironment(parent), m_views(std::move(views)) {
    cdefaultdatabasename = QStringLiteral("BELTDAT");
}

// The reference views are only read: nothing is on the save list.
void QVReferenceEnvironment::LoadCursors() { aCursors = m_views; }
