#include "analysis/directionsforms.h"

#include "analysis/wizardforms.h"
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

#include <QEvent>
#include <QScreen>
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

directionsform::directionsform(const QString& caption, const QString& picture, const QString& layout,
                               const QString& cursor, bool sharedsession, QWidget* parent)
    : cModalForm(parent), m_layout(layout), m_cursor(cursor), m_shared(sharedsession) {
    setcaption(caption.trimmed());
    // They open at the size of their text each time, and keep no place or size: those would be
    // kept under the wizard's caption, which the wizard reads back as its own size.
    lsaveposition = false;
    ologenvironment.reset();
    auto* layoutBox = new QVBoxLayout(this);
    m_scroll = new QScrollArea(this);
    imgDirections = new cimage;
    imgDirections->setObjectName(QStringLiteral("imgDirections"));
    imgDirections->setPicture(pictureFile(picture));
    imgDirections->adjustSize(); // the whole picture, which the scroll area scrolls over
    m_scroll->setWidget(imgDirections);
    layoutBox->addWidget(m_scroll);
    auto* row = new QHBoxLayout;
    auto* print = button(this, "cmdPrint", "\\<Print");
    auto* close = button(this, "cmdClose", "\\<Close");
    row->addWidget(print);
    row->addStretch();
    row->addWidget(close);
    layoutBox->addLayout(row);
    connect(close, &QPushButton::clicked, this, [this] { closeclick(); });
    connect(print, &QPushButton::clicked, this, [this] { printclick(); });
    m_scroll->installEventFilter(this);
}

bool directionsform::eventFilter(QObject* watched, QEvent* event) {
    // Scroll bars only where the picture does not fit: decided on each size of the scroll area,
    // as a scroll bar shown while the form was smaller would stay and take the room it needs.
    if (watched == m_scroll && event->type() == QEvent::Resize) {
        const int frame = 2 * m_scroll->frameWidth();
        const QSize room = m_scroll->size() - QSize(frame, frame);
        const QSize picture = imgDirections->sizeHint();
        m_scroll->setHorizontalScrollBarPolicy(room.width() >= picture.width() ? Qt::ScrollBarAlwaysOff
                                                                               : Qt::ScrollBarAsNeeded);
        m_scroll->setVerticalScrollBarPolicy(room.height() >= picture.height() ? Qt::ScrollBarAlwaysOff
                                                                               : Qt::ScrollBarAsNeeded);
    }
    return cModalForm::eventFilter(watched, event);
}

QSize directionsform::sizeHint() const {
    // The whole text without scroll bars, as far as the screen has room for it.
    const int frame = 2 * m_scroll->frameWidth();
    const QSize text = imgDirections->sizeHint() + QSize(frame, frame);
    QSize hint = cModalForm::sizeHint() + (text - m_scroll->sizeHint()).expandedTo(QSize(0, 0));
    if (const QScreen* s = screen()) hint = hint.boundedTo(s->availableGeometry().size());
    return hint;
}

bool directionsform::Init(const std::optional<QVariant>& parameter) {
    if (!cModalForm::Init(parameter)) return false;
    // A sizable border, unlike the other dialogs.
    setMinimumSize(200, 150);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return true;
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
    : directionsform(velkarcaption(), QStringLiteral("..\\graphics\\beltmain.bmp"), QStringLiteral("Reports\\BeltNav"),
                     QStringLiteral("BeltNavRepo"), false, parent) {}

DrumseyAboutForm::DrumseyAboutForm(QWidget* parent)
    : directionsform(drumseycaption(), QStringLiteral("..\\graphics\\crashmain.bmp"), QStringLiteral("Reports\\CrashNav"),
                     QStringLiteral("CrashNavRepo"), true, parent) {}
