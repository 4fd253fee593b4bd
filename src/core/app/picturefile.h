#pragma once
// The file of a picture a class names. The classes name their pictures relative to the folder of
// their class library, LIBS in the program folder, so "..\graphics\exit.bmp" is the graphics
// folder of the program folder, whatever the current folder is.
#include <QString>

QString pictureFile(const QString& name);
