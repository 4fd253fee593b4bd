#pragma once
// The wizards' control layer: the controls the pages are built from, all speaking the
// selections protocol (SelectionsControl), and all placing the form's focus marker beside
// themselves when they take the focus (commsetcursor).
//
// What each control keeps in the selections, and what it takes back:
//   aqvtextbox      save, defaults   text as it is; a number as "12.500000" (6 decimals, no
//                                    leading blanks); other types as "". Restored by the type of
//                                    its current value: the text or ""; the number of the text or 0
//                                    (a file with no finite number for a numeric box is refused)
//   aqvcombobox     save             its value; restored as the text or ""
//   aqvlistbox      save             every item followed by CR LF; restored: emptied, then every
//                                    non-empty line (up to 300 characters) an item
//   aqvcheckbox     save, defaults   "T" or "F"; ticked only by "T"
//   aqvoptiongroup  save, defaults   the option number; 0 (none) without a stored row
//   aqveditbox      neither          as aqvtextbox (defaults only when a page turns them on)
// aqvcommandbutton holds no value. aqvcontainer hides by moving out of sight (makeinvisible),
// which keeps its controls and their values, and comes back to where it was after its Init
// (makevisible). aachoratetextbox takes a rate from 0 to 100 and then asks the page holding its
// container to refresh (its Q_INVOKABLE refreshobjects()), else "Rate must be between 0 AND 100"
// keeps the focus.
// aqvhelpbutton opens the help at its HelpContextID, else at its topic ctopic, else the contents.
//
//   aqvoptiongroup opg;  opg.setButtonCount(3);  opg.setValue(2);  opg.initcontrol();
//   opg.setValue(3);  opg.setdefaultvalues();   // back to 2
//   opg.restorevalue(std::nullopt);             // 0: no option
#include "analysis/selectionscontrol.h"
#include "controls/housingcontrols.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccontainerwidget.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/clistbox.h"
#include "core/basecontrols/coptiongroup.h"

class aqvtextbox : public atextbox, public SelectionsControl {
    Q_OBJECT
public:
    explicit aqvtextbox(QWidget* parent = nullptr);
    QString savevalue() const override;
    void restorevalue(const std::optional<QString>& stored) override;
    // A box that holds a number takes only a number (isselectionnumber).
    bool acceptsvalue(const QString& stored) const override;
    void setdefaultvalues() override;
    void initcontrol() override;
    void GotFocus() override;
};

class aqvcombobox : public acombobox, public SelectionsControl {
    Q_OBJECT
public:
    explicit aqvcombobox(QWidget* parent = nullptr);
    QString savevalue() const override;
    void restorevalue(const std::optional<QString>& stored) override;
    void initcontrol() override;
    void GotFocus() override;
};

class aqvlistbox : public clistbox, public SelectionsControl {
    Q_OBJECT
public:
    explicit aqvlistbox(QWidget* parent = nullptr);
    QString savevalue() const override;
    void restorevalue(const std::optional<QString>& stored) override;
    void initcontrol() override;
    void GotFocus() override;
};

class aqvcheckbox : public cCheckBox, public SelectionsControl {
    Q_OBJECT
public:
    explicit aqvcheckbox(QWidget* parent = nullptr);
    QString savevalue() const override;
    void restorevalue(const std::optional<QString>& stored) override;
    void setdefaultvalues() override;
    void initcontrol() override;
    void GotFocus() override;
};

class aqvoptiongroup : public coptiongroup, public SelectionsControl {
    Q_OBJECT
public:
    explicit aqvoptiongroup(QWidget* parent = nullptr);
    QString savevalue() const override;
    void restorevalue(const std::optional<QString>& stored) override;
    void setdefaultvalues() override;
    void initcontrol() override;
    void GotFocus() override;
};

class aqveditbox : public ceditbox, public SelectionsControl {
    Q_OBJECT
public:
    explicit aqveditbox(QWidget* parent = nullptr);
    QString savevalue() const override;
    void restorevalue(const std::optional<QString>& stored) override;
    void setdefaultvalues() override;
    void initcontrol() override;
    void GotFocus() override;
};

class aqvcommandbutton : public acommandbutton {
    Q_OBJECT
public:
    using acommandbutton::acommandbutton;
    void GotFocus() override;
};

class aqvcontainer : public ccontainerwidget {
    Q_OBJECT
public:
    using ccontainerwidget::ccontainerwidget;
    // Remembers where it stands now, as at the end of its Init.
    bool Init() override;
    void makeinvisible();
    void makevisible();
    int noriginaltop = 0;
    int noriginalleft = 0;
};

class aachoratetextbox : public aqvtextbox {
    Q_OBJECT
public:
    explicit aachoratetextbox(QWidget* parent = nullptr);
    bool Valid() override;
};

class aqvhelpbutton : public aqvcommandbutton {
    Q_OBJECT
    Q_PROPERTY(QString ctopic MEMBER ctopic)
public:
    explicit aqvhelpbutton(QWidget* parent = nullptr);
    // What the button opens: the page of its context id, of its topic, or the contents.
    void showhelp() const;
    QString ctopic;
};

// Every SelectionsControl child of a container runs initcontrol (containers' children first
// taken in creation order, nested ones too).
void initselectionscontrols(QWidget* container);
