#include "analysis/directionsforms.h"

#include "controls/housingcontrols.h"
#include "core/app/picturefile.h"
#include "core/basecontrols/cimage.h"
#include "core/data/cselect.h"
#include "core/strings/stringtables.h"
#include "forms/reportprint.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <QHBoxLayout>

namespace {
const rt::ClassRegistration regVelkar("analysis", "VelkarAboutForm", "cModalForm",
                                      [] { return new VelkarAboutForm; });
const rt::ClassRegistration regDrumsey("analysis", "DrumseyAboutForm", "cModalForm",
                                       [] { return new DrumseyAboutForm; });

acommandbutton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new acommandbutton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(rt::ui::MenuSystem::qtText(QString::fromLatin1(caption)));
    b->setAutoDefault(false);
    return b;
}
} // namespace

directionsform::directionsform(const QString& picture, const QString& layout, const QString& cursor,
                               bool sharedsession, QWidget* parent)
    : cModalForm(parent), m_layout(layout), m_cursor(cursor), m_shared(sharedsession) {
    setcaption(QStringLiteral("Welcome"));
    ologenvironment.reset();
    auto* layoutBox = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    imgDirections = new cimage;
    imgDirections->setObjectName(QStringLiteral("imgDirections"));
    imgDirections->setPicture(pictureFile(picture));
    scroll->setWidget(imgDirections);
    layoutBox->addWidget(scroll);
    auto* row = new QHBoxLayout;
    auto* close1 = button(this, "cmdClose", "\\<Close");
    auto* print = button(this, "cmdPrint", "\\<Print");
    auto* close2 = button(this, "cmdClose2", "\\<Close");
    row->addWidget(close1);
    row->addStretch();
    row->addWidget(print);
    row->addStretch();
    row->addWidget(close2);
    layoutBox->addLayout(row);
    connect(close1, &QPushButton::clicked, this, [this] { closeclick(); });
    connect(close2, &QPushButton::clicked, this, [this] { closeclick(); });
    connect(print, &QPushButton::clicked, this, [this] { printclick(); });
    resize(640, 480);
}

bool directionsform::Init(const std::optional<QVariant>& parameter) {
    if (!cModalForm::Init(parameter)) return false;
    // A sizable border, unlike the other dialogs.
    setMinimumSize(200, 150);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return true;
}

void directionsform::showForm() {
    setWindowState(windowState() | Qt::WindowMaximized);
    cModalForm::showForm();
}

void directionsform::closeclick() {
    hide();
    release();
}

void directionsform::printclick() {
    rt::DataSession& s = m_shared ? rt::DataSession::defaultSession() : datasession();
    if (!s.cursor(m_cursor)) {
        CSelect keep(&s);
        keep.Init();
        auto c = rt::Cursor::create({{QStringLiteral("temp"), rt::Type::Character, 1, 0}});
        c->appendBlank();
        s.open(std::move(c), m_cursor);
    }
    s.select(m_cursor);
    try {
        printNamedReport(m_layout, {QStringLiteral("temp")}, {{rt::Value(QStringLiteral(" "))}});
    } catch (const rt::Error& e) {
        if (e.number() != rt::errc::PrinterNotReady) throw;
        rt::ui::messageBox(GetString(QStringLiteral("PRINTERNOTREADY_LOC")), 48);
    }
}

VelkarAboutForm::VelkarAboutForm(QWidget* parent)
    : directionsform(QStringLiteral("..\\graphics\\beltmain.bmp"), QStringLiteral("Reports\\BeltNav"),
                     QStringLiteral("BeltNavRepo"), false, parent) {}

DrumseyAboutForm::DrumseyAboutForm(QWidget* parent)
    : directionsform(QStringLiteral("..\\graphics\\crashmain.bmp"), QStringLiteral("Reports\\CrashNav"),
                     QStringLiteral("CrashNavRepo"), true, parent) {}
