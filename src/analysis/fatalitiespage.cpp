/*
 * Runs the wizard page on which the fatalities are taken from reference data, typed per group or
 * spread from a typed total. A FatalitiesPolicy fixes at construction which form the page has and
 * where its default figures come from. Entering the page settles the state, loads its data and
 * decides whether the default option is open. From then on changes to the option, ticks, counts
 * and total run through refreshobjects(), which brings the boxes and the calculator into step.
 * Leaving the page checks the boxes and hands the figures to the input summary.
 */
#include "analysis/fatalitiespage.h"

#include "analysis/acalcmain.h"
#include "analysis/aqvwizardform.h"
#include "analysis/fatalitiesmath.h"
#include "analysis/helmetusecalc.h"
#include "analysis/stateselectionpage.h"
#include "core/basecontrols/clistbox.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"
#include "core/strings/stringtables.h"

namespace {

const rt::ClassRegistration regBase("analysis", "fatalitiespage", "aqvwizardpage",
                                    [] { return new fatalitiespage; });
const rt::ClassRegistration regHelmet("analysis", "helmetfatalitiespage", "fatalitiespage",
                                      [] { return new helmetfatalitiespage; });

// Fields of the fatalities cursor in group order; index g here must mean the same group as in
// chosen() and m_groups.
const char* const kGroupFields[4] = {"fspcf", "rspcf", "fsltvf", "rsltvf"};

// The separator comes with the region, so a missing calculator or a blank region adds nothing to
// the caption.
QString regionprefix(const acalcmain* calc) {
    const QString region = calc ? calc->creglocselected.trimmed() : QString();
    return region.isEmpty() ? QString() : region + QStringLiteral(", ");
}

} // namespace

FatalitiesPolicy FatalitiesPolicy::velkar() {
    FatalitiesPolicy p;
    // Judges by the cursor's position, so it has to be asked after getstatefatdata(), as
    // AllowAccess() does.
    p.hasdefaults = [](const acalcmain& calc) {
        const ReferenceCursor& fats = const_cast<acalcmain&>(calc).cursor(calc.cfatalias);
        return !fats.atEnd();
    };
    return p;
}

FatalitiesPolicy FatalitiesPolicy::totalfatalities() {
    FatalitiesPolicy p;
    p.totalonly = true;
    p.nototal = QStringLiteral("Enter fatality data before proceeding");
    p.pagehelp = 1578394357;
    p.helptopic.clear();
    return p;
}

namespace {
// Starts from the total-only form and replaces the help topic, the source of the total, the test
// for default data and the message.
FatalitiesPolicy helmetpolicy() {
    FatalitiesPolicy p = FatalitiesPolicy::totalfatalities();
    p.helptopic = QStringLiteral("Motorcyle Fatalities");
    p.statetotal = [](const acalcmain& calc) {
        const auto* helmet = dynamic_cast<const helmetusecalc*>(&calc);
        // A calculator of another type yields a total of 0 instead of a failed cast.
        return helmet ? helmet->nstatetotfatalities : 0.0;
    };
    // The state's row of the motorcycle view, with its fatalities filled in.
    p.hasdefaults = [](const acalcmain& calc) {
        // Relies on setselectedstate() having located the state in this cursor; being at the end
        // means that no row was found.
        const ReferenceCursor& state = const_cast<acalcmain&>(calc).cursor(calc.cstatealias);
        return !state.atEnd() && !rt::isEmpty(state.value(QStringLiteral("fatals")));
    };
    p.missingmessage = QStringLiteral("Could not find Fatalities data for state : ");
    return p;
}
} // namespace

fatalitiespage::fatalitiespage(QWidget* parent) : fatalitiespage(FatalitiesPolicy::velkar(), parent) {}

fatalitiespage::fatalitiespage(FatalitiesPolicy policy, QWidget* parent)
    : aqvwizardpage(parent), m_policy(std::move(policy)) {
    build();
}

helmetfatalitiespage::helmetfatalitiespage(QWidget* parent) : fatalitiespage(helmetpolicy(), parent) {}

