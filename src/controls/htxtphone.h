#pragma once
// The housing layer's masked boxes: a telephone number, a zip code and a social security number.
// Each keeps its mask's literals in its value, so that a telephone number is always 13 characters
// with its parentheses and hyphen in place and a social security number 11 with its hyphens; the
// mask alone limits what can be typed. Valid checks the value (the telephone and zip code boxes trim it and write
// it back first); a
// refused value gives its message in a plain message box and keeps the focus in the box.
//
//   htxtphone    "(999)999-9999"  "(614)555-0100" and "(   )555-0100" pass, so does the empty
//                                 mask; "(614)555-010" (12 after trimming) is refused
//   htxtzipcode  "XXXXXXXXXX"     "43215", "4321" and "43215 6789" pass; a blank among the first
//                                 five or the last four characters is refused; an empty box passes
//   htxtssno     "999-99-9999"    empty and nine digits pass, eight digits are refused
//
// On a form whose lPrototypeForm is true the telephone and social security boxes accept anything;
// the zip code box still checks.
#include "controls/housingcontrols.h"

// What a check makes of a box's value: the text to write back and, when refused, the message
// (empty for a refusal without one).
struct MaskedCheck {
    bool accepted = true;
    QString value;
    QString message;
};

class htxtmaskedbox : public atextbox {
    Q_OBJECT
public:
    bool Valid() override;
    // The check of a value, without the box; the prototype exception is the box's.
    virtual MaskedCheck check(const QString& value) const = 0;

protected:
    htxtmaskedbox(const QString& mask, bool prototypeexempt, QWidget* parent);

private:
    bool m_prototypeexempt;
};

class htxtphone : public htxtmaskedbox {
    Q_OBJECT
public:
    explicit htxtphone(QWidget* parent = nullptr);
    MaskedCheck check(const QString& value) const override;
};

class htxtzipcode : public htxtmaskedbox {
    Q_OBJECT
public:
    explicit htxtzipcode(QWidget* parent = nullptr);
    MaskedCheck check(const QString& value) const override;
};

class htxtssno : public htxtmaskedbox {
    Q_OBJECT
public:
    explicit htxtssno(QWidget* parent = nullptr);
    MaskedCheck check(const QString& value) const override;
};
