// Start-up time: the program started as a process from its run tree until its event loop runs
// with the main menu built (it then ends at once, asked to by QV_EXIT_WHEN_READY), against a bare
// Qt main window started the same way.
#include "benchratio.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

void startAndWait(benchmark::State& state, const QString& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QV_EXIT_WHEN_READY"), QStringLiteral("1"));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QStringLiteral(QV_RUN_DIR));
        p.start(program, {});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            state.SkipWithError("the program did not end by itself");
            return;
        }
    }
}

void BM_Program(benchmark::State& state) {
    startAndWait(state, QStringLiteral(QV_RUN_DIR "/qv"));
}
void BM_BareWindow(benchmark::State& state) {
    startAndWait(state, QStringLiteral(QV_BARE_WINDOW));
}

BENCHMARK(BM_Program)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return benchratio::runAndCompare(argc, argv, "BM_Program/real_time", "BM_BareWindow/real_time", 3.0);
}
