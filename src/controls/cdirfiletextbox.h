#pragma once
// cdirfiletextbox: the path text box of a folder or file preference (cgetdir). What is typed is
// checked when the box is left: its Valid asks the cgetdir that holds it, which refuses a folder
// or file that does not exist and then keeps the focus here.
#include "core/basecontrols/ctextbox.h"

class cdirfiletextbox : public ctextbox {
    Q_OBJECT
public:
    explicit cdirfiletextbox(QWidget* parent = nullptr);
    bool Valid() override;
};
