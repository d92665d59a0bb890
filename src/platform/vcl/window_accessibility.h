#pragma once
// The windows as assistive technology sees them: a form is a frame, or a
// dialog when it has a dialog's border; a message box is an alert whose
// description is its message; the application is named as its main form
// is captioned.
void InstallWindowAccessibility();
