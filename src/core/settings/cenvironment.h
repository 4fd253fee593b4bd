#pragma once
// CEnvironment: the base of the environment objects, which impose the application's values of
// the run time's SET settings (rt::env) when they are made and put back the values found then
// when they go.
//
// Each setting has a wanted value, the property c<name> (n<name> for a number), and a saved value,
// c old <name> without the blank (colddeleted, noldmemowidth). A subclass declares both as
// properties of its class (Qt finds those at once; a dynamic property is searched for among all
// of them); a saved value is invalid until it is saved. A wanted value that is empty in
// the sense of xEmpty (empty text, 0, false, null) gives the setting's default; any other is
// applied as written, and a value the setting refuses is a run-time error.
//
//   CSessionEnvironment env;      // Init: saves DELETED, EXACT, ... and applies ON, OFF, ...
//   env.Init();
//   ...                            // the default session hides deleted rows
//   // env goes: every saved value is put back
//
// The class itself is abstract: created by name it refuses (IsAbstract).
#include "core/app/ccustom.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class CEnvironment : public ccontainer {
    Q_OBJECT
    Q_PROPERTY(bool lsaveoldsettings MEMBER lsaveoldsettings)
public:
    using ccontainer::ccontainer;
    ~CEnvironment() override;

    bool Init() override;
    // Puts the saved values back (when lsaveoldsettings); runs once, at the latest when the object
    // goes.
    void Destroy();
    virtual void saveoldsettings() {}
    virtual void set() {}
    virtual void reset() {}

    bool lsaveoldsettings = true;

protected:
    // One setting: its run-time name, its wanted property and what applies when that is empty
    // (nothing: the setting is left as it is).
    struct Setting {
        QString name;
        QString wanted;
        QVariant classDefault;
        std::function<std::optional<QString>()> whenEmpty;
        // Made by declare(): the two property names as Qt takes them (empty before), and where
        // the class declares the two properties, its property indexes (-1 for a dynamic property).
        QByteArray wantedKey = {}, oldKey = {};
        int wantedIndex = -1, oldIndex = -1;
    };
    static Setting plain(const QString& name, const QString& wanted, const QString& whenEmpty,
                         const QVariant& classDefault = QVariant());

    // Gives every setting its wanted property with the class default, and its saved property.
    void declare(QList<Setting>& settings);
    static QString oldProperty(const QString& wanted);
    // The names of a setting's wanted and saved properties.
    static QByteArray wantedKey(const Setting& s);
    static QByteArray oldKey(const Setting& s);
    void save(const Setting& s);
    void apply(const Setting& s);
    void restore(const Setting& s);
    // The wanted value as text, nothing when it is empty.
    std::optional<QString> wantedText(const Setting& s) const;
    // A property of the setting, by the index declare() found where there is one.
    QVariant readSetting(const QByteArray& key, int index) const;
    void writeSetting(const QByteArray& key, int index, const QVariant& value);

private:
    bool m_active = false; // Init ran; Destroy has not
};
