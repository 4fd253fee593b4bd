/*
 * Turns base, current and future belt use into the two kinds of rate the calculator works with,
 * observed use and usage in potentially fatal crashes. One path starts from observed rates, the
 * other from fatal-injury rates, which are adjusted first and then converted to observed use. A
 * change of path, source or rate ends in refreshobjects, which settles what is enabled,
 * recalculates the result boxes and stores figures in the calculator. Going on to the next page
 * writes the summary table from the boxes as they stand, so they must be up to date by then.
 */
#include "analysis/usageratespage.h"

#include "analysis/acalcmain.h"
#include "analysis/safedivide.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"
#include "core/strings/stringtables.h"

#include <QDate>

namespace {

// Registers the class name with a factory while the program loads, so that the page can be made by
// name.
const rt::ClassRegistration registration("analysis", "usageratespage", "aqvwizardpage",
                                         [] { return new usageratespage; });

// Rates show one decimal. resultbox also compares its mask with this one to tell a rate box from a
// year box and choose the width.
const QString kRateMask = QStringLiteral("9999999.9");

double rate(const aqvtextbox* box) { return box->value().toDouble(); }
void setrate(aqvtextbox* box, double value) { box->setValue(rt::Value(value, 1)); }
void setyear(aqvtextbox* box, double value) { box->setValue(rt::Value(value, 0)); }

// Result boxes hold derived figures, so both flags are cleared to keep them out of saving and
// defaults.
void notsaved(aqvtextbox* box) {
    box->lallowsave = false;
    box->lallowsetdefaults = false;
}

} // namespace

namespace usagemath {

// Rates are percentages, but the polynomial works on fractions. With a 0.5, b 0.3 and e 0.8, a
// rate of 80 gives 0.4 + 0.192 = 0.592, divided by 0.8 is 0.74, so 74. An e of 0 gives 0.
double observedtopotential(double rate, double a, double b, double e) {
    const double u = rate / 100;
    return safeDivide(a * u + b * u * u, e) * 100;
}

// Belts save some of their wearers, so usage among the dead is lower than among all who were in
// such crashes; this undoes that effect for an effectiveness E given as a fraction. With E 0.45 a
// rate of 50 gives 0.5 / (1 - 0.45 x 0.5) = 0.645, so 64.5. Rates of 0 and 100 stay as they are.
double fataltopotential(double rate, double E) {
    const double u = rate / 100;
    return safeDivide(u, 1 - E * (1 - u)) * 100;
}

// The formula takes and gives fractions, hence the scaling on both sides: with y=x^0.5 a rate of
// 64 becomes 80.
double potentialtoobserved(double rate, const UsageFormula& f) { return 100 * f.evaluate(rate / 100); }

} // namespace usagemath

