// The program's own modules: each hands over what it holds through its entry point, found in the
// build's folder by programs that live elsewhere; a module or entry point that is missing says so
// instead of ending the program, and the print system then refuses printing with its error.
#include "platform/chart/chartrenderer.h"
#include "platform/report/printsystem.h"
#include "platform/sys/programmodule.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramModule, HandsOverWhatItHoldsAndSaysWhyWhenItCannot) {
    const auto print = rt::moduleObject<rt::PrintSystem>(rt::kPrintModuleFile, rt::kPrintSystemEntry);
    ASSERT_NE(print.object, nullptr) << print.failure.toStdString();
    EXPECT_EQ(print.object, &rt::printSystem()); // one print system for the run
    EXPECT_FALSE(print.object->isReady(QString()));
    EXPECT_FALSE(print.object->isReady(QStringLiteral("qv-no-such-queue")));

    const auto chart = rt::moduleObject<const rt::ChartRenderer>(rt::kChartModuleFile, rt::kChartRendererEntry);
    EXPECT_NE(chart.object, nullptr) << chart.failure.toStdString();

    const rt::ProgramModule noEntry = rt::programModuleEntry(rt::kPrintModuleFile, "qv_no_such_entry");
    EXPECT_EQ(noEntry.entry, nullptr);
    EXPECT_TRUE(noEntry.failure.contains(QLatin1String("has no qv_no_such_entry")))
        << noEntry.failure.toStdString();

    const auto missing = rt::moduleObject<rt::PrintSystem>("libqv-no-such-module.so", "qv_print_system");
    EXPECT_EQ(missing.object, nullptr);
    EXPECT_TRUE(missing.failure.contains(QLatin1String("libqv-no-such-module.so")))
        << missing.failure.toStdString();
}

} // namespace
