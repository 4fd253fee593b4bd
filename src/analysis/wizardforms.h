#pragma once
// The three analysis wizards, each an analysiswizardform with its own policy:
//   VelkarForm      safety-belt use: welcome page first, velkarcalc over QVVelkarEnvironment,
//                   "dt1", directions VelkarAboutForm, Ctrl+E the E-values form, centred
//   DrumseyForm     crash costs: welcome page first, drumseycalc over QVDrumseyEnvironment,
//                   "dt2", directions DrumseyAboutForm, four alcohol pages outside the order
//   HelmetUseForm   motorcycle-helmet use: starts on the state selection page, helmetusecalc
//                   over QVHelmetUseEnvironment, "dt1", no directions
// The page orders are in wizardforms.cpp; the last page of each (the locale summary) is reached
// only when several states are analysed.
#include "analysis/analysiswizardform.h"

// The captions of the belt-use and crash-cost wizards, which their directions carry too.
QString velkarcaption();
QString drumseycaption();

class VelkarForm : public analysiswizardform {
    Q_OBJECT
public:
    explicit VelkarForm(QWidget* parent = nullptr);
};

class DrumseyForm : public analysiswizardform {
    Q_OBJECT
public:
    explicit DrumseyForm(QWidget* parent = nullptr);
};

class HelmetUseForm : public analysiswizardform {
    Q_OBJECT
public:
    explicit HelmetUseForm(QWidget* parent = nullptr);
};