usageratespage::usageratespage(QWidget* parent) : aqvwizardpage(parent) {
    using namespace pagecontrols;
    resize(760, 400);
    cpagecaption = QStringLiteral("Specify Usage Rates");
    cmdPageHelp->ctopic = QStringLiteral("Usage Rates");

    label(this, QStringLiteral("lblRateSource"), QStringLiteral("Select Usage Rate Type"), 10, 10, 220, 18);
    opgRateSource = optiongroup(this, QStringLiteral("opgRateSource"),
                                {QStringLiteral("Observation Survey"), QStringLiteral("Fatal Injury Usage")},
                                Observation, 10, 28, 220, 56);
    label(this, QStringLiteral("lblDefaultData"), QStringLiteral("Usage Rate Source"), 250, 10, 240, 18);
    opgDefaultData = optiongroup(this, QStringLiteral("opgDefaultData"),
                                 {QStringLiteral("Default State Level Data"), QStringLiteral("Current Data From User")},
                                 DefaultData, 250, 28, 240, 56);
    rt::setHelpContextId(opgRateSource->button(1), 1578394456);
    rt::setHelpContextId(opgRateSource->button(2), 1578394456);
    rt::setHelpContextId(opgDefaultData->button(1), 1578394464);
    rt::setHelpContextId(opgDefaultData->button(2), 1578394466);
    // The handlers are attached after the groups have their starting choices, so building the page
    // does not run them. They use boxes that are made further down.
    opgRateSource->onChange = [this] { pathchanged(); };
    opgDefaultData->onChange = [this] { sourcechanged(); };

    lblObsFatArea = label(this, QStringLiteral("lblObsFatArea"), QStringLiteral("Observational Survey Data"), 10, 100, 300);
    label(this, QStringLiteral("lblObsFatYear"), QStringLiteral("Year"), 90, 120, 80);
    lblObsFatObserved =
        label(this, QStringLiteral("lblObsFatObserved"), QStringLiteral("Observed Seatbelt Usage Rate"), 180, 120, 190);
    lblObsFatFatal =
        label(this, QStringLiteral("lblObsFatFatal"), QStringLiteral("Usage in Potentially Fatal Crashes"), 380, 120, 208);
    const char* rows[3] = {"Base ", "Current ", "Future "};
    for (int r = 0; r < 3; ++r) {
        label(this, QStringLiteral("lblObsFatRow%1").arg(r + 1), QString::fromLatin1(rows[r]), 10, 147 + r * 26, 70);
        label(this, QStringLiteral("lblUsgRow%1").arg(r + 1), QString::fromLatin1(rows[r]), 10, 282 + r * 26, 70);
    }
    txtObsFatBaseYear = numberbox(this, QStringLiteral("txtObsFatBaseYear"), QStringLiteral("9999"), 90, 145, 70, 157315175);
    txtObsFatBaseObsrved = ratebox(QStringLiteral("txtObsFatBaseObsrved"), 180, 145, 157315175);
    txtObsFatBasePotential = ratebox(QStringLiteral("txtObsFatBasePotential"), 380, 145, 157315073);
    txtObsFatCurrYear = numberbox(this, QStringLiteral("txtObsFatCurrYear"), QStringLiteral("9999"), 90, 171, 70, 157315175);
    txtObsFatCurrYear->setValue(rt::Value(double(QDate::currentDate().year()), 0));
    txtObsFatCurrObsrved = ratebox(QStringLiteral("txtObsFatCurrObsrved"), 180, 171, 157315175);
    txtObsFatCurrPotential = ratebox(QStringLiteral("txtObsFatCurrPotential"), 380, 171, 157315073);
    txtObsFatFutureObsrved = ratebox(QStringLiteral("txtObsFatFutureObsrved"), 180, 197, 157315175);
    txtObsFatFuturePotential = ratebox(QStringLiteral("txtObsFatFuturePotential"), 380, 197, 157315073);
    // ratebox gave these three a check that refreshes the page. They only show the adjusted fatal
    // rates, so it is taken off again.
    for (Box* b : {txtObsFatBasePotential, txtObsFatCurrPotential, txtObsFatFuturePotential}) {
        pagecontrols::showonly(b);
        b->onValid = nullptr;
    }
    // With the user's own data nothing else carries the base year to the result row, as
    // setpagedata fills it only from the reference data. The years enter no calculation on this
    // page, so no refresh is needed.
    txtObsFatBaseYear->onValid = [this] {
        setyear(txtUsgBaseYear, txtObsFatBaseYear->value().toDouble());
        return true;
    };
    txtObsFatCurrYear->onValid = [this] {
        setyear(txtUsgCurrYear, txtObsFatCurrYear->value().toDouble());
        return true;
    };

    label(this, QStringLiteral("lblUsgArea"), QStringLiteral("Usage Rates"), 10, 235, 300);
    label(this, QStringLiteral("lblUsgYear"), QStringLiteral("Year"), 90, 255, 80);
    label(this, QStringLiteral("lblUsgObserved"), QStringLiteral("Observed Usage"), 180, 255, 190);
    label(this, QStringLiteral("lblUsgPotential"), QStringLiteral("Usage in Potentially Fatal Crashes"), 380, 255, 220);
    txtUsgBaseYear = resultbox(QStringLiteral("txtUsgBaseYear"), QStringLiteral("9999"), 90, 280);
    txtUsgBaseObsrved = resultbox(QStringLiteral("txtUsgBaseObsrved"), kRateMask, 180, 280);
    txtUsgBasePotential = resultbox(QStringLiteral("txtUsgBasePotential"), kRateMask, 380, 280);
    txtUsgCurrYear = resultbox(QStringLiteral("txtUsgCurrYear"), QStringLiteral("9999"), 90, 306);
    txtUsgCurrObsrved = resultbox(QStringLiteral("txtUsgCurrObsrved"), kRateMask, 180, 306);
    txtUsgCurrPotential = resultbox(QStringLiteral("txtUsgCurrPotential"), kRateMask, 380, 306);
    txtUsgFutureObsrved = resultbox(QStringLiteral("txtUsgFutureObsrved"), kRateMask, 180, 332);
    txtUsgFuturePotential = resultbox(QStringLiteral("txtUsgFuturePotential"), kRateMask, 380, 332);

    // Clear of the fatal path's heading over the potential usage column.
    constexpr int kChoiceLeft = 590;
    label(this, QStringLiteral("lblVehicle"), QStringLiteral("Select Vehicle Type(s)"), kChoiceLeft, 100, 165);
    chkPC = checkbox(this, QStringLiteral("chkPC"), QStringLiteral("Passenger Car"), false, kChoiceLeft, 120, 165);
    chkLT = checkbox(this, QStringLiteral("chkLT"), QStringLiteral("Light Truck/SUV"), false, kChoiceLeft, 144, 165);
    label(this, QStringLiteral("lblSeating"), QStringLiteral("Select Seating Position(s)"), kChoiceLeft, 175, 165);
    chkFS = checkbox(this, QStringLiteral("chkFS"), QStringLiteral("Front Seat"), false, kChoiceLeft, 195, 165);
    chkRS = checkbox(this, QStringLiteral("chkRS"), QStringLiteral("Rear Seat"), false, kChoiceLeft, 219, 165);
    // These mirror choices held by the calculator and cannot be changed here;
    // showvehseatcombinations fills them at each refresh.
    for (aqvcheckbox* c : std::initializer_list<aqvcheckbox*>{chkPC, chkLT, chkFS, chkRS}) {
        c->setEnabled(false);
        c->lallowsave = false;
        c->lallowsetdefaults = false;
    }
}

