#pragma once
// The read-only look of the framework's text and edit boxes: a box that cannot be typed into
// shows the window's colour behind its text instead of the white of an input field, and keeps
// its text in the normal text colour, so that a figure the user only reads is neither mistaken
// for an input nor greyed out like a control that does not apply. A box that becomes editable
// again takes its container's input colour back.
//
//   box.setReadOnly(true);   // the box's changeEvent calls applyReadOnlyLook(&box, true)
class QWidget;

void applyReadOnlyLook(QWidget* box, bool readOnly);
