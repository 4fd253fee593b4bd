/*
 * Works out helmet usage rates for MAIS 1, MAIS 2-5 and fatal cases from the state's default,
 * KABCO counts, MAIS rates or typed figures. A change of source or of a hooked box runs
 * refreshobjects(), which sets what can be edited and then recalculates the page. The helmetmath
 * functions do the arithmetic, and the results go to both the boxes and the helmetusecalc object.
 * Entering the page loads the usage data before the first calculation, and leaving it passes the
 * adjusted and future rates to the input summary.
 */
#include "analysis/helmetratespage.h"

#include "analysis/helmetusecalc.h"
#include "analysis/injuriesmath.h"
#include "analysis/safedivide.h"
#include "platform/object/classregistry.h"

namespace {

const rt::ClassRegistration regPage("analysis", "helmetratespage", "aqvwizardpage", [] { return new helmetratespage; });
const rt::ClassRegistration regKabco("analysis", "helmetkabcoselection", "aqvcontainer",
                                     [] { return new helmetkabcoselection; });
const rt::ClassRegistration regMais("analysis", "helmetmaisrates", "aqvcontainer", [] { return new helmetmaisrates; });

const QString kRateMask = QStringLiteral("9999999.9");

double number(const aqvtextbox* box) { return box->value().toDouble(); }

aachoratetextbox* ratebox(QWidget* parent, const QString& name, int x, int y) {
    auto* b = new aachoratetextbox(parent);
    b->setObjectName(name);
    b->setGeometry(x, y, 80, 22);
    return b;
}

// A box's Valid refreshes the page that holds its container.
void refreshesthepage(hooked<aqvtextbox>* box, QWidget* container) {
    box->onValid = [container] {
        // The page is looked up when the box is validated and called by name, so refreshobjects
        // must stay invokable under that name. The direct connection finishes the refresh before
        // Valid returns.
        if (QWidget* page = container->parentWidget())
            QMetaObject::invokeMethod(page, "refreshobjects", Qt::DirectConnection);
        return true;
    };
}

} // namespace

namespace helmetmath {

// Takes fractions and returns a percentage: u = 0.5 and e = 0.4 give 0.5 / (0.5 + 0.6 * 0.5) =
// 0.625, so 62.5. With e = 0 the rate comes back unchanged, and a larger e raises it. The divisor
// is 0 when u is 0 and e is 1, a case left to safeDivide().
double getadjrate(double u, double e) { return safeDivide(u, u + (1 - e) * (1 - u)) * 100; }

// Turns seven KABCO rates into five MAIS rates. Helmeted and all injuries go through the same
// matrix, and each level's rate is the quotient of the two results, so categories weigh by their
// counts and not equally.
std::array<double, 5> kabcorates(const std::array<double, 7>& counts, const std::array<double, 7>& rates,
                                 const CalcArray<double>& matrix) {
    CalcArray<double> helmeted(7), all(7);
    for (int n = 1; n <= 7; ++n) {
        all(n) = counts[n - 1];
        // Rates are percentages: 200 injuries at a rate of 45 count as 90 helmeted.
        helmeted(n) = counts[n - 1] * rates[n - 1] / 100;
    }
    CalcArray<double> d, m;
    multiplymatrix(helmeted, matrix, d);
    multiplymatrix(all, matrix, m);
    std::array<double, 5> out{};
    // A level that either product lacks keeps the rate 0.
    for (int i = 1; i <= 5; ++i)
        if (d.contains(i) && m.contains(i)) out[i - 1] = safeDivide(d(i), m(i)) * 100;
    return out;
}

// Passes the MAIS 1 rate through and averages levels 2 to 5, weighted by reported injuries over
// slot 6. With 60, 20, 15 and 5 injuries, 100 in slot 6 and rates of 50, 40, 20 and 0, the second
// result is 30 + 8 + 3 + 0 = 41.
std::pair<double, double> maisusage(const std::array<double, 5>& rates, const CalcArray<double>& reported) {
    // A slot the array does not have counts as 0 injuries.
    const auto at = [&](int n) { return reported.contains(n) ? reported(n) : 0.0; };
    double mais25 = 0;
    for (int i = 2; i <= 5; ++i) mais25 += safeDivide(rates[i - 1] * at(i), at(6));
    return {rates[0], mais25};
}

} // namespace helmetmath

helmetkabcoselection::helmetkabcoselection(QWidget* parent) : aqvcontainer(parent) {
    using namespace pagecontrols;
    resize(230, 230);
    label(this, QStringLiteral("lblTitle"), QStringLiteral("KABCO Data"), 0, 0, 220);
    label(this, QStringLiteral("lblInjuries"), QStringLiteral("Injuries"), 40, 20, 90);
    label(this, QStringLiteral("lblRate"), QStringLiteral("Rate"), 140, 20, 80);
    const char* labels[7] = {"K ", "A ", "B ", "C ", "O ", "U ", "ISU "};
    // Box n holds category n, K being 1 and ISU 7. setpagedata() copies the boxes in this order,
    // so it must match the order of the matrix that kabcorates() is given.
    for (int n = 1; n <= 7; ++n) {
        const int y = 40 + (n - 1) * 26;
        label(this, QStringLiteral("lblKABCO%1").arg(n), QString::fromLatin1(labels[n - 1]), 0, y + 2, 38);
        txtKABCO[n] = numberbox(this, QStringLiteral("txtKABCO%1").arg(n), QStringLiteral("99999999"), 40, y, 90, 156528826);
        refreshesthepage(txtKABCO[n], this);
        txtKABCORate[n] = ratebox(this, QStringLiteral("txtKABCORate%1").arg(n), 140, y);
    }
}