// Creates the split controls in both forms. The total-only form hides them but still reads them:
// the four boxes start ticked, so chosen() holds for each group and the vehicle and seat check in
// AllowNext() passes.
void fatalitiespage::build() {
    using namespace pagecontrols;
    resize(600, 400);
    cpagecaption = QStringLiteral("Select Target Population - Fatalities");
    cmdPageHelp->ctopic = m_policy.helptopic;
    // A policy without a page help id leaves the button's own id alone.
    if (m_policy.pagehelp) rt::setHelpContextId(cmdPageHelp, m_policy.pagehelp);

    label(this, QStringLiteral("lblDistribution"), QStringLiteral("Fatalities Selection Method"), 10, 10, 240);
    opgDistribution = optiongroup(this, QStringLiteral("opgDistribution"),
                                  {QStringLiteral("Use Default Data"), QStringLiteral("Enter Detailed User Data"),
                                   m_policy.totalonly ? QStringLiteral("User Supplied Total Fatalities")
                                                      : QStringLiteral("Distribute User Total Fatalities")},
                                  DefaultData, 10, 28, 240, 90);
    const qint64 optionhelp[3] = {156463108, 1578394462, 1578394452};
    // Option buttons count from 1, the array from 0.
    for (int i = 0; i < 3; ++i) rt::setHelpContextId(opgDistribution->button(i + 1), optionhelp[i]);
    opgDistribution->onChange = [this] { optionchanged(); };

    m_split << label(this, QStringLiteral("lblVehicle"), QStringLiteral("Select Vehicle Type(s)"), 10, 130, 240);
    chkPC = checkbox(this, QStringLiteral("chkPC"), QStringLiteral("Passenger Car"), true, 10, 150, 240);
    chkLT = checkbox(this, QStringLiteral("chkLT"), QStringLiteral("Light Truck, Van and SUV"), true, 10, 174, 240);
    m_split << label(this, QStringLiteral("lblSeating"), QStringLiteral("Select Seating Position(s)"), 10, 205, 240);
    chkFS = checkbox(this, QStringLiteral("chkFS"), QStringLiteral("Front Seat"), true, 10, 225, 240);
    chkRS = checkbox(this, QStringLiteral("chkRS"), QStringLiteral("Rear Seat"), true, 10, 249, 240);
    for (hooked<aqvcheckbox>* c : {chkPC, chkLT, chkFS, chkRS}) {
        rt::setHelpContextId(c, 156463143);
        c->onChange = [this] { refreshobjects(); };
        m_split << c;
    }

    m_split << label(this, QStringLiteral("lblFatalities"), QStringLiteral("Fatalities"), 470, 8, 100);
    // Names and captions follow the group order, which the assignments of txtFSPC to txtRSLT after
    // the loop rely on.
    const char* names[4] = {"txtFSPC", "txtRSPC", "txtFSLT", "txtRSLT"};
    const char* captions[4] = {"Front seat Passenger Car ", "Rear seat Passenger Car ",
                               "Front seat Light Truck, Van and SUV ", "Rear seat Light Truck, Van and SUV "};
    for (int g = 0; g < 4; ++g) {
        const int y = 28 + g * 26;
        // Dropping the three letters of "txt" pairs each label with its box: txtFSPC gets lblFSPC.
        m_split << label(this, QStringLiteral("lbl%1").arg(QString::fromLatin1(names[g]).mid(3)),
                         QString::fromLatin1(captions[g]), 260, y + 2, 210);
        m_groups[g] = numberbox(this, QString::fromLatin1(names[g]), QStringLiteral("999999999"), 470, y, 100,
                                156463143);
        // A changed count can change the total, so the whole page is worked out again; returning
        // true accepts the entry.
        m_groups[g]->onValid = [this] {
            refreshobjects();
            return true;
        };
        m_split << m_groups[g];
    }
    txtFSPC = m_groups[0];
    txtRSPC = m_groups[1];
    txtFSLT = m_groups[2];
    txtRSLT = m_groups[3];
    label(this, QStringLiteral("lblTotFatalities"), QStringLiteral("Total Fatalities: "), 260, 136, 210);
    txtTotFatalities = numberbox(this, QStringLiteral("txtTotFatalities"), QStringLiteral("999999999"), 470, 134, 100,
                                 m_policy.totalonly ? 1578394470 : 1578394450);
    txtTotFatalities->onValid = [this] {
        if (acalcmain* calc = calculator()) calc->ntotfatalities = txtTotFatalities->value().toDouble();
        refreshobjects();
        return true;
    };
    label(this, QStringLiteral("lblDistYear"), QStringLiteral("Fatalities Base Year"), 260, 172, 210);
    txtDistYear = numberbox(this, QStringLiteral("txtDistYear"), QStringLiteral("9999"), 470, 170, 100,
                            m_policy.totalonly ? 1578394472 : 156463090);
    // No other figure on the page is worked out from the year, so it is stored without a refresh.
    txtDistYear->onValid = [this] {
        if (acalcmain* calc = calculator()) calc->nbaseyear = txtDistYear->value().toDouble();
        return true;
    };
    if (m_policy.totalonly) {
        for (QWidget* w : std::as_const(m_split)) w->hide();
        opgDistribution->button(DetailedData)->hide();
    }
}

