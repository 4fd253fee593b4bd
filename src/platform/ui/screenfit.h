#pragma once
// Windows wholly on the screen, at a size that shows what they hold.
//
// A window is placed by its frame (title bar and borders included) in the free area of its
// screen, the part the panels of the desktop leave. wholeWithin() is the rule: the frame keeps
// its place where it fits, else it is pushed back inside the area, and where it is larger than
// the area its client part shrinks so that the frame fits, down to what the window needs (its
// size hint; all of its size when its controls are placed by hand and it has no hint). A window
// that needs more than the screen has stands at the top left corner, title bar and all.
//
//   area 0,0 1400x1000; frame 1200,100 400x300 (margins 4,24,4,4)
//   wholeWithin(...) == 1000,100 400x300: pushed left by 200, size kept
//
// fitOnScreen() readies a window about to be shown: it grows to its size hint where it is
// smaller (a fixed size grows with it), shrinks to the free area where it is larger (as far as
// the rule lets it), and stands wholly on the screen. The window system frames a window only once it is shown, so the frame is
// taken as the platform knows it then (before its first showing, as that of the window it belongs
// to) and checked again in the next two seconds: a frame that came out larger is pulled back onto
// the screen once. A window the user moves later is left where the user puts it.
#include <QMargins>
#include <QRect>

class QWidget;

namespace rt::ui {

// The frame moved, and shrunk where it is larger than the area, to lie wholly within the area;
// `margins` are the frame's around the client part, which is what shrinks, never below `least`.
// A frame that stays larger than the area stands at its top left corner.
QRect wholeWithin(const QRect& frame, const QMargins& margins, const QRect& area,
                  const QSize& least = QSize());

// The frame's margins around the window's client part as the platform knows them now; before the
// window is first shown, where the window system has not framed it yet, those of the shown window
// it belongs to.
QMargins frameMargins(QWidget* window);

// Gives the window that frame (its client part inside those margins).
void place(QWidget* window, const QRect& frame, const QMargins& margins);

// Pulls the window's frame wholly onto its screen's free area now (wholeWithin).
void keepOnScreen(QWidget* window);

// Sizes and places a top-level window before it is shown (see above).
void fitOnScreen(QWidget* window);
// Only the check once the window system has framed the window (fitOnScreen does it too), for a
// window placed by other rules.
void watchFraming(QWidget* window);

} // namespace rt::ui
