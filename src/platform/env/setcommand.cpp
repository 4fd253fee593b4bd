/*
 * Reads and writes settings through a table that pairs each modelled name with a getter and a
 * setter. get() and set() reduce the name to a key and look it up there; a hit works on the place
 * where the value lives, be it the state held here, the date settings, the default data session,
 * the file paths or the module lists. A miss goes to a plain map of texts. Once a modelled setter
 * has returned, set() calls the listeners with the key; a setter that throws ends the call before
 * they hear of it.
 */
#include "platform/env/setcommand.h"

#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/object/modulelist.h"
#include "platform/value/datesettings.h"

#include <QHash>
#include <functional>
#include <map>

namespace rt::env {

namespace {

// Holds the values that have no other home, and the listeners. The handle counter only goes up, so
// the handle of a removed listener is not given to a later one.
struct State {
    NumberSettings numbers;
    bool bell = true;
    QString clock = QStringLiteral("OFF");
    bool statusBar = true;
    QHash<QString, QString> kept; // by upper-cased name
    std::map<int, std::function<void(const QString&)>> listeners;
    int nextListener = 1;
};

// Built on the first call, so static initialisers in other sources can use it whatever order they
// run in.
State& state() {
    static State s;
    return s;
}

// The error's parameter joins name and value, as in "HOURS 13". The defaulted location is that of
// the call, so the error names the function that called refuse().
[[noreturn]] void refuse(const QString& name, const QString& value,
                         const std::source_location& where = std::source_location::current()) {
    throw Error(errc::InvalidArgument,
                QStringLiteral("Function argument value, type, or count is invalid"),
                name + QLatin1Char(' ') + value, where);
}

QString onOff(bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); }

// Case and outer blanks do not matter, but a refused value is reported as it was given. No return
// follows refuse() because it always throws.
bool parseOnOff(const QString& name, const QString& value) {
    const QString v = value.trimmed().toUpper();
    if (v == QLatin1String("ON")) return true;
    if (v == QLatin1String("OFF")) return false;
    refuse(name, value);
}

// Both bounds are allowed values. Empty text, "2.5" and a number too large for an int leave ok
// false and are refused like one out of range.
int parseNumber(const QString& name, const QString& value, int low, int high) {
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < low || n > high) refuse(name, value);
    return n;
}

// Not trimmed, unlike the other parsers, so that a blank can be set as the character.
QChar parseChar(const QString& name, const QString& value) {
    if (value.size() != 1) refuse(name, value);
    return value.at(0);
}

// Works on a copy and sets it whole, so the fields that change() leaves alone keep their values.
void changeDates(const std::function<void(DateSettings&)>& change) {
    DateSettings d = currentDateSettings();
    change(d);
    setCurrentDateSettings(d);
}

SessionSettings& session() { return DataSession::defaultSession().settings(); }

ModuleList& modules(ModuleKind kind) { return loadedModules(kind); }

// The setter is given the name only to put it in the error for a refused value.
struct Modelled {
    std::function<QString()> get;
    std::function<void(const QString& name, const QString& value)> set;
};

