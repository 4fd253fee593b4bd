// Where an error was raised: the routine that failed and its line, as the error log records them,
// for an error the routine made itself and for one a helper built for it.
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(ErrorPlace, TheRoutineIsTheQualifiedNameOutOfItsSignature) {
    // The hard rows hold spaces or brackets that do not delimit the name: the unique_ptr return
    // type has spaces inside its template arguments, operator< has an angle bracket without a
    // partner, and operator() has parentheses ahead of its parameter list. A lambda is reported as
    // the function around it, and a text without parentheses, such as main, comes back whole.
    const struct {
        const char* signature;
        const char* routine;
    } cases[] = {
        {"void rt::Cursor::go(int)", "rt::Cursor::go"},
        {"static void rt::Cursor::fieldOutOfRange(const std::source_location&)", "rt::Cursor::fieldOutOfRange"},
        {"CBaseForm::calldefaultmethod(const QString&)::<lambda()>", "CBaseForm::calldefaultmethod"},
        {"rt::Error rt::{anonymous}::endOfFile(const std::source_location&)", "rt::{anonymous}::endOfFile"},
        {"std::unique_ptr<QObject, std::default_delete<QObject> > rt::ClassRegistry::create(const QString&) const",
         "rt::ClassRegistry::create"},
        {"const QString& rt::Cursor::alias() const", "rt::Cursor::alias"},
        {"rt::Cursor::Cursor(rt::Cursor::Kind)", "rt::Cursor::Cursor"},
        {"bool rt::Value::operator<(const rt::Value&) const", "rt::Value::operator<"},
        {"QDebug& operator<<(QDebug&, const rt::Value&)", "operator<<"},
        {"int Sum::operator()(int) const", "Sum::operator()"},
        {"T first(const QList<T>&) [with T = int]", "first"},
        {"main", "main"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::routineName(c.signature), c.routine) << c.signature;
}

TEST(ErrorPlace, AnErrorNamesTheRoutineThatRaisedItAndItsLine) {
    // The next statement takes this line's number as __LINE__ - 1, so the two must stay directly
    // one below the other, with nothing put between them.
    const rt::Error made(rt::errc::VariableNotFound, "Variable 'X' is not found.", "X");
    const int line = __LINE__ - 1;
    // GoogleTest builds the class name from the suite and test names, so renaming this test
    // changes the expected text.
    EXPECT_EQ(made.routine(), "{anonymous}::ErrorPlace_AnErrorNamesTheRoutineThatRaisedItAndItsLine_Test::TestBody");
    EXPECT_EQ(made.line(), line);
    EXPECT_EQ(made.parameter(), "X");
}

// A data-layer error built by a helper names the routine the helper was called from.
TEST(ErrorPlace, AnErrorBuiltByAHelperNamesTheRoutineThatFailed) {
    rt::DataSession session;
    session.open(rt::Cursor::create({{"cid", rt::Type::Character, 6, 0}}), "cOne");
    const struct {
        const char* what;
        std::function<void()> fails;
        const char* routine;
    } cases[] = {
        {"select", [&] { session.select("cNone"); }, "rt::DataSession::select"},
        {"close", [&] { session.close("cNone"); }, "rt::DataSession::close"},
        {"skip", [&] { session.cursor("cOne")->goBottom(); session.cursor("cOne")->skip(1);
                       session.cursor("cOne")->skip(1); }, "rt::Cursor::skip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.fails();
            // ADD_FAILURE records the miss and lets the loop go on, so one routine that fails to
            // throw does not hide the results of the others.
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.routine(), c.routine);
            // The line lies in the source of the routine and moves with every edit there, so it is
            // only checked to be set.
            EXPECT_GT(e.line(), 0);
        }
    }
}

} // namespace
