#pragma once
// yesimage and noimage: pictures of the yes and the no mark ("..\graphics\yes.bmp",
// "..\graphics\no.bmp"), for forms that show whether something is granted or set.
#include "core/basecontrols/cimage.h"

class yesimage : public cimage {
    Q_OBJECT
public:
    explicit yesimage(QWidget* parent = nullptr);
};

class noimage : public cimage {
    Q_OBJECT
public:
    explicit noimage(QWidget* parent = nullptr);
};
