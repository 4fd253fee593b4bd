#pragma once
// rt::ui::ProgramStarter: starts an outside program in a window of its own and does not wait for
// it. The program is named by its file; no shell runs it, so nothing in the name is read as a
// command. rt::ui::QtProgramStarter starts it; rt::ui::ScriptedProgramStarter records it.
//
//   rt::ui::startProgram("/opt/tools/sysinfo");   // false when it could not be started
#include <QString>
#include <QStringList>

namespace rt::ui {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual bool start(const QString& program) = 0;
};

class QtProgramStarter : public ProgramStarter {
public:
    bool start(const QString& program) override;
};

class ScriptedProgramStarter : public ProgramStarter {
public:
    bool start(const QString& program) override {
        m_started << program;
        return true;
    }
    const QStringList& started() const { return m_started; }

private:
    QStringList m_started;
};

} // namespace rt::ui
