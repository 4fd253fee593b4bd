#pragma once
// ctoolbar: the base of the program's toolbars: a bar that docks at an edge of the main window
// or floats over it (without a close box), keeps its position in the settings under its caption,
// and holds its buttons and separators as named members.
//
// Position: "Window Positions" / Caption = the dock edge as one digit while docked ("0" top,
// "1" left, "2" right, "3" bottom), else "top,left" in pixels. Init restores it, or docks the bar
// at the top when nothing is saved; Destroy saves it. Without an application object nothing is
// saved or restored.
//
//   ctoolbar bar;  bar.setcaption("Navigation Tools");
//   bar.Init();            // "1" saved: docked at the left edge
//   bar.floatat(120, 340); bar.Destroy();   // saved as "120,340"
#include <QPointer>
#include <QToolBar>

class CBaseForm;
class ctoolbarbutton;

class ctoolbar : public QToolBar {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setcaption)
    Q_PROPERTY(bool lsaveposition MEMBER lsaveposition)
public:
    explicit ctoolbar(QWidget* parent = nullptr);
    ~ctoolbar() override;

    // Sets up the buttons (large or small) and restores the position, else docks at the top.
    virtual bool Init();
    virtual void Destroy();
    // Ends the toolbar; its Destroy runs first.
    Q_INVOKABLE void Release();
    bool saveposition();
    bool restoreposition();
    Q_INVOKABLE virtual void setenabled(bool tlValue);
    // Gives one member that state: its own setenabled when it has one (a button, a nested
    // container), else its enabled state.
    static void setmemberenabled(QObject* member, bool tlValue);
    // The form-to-toolbar protocol of the record toolbars; the others have nothing to refresh.
    // A condition or alias that is not text counts as not given.
    Q_INVOKABLE virtual void Refresh(const QVariant& tcCondition = QVariant(),
                                     const QVariant& tcInitialSelectedAlias = QVariant());

    QString caption() const { return windowTitle(); }
    void setcaption(const QString& text) { setWindowTitle(text); }

    // Members in their order on the bar: buttons and separators by name.
    void addbutton(ctoolbarbutton* button);
    void addseparatorto(const QString& name);
    QStringList membernames() const;
    QObject* member(const QString& name) const;
    ctoolbarbutton* button(const QString& name) const;
    bool hasmember(const QString& name) const { return member(name) != nullptr; }
    // Removes a member for good; false when there is none of that name.
    bool removemember(const QString& name);
    QList<ctoolbarbutton*> buttons() const;
    // The bar's action of a member (hiding it hides the member on the bar).
    QAction* memberaction(const QString& name) const;

    // Placement: docked at an edge (0 top, 1 left, 2 right, 3 bottom) of the main window, or
    // floating at a position on the screen.
    void dockat(int edge);
    void floatat(int top, int left);
    // The dock edge, or -1 while floating.
    int dockedge() const;

    bool lsaveposition = true;
    // The form that created the toolbar (its data is where Refresh looks up an alias).
    QPointer<CBaseForm> oForm;
    int nmaxbar = 0;

private:
    struct Member {
        QString name;
        QAction* action = nullptr;
        QPointer<QObject> object;
    };
    const Member* find(const QString& name) const;
    QList<Member> m_members;
    bool m_destroyed = false;
};
