// A library opened at the first symbol asked of it: its functions work as linked ones do, and a
// library or symbol that is missing gives nullptr instead of ending the program.
#include "platform/sys/sharedlibrary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(SharedLibrary, GivesTheLibrarysFunctionsAndNullptrForWhatIsMissing) {
    rt::SharedLibrary math("libm.so.6");
    auto* cosine = math.symbol<double(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(math.symbol<double(double)>("no_such_function_in_libm"), nullptr);

    rt::SharedLibrary missing("libqv-no-such-library.so.1");
    EXPECT_EQ(missing.symbol<void()>("anything"), nullptr);
    EXPECT_EQ(missing.symbol<void()>("anything"), nullptr); // asked again: still nothing, no crash
}

// Threads asking at once all get the same function: the library is opened once.
TEST(SharedLibrary, IsOpenedOnceWhateverThreadAsksFirst) {
    rt::SharedLibrary math("libm.so.6");
    std::vector<void*> found(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < found.size(); ++i)
        threads.emplace_back([&, i] { found[i] = reinterpret_cast<void*>(math.symbol<double(double)>("sqrt")); });
    for (std::thread& t : threads) t.join();
    for (void* f : found) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f, found.front());
    }
    EXPECT_DOUBLE_EQ(math.symbol<double(double)>("sqrt")(16.0), 4.0);
}

} // namespace
