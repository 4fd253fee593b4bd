#pragma once
// ctoolbarbutton: the base of every toolbar button. A button knows no form: its click calls the
// operation of its role on the active form (forms/cbaseform.h) and answers what that returns.
//
// A press is refused, with one beep and no click, unless the active form is a form that is not
// minimised and either a framework form or, for a button that sits on a form rather than on a
// toolbar, any form (oktosend). Large buttons (the user's "glLargeButton") are 1.75 times
// higher and twice as wide and show their caption (ctext, else the tool tip); small ones show
// only their picture. The button never takes the focus from the form it works on.
//
//   auto* b = new ctoolbarbutton;  b->setObjectName("cmdSave");
//   b->setToolTip("Save");  b->chotkey = "CTRL+S";  b->onclick = [] { return ...; };
//   b->Init();   // large or small, as the user chose
#include "core/basecontrols/ccommandbutton.h"

#include <functional>

class ctoolbar;

class ctoolbarbutton : public cCommandButton {
    Q_OBJECT
    Q_PROPERTY(QString ctext MEMBER ctext)
    Q_PROPERTY(QString chotkey MEMBER chotkey)
    Q_PROPERTY(bool llargebutton MEMBER llargebutton)
    Q_PROPERTY(bool lcancelclick MEMBER lcancelclick)
    Q_PROPERTY(int nbarnumber MEMBER nbarnumber)
    Q_PROPERTY(QString cformname MEMBER cformname)
    Q_PROPERTY(bool lPrevStatus MEMBER lPrevStatus)
public:
    explicit ctoolbarbutton(QWidget* parent = nullptr);

    bool Init() override;
    virtual bool oktosend();
    // The button sits on a form (inside it, or in a container on it), not on a toolbar.
    bool sitsonform() const;
    Q_INVOKABLE virtual void setenabled(bool tlEnabled) { setEnabled(tlEnabled); }
    virtual void createbar(const QString& tcPadName);
    // The button's click (the mouse's, the keyboard's, a Toolbar pad bar's): its role's
    // operation; clickcode() answers that operation's status code (0 when it has none).
    void Click() override { clickcode(); }
    Q_INVOKABLE virtual int clickcode();
    // The picture, a file of the program's graphics folder ("..\graphics\save.bmp").
    void setpicture(const QString& file);
    // The picture of that name in the graphics folder.
    void setgraphic(const QString& name) { setpicture(QStringLiteral("..\\graphics\\") + name); }
    QString picture() const { return m_picture; }
    ctoolbar* bar() const;

    QString ctext;
    QString chotkey;
    bool llargebutton = false;
    bool lcancelclick = false;
    int nbarnumber = 0;
    QString cformname;
    bool lPrevStatus = true;
    // What the click does; a button without one does nothing.
    std::function<int()> onclick;

    static constexpr int kBaseWidth = 24;
    static constexpr int kBaseHeight = 24;

protected:
    // Enabled by that logical property of the active form; unchanged when the form has none.
    void setenabledbyform(const char* property);
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_picture;
};
