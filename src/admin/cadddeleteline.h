#pragma once
// cadddeleteline: the "Add Line" and "Delete Line" buttons of a master-detail form whose detail
// lines show in a grid. cmainalias names the master's key field ("v_Project.cid"), cdetailalias
// the detail's field that holds it ("v_Form.cproject"; its alias is the detail cursor), cgridname
// the grid beside the container. Nothing is stored here: the lines reach the database with the
// form's save.
//
//   Add Line    a blank detail line with a key of its own and the master's key
//   Delete Line the current line goes; the next one becomes current, else the one before;
//               deleteline() answers 0, or -4 when no line is left
#include "core/basecontrols/ccontainerwidget.h"

class cCommandButton;

class cadddeleteline : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(QString cmainalias MEMBER cmainalias)
    Q_PROPERTY(QString cdetailalias MEMBER cdetailalias)
    Q_PROPERTY(QString cgridname MEMBER cgridname)
public:
    explicit cadddeleteline(QWidget* parent = nullptr);

    // The selected cursor's current row gets a new key when its key is empty.
    Q_INVOKABLE void addline();
    Q_INVOKABLE int deleteline();
    // What "Add Line" does.
    void addclick();

    QString cmainalias;
    QString cdetailalias;
    QString cgridname;
    cCommandButton* cmdAddLine = nullptr;
    cCommandButton* cmdDeleteLine = nullptr;

private:
    void refreshgrid();
};
