/*
 * Checks that extensions split at semicolons or commas, with blanks and empty parts dropped,
 * become a name filter, or "*" when none remain.
 */
#include "platform/ui/qtpathpicker.h"

#include <gtest/gtest.h>

TEST(QtPathPicker, TheExtensionListBecomesTheDialogsNameFilter) {
    const struct {
        const char* extensions;
        const char* filter;
    } cases[] = {
        {"", "*"},   {"dbf", "*.dbf"},    {"dbf;txt", "*.dbf *.txt"}, {"dbf, txt", "*.dbf *.txt"},
        {";;", "*"}, {" ini ;", "*.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::ui::QtPathPicker::nameFilter(c.extensions), c.filter) << c.extensions;
}