helmetmaisrates::helmetmaisrates(QWidget* parent) : aqvcontainer(parent) {
    using namespace pagecontrols;
    resize(200, 170);
    label(this, QStringLiteral("lblTitle"), QStringLiteral("MAIS Rates"), 0, 0, 190);
    label(this, QStringLiteral("lblRates"), QStringLiteral("Rates"), 80, 20, 80);
    for (int n = 1; n <= 5; ++n) {
        const int y = 40 + (n - 1) * 26;
        label(this, QStringLiteral("lblMAIS%1").arg(n), QStringLiteral("MAIS %1 ").arg(n), 0, y + 2, 78);
        // The names run from txt11 to txt51, and the page's own boxes use txt11, txt21 and txt31
        // too, so a lookup by name has to start from the right parent.
        m_rates[n] = ratebox(this, QStringLiteral("txt%1%2").arg(n).arg(1), 80, y);
    }
}

helmetratespage::helmetratespage(QWidget* parent) : aqvwizardpage(parent) {
    using namespace pagecontrols;
    resize(660, 400);
    cpagecaption = QStringLiteral("Usage Rates");
    rt::setHelpContextId(cmdPageHelp, 1578394410);
    label(this, QStringLiteral("lblRateSource"), QStringLiteral("Rate Source"), 10, 10, 150, 18);
    opgRateSource = optiongroup(this, QStringLiteral("opgRateSource"),
                                {QStringLiteral("Default"), QStringLiteral("KABCO"), QStringLiteral("MAIS"),
                                 QStringLiteral("User Data")},
                                Default, 10, 28, 150, 100);
    opgRateSource->onChange = [this] { refreshobjects(); };

    label(this, QStringLiteral("lblRates"), QStringLiteral("Rates"), 180, 10, 200, 18);
    const char* heads[3] = {"Usage Rate", "Adjusted Usage Rate", "Future Usage Rate"};
    for (int c = 1; c <= 3; ++c)
        label(this, QStringLiteral("lblColumn%1").arg(c), QString::fromLatin1(heads[c - 1]), 260 + (c - 1) * 128, 28, 126);
    const char* rows[3] = {"MAIS 1 ", "MAIS 2-5 ", "Fatal "};
    for (int r = 1; r <= 3; ++r) {
        const int y = 50 + (r - 1) * 26;
        label(this, QStringLiteral("lblRow%1").arg(r), QString::fromLatin1(rows[r - 1]), 180, y + 2, 78);
        for (int c = 1; c <= 3; ++c) {
            Box* b = numberbox(this, QStringLiteral("txt%1%2").arg(r).arg(c), kRateMask, 260 + (c - 1) * 128, y, 110,
                               c == 1 ? 157315175 : 157315073);
            b->setValue(rt::Value(0.0, 1));
            // Future rates are open under each source: setenabledobj() changes only columns 1 and
            // 2.
            b->setEnabled(c == 3);
            b->onValid = [this] {
                refreshobjects();
                return true;
            };
            m_boxes[r][c] = b;
        }
    }
    // Both containers must be direct children of the page, since the hook in their boxes calls
    // refreshobjects on the container's parent.
    cntKABCO = new helmetkabcoselection(this);
    cntKABCO->setObjectName(QStringLiteral("cntKABCO"));
    cntKABCO->move(180, 140);
    cntMAIS = new helmetmaisrates(this);
    cntMAIS->setObjectName(QStringLiteral("cntMAIS"));
    cntMAIS->move(430, 140);
}

bool helmetratespage::Init() {
    csetfocusobject = objectName() + QStringLiteral(".opgRateSource.Option1");
    return aqvwizardpage::Init();
}

int helmetratespage::source() const { return int(opgRateSource->value().toInt()); }

bool helmetratespage::AllowAccess() {
    // The data are fetched first because setpagedata() reads the default rate, the matrix and the
    // injuries from the calculator.
    if (acalcmain* calc = calculator()) calc->getusageratesdata();
    refreshobjects();
    return true;
}

// Makes no checks: Next is always allowed, and rates of 0 are passed on as they are.
bool helmetratespage::AllowNext() {
    setinitrepodata();
    return true;
}

void helmetratespage::refreshobjects() {
    setenabledobj();
    setpagedata();
}