// Keys must be written as keyOf() makes them, in upper case without spaces, or they are not found.
// Setters that parse their value do so before they store anything, which is what keeps the old
// setting when a value is refused; a new entry needs the same order.
const QHash<QString, Modelled>& modelled() {
    static const QHash<QString, Modelled> table = {
        {QStringLiteral("DELETED"),
         {[] { return onOff(session().hideDeleted); },
          [](const QString& n, const QString& v) { session().hideDeleted = parseOnOff(n, v); }}},
        {QStringLiteral("EXACT"),
         {[] { return onOff(session().exact); },
          [](const QString& n, const QString& v) { session().exact = parseOnOff(n, v); }}},
        {QStringLiteral("DATE"),
         {[] { return dateFormatName(currentDateSettings().format); },
          [](const QString& n, const QString& v) {
              const auto format = dateFormatFromName(v);
              if (!format) refuse(n, v);
              // The format lives in two places, which must change together: the session holds its
              // name, the date settings the format itself. Storing the name made from the format,
              // not v, gives the session the spelling that reading the setting answers.
              session().dateFormat = dateFormatName(*format);
              changeDates([&](DateSettings& d) { d.format = *format; });
          }}},
        {QStringLiteral("CENTURY"),
         {[] { return onOff(currentDateSettings().century); },
          [](const QString& n, const QString& v) {
              const bool on = parseOnOff(n, v);
              session().century = on;
              changeDates([&](DateSettings& d) { d.century = on; });
          }}},
        {QStringLiteral("CENTURYTO"),
         {[] { return QString::number(currentDateSettings().centuryTo); },
          [](const QString& n, const QString& v) {
              const int c = parseNumber(n, v, 0, 99);
              session().centuryTo = c;
              changeDates([&](DateSettings& d) { d.centuryTo = c; });
          }}},
        {QStringLiteral("ROLLOVER"),
         {[] { return QString::number(currentDateSettings().rollover); },
          [](const QString& n, const QString& v) {
              const int r = parseNumber(n, v, 0, 99);
              session().rollover = r;
              changeDates([&](DateSettings& d) { d.rollover = r; });
          }}},
        {QStringLiteral("MARK"),
         {[] {
              const QChar m = currentDateSettings().mark;
              return m.isNull() ? QString() : QString(m);
          },
          [](const QString& n, const QString& v) {
              // Empty text clears the mark to a null character, which the getter turns back into
              // empty text, so a saved value can be put back.
              const QChar m = v.isEmpty() ? QChar() : parseChar(n, v);
              changeDates([&](DateSettings& d) { d.mark = m; });
          }}},
        {QStringLiteral("HOURS"),
         {[] { return QString::number(currentDateSettings().hours); },
          [](const QString& n, const QString& v) {
              const int h = parseNumber(n, v, 12, 24);
              // The range check lets 13 to 23 through; they are refused here.
              if (h != 12 && h != 24) refuse(n, v);
              changeDates([&](DateSettings& d) { d.hours = h; });
          }}},
        {QStringLiteral("SECONDS"),
         {[] { return onOff(currentDateSettings().seconds); },
          [](const QString& n, const QString& v) {
              const bool on = parseOnOff(n, v);
              changeDates([&](DateSettings& d) { d.seconds = on; });
          }}},
        {QStringLiteral("DECIMALS"),
         {[] { return QString::number(state().numbers.decimals); },
          [](const QString& n, const QString& v) { state().numbers.decimals = parseNumber(n, v, 0, 18); }}},
        {QStringLiteral("POINT"),
         {[] { return QString(state().numbers.point); },
          [](const QString& n, const QString& v) { state().numbers.point = parseChar(n, v); }}},
        {QStringLiteral("SEPARATOR"),
         {[] { return QString(state().numbers.separator); },
          [](const QString& n, const QString& v) { state().numbers.separator = parseChar(n, v); }}},
        {QStringLiteral("CURRENCY"),
         {[] { return state().numbers.currencyLeft ? QStringLiteral("LEFT") : QStringLiteral("RIGHT"); },
          [](const QString& n, const QString& v) {
              const QString side = v.trimmed().toUpper();
              // Without this check every word other than LEFT would count as RIGHT.
              if (side != QLatin1String("LEFT") && side != QLatin1String("RIGHT")) refuse(n, v);
              state().numbers.currencyLeft = side == QLatin1String("LEFT");
          }}},
        {QStringLiteral("CURRENCYTO"),
         {[] { return state().numbers.currencySymbol; },
          [](const QString&, const QString& v) { state().numbers.currencySymbol = v; }}},
        {QStringLiteral("BELL"),
         {[] { return onOff(state().bell); },
          [](const QString& n, const QString& v) { state().bell = parseOnOff(n, v); }}},
        {QStringLiteral("CLOCK"),
         {[] { return state().clock; },
          [](const QString& n, const QString& v) {
              const QString place = v.trimmed().toUpper();
              // Called for its check alone: it throws for anything but ON and OFF. The answer is
              // dropped because the setting keeps the word itself.
              if (place != QLatin1String("STATUS")) parseOnOff(n, v);
              state().clock = place;
          }}},
        {QStringLiteral("STATUSBAR"),
         {[] { return onOff(state().statusBar); },
          [](const QString& n, const QString& v) { state().statusBar = parseOnOff(n, v); }}},
        {QStringLiteral("DATABASE"),
         {[] {
              const Database* db = DataSession::defaultSession().currentDatabase();
              return db ? db->name() : QString();
          },
          [](const QString&, const QString& v) {
              // The session has no "no database": an empty name leaves the current one.
              if (!v.trimmed().isEmpty()) DataSession::defaultSession().setCurrentDatabase(v.trimmed());
          }}},
        {QStringLiteral("DEFAULT"),
         {[] { return fs::currentFolder(); },
          [](const QString&, const QString& v) {
              if (!fs::setCurrentFolder(v))
                  throw Error(errc::FileNotFound, QStringLiteral("Invalid path or file name."), v);
          }}},
        {QStringLiteral("PATH"),
         {[] { return fs::searchPath().text(); },
          [](const QString&, const QString& v) { fs::setSearchPath(fs::SearchPath(v)); }}},
        {QStringLiteral("CLASSLIB"),
         {[] { return modules(ModuleKind::ClassLibrary).text(); },
          [](const QString&, const QString& v) { modules(ModuleKind::ClassLibrary).assign(v); }}},
        {QStringLiteral("PROCEDURE"),
         {[] { return modules(ModuleKind::ProcedureFile).text(); },
          [](const QString&, const QString& v) { modules(ModuleKind::ProcedureFile).assign(v); }}},
        {QStringLiteral("LIBRARY"),
         {[] { return modules(ModuleKind::FunctionLibrary).text(); },
          [](const QString&, const QString& v) { modules(ModuleKind::FunctionLibrary).assign(v); }}},
    };
    return table;
}

} // namespace

