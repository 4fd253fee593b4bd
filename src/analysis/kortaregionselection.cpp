/*
 * Builds two region inputs: a free-text box that normalises what is typed, and a combo box of
 * standard regions that drives a list of states. The second reads its reference view in one pass,
 * which yields both the region rows and the pairs in m_states; later choices filter those pairs
 * without going back to the view. fillinitialregionlist therefore has to run before a choice can
 * list anything. Codes from the view pass through regioncode first, so matching a choice to its
 * states is a plain string comparison.
 */
#include "analysis/kortaregionselection.h"

#include "analysis/referencecursor.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpshortcut.h"

#include <QSet>
#include <cmath>
#include <algorithm>

namespace {
const rt::ClassRegistration regName("analysis", "kortaregionselection", "aqvcontainer",
                                    [] { return new kortaregionselection; });
const rt::ClassRegistration regStandard("analysis", "kortastandardregionselection", "aqvcontainer",
                                        [] { return new kortastandardregionselection; });
const QString kDefaultCaption = QStringLiteral("Region / Locality Selection");
} // namespace

kortaregionselection::kortaregionselection(QWidget* parent) : aqvcontainer(parent) {
    resize(380, 50);
    lblRegLoc = pagecontrols::label(this, QStringLiteral("lblRegLoc"), kDefaultCaption, 0, 0, 380);
    txtRegLoc = new hooked<aqvtextbox>(this);
    txtRegLoc->setObjectName(QStringLiteral("txtRegLoc"));
    txtRegLoc->setValue(rt::Value(QString()));
    txtRegLoc->setGeometry(0, 22, 260, 24);
    rt::setHelpContextId(txtRegLoc, 156659746);
    // Writes the text back only if the capitals differ from it, and returns true in every case, so
    // the hook never holds the user in the box.
    txtRegLoc->onValid = [this] {
        const QString upper = txtRegLoc->value().toString().toUpper();
        if (upper != txtRegLoc->value().toString()) txtRegLoc->setValue(rt::Value(upper));
        return true;
    };
}

void kortaregionselection::setcaption(const QString& caption) { lblRegLoc->setText(caption); }

QString kortaregionselection::regionname() const { return txtRegLoc->value().toString().trimmed(); }

kortastandardregionselection::kortastandardregionselection(QWidget* parent) : aqvcontainer(parent) {
    resize(380, 230);
    lblRegion = pagecontrols::label(this, QStringLiteral("lblRegion"), kDefaultCaption, 0, 0, 380);
    cboRegion = new hooked<aqvcombobox>(this);
    cboRegion->setObjectName(QStringLiteral("cboRegion"));
    // Rows are added as {name, code}, so the second column makes value() the code while the text
    // shown stays the name. chooseregion and liststates both rely on this.
    cboRegion->BoundColumn = 2;
    cboRegion->setGeometry(0, 22, 160, 24);
    lstStates = new aqvlistbox(this);
    lstStates->setObjectName(QStringLiteral("lstStates"));
    lstStates->setGeometry(0, 52, 260, 170);
    rt::setHelpContextId(cboRegion, 156659747);
    rt::setHelpContextId(lstStates, 156659747);
    cboRegion->onChange = [this] { liststates(); };
}

void kortastandardregionselection::setcaption(const QString& caption) { lblRegion->setText(caption); }

QString kortastandardregionselection::regioncode(const rt::Value& value) {
    if (value.isNumber()) {
        const double d = value.toDouble();
        // The integer route keeps large whole numbers in plain digits: 1000000.0 gives "1000000",
        // where the double overload would give "1e+06". A fraction such as 4.5 stays "4.5".
        return d == std::floor(d) ? QString::number(qint64(d)) : QString::number(d);
    }
    return value.toString().trimmed();
}

QString kortastandardregionselection::regionlabel(const QString& code) {
    // The padding makes text order agree with number order, because a space sorts before a digit:
    // "Region   2" comes before "Region  10". This holds for codes of up to three digits.
    return QStringLiteral("Region ") + code.trimmed().rightJustified(3);
}

void kortastandardregionselection::fillinitialregionlist(const ReferenceCursor& alias,
                                                         const QString& statefield,
                                                         const QString& regionfield) {
    // While the flag is set, a call with another view or other field names changes nothing.
    if (lfilledinitiallist) return;
    lstStates->clear();
    m_states.clear();
    QSet<QString> seen;
    QList<std::pair<QString, QString>> regions; // name, code
    for (const ReferenceRow& row : alias.rows()) {
        const QString code = regioncode(row.value(regionfield));
        // Each row is kept here, even one with an empty code or state. An empty code never becomes
        // a region row, and liststates skips empty states.
        m_states.append({row.value(statefield).toString().trimmed(), code});
        if (code.isEmpty() || seen.contains(code)) continue;
        seen.insert(code);
        regions.append({regionlabel(code), code});
    }
    std::sort(regions.begin(), regions.end());
    {
        // Keeps the combo's hooks quiet during the refill, so liststates does not run on
        // half-built rows. Index -1 then leaves no region chosen until the user or chooseregion
        // picks one.
        auto scope = cboRegion->events().silent();
        cboRegion->clear();
        for (const auto& [name, code] : regions) cboRegion->addRow({name, code});
        cboRegion->setCurrentIndex(-1);
    }
    lfilledinitiallist = true;
}

void kortastandardregionselection::chooseregion(const QString& code) {
    if (cboRegion->count() == 0) {
        lstStates->clear();
        return;
    }
    const QString first = cboRegion->itemData(0).toStringList().value(1);
    cboRegion->setValue(rt::Value(code.trimmed().isEmpty() ? first : code.trimmed()));
    // Called directly so that the list is right even if setting the value runs no change hook. A
    // second run does no harm, since liststates clears the list first.
    liststates();
}

void kortastandardregionselection::liststates() {
    lstStates->clear();
    const QString chosen = cboRegion->value().toString().trimmed();
    if (chosen.isEmpty()) return;
    for (const auto& [state, code] : std::as_const(m_states))
        if (code == chosen && !state.isEmpty()) lstStates->addItem(state);
}

QString kortastandardregionselection::regionname() const {
    return cboRegion->currentIndex() < 0 ? QString() : cboRegion->currentText().trimmed();
}
