#pragma once
// The disabled colour rule of the framework's controls: when the control's parent has a
// background colour of its own, the control takes it as its background while disabled, so that
// a disabled control blends into its container. A parent without a colour of its own leaves the
// control's colours alone.
class QWidget;

void applyDisabledColour(QWidget* control);
