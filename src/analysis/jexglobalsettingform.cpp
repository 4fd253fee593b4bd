/*
 * Builds a modal dialog from a table of three year settings and carries each value from the stored
 * control value into a one-row cursor, on into a drop-down, and back again on Ok. The constructor
 * makes the boxes and fills rows; Init and okclick then walk that list, so the constructor has to
 * run its table before either can work. The flag lchangevalue, raised by any of the boxes, decides
 * both whether Ok stores and whether Cancel asks. Init disables the application's toolbars as its
 * last step and Destroy enables them again.
 */
#include "analysis/jexglobalsettingform.h"

#include "controls/housingcontrols.h"
#include "core/app/capplication.h"
#include "core/app/ccollection.h"
#include "core/data/cselect.h"
#include "core/procs/outsideprocs.h"
#include "core/strings/stringtables.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"

namespace {

const rt::ClassRegistration registration("analysis", "JexGlobalSettingForm", "cEntryForm",
                                         [] { return new JexGlobalSettingForm; });

// A year box that tells its form of every choice the user makes, also of the year it showed.
class YearBox : public acombobox {
public:
    // Two routes lead to the callback: Qt's activated signal, which is also sent when the user
    // picks the entry already shown, and the InteractiveChange override. The callback must
    // therefore bear being called more than once; the one passed here only sets a flag.
    YearBox(QWidget* parent, std::function<void()> changed) : acombobox(parent), m_changed(std::move(changed)) {
        connect(this, &QComboBox::activated, this, [this] { m_changed(); });
    }
    void InteractiveChange() override { m_changed(); }

private:
    std::function<void()> m_changed;
};

// Does nothing when there is no application object or it has no toolbars, so the form does not
// depend on either.
void setToolbarsEnabled(bool on) {
    if (goApp && goApp->oToolbars()) goApp->oToolbars()->setenabled(on);
}

} // namespace

JexGlobalSettingForm::JexGlobalSettingForm(QWidget* parent) : cEntryForm(parent) {
    setcaption(QStringLiteral("Global Options Setting for Section 8"));
    setmodal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ctoolbar.clear();
    cdataenvironment = QStringLiteral("QVGlobalSettingEnvironment");
    resize(360, 190);
    struct Spec {
        const char* label;
        const char* box;
        const char* values;
        const char* cursor;
        const char* key;
        const char* fallback;
    };
    // One line per setting, in the order shown and stored. The cursor names must differ, because
    // all of them are opened in the same session, and the fallback should be one of the listed
    // years so that the box can show it.
    static const Spec specs[] = {
        {"Data Year : ", "cboDataYear", "1992,2001", "cDataYearSelection", "DATA_YEAR", "2001"},
        {"Cost Data Year : ", "cboCostDataYear", "1992,2002", "cCostDataYearSelection", "COST_DATA_YEAR", "2002"},
        {"Observation Rate Year : ", "cboObsRateYear", "1992,2001,2002", "cObsDataYearSelection", "OBS_DATA_YEAR", "2002"},
    };
    int top = 15;
    for (const Spec& s : specs) {
        auto* label = new aLabel(this);
        label->setText(QString::fromLatin1(s.label));
        label->setGeometry(15, top, 170, 24);
        auto* box = new YearBox(this, [this] { lchangevalue = true; });
        box->setObjectName(QString::fromLatin1(s.box));
        box->setGeometry(190, top, 100, 24);
        for (const QString& year : QString::fromLatin1(s.values).split(QLatin1Char(','))) box->addRow({year});
        // Only names the source: the cursor does not exist yet. Init opens it before it
        // initialises the box.
        box->ControlSource = QString::fromLatin1(s.cursor) + QStringLiteral(".cyear");
        rows.append({box, QString::fromLatin1(s.cursor), QString::fromLatin1(s.key), QString::fromLatin1(s.fallback)});
        top += 34;
    }
    csetfocusobject = QStringLiteral("cboDataYear");
    auto* ok = new acommandbutton(this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Ok")));
    // The buttons follow the last row, but the form's height is fixed at 190. Three rows leave top
    // at 15 + 3 x 34 = 117, so the buttons span 127 to 155; a fourth row would move them to 161 to
    // 189, and a fifth would no longer fit.
    ok->setGeometry(90, top + 10, 80, 28);
    auto* cancel = new acommandbutton(this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setGeometry(190, top + 10, 80, 28);
    connect(ok, &QPushButton::clicked, this, [this] { okclick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelclick(); });
}

bool JexGlobalSettingForm::Init(const std::optional<QVariant>& parameter) {
    rt::DataSession& s = datasession();
    {
        // The braces end the activation of the form's session before the base Init runs.
        rt::DataSession::Activation current(s);
        CSelect keep;
        keep.Init();
        for (const Row& r : std::as_const(rows)) {
            const QString year = GetControlValue(r.key, r.fallback);
            auto cursor = rt::Cursor::create({{QStringLiteral("cyear"), rt::Type::Character, 4, 0}});
            cursor->appendBlank();
            cursor->setValue(0, rt::Value(year));
            // The session takes the cursor over here, so its single row has to be added and filled
            // beforehand.
            s.open(std::move(cursor), r.cursor);
            // The box can bind only now that the cursor named in its ControlSource is open.
            r.box->Init();
            r.box->Refresh();
        }
    }
    // A refusal by the base returns before the toolbars are touched.
    if (!cEntryForm::Init(parameter)) return false;
    setToolbarsEnabled(false);
    return true;
}

void JexGlobalSettingForm::Destroy() {
    cEntryForm::Destroy();
    setToolbarsEnabled(true);
}

void JexGlobalSettingForm::okclick() {
    if (lchangevalue) {
        rt::DataSession& s = datasession();
        for (const Row& r : std::as_const(rows)) {
            rt::Cursor* c = s.cursor(r.cursor);
            // The box's choice goes into its cursor, whose value is stored.
            if (c) c->setValue(0, rt::Value(r.box->value().toString()));
            // If the session has no such cursor, the box's text is stored directly, so the choice
            // still reaches the control value.
            PutControlValue(r.key, c ? c->value(0).toString().trimmed() : r.box->value().toString());
        }
    }
    exit();
}

void JexGlobalSettingForm::cancelclick() {
    if (lchangevalue) {
        const int answer = rt::ui::messageBox(QStringLiteral("Do you want to save you changes first?"), 3 + 32,
                                              GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
        // okclick stores, since lchangevalue is set on this path, and also closes the form; the
        // return keeps exit from being called twice. Cancel leaves the flag set, so the next
        // attempt asks again.
        if (answer == rt::ui::answer::Yes) return okclick();
        if (answer == rt::ui::answer::Cancel) return;
    }
    // This form's discard does nothing. The changes are dropped simply because PutControlValue is
    // never reached.
    discard();
    exit();
}
