#pragma once
// showfull: a number shown in a display box whole, whatever its size. The box's input mask
// gains the digit places the number needs (rt::fitPicture) instead of showing asterisks, and a
// smaller number later shows in the mask the box was made with.
//
//   txtGTot mask "999,999,999,999,999"
//   showfull(txtGTot, 1.5e18);   // "1,500,000,000,000,000,000", the mask one group wider
#include "core/basecontrols/ctextbox.h"

void showfull(ctextbox* box, double value, int decimals = 0);