bool fatalitiespage::Init() {
    csetfocusobject = objectName() + QStringLiteral(".opgDistribution.Option1");
    return aqvwizardpage::Init();
}

int fatalitiespage::option() const { return int(opgDistribution->value().toInt()); }

// Groups 0 and 2 are the front seats, 0 and 1 the passenger cars. Group 2 therefore needs chkFS
// and chkLT, group 1 chkRS and chkPC.
bool fatalitiespage::chosen(int g) const {
    const bool seat = g == 0 || g == 2 ? chkFS->isChecked() : chkRS->isChecked();
    const bool vehicle = g < 2 ? chkPC->isChecked() : chkLT->isChecked();
    return seat && vehicle;
}

bool fatalitiespage::localjurisdiction() const {
    const cWizardForm* form = wizard();
    // The state page is looked for among the wizard's direct children only; without a wizard or
    // such a page the answer is false.
    const auto* states = form ? form->findChild<stateselectionpage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return states && states->locale() == stateselectionpage::LocalJurisdiction;
}

// Makes the list's current entry the calculator's state. The old state's selections have to be
// saved before the new state's are restored or defaulted, because both work on the same form.
void fatalitiespage::setselectedstate() {
    acalcmain* calc = calculator();
    if (!calc) return;
    auto* list = qobject_cast<QListWidget*>(calc->ostatelstobj);
    QString state;
    if (list && list->count() > 0) {
        // A filled list may have no current row; choosing the first keeps currentItem() from being
        // null. An empty list leaves the state name empty.
        if (list->currentRow() < 0) list->setCurrentRow(0);
        state = list->currentItem()->text().trimmed();
    }
    const QString old = calc->cselectedstate.trimmed();
    auto* form = qobject_cast<aqvwizardform*>(wizard());
    // Coming back to the same state skips the exchange, so the figures on the pages stay as they
    // are.
    if (calc->lmultistateselected && state != old && form) {
        // On the first entry there is no earlier state and nothing to store.
        if (!old.isEmpty()) form->saveformselectionsdata(old);
        if (rt::Cursor* c = form->datasession().cursor(calc->cmultistatecur)) {
            bool used = false;
            for (c->goTop(); !c->eof(); c->skip(1))
                if (!c->isDeleted() && c->value(QStringLiteral("cState")).toString().trimmed() == state) {
                    // The flag is read before it is set: on a first visit used stays false and the
                    // form takes its defaults, while the next visit restores.
                    used = c->value(QStringLiteral("lUsed")).toBool();
                    if (!used) c->setValue(QStringLiteral("lUsed"), rt::Value(true));
                    break;
                }
            // The multi-state cursor stays on the state's row: the results go there.
            if (used) form->restoreformselectionsdata(state);
            else form->setformdefaults();
        }
    }
    // Done on each entry, even when the state is unchanged, since default data may be read from
    // this row. Until the next statement cselectedstate still names the old state.
    calc->cursor(calc->cstatealias).locate(calc->cstatefld, state);
    calc->cselectedstate = state;
    setformcaption();
}

// The order matters: the first-entry clearing precedes setselectedstate(), so it cannot wipe
// selections restored there, and the state is set before its fatalities are loaded and tested.
bool fatalitiespage::AllowAccess() {
    if (m_policy.totalonly && m_firsttime) {
        clearpagedata();
        m_firsttime = false;
    }
    setselectedstate();
    acalcmain* calc = calculator();
    if (calc) calc->getstatefatdata();
    // A policy without a hasdefaults test counts as having data; a missing calculator or a local
    // jurisdiction rules the defaults out.
    const bool defaults = calc && !localjurisdiction() && (!m_policy.hasdefaults || m_policy.hasdefaults(*calc));
    opgDistribution->button(DefaultData)->setEnabled(defaults);
    if (!defaults) {
        const QString state = calc ? calc->cselectedstate : QString();
        // Remembers only the last state told, so going back and forth on one state shows the
        // message once, while returning after another state without data shows it again.
        if (!m_policy.missingmessage.isEmpty() && !localjurisdiction() && state != m_missingtold) {
            rt::ui::messageBox(m_policy.missingmessage + state, 0);
            m_missingtold = state;
        }
        // The page must not stay on an option it does not offer: the full form moves to detailed
        // data, the total-only form to the typed total. Figures entered under an option still on
        // offer are kept.
        if (option() == DefaultData || (m_policy.totalonly && option() == DetailedData)) {
            opgDistribution->setValue(rt::Value(m_policy.totalonly ? DistributeTotal : DetailedData));
            clearpagedata();
        }
    }
    refreshobjects();
    // With the state Ohio and no region this reads "Select Target Population in Ohio -
    // Fatalities"; a region goes before the state with a comma.
    cpagecaption = QStringLiteral("Select Target Population in ") + regionprefix(calc) +
                   (calc ? calc->cselectedstate.trimmed() : QString()) + QStringLiteral(" - Fatalities");
    return true;
}

