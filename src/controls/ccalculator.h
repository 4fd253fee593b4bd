#pragma once
// cCalculator: the calculator dialog the numeric text box offers on its right click. A fresh one
// for every use (nothing survives, not even the memory); however it closes (Esc or the close
// box) it leaves the result of "=" it shows in goApp->ncalcresult, which the box then takes;
// closed without one (a number only typed, or nothing) it leaves none and the field is kept.
// The arithmetic is CalculatorEngine's; this is its face: the display txtVal, the memory
// indicator lblMemory and 27 buttons, none of which takes the focus, so that the keyboard always
// reaches the key table (digits, + - * /, Enter or = for "=", the point, Backspace, Esc).
//
//   DoForm("cCalculator");   // the user types 9, Enter and closes: goApp->ncalcresult == 9
//   DoForm("cCalculator");   // the user types 9 and closes: goApp->ncalcresult is empty
#include "controls/calculatorengine.h"
#include "platform/ui/form.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;

class cCalculator : public QDialog, public rt::ui::Form {
    Q_OBJECT
public:
    explicit cCalculator(QWidget* parent = nullptr);

    bool initForm(const std::optional<QVariant>& parameter) override;
    void showForm() override;
    void releaseForm() override;
    QWidget* formWindow() const override { return const_cast<cCalculator*>(this); }

    // The button of that member name ("cmd7", "cmdplus", "cmdSqrt", ...).
    QPushButton* button(const QString& name) const { return m_buttons.value(name); }
    const CalculatorEngine& engine() const { return m_engine; }

    QLineEdit* txtVal = nullptr;
    QLabel* lblMemory = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void press(const std::function<void()>& action);
    void Unload();

    CalculatorEngine m_engine;
    QHash<QString, QPushButton*> m_buttons;
    bool m_unloaded = false;
};