usageratespage::Box* usageratespage::ratebox(const QString& name, int x, int y, qint64 help) {
    Box* b = pagecontrols::numberbox(this, name, kRateMask, x, y, 100, help);
    b->setValue(rt::Value(0.0, 1));
    b->onValid = [this, b] { return ratevalid(b); };
    // A 0 typed by the user is a rate, while a 0 put there by code is not. m_typed tells them
    // apart: an edit adds the box, a value set from code removes it, and given looks it up.
    b->onChange = [this, b] { m_typed.insert(b); };
    b->onProgrammaticChange = [this, b] { m_typed.remove(b); };
    return b;
}

usageratespage::Box* usageratespage::resultbox(const QString& name, const QString& mask, int x, int y) {
    Box* b = pagecontrols::numberbox(this, name, mask, x, y, mask == kRateMask ? 100 : 70);
    pagecontrols::showonly(b);
    notsaved(b);
    return b;
}

bool usageratespage::Init() {
    // Set before the base class's Init, so that it is in place when that runs.
    csetfocusobject = objectName() + QStringLiteral(".opgRateSource.Option1");
    return aqvwizardpage::Init();
}

// The values of both groups are also used as button numbers in setenabledobj, so the enums must
// agree with the order of the captions in the constructor.
int usageratespage::path() const { return int(opgRateSource->value().toInt()); }
int usageratespage::source() const { return int(opgDefaultData->value().toInt()); }

// Tells whether an input counts as a figure for the summary. A base rate from the reference data
// does even when it is 0; any other rate must be nonzero or typed by the user.
bool usageratespage::given(const Box* box) const {
    if (box == txtObsFatBaseObsrved && source() == DefaultData) return true;
    return rate(box) != 0 || m_typed.contains(box);
}

// 0 and 100 themselves are accepted. A refused rate returns before the refresh, so the results
// keep their last figures; an accepted one recalculates the whole page, since the base rate also
// feeds the calculator's averages.
bool usageratespage::ratevalid(Box* box) {
    const double r = box->value().toDouble();
    const QString title = GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl"));
    if (r < 0) {
        rt::ui::messageBox(QStringLiteral("Rate Can Not Be Negative"), 16, title);
        return false;
    }
    if (r > 100) {
        rt::ui::messageBox(QStringLiteral("Rate must be between 0 AND 100"), 16, title);
        return false;
    }
    refreshobjects();
    return true;
}

