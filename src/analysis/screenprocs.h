#pragma once
// The wizards' Save Screen and Print Screen (the procedures newsaveactiveformlayout and
// newprintactiveformlayout): an image of the form, saved to a file the user names (a .bmp) or
// printed on the current printer, on one page of the reports' paper within their margins.
//
//   screendocument(*wizard)   // one page, Letter, the wizard's picture at the top left
#include "platform/report/reportdocument.h"

class QWidget;

// The page Print Screen prints: the form as it shows now, as large as the margins allow.
rt::ReportDocument screendocument(QWidget& form);
