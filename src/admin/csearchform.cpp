#include "admin/csearchform.h"

#include "admin/csearchclass.h"
#include "core/basecontrols/ccommandgroup.h"
#include "platform/data/cursorfilter.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <functional>

namespace {

const rt::ClassRegistration registration("core", "cSearchForm", "form",
                                         [] { return new cSearchForm(rt::ui::MainWindow::instance()); });

enum Button { SearchButton = 1, AllButton, CancelButton };

// Commandgroup1: its Click runs the form's command.
class SearchCommands : public ccommandgroup {
public:
    SearchCommands(QWidget* parent, std::function<void()> clicked)
        : ccommandgroup(parent), m_clicked(std::move(clicked)) {}
    void Click() override { m_clicked(); }

private:
    std::function<void()> m_clicked;
};

} // namespace

cSearchForm::cSearchForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Extended Search / Filters"));
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    Searchclass1 = new csearchclass(this);
    Searchclass1->setObjectName(QStringLiteral("Searchclass1"));
    Commandgroup1 = new SearchCommands(this, [this] { commandClick(); });
    Commandgroup1->setObjectName(QStringLiteral("Commandgroup1"));
    Commandgroup1->setButtonCount(3);
    const char* const captions[] = {"\\<Search", "A\\<ll", "\\<Cancel"};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = Commandgroup1->button(i + 1);
        b->setText(rt::ui::MenuSystem::qtText(QString::fromLatin1(captions[i])));
        b->setAutoDefault(false);
    }
    layout->addWidget(Searchclass1);
    layout->addWidget(Commandgroup1);
}

bool cSearchForm::initForm(const std::optional<QVariant>&) {
    // The builder is made before the form's own Init; when it refuses the alias there is
    // nothing to search, and the form is not made either.
    if (!Searchclass1->Init()) return false;
    if (!Init()) return false;
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    return true;
}

bool cSearchForm::Init() {
    m_session = &rt::DataSession::current();
    rt::Cursor* c = m_session->cursor(m_session->selectedArea());
    if (!c) return true;
    m_alias = c->alias();
    saverecord = c->recNo();
    savefilter = c->filterText();
    m_savedPredicate = c->filter();
    changedfilter = false;
    return true;
}

void cSearchForm::showForm() { rt::ui::runModal(this); }

void cSearchForm::releaseForm() {
    if (!m_destroyed) {
        m_destroyed = true;
        Destroy();
    }
    hide();
}

void cSearchForm::reject() { Commandgroup1->button(CancelButton)->click(); }

rt::Cursor* cSearchForm::cursor() const {
    return m_session && !m_alias.isEmpty() ? m_session->cursor(m_alias) : nullptr;
}

void cSearchForm::commandClick() {
    switch (Commandgroup1->Value()) {
    case SearchButton: search(); break;
    case AllButton: all(); break;
    case CancelButton: release(); break;
    default: break;
    }
}

void cSearchForm::search() {
    rt::Cursor* c = cursor();
    if (!c) return;
    // The condition is read and checked before anything changes, so that one the alias cannot
    // take (a date that is no date, a comparison of unlike types) leaves all as it was.
    std::optional<rt::CursorFilter> filter;
    try {
        const QString condition = Searchclass1->searchexpr();
        if (!condition.isEmpty()) filter.emplace(*c, condition, m_session->settings());
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48);
        return;
    }
    c->setFilter({});
    if (!filter) {
        c->goTop();
        release();
        return;
    }
    c->setFilter(filter->predicate(), filter->text());
    c->goTop();
    if (c->eof()) {
        rt::ui::messageBox(
            QStringLiteral("No records were found which meet your query. Please try another query."), 0);
        changedfilter = true;
        return;
    }
    changedfilter = false;
    release();
}

void cSearchForm::all() {
    if (rt::Cursor* c = cursor()) {
        c->setFilter({});
        c->goTop();
    }
    changedfilter = false;
    release();
}

void cSearchForm::Destroy() {
    rt::Cursor* c = cursor();
    if (!changedfilter || !c) return;
    c->setFilter(m_savedPredicate, savefilter);
    // Opened on an empty cursor or past its last row, the kept number is no record: the pointer
    // goes back past the last row.
    if (saverecord >= 1 && saverecord <= c->recCount()) {
        c->go(saverecord);
        return;
    }
    c->goBottom();
    if (!c->eof()) c->skip(1);
}
