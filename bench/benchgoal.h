#pragma once
// Shared by every benchmark: the median of repeated timings, the peak memory of a piece of work,
// and the one line each benchmark ends with, its ratio against the baseline measured in the same
// run and the goal that ratio is held to:
//
//   GOAL cursor whole task, 100000 rows: time / direct C API = 1.21 (goal: at most 1.30) met
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace benchgoal {

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Prints the goal line; a ratio that could not be measured (0 or less) is said to be so.
inline void printGoal(const std::string& what, double ratio, const char* comparison, double goal) {
    if (ratio <= 0) {
        std::printf("GOAL %s: not measured (goal: %s %.2f)\n", what.c_str(), comparison, goal);
        return;
    }
    const bool met = std::string(comparison) == "under" ? ratio < goal : ratio <= goal;
    std::printf("GOAL %s = %.2f (goal: %s %.2f) %s\n", what.c_str(), ratio, comparison, goal,
                met ? "met" : "MISSED");
    std::fflush(stdout);
}

// A field of /proc/self/status in bytes (VmRSS: resident now; VmHWM: its high-water mark).
inline long long statusField(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::stoll(line.substr(key.size())) * 1024;
    return -1;
}

// The memory a piece of work holds at its peak: run in a child process of its own (so that neither
// side reuses what the other freed), once to bring in the code it runs (a child maps its program's
// pages anew as it touches them), then again from a heap trimmed of free pages, as the growth of
// the resident set's high-water mark above what the child held when that run began. -1 when it
// could not be measured.
inline long long peakBytes(const std::function<void()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        work();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5"; // the high-water mark starts from now
        const long long before = statusField("VmRSS");
        work();
        const long long peak = statusField("VmHWM") - before;
        const ssize_t written = write(fds[1], &peak, sizeof peak);
        _exit(written == sizeof peak ? 0 : 1);
    }
    close(fds[1]);
    long long peak = -1;
    if (child < 0 || read(fds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return peak;
}

} // namespace benchgoal
