/*
 * Resolves a picture's name against the LIBS folder under the program folder.
 */
#include "core/app/picturefile.h"

#include "platform/fs/paths.h"

QString pictureFile(const QString& name) {
    return rt::fs::resolve(name, rt::fs::programFolder() + QStringLiteral("/LIBS"));
}