// Each path has its own cursor, so a state can have defaults for one and not for the other.
// Without a calculator the answer is no, which leaves the user's data as the only source.
bool usageratespage::hasdefaults() {
    acalcmain* calc = calculator();
    if (!calc) return false;
    return !calc->cursor(path() == Fatal ? calc->cfatratesalias : calc->cobservedratealias).atEnd();
}

bool usageratespage::AllowAccess() {
    acalcmain* calc = calculator();
    // This comes first because refreshobjects reads the calculator's cursors.
    if (calc) calc->getusageratesdata();
    // Makes the next use parse the formula again even if its text is the same, so a faulty one is
    // reported once more on each visit to the page.
    m_formularead = false;
    refreshobjects();
    const QString region = calc ? calc->creglocselected.trimmed() : QString();
    cpagecaption = QStringLiteral("Specify Belt Usage Rates in ") +
                   (region.isEmpty() ? QString() : region + QStringLiteral(", ")) +
                   (calc ? calc->cselectedstate.trimmed() : QString());
    return true;
}

// Missing rates do not hold the user back; setinitrepodata leaves them empty in the summary.
bool usageratespage::AllowNext() {
    setinitrepodata();
    if (acalcmain* calc = calculator()) calc->ncurrentyear = txtObsFatCurrYear->value().toDouble();
    return true;
}

// setenabledobj must run before setpagedata: it may switch the source to the user's data, and
// setpagedata would otherwise read a base rate from a cursor that has no record.
void usageratespage::refreshobjects() {
    showvehseatcombinations();
    setenabledobj();
    setpagedata();
}

void usageratespage::showvehseatcombinations() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    chkPC->setValue(rt::Value(calc->lpc));
    chkLT->setValue(rt::Value(calc->llt));
    chkFS->setValue(rt::Value(calc->lfs));
    chkRS->setValue(rt::Value(calc->lrs));
}

void usageratespage::setenabledobj() {
    // Without the state's reference data the base rate is the user's.
    const bool defaults = hasdefaults();
    opgDefaultData->button(DefaultData)->setEnabled(defaults);
    // The base year and rate may still be those of another state or path, so they are cleared
    // along with the switch. Nothing here switches back once defaults exist again; that choice is
    // left to the user.
    if (!defaults && source() == DefaultData) {
        opgDefaultData->setValue(rt::Value(int(UserData)));
        setyear(txtObsFatBaseYear, 0);
        setyear(txtUsgBaseYear, 0);
        setrate(txtObsFatBaseObsrved, 0);
    }
    const bool fatal = path() == Fatal;
    // The same input boxes serve both paths, so their headings change with the path, and the
    // adjusted rates appear only for fatal usage.
    lblObsFatArea->setText(fatal ? QStringLiteral("Fatal Usage Survey Data") : QStringLiteral("Observational Survey Data"));
    lblObsFatObserved->setText(fatal ? QStringLiteral("Fatal Usage Rate") : QStringLiteral("Observed Seatbelt Usage Rate"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblObsFatFatal, txtObsFatBasePotential, txtObsFatCurrPotential,
                                                      txtObsFatFuturePotential})
        w->setVisible(fatal);
    // Read after the switch above, so that the base boxes open for typing when the defaults are
    // absent.
    const bool user = source() == UserData;
    txtObsFatBaseYear->setEnabled(user);
    txtObsFatBaseObsrved->setEnabled(user);
}

void usageratespage::setpagedata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    calc->nratesource = path();
    if (path() == Fatal) setratefataldata();
    else setrateobservationdata();
    // Both paths have filled the observed result boxes by now, so the calculator gets observed
    // rates whichever kind was entered.
    calc->setobservedusagearray(rate(txtUsgBaseObsrved), rate(txtUsgCurrObsrved), rate(txtUsgFutureObsrved));
}

