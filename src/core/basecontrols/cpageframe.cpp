/*
 * Runs a tab widget whose pages callers number from 1, while QTabWidget counts from 0. The caption
 * as given, hot-key mark included, is kept in a property of the page widget, and the tab shows a
 * converted copy. Searches read the property, so the conversion for display does not affect them.
 */
#include "core/basecontrols/cpageframe.h"

#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"

#include <QVariant>

namespace {
const rt::ClassRegistration registration("ccontrls", "cpageframe", "pageframe",
                                         [] { return new cpageframe; });
constexpr const char* captionProperty = "Caption";
} // namespace

cpageframe::cpageframe(QWidget* parent) : QTabWidget(parent) { setPageCount(2); }

// Deleting a page widget also takes its tab away, which is what lowers count() and ends the first
// loop.
void cpageframe::setPageCount(int pages) {
    while (count() > pages) delete widget(count() - 1);
    while (count() < pages) {
        auto* page = new QWidget;
        const QString name = QStringLiteral("Page%1").arg(count() + 1);
        page->setObjectName(name);
        addTab(page, QString());
        // count() already includes the page just added, so it is that page's number.
        setPageCaption(count(), name);
    }
}

QWidget* cpageframe::page(int number) const {
    return number >= 1 && number <= count() ? widget(number - 1) : nullptr;
}

QString cpageframe::pageCaption(int number) const {
    const QWidget* p = page(number);
    return p ? p->property(captionProperty).toString() : QString();
}

void cpageframe::setPageCaption(int number, const QString& caption) {
    QWidget* p = page(number);
    if (!p) return;
    p->setProperty(captionProperty, caption);
    setTabText(number - 1, rt::ui::MenuSystem::qtText(caption));
}

QString cpageframe::comparable(const QString& caption) {
    // Both sides of a comparison pass through here, so neither the mark's place nor the letter
    // case matters.
    return QString(caption).remove(QStringLiteral("\\<")).toUpper();
}

int cpageframe::getpagenumber(const QString& tcCaption) const {
    if (tcCaption.isEmpty()) return 0;
    const QString wanted = comparable(tcCaption);
    for (int i = 1; i <= count(); ++i)
        if (comparable(pageCaption(i)) == wanted) return i;
    return 0;
}