namespace {
// Drops the space character wherever it stands in the name; a tab stays and makes a different key.
QString keyOf(const QString& name) {
    QString key = name.toUpper();
    key.remove(QLatin1Char(' '));
    return key;
}
} // namespace

bool isModelled(const QString& name) { return modelled().contains(keyOf(name)); }

QString get(const QString& name) {
    const QString key = keyOf(name);
    const auto it = modelled().constFind(key);
    return it != modelled().cend() ? it->get() : state().kept.value(key);
}

void set(const QString& name, const QString& value) {
    const QString key = keyOf(name);
    const auto it = modelled().constFind(key);
    // Names outside the table take any text unchecked, and the listeners are not called for them.
    if (it == modelled().cend()) {
        state().kept.insert(key, value);
        return;
    }
    it->set(key, value);
    // A copy: a listener may add or remove listeners.
    const auto listeners = state().listeners;
    // Runs in the order the listeners were added, as the map is sorted by handle. A listener
    // removed by an earlier one in this round is still called, since the copy holds it.
    for (const auto& [handle, listener] : listeners) listener(key);
}

// The reference is to the live state, so a later SET shows through it; copy the settings to keep
// them as they are now.
const NumberSettings& numberSettings() { return state().numbers; }

bool bellOn() { return state().bell; }

// An exact comparison is enough because the setter stores the word trimmed and in upper case.
bool clockOn() { return state().clock != QLatin1String("OFF"); }

bool statusBarOn() { return state().statusBar; }

// Handles start at 1, so a caller can use 0 for "no listener".
int addListener(std::function<void(const QString& name)> listener) {
    const int handle = state().nextListener++;
    state().listeners.emplace(handle, std::move(listener));
    return handle;
}

// A handle that is not in the map is ignored.
void removeListener(int handle) { state().listeners.erase(handle); }

// Modelled settings and listeners are left alone.
void clearKeptValues() { state().kept.clear(); }

} // namespace rt::env