void usageratespage::setrateobservationdata() {
    acalcmain* calc = calculator();
    setyear(txtUsgCurrYear, txtObsFatCurrYear->value().toDouble());
    // The reference rate goes into the input box and is then read from there like a typed one, so
    // the loop below needs no case for the source. With the user's data the base boxes are left
    // alone.
    if (source() == DefaultData) {
        const ReferenceCursor& view = calc->cursor(calc->cobservedratealias);
        setyear(txtObsFatBaseYear, view.value(QStringLiteral("year")).toDouble());
        setyear(txtUsgBaseYear, view.value(QStringLiteral("year")).toDouble());
        setrate(txtObsFatBaseObsrved, view.value(QStringLiteral("tab4use")).toDouble());
    }
    const Box* inputs[3] = {txtObsFatBaseObsrved, txtObsFatCurrObsrved, txtObsFatFutureObsrved};
    Box* observed[3] = {txtUsgBaseObsrved, txtUsgCurrObsrved, txtUsgFutureObsrved};
    Box* potential[3] = {txtUsgBasePotential, txtUsgCurrPotential, txtUsgFuturePotential};
    for (int i = 0; i < 3; ++i) {
        setrate(observed[i], rate(inputs[i]));
        // The second result is worked from the input rate, with the coefficients of the reference
        // data.
        setrate(potential[i], findobservedusagerate(rate(inputs[i])));
    }
    calc->nufb = rate(txtUsgBasePotential);
    calc->seteavg(rate(txtUsgBaseObsrved));
}

// Works in two steps for each rate, from fatal to potential and from potential to observed. With
// an effectiveness of 0.45 and the formula y=x^0.5, a fatal rate of 50 gives 64.5 and then 80.3.
void usageratespage::setratefataldata() {
    acalcmain* calc = calculator();
    setyear(txtUsgCurrYear, txtObsFatCurrYear->value().toDouble());
    if (source() == DefaultData) {
        const ReferenceCursor& view = calc->cursor(calc->cfatratesalias);
        setyear(txtObsFatBaseYear, view.value(QStringLiteral("year")).toDouble());
        setyear(txtUsgBaseYear, view.value(QStringLiteral("year")).toDouble());
        setrate(txtObsFatBaseObsrved, calc->getdefaultfatalusagerate());
    }
    // The loop reads neavgfatalities from the calculator, so the calculator is given the fatal
    // base rate first; the observed one is not known until the loop has run.
    calc->nufb = rate(txtObsFatBaseObsrved);
    calc->seteavg(rate(txtObsFatBaseObsrved));
    const Box* inputs[3] = {txtObsFatBaseObsrved, txtObsFatCurrObsrved, txtObsFatFutureObsrved};
    Box* inputpotential[3] = {txtObsFatBasePotential, txtObsFatCurrPotential, txtObsFatFuturePotential};
    Box* potential[3] = {txtUsgBasePotential, txtUsgCurrPotential, txtUsgFuturePotential};
    Box* observed[3] = {txtUsgBaseObsrved, txtUsgCurrObsrved, txtUsgFutureObsrved};
    for (int i = 0; i < 3; ++i) {
        const double p = findfataladjustedrate(rate(inputs[i]));
        // The adjusted rate is shown twice, beside the input and in the results. The next step
        // uses p itself and not the value of either box.
        setrate(inputpotential[i], p);
        setrate(potential[i], p);
        // A formula can go past 1 for high usage, so the observed rate is held at 100.
        setrate(observed[i], std::min(findfatalobservedusg(p), 100.0));
    }
    // Now that the observed base rate is known, it replaces the fatal rate given before the loop.
    calc->seteavg(rate(txtUsgBaseObsrved));
}

// Takes an observed rate and returns the usage in potentially fatal crashes, from the current
// record's a and b and the calculator's nevalue.
double usageratespage::findobservedusagerate(double r) {
    acalcmain* calc = calculator();
    const ReferenceCursor& quad = calc->cursor(calc->celquadalias);
    return usagemath::observedtopotential(r, quad.value(QStringLiteral("a")).toDouble(),
                                          quad.value(QStringLiteral("b")).toDouble(), calc->nevalue);
}

double usageratespage::findfataladjustedrate(double r) {
    return usagemath::fataltopotential(r, calculator()->neavgfatalities);
}

// Without a usable formula the observed rate is 0, and formula has already told the user why.
double usageratespage::findfatalobservedusg(double r) {
    const UsageFormula* f = formula();
    return f ? usagemath::potentialtoobserved(r, *f) : 0.0;
}

