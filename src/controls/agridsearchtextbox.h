#pragma once
// agridsearchtextbox: a lookup box with its popup button that fills a column of a grid, for a
// holder that puts it where a column's value is typed. Init lays it over its holder: the box at
// the left edge, as wide as the holder less 20 pixels, the button one pixel to its right, the
// container as wide as the holder.
//
// The box remembers its value when it gets the focus; leaving it with another value runs the
// lookup box's own check and then writes the box's value into its bound field (cboundfield), so
// the column holds what the box shows. Leaving it unchanged writes nothing.
//
//   holder 200 wide: txtSearchTextBox at x 0, 180 wide; cmdPopupButton at x 181
#include "controls/asearchtextbox.h"
#include "core/basecontrols/ccontainerwidget.h"

class agridsearchbox : public asearchtextbox {
    Q_OBJECT
public:
    using asearchtextbox::asearchtextbox;
    void GotFocus() override;
    bool Valid() override;

private:
    QString m_entered;
};

class agridsearchtextbox : public ccontainerwidget {
    Q_OBJECT
public:
    explicit agridsearchtextbox(QWidget* parent = nullptr);
    bool Init() override;
    // The room of the box and its button where they stand, so that a layout or a window of its
    // own shows both whole.
    QSize sizeHint() const override;

    agridsearchbox* txtSearchTextBox = nullptr;
    apopupbutton* cmdPopupButton = nullptr;
};