void helmetratespage::setenabledobj() {
    const int s = source();
    box(1, 1)->setEnabled(s == UserData);
    box(2, 1)->setEnabled(s == UserData);
    // KABCO and MAIS data yield no fatal rate, so it is typed under every source but the default.
    box(3, 1)->setEnabled(s != Default);
    for (int r = 1; r <= 3; ++r) box(r, 2)->setEnabled(s == UserData);
    if (s == KABCO) cntKABCO->makevisible();
    else cntKABCO->makeinvisible();
    if (s == MAIS) cntMAIS->makevisible();
    else cntMAIS->makeinvisible();
}

// Fills the usage rates from the chosen source, derives the adjusted rates from them and picks up
// the typed future rates. With a calculator that is not a helmetusecalc the page stays as it is.
void helmetratespage::setpagedata() {
    auto* h = dynamic_cast<helmetusecalc*>(calculator());
    if (!h) return;
    switch (source()) {
    // The state has a single default rate, which stands for all three rows.
    case Default: h->nm1usagerate = h->nm25usagerate = h->nfusagerate = h->ndefaultusagerate; break;
    case KABCO: {
        std::array<double, 7> counts{}, rates{};
        for (int n = 1; n <= 7; ++n) {
            counts[n - 1] = number(cntKABCO->txtKABCO[n]);
            rates[n - 1] = number(cntKABCO->txtKABCORate[n]);
        }
        // The KABCO figures are first converted to five MAIS rates and then take the same path as
        // rates typed by MAIS level.
        const auto [m1, m25] = helmetmath::maisusage(helmetmath::kabcorates(counts, rates, h->akabco), h->arepoinjuries);
        h->nm1usagerate = m1;
        h->nm25usagerate = m25;
        h->nfusagerate = number(box(3, 1));
        break;
    }
    case MAIS: {
        std::array<double, 5> rates{};
        for (int n = 1; n <= 5; ++n) rates[n - 1] = number(cntMAIS->rate(n));
        const auto [m1, m25] = helmetmath::maisusage(rates, h->arepoinjuries);
        h->nm1usagerate = m1;
        h->nm25usagerate = m25;
        h->nfusagerate = number(box(3, 1));
        break;
    }
    // Typed rates are read from column 1 itself, so writing them back below keeps the user's
    // figures.
    default:
        h->nm1usagerate = number(box(1, 1));
        h->nm25usagerate = number(box(2, 1));
        h->nfusagerate = number(box(3, 1));
        break;
    }
    box(1, 1)->setValue(rt::Value(h->nm1usagerate, 1));
    box(2, 1)->setValue(rt::Value(h->nm25usagerate, 1));
    box(3, 1)->setValue(rt::Value(h->nfusagerate, 1));
    // An entry absent from aeavg counts as 0, which makes the adjusted rate equal to the usage
    // rate.
    const auto e = [&](int k) { return h->aeavg.contains(1, k) ? h->aeavg(1, k) : 0.0; };
    // The columns of aeavg run opposite to the rows of the page: 3 serves MAIS 1, 2 serves MAIS
    // 2-5 and 1 serves the fatal rate. Usage is divided by 100 because getadjrate() expects a
    // fraction.
    h->nadjustedm1usagerate = helmetmath::getadjrate(h->nm1usagerate / 100, e(3));
    h->nadjustedm25usagerate = helmetmath::getadjrate(h->nm25usagerate / 100, e(2));
    h->nadjustedfusagerate = helmetmath::getadjrate(h->nfusagerate / 100, e(1));
    box(1, 2)->setValue(rt::Value(h->nadjustedm1usagerate, 1));
    box(2, 2)->setValue(rt::Value(h->nadjustedm25usagerate, 1));
    box(3, 2)->setValue(rt::Value(h->nadjustedfusagerate, 1));
    // Future rates are only read here, never written, so a change of source leaves them standing.
    h->nfuturem1usagerate = number(box(1, 3));
    h->nfuturem25usagerate = number(box(2, 3));
    h->nfuturefusagerate = number(box(3, 3));
}

void helmetratespage::setinitrepodata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    const rt::Value program(calc->cconststrprogram), user(calc->cconststruser);
    // An adjusted rate is the program's where the usage under it is the state's default rate,
    // the user's where the user's counts or rates gave it; a future rate is always typed.
    const rt::Value& adjusted = source() == Default ? program : user;
    // The summary goes from fatal down to MAIS 1, the reverse of the page's rows, with the
    // adjusted rate before the future one. Entry k = 2, for example, is box (2, 2) and lands in
    // row 3 of the array. The entries refer to the values above by reference, so those must
    // outlive the table.
    const struct {
        int row, column;
        const rt::Value& source;
    } pairs[6] = {{3, 2, adjusted}, {3, 3, user}, {2, 2, adjusted}, {2, 3, user}, {1, 2, adjusted}, {1, 3, user}};
    CalcArray<rt::Value> a(6, 2);
    for (int k = 0; k < 6; ++k) {
        a(k + 1, 1) = rt::Value(number(box(pairs[k].row, pairs[k].column)));
        a(k + 1, 2) = pairs[k].source;
    }
    calc->setinitrepousagedata(a);
}