// Returns a pointer into m_formula, or null when the text cannot be parsed. The pointer holds only
// until a later call parses again, so it should not be kept.
const UsageFormula* usageratespage::formula() {
    acalcmain* calc = calculator();
    const QString text = calc->cursor(calc->cquadalias).value(QStringLiteral("description")).toString().trimmed();
    // A failure is remembered as well as a success. The three rates of one refresh each ask for
    // the formula, and without this a faulty one would bring up three messages. m_formularead also
    // tells an empty text already read from no reading at all.
    if (m_formularead && text == m_formulatext) return m_formula ? &*m_formula : nullptr;
    m_formularead = true;
    m_formulatext = text;
    QString why;
    m_formula = UsageFormula::parse(text, &why);
    if (!m_formula)
        rt::ui::messageBox(QStringLiteral("Data Error : Usage formula '%1' is not an expression in x (%2)!!").arg(text, why), 0);
    return m_formula ? &*m_formula : nullptr;
}

// Only the inputs are cleared; the caller's refresh works out the results from them and refills
// the base rate if it comes from the reference data.
void usageratespage::clearpagedata() {
    for (Box* b : {txtObsFatBaseObsrved, txtObsFatCurrObsrved, txtObsFatFutureObsrved}) setrate(b, 0);
}

// An observed rate means something else than a fatal one in the same box, so no input is carried
// over to the other path.
void usageratespage::pathchanged() {
    clearpagedata();
    refreshobjects();
}

// Only the base row depends on the source, so the current and future rates are kept. With the
// reference data chosen, the refresh fills the base row again.
void usageratespage::sourcechanged() {
    setyear(txtObsFatBaseYear, 0);
    setyear(txtUsgBaseYear, 0);
    setrate(txtObsFatBaseObsrved, 0);
    refreshobjects();
}

// Builds the nine-row table of the summary, the rate in column 1 and its source in column 2. Rows
// 1 to 3 are observed use, 4 to 6 usage in potentially fatal crashes and 7 to 9 the fatal rates
// entered, each in the order base, current, future.
void usageratespage::setinitrepodata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    const rt::Value program(calc->cconststrprogram), user(calc->cconststruser), none{QString()};
    // Only the base rate can come from either side; the current and future inputs are the user's
    // on both paths.
    const rt::Value basesource = source() == DefaultData ? program : user;
    CalcArray<rt::Value> a(9, 2);
    const auto set = [&a](int row, double value, const rt::Value& tag) {
        a(row, 1) = rt::Value(value);
        a(row, 2) = tag;
    };
    // In the fatal path the observed rates are worked out, so they are marked as the program's,
    // and the entered rates go to rows 7 to 9. In the other path the entered rates are the
    // observed ones.
    if (path() == Fatal) {
        set(1, rate(txtUsgBaseObsrved), program);
        set(2, rate(txtUsgCurrObsrved), program);
        set(3, rate(txtUsgFutureObsrved), program);
        set(7, rate(txtObsFatBaseObsrved), basesource);
        set(8, rate(txtObsFatCurrObsrved), user);
        set(9, rate(txtObsFatFutureObsrved), user);
    } else {
        set(1, rate(txtObsFatBaseObsrved), basesource);
        set(2, rate(txtObsFatCurrObsrved), user);
        set(3, rate(txtObsFatFutureObsrved), user);
        set(7, 0, none);
        set(8, 0, none);
        set(9, 0, none);
    }
    set(4, rate(txtUsgBasePotential), program);
    set(5, rate(txtUsgCurrPotential), program);
    set(6, rate(txtUsgFuturePotential), program);
    // A rate not given, and the usages worked from it, are no figures of the summary.
    const Box* inputs[3] = {txtObsFatBaseObsrved, txtObsFatCurrObsrved, txtObsFatFutureObsrved};
    for (int i = 0; i < 3; ++i) {
        if (given(inputs[i])) continue;
        // One input feeds the same place in each group of three. A future rate not given (i = 2)
        // empties rows 3 and 6, and row 9 too in the fatal path.
        for (int row : {1 + i, 4 + i, 7 + i}) {
            // In the observation path rows 7 to 9 belong to no input and keep their 0 with an
            // empty source.
            if (row >= 7 && path() != Fatal) continue;
            a(row, 1) = none;
            a(row, 2) = none;
        }
    }
    calc->setinitrepousagedata(a);
}
