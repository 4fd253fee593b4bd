#pragma once
// csearchtextbox: the box of a foreign key of the record being edited (a state code, a letter
// type) that shows a readable value of the referenced row of a lookup cursor (calias) instead.
// The user types the first characters of the value and the box completes it from the first
// lookup row that begins with them; Up and Down walk through the lookup rows; Space, the
// right-click menu's "Open List" or a keystroke that matches no row open the pick list of the
// box's popup button (cpopupbutton). Leaving the box writes the key of the current lookup row
// into the record's field (cboundfield). The lookup cursor's record pointer is part of the box's
// state: Refresh puts it on the row of the bound key, typing and the arrows move it.
//
//   lookup rows ALABAMA, ALASKA, ARIZONA, the box empty:
//   "a" shows ALABAMA, the caret after the A; "las" next shows ALASKA; "x" next is refused (ALAS
//   stays) and the pick list opens; Backspace in ALASKA after ALAS leaves ALA, completed again to
//   ALABAMA.
//
// Texts compare the form's ordinary way: a text equals any text it begins with (a bound key "12"
// finds the row of "123" when that comes first). Deleted lookup rows are passed over.
//
// csqlsearchtextbox is the query-based variant of csqlpopupbutton: it shows and stores the display
// text too (ccontrolsource), finds rows by a query that takes the typed text as a value, opens no
// list when nothing matches, and writes only when a search or a pick-list choice changed
// something (ldatachange).
#include "core/basecontrols/ctextbox.h"

namespace rt {
class Cursor;
class DataSession;
} // namespace rt

class csearchtextbox : public ctextbox {
    Q_OBJECT
    Q_PROPERTY(QString calias MEMBER calias)
    Q_PROPERTY(QString cdisplayfield MEMBER cdisplayfield)
    Q_PROPERTY(QString ccursorfield MEMBER ccursorfield)
    Q_PROPERTY(QString cboundfield MEMBER cboundfield)
    Q_PROPERTY(QString cpopupbutton MEMBER cpopupbutton)
    Q_PROPERTY(bool linteractivesearch MEMBER linteractivesearch)
    Q_PROPERTY(bool lcasesensitive MEMBER lcasesensitive)
    Q_PROPERTY(bool lcompulsorysearch MEMBER lcompulsorysearch)
    Q_PROPERTY(bool ldisplayonly MEMBER ldisplayonly)
public:
    explicit csearchtextbox(QWidget* parent = nullptr);

    Q_INVOKABLE virtual void Refresh();
    void GotFocus() override;
    void InteractiveChange() override;
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    void RightClick() override;
    bool Valid() override;
    // Stores the current lookup row's key (Valid does it).
    virtual void doreplacement();
    // Clicks the popup button when there is a visible one.
    void callpopup();

    QString calias;
    QString cdisplayfield;
    QString ccursorfield;
    QString cboundfield;
    QString cpopupbutton;
    bool linteractivesearch = true;
    rt::Value cdefault = rt::Value(QString());
    bool lcasesensitive = false;
    bool lcompulsorysearch = false;
    bool ldisplayonly = false;

protected:
    rt::DataSession* session() const;
    rt::Cursor* lookup() const;
    rt::Value readfield(const QString& source) const;
    void writefield(const QString& source, const rt::Value& value);
    static QString fieldname(const QString& source);
    // Shows a text without raising a change, the caret where it is asked to be.
    void showtext(const QString& text, int caret);
    QString displayof(const rt::Cursor& c) const;
    // The first visible lookup row whose display value begins with the prefix, 0 for none.
    int firstbeginning(const QString& prefix, bool casesensitive) const;
    bool searching() const;
    virtual void typeahead();
    void walk(int step);
    rt::Value defaultvalue() const;

    bool m_backspace = false;
};

class csqlsearchtextbox : public csearchtextbox {
    Q_OBJECT
    Q_PROPERTY(QString ccontrolsource MEMBER ccontrolsource)
    Q_PROPERTY(bool ldatachange MEMBER ldatachange)
public:
    explicit csqlsearchtextbox(QWidget* parent = nullptr) : csearchtextbox(parent) {}

    bool Init() override;
    void Refresh() override;
    void GotFocus() override {}
    void doreplacement() override;

    QString ccontrolsource;
    bool ldatachange = false;

protected:
    void typeahead() override;
};
