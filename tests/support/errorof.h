#pragma once
// The run time's error number an action raised, 0 when it raised none:
//   EXPECT_EQ(errorOf([&] { cursor.go(9); }), rt::errc::RecordOutOfRange);
#include "platform/error.h"

template <typename F> int errorOf(F&& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}
