// Start-up time to the main menu, as a new user meets it, against a bare Qt main window that
// shows a menu bar, a status bar and one line of text (bench/bare), in the same run:
//  - whole processes on the offscreen platform: the program from its run tree with
//    QV_EXIT_WHEN_READY (it ends as soon as its event loop runs with the main menu built) and the
//    bare window, started in turn, pair after pair, so that the load of the machine falls on both;
//  - the same pair timed by hyperfine, as a second opinion, in rounds that take the two in turn;
//  - the same under Xvfb (a server of this run, on a display it picks itself);
//  - in-process pairs: the start-up (setup()) and the bare window, each in a fresh process of
//    this benchmark and timed inside it from the application object until its event loop has
//    run, so that loading the libraries and ending the process are left out.
// Each prints the medians, their ratio and the goal. ./bench_startup [pairs]
#include "benchgoal.h"
#include "platform/fs/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/mainwindow.h"
#include "progs/startup.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr double kGoal = 1.15;
constexpr int kWarmUp = 3;

struct Environment {
    std::vector<std::string> entries;
    void set(const std::string& name, const std::string& value) {
        std::erase_if(entries, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
        entries.push_back(name + "=" + value);
    }
    std::vector<char*> pointers() {
        std::vector<char*> p;
        for (std::string& e : entries) p.push_back(e.data());
        p.push_back(nullptr);
        return p;
    }
};

Environment currentEnvironment() {
    Environment env;
    for (char** e = environ; *e; ++e) env.entries.emplace_back(*e);
    env.set("QV_EXIT_WHEN_READY", "1");
    return env;
}

// Seconds from starting the program until it has ended; negative when it did not end well.
double runOnce(const std::string& program, Environment& env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args{const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp = env.pointers();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = benchgoal::secondsSince(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Both programs started in turn, pair after pair; prints the medians and their ratio.
void wholeProcesses(const char* platform, Environment env, int pairs) {
    const std::string program = QV_RUN_DIR "/qv", bare = QV_BARE_WINDOW;
    std::vector<double> ours, theirs;
    for (int i = 0; i < kWarmUp + pairs; ++i) {
        // Which one goes first changes every pair, so that neither always follows the other.
        const bool oursFirst = i % 2 == 0;
        const double a = runOnce(oursFirst ? program : bare, env);
        const double b = runOnce(oursFirst ? bare : program, env);
        const double o = oursFirst ? a : b, t = oursFirst ? b : a;
        if (o < 0 || t < 0) {
            std::printf("%s: a program did not end by itself\n", platform);
            benchgoal::printGoal(std::string("start-up, whole process, ") + platform, -1,
                                 "at most", kGoal);
            return;
        }
        if (i < kWarmUp) continue;
        ours.push_back(o);
        theirs.push_back(t);
    }
    const double o = benchgoal::median(ours), t = benchgoal::median(theirs);
    std::printf("%s, %d pairs: qv %.1f ms, bare window %.1f ms (medians)\n", platform, pairs,
                o * 1000, t * 1000);
    benchgoal::printGoal(std::string("start-up, whole process, ") + platform + ": qv / bare window",
                         o / t, "at most", kGoal);
}

// The same pair timed by hyperfine (Debian's), as a second opinion: the medians of its times and
// their ratio. Hyperfine times all runs of one program, then all of the other; on a shared
// machine whose load drifts that puts the drift between the two, so it runs in rounds that take
// the two programs in turn, each round in the other order.
constexpr int kHyperfineRounds = 5;

// One round's times in seconds: the program's and the bare window's; empty when hyperfine failed.
std::pair<std::vector<double>, std::vector<double>> hyperfineRound(int runs, bool qvFirst) {
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("times.json"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QV_EXIT_WHEN_READY"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    QStringList commands{QStringLiteral(QV_RUN_DIR "/qv"), QStringLiteral(QV_BARE_WINDOW)};
    if (!qvFirst) std::swap(commands[0], commands[1]);
    p.start(QStringLiteral("hyperfine"),
            QStringList{QStringLiteral("-N"), QStringLiteral("--style"), QStringLiteral("none"),
                        QStringLiteral("--warmup"), QString::number(kWarmUp), QStringLiteral("--runs"),
                        QString::number(runs), QStringLiteral("--export-json"), json} +
                commands);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return {};
    QFile file(json);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonArray results = QJsonDocument::fromJson(file.readAll())[QStringLiteral("results")].toArray();
    if (results.size() != 2) return {};
    auto times = [&](int i) {
        std::vector<double> out;
        for (const QJsonValue& t : results[i][QStringLiteral("times")].toArray()) out.push_back(t.toDouble());
        return out;
    };
    return qvFirst ? std::pair(times(0), times(1)) : std::pair(times(1), times(0));
}

void byHyperfine(int pairs) {
    const int runs = std::max(2, pairs / kHyperfineRounds);
    std::vector<double> ours, theirs;
    for (int round = 0; round < kHyperfineRounds; ++round) {
        auto [o, t] = hyperfineRound(runs, round % 2 == 0);
        if (o.empty() || t.empty()) {
            std::printf("hyperfine could not be run\n");
            benchgoal::printGoal("start-up, whole process, offscreen, by hyperfine: qv / bare window", -1,
                                 "at most", kGoal);
            return;
        }
        ours.insert(ours.end(), o.begin(), o.end());
        theirs.insert(theirs.end(), t.begin(), t.end());
    }
    const double o = benchgoal::median(ours), t = benchgoal::median(theirs);
    std::printf("hyperfine, offscreen, %d rounds of %d runs each: qv %.1f ms, bare window %.1f ms (medians)\n",
                kHyperfineRounds, runs, o * 1000, t * 1000);
    benchgoal::printGoal("start-up, whole process, offscreen, by hyperfine: qv / bare window",
                         t > 0 ? o / t : -1, "at most", kGoal);
}

// An Xvfb server on a display it picks itself; stopped with the object.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* args[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"),
                        const_cast<char*>("3"), const_cast<char*>("-screen"),
                        const_cast<char*>("0"), const_cast<char*>("1280x1024x24"),
                        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
        const int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            m_pid = 0;
            close(fds[0]);
            return;
        }
        char number[16] = {};
        const ssize_t n = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        if (n > 0) m_display = std::string(":") + std::string(number, size_t(n - 1));
    }
    ~Xvfb() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

// The bare window of bench/bare, built until its event loop runs.
void bareWindow() {
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QV Traffic Safety Benefits"));
    for (const char* pad : {"&File", "&Edit", "&Modules", "&Window", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(pad))->addAction(QStringLiteral("E&xit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Traffic safety benefits"), &window));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.showMaximized();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// A child of this benchmark: the application object made and the start-up (or the bare window)
// run in it, timed from before the application object until the event loop has run and the
// window is gone; the seconds are written to the standard output.
int childRun(bool program, int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    rt::ui::Application app(argc, argv);
    if (program) {
        rt::fs::setProgramFolder(QStringLiteral(QV_RUN_DIR));
        rt::fs::setCurrentFolder(QStringLiteral(QV_RUN_DIR));
        setup();
    } else {
        bareWindow();
    }
    std::printf("%.9f\n", benchgoal::secondsSince(start));
    return 0;
}

// Seconds a child run of this benchmark measured in itself; negative when it failed.
double childSeconds(const char* self, const char* which, Environment& env) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args{const_cast<char*>(self), const_cast<char*>(which), nullptr};
    std::vector<char*> envp = env.pointers();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buffer[64];
    for (ssize_t n; rc == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return -1;
    return std::atof(out.c_str());
}

// In-process pairs: each run a fresh process, as a new user's start is, timed inside it, so that
// loading the libraries and ending the process are left out.
void inProcess(const char* self, Environment env, int pairs) {
    std::vector<double> ours, theirs;
    for (int i = 0; i < kWarmUp + pairs; ++i) {
        const bool oursFirst = i % 2 == 0;
        const double a = childSeconds(self, oursFirst ? "--child-qv" : "--child-bare", env);
        const double b = childSeconds(self, oursFirst ? "--child-bare" : "--child-qv", env);
        const double o = oursFirst ? a : b, t = oursFirst ? b : a;
        if (o < 0 || t < 0) {
            std::printf("in process: a run failed\n");
            benchgoal::printGoal("start-up, in process: qv / bare window", -1, "at most", kGoal);
            return;
        }
        if (i < kWarmUp) continue;
        ours.push_back(o);
        theirs.push_back(t);
    }
    const double o = benchgoal::median(ours), t = benchgoal::median(theirs);
    std::printf("in process, %d pairs: start-up %.1f ms, bare window %.1f ms (medians)\n", pairs,
                o * 1000, t * 1000);
    benchgoal::printGoal("start-up, in process, offscreen: qv / bare window", o / t, "at most", kGoal);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::string(argv[1]) == "--child-qv" || std::string(argv[1]) == "--child-bare"))
        return childRun(std::string(argv[1]) == "--child-qv", argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    Environment offscreen = currentEnvironment();
    offscreen.set("QT_QPA_PLATFORM", "offscreen");
    wholeProcesses("offscreen", offscreen, pairs);
    byHyperfine(pairs);
    inProcess(argv[0], offscreen, pairs);
    Xvfb server;
    if (server.display().empty()) {
        std::printf("Xvfb could not be started\n");
        benchgoal::printGoal("start-up, whole process, Xvfb: qv / bare window", -1, "at most", kGoal);
        return 0;
    }
    Environment x = currentEnvironment();
    x.set("QT_QPA_PLATFORM", "xcb");
    x.set("DISPLAY", server.display());
    wholeProcesses("Xvfb", x, pairs);
    return 0;
}
