#pragma once
// cbuttoncontainer: the access tile of the rights set-up: the picture of a form's (or the main
// toolbar's) button, its caption and a yes or no mark, which a click anywhere on it toggles.
//
// A form-button tile (lmaintoolbar false) writes its new flag into laccess of row nrecno of the
// form's v_formdetail. A main-toolbar tile, named "cntMenu" and the button's number, toggles its
// mark and then has the menu row of that button number (nbtnno of v_menu) toggled the way the
// form's menu list does it: the list's item of that row is selected and double-clicked, and the
// form shows that row's form (showformcaption); without such a row only the tile changes.
//
// The marks are the pictures the form names in cyesbitmap and cnobitmap; the views are those of
// the form's data session.
//
//   tile->refreshvalues("..\\graphics\\save.bmp", " Save ", true, 2);   // shown, marked yes
//   tile->Click();   // marked no; v_formdetail row 2 laccess = false
#include "core/basecontrols/ccontainerwidget.h"

#include <QString>

class cCommandButton;
class cimage;
class cLabel;

class cbuttoncontainer : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(bool lselected MEMBER lselected)
    Q_PROPERTY(bool lmaintoolbar MEMBER lmaintoolbar)
    Q_PROPERTY(int nrecno MEMBER nrecno)
    Q_PROPERTY(QString cbitmap MEMBER cbitmap)
    Q_PROPERTY(QString ctooltip MEMBER ctooltip)
    Q_PROPERTY(QString cmenulevel MEMBER cmenulevel)
    Q_PROPERTY(QString cformid MEMBER cformid)
    Q_PROPERTY(QString cyesbitmap MEMBER cyesbitmap)
    Q_PROPERTY(QString cnobitmap MEMBER cnobitmap)
public:
    explicit cbuttoncontainer(QWidget* parent = nullptr);

    Q_INVOKABLE void refreshvalues(const QString& tcBitmap, const QString& tcToolTip, bool tlAccess,
                                   int tnRecordNo);
    // The toggle: what a click on the button, its mark or its caption does.
    Q_INVOKABLE void Click();
    // The mark of a flag: the form's yes or no picture.
    void setmark(bool tlAccess);

    cCommandButton* cmdButton = nullptr;
    cimage* imgbutton = nullptr;
    cLabel* lblButton = nullptr;

    bool lselected = false;
    bool lmaintoolbar = false;
    int nrecno = 0;
    QString cbitmap, ctooltip, cmenulevel, cformid;
    QString cyesbitmap = QStringLiteral("..\\graphics\\yes.bmp");
    QString cnobitmap = QStringLiteral("..\\graphics\\no.bmp");
    // The picture file shown as the mark, for the tests and the screen reader.
    QString markfile() const { return m_mark; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void togglemenurow();
    QString m_mark;
};