// Repeats the whole calculation from the controls. Under the default option this writes the
// reference figures again, and under the typed total it spreads that total anew over the groups
// now ticked.
void fatalitiespage::refreshobjects() {
    refreshvehseatcombinations();
    setenabledobj();
    setpagedata();
}

// Gives the calculator both the four single ticks and the four seat and vehicle pairs made from
// them.
void fatalitiespage::refreshvehseatcombinations() {
    acalcmain* calc = calculator();
    if (!calc) return;
    calc->lfs = chkFS->isChecked();
    calc->lrs = chkRS->isChecked();
    calc->lpc = chkPC->isChecked();
    calc->llt = chkLT->isChecked();
    calc->lfspccomb = chosen(0);
    calc->lrspccomb = chosen(1);
    calc->lfsltcomb = chosen(2);
    calc->lrsltcomb = chosen(3);
}

// Counts can be typed only for chosen groups under the detailed option, the total only under the
// distributing one, and the year under both.
void fatalitiespage::setenabledobj() {
    const int o = option();
    for (int g = 0; g < 4; ++g) group(g)->setEnabled(o == DetailedData && chosen(g));
    txtTotFatalities->setEnabled(o == DistributeTotal);
    txtDistYear->setEnabled(o != DefaultData);
}

// The option's own step fills the boxes first; savefatalitydata() then copies them, so it has to
// come last.
void fatalitiespage::setpagedata() {
    switch (option()) {
    case DefaultData: setdefaultfatdata(); break;
    case DetailedData: setdetailedfatdata(); break;
    case DistributeTotal: settotalfatdata(); break;
    default: break;
    }
    savefatalitydata();
}

// Sets the box and the calculator together so that the two totals agree.
void fatalitiespage::settotal(double total) {
    txtTotFatalities->setValue(rt::Value(total, 0));
    if (acalcmain* calc = calculator()) calc->ntotfatalities = total;
}

void fatalitiespage::setdefaultfatdata() {
    // Clearing first leaves 0 in groups that are no longer chosen, which the sum over all four
    // groups below depends on.
    clearfatcombdata();
    acalcmain* calc = calculator();
    if (!calc) return;
    double year = m_policy.defaultyear;
    // The total-only form takes the policy's total and fixed year and leaves the groups at 0; the
    // full form takes both counts and year from the state's row.
    if (m_policy.totalonly) {
        settotal(m_policy.statetotal ? m_policy.statetotal(*calc) : 0.0);
    } else {
        const ReferenceCursor& fats = calc->cursor(calc->cfatalias);
        for (int g = 0; g < 4; ++g)
            if (chosen(g))
                group(g)->setValue(rt::Value(fats.value(QString::fromLatin1(kGroupFields[g])).toDouble(), 0));
        setfatalitiessum();
        year = fats.value(QStringLiteral("year")).toDouble();
    }
    txtDistYear->setValue(rt::Value(year, 0));
    calc->nbaseyear = year;
}

// Adds up chosen groups only, since a disabled box may still hold a number: 10 in a chosen group
// and 20 in an unticked one give 10.
void fatalitiespage::setdetailedfatdata() {
    double total = 0;
    for (int g = 0; g < 4; ++g)
        if (chosen(g)) total += group(g)->value().toDouble();
    settotal(total);
    if (acalcmain* calc = calculator()) calc->nbaseyear = txtDistYear->value().toDouble();
}

