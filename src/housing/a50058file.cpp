// The electronic 50058 file of the calculator: the records built for a run of households and
// the file written from them.
#include "core/strings/stringtables.h"
#include "housing/a50058.h"
#include "platform/data/datasession.h"
#include "platform/fs/atomicwrite.h"
#include "platform/fs/paths.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kStop = 16;
constexpr int kAskReplace = 4 + 32 + 256; // Yes and No, the question icon, No the default
constexpr qsizetype kProblemsShown = 15;

// Gives an empty text when the cursor is not open or stands on no row, so callers need no check of
// their own.
QString textof(const rt::Cursor* cursor, const char* field) {
    return cursor && cursor->hasCurrentRow()
               ? cursor->value(QString::fromLatin1(field)).toString()
               : QString();
}

// Keeps the message box readable: of 18 problems the first 15 are listed, followed by "... and 3
// more."
QString refusal(const QStringList& problems) {
    QString text = QStringLiteral("The electronic 50058 file was not written: a required field is "
                                  "empty or a figure does not fit.\n\n") +
                   problems.mid(0, kProblemsShown).join(QLatin1Char('\n'));
    if (problems.size() > kProblemsShown)
        text += QStringLiteral("\n... and %1 more.").arg(problems.size() - kProblemsShown);
    return text;
}

} // namespace

void a50058::s8create50058cursors(const QString& tctenanttable) {
    rt::DataSession& session = rt::DataSession::current();
    // Puts back the selected work area and ctenant when the method ends, also when hudcalc or a
    // record builder throws. The earlier alias is copied here, so this object has to exist before
    // ctenant is assigned below.
    struct Restore {
        rt::DataSession& session;
        int area;
        QString& ctenant;
        QString earlier;
        ~Restore() {
            session.select(area);
            ctenant = earlier;
        }
    } restore{session, session.selectedArea(), ctenant, ctenant};
    ctenant = tctenanttable;
    // Starts from an empty set, so a second run does not append to the records of the first.
    records = a50058recordsets();
    int seq = 0;
    const rt::Cursor* agency = session.cursor(QStringLiteral("v_agency"));
    a50058records::addheader(records, textof(agency, "cmailboxid"), textof(agency, "cfederalid"),
                             QDateTime::currentDateTime(), seq);
    session.select(tctenanttable);
    rt::Cursor& tenants = session.selected();
    // Leaves the tenant cursor at its end, as its row position is not restored. Without tenants
    // the records consist of the header and footer alone. The same seq variable passes through the
    // header, every household and the footer, so their order here matters.
    for (tenants.goTop(); !tenants.eof(); tenants.skip(1)) {
        cprogramtype = tenants.value(QStringLiteral("cprogtype")).toString();
        // A new data set per household keeps figures and grown rows of the previous one from
        // showing up in this one.
        dataset.emplace();
        hudcalc();
        static const a50058dataset none; // a hudcalc that discarded the data set filled nothing
        a50058records::addhousehold(records, dataset ? *dataset : none,
                                    tenants.value(QStringLiteral("cid")).toString(),
                                    tenants.value(QStringLiteral("dhudeffdt")).toDate(),
                                    cprogramtype, seq);
    }
    a50058records::addfooter(records, seq);
    dataset.reset();
}

// Works on the records that s8create50058cursors left behind, so that method has to run first. The
// result is true once the file is written; a declined replacement returns false without a further
// message.
bool a50058::s8createelect50058text() {
    const QString title = appName();
    const QString folder = rt::fs::resolve(QStringLiteral("ARC50058"), rt::fs::currentFolder());
    if (!QDir().mkpath(folder)) {
        rt::ui::messageBox(QStringLiteral("Fatal error : Unable to create file"), kStop, title);
        return false;
    }
    // The name carries the day alone: on 5 March 2024 it is HA240305.txt. A second run on that day
    // therefore meets the file of the first.
    const QString file = rt::fs::resolve(
        QStringLiteral("HA%1.txt").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd"))),
        folder);
    rt::ui::waitWindow(QStringLiteral("Genarating the electronic 50058 Please wait....!"),
                       {.noWait = true});
    const a50058records::Text text = a50058records::text(records);
    // Checked before the question about replacing, so nobody is asked to give up a file for a text
    // that is then refused.
    if (!text.problems.isEmpty()) {
        rt::ui::messageBox(refusal(text.problems), kStop, title);
        return false;
    }
    if (QFileInfo::exists(file) &&
        rt::ui::messageBox(QStringLiteral("The electronic 50058 file %1 was written today "
                                          "already.\nDo you want to replace it?")
                               .arg(QDir::toNativeSeparators(file)),
                           kAskReplace, title) != rt::ui::answer::Yes)
        return false;
    // Catches rt::Error alone; an exception of another type reaches the caller.
    try {
        rt::fs::writeFileAtomically(file, text.bytes);
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.number() == rt::errc::FileAccessDenied
                               ? QStringLiteral("Fatal error : Unable to create file")
                               : QStringLiteral("Fatal error : Unable to write file"),
                           kStop, title);
        return false;
    }
    return true;
}