void fatalitiespage::settotalfatdata() {
    clearfatcombdata();
    acalcmain* calc = calculator();
    if (!calc) return;
    const double total = txtTotFatalities->value().toDouble();
    // The ratios must stand in group order, because distribute() matches them to the chosen flags
    // by position.
    const fatalitiesmath::Groups shares = {calc->nfspcratio, calc->nrspcratio, calc->nfsltratio, calc->nrsltratio};
    fatalitiesmath::Groups values =
        fatalitiesmath::distribute(total, shares, {chosen(0), chosen(1), chosen(2), chosen(3)});
    // All zeros mean a total of 0 or no share among the chosen groups; the boxes then keep the
    // zeros just set.
    if (values != fatalitiesmath::Groups{}) {
        // A total of 101 with shares .3, .1, .4 and .2 gives 30.3, 10.1, 40.4 and 20.2, which
        // round to 100; the 40.4 becomes 41 and the boxes add up to 101.
        fatalitiesmath::adjustfatalities(values, total);
        for (int g = 0; g < 4; ++g) group(g)->setValue(rt::Value(values[g], 0));
    }
    calc->ntotfatalities = total;
    calc->nbaseyear = txtDistYear->value().toDouble();
}

void fatalitiespage::setfatalitiessum() {
    double total = 0;
    for (int g = 0; g < 4; ++g) total += group(g)->value().toDouble();
    settotal(total);
}

void fatalitiespage::clearfatcombdata() {
    for (int g = 0; g < 4; ++g) group(g)->setValue(rt::Value(0.0, 0));
}

// Copies the boxes as they stand, whichever option filled them.
void fatalitiespage::savefatalitydata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    calc->nfspc = txtFSPC->value().toDouble();
    calc->nrspc = txtRSPC->value().toDouble();
    calc->nfslt = txtFSLT->value().toDouble();
    calc->nrslt = txtRSLT->value().toDouble();
    calc->ntotfatalities = txtTotFatalities->value().toDouble();
}

// Resets the calculator's total and year along with the boxes, but leaves the ticks and the option
// alone.
void fatalitiespage::clearpagedata() {
    clearfatcombdata();
    settotal(0);
    txtDistYear->setValue(rt::Value(0.0, 0));
    if (acalcmain* calc = calculator()) calc->nbaseyear = 0;
}

void fatalitiespage::optionchanged() {
    // Clearing comes before the refresh; otherwise the total shown under the old option would be
    // spread as if it had been typed.
    clearpagedata();
    refreshobjects();
}

// Returns false throughout, so that a check can show its message and refuse in one statement.
bool fatalitiespage::refuse(const QString& message) const {
    rt::ui::messageBox(message, 16, GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
    return false;
}

bool fatalitiespage::AllowNext() {
    const bool vehicle = chkPC->isChecked() || chkLT->isChecked();
    const bool seat = chkFS->isChecked() || chkRS->isChecked();
    if (!vehicle || !seat) return refuse(QStringLiteral("Select At Least One Vehicle Type AND One Seating Position"));
    const double total = txtTotFatalities->value().toDouble();
    double groups = 0;
    // Without the group check a total could pass whose groups are all 0, as when the chosen groups
    // have no share in the reference data.
    for (int g = 0; g < 4; ++g) groups += group(g)->value().toDouble();
    // A count of people cannot be below 0; the total-only form has no groups to add up.
    if (total <= 0 || (!m_policy.totalonly && groups <= 0)) return refuse(m_policy.nototal);
    if (txtDistYear->value().toDouble() <= 0) return refuse(QStringLiteral("Please Enter Fatalities Base Year"));
    acalcmain* calc = calculator();
    // Without a calculator there is nowhere to store the figures, and Next is allowed once the
    // checks have passed.
    if (!calc) return true;
    calc->nbaseyear = txtDistYear->value().toDouble();
    calc->ntotfatalities = total;
    // The hook finds the year and the total already stored in the calculator.
    if (m_policy.leave) m_policy.leave(*calc, option() != DefaultData);
    setinitrepodata();
    return true;
}

// Builds five rows of value and source: row 1 is the total and rows 2 to 5 are groups 0 to 3,
// hence g + 2. All rows carry the same source, because one option governs the page.
void fatalitiespage::setinitrepodata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    const rt::Value source(option() == DefaultData ? calc->cconststrprogram : calc->cconststruser);
    CalcArray<rt::Value> a(5, 2);
    a(1, 1) = rt::Value(txtTotFatalities->value().toDouble(), 0);
    a(1, 2) = source;
    for (int g = 0; g < 4; ++g) {
        a(g + 2, 1) = rt::Value(group(g)->value().toDouble(), 0);
        a(g + 2, 2) = source;
    }
    calc->setinitrepofatalitydata(a);
}
