#pragma once
// The program's main window brought up as the process entry brings it up
// (clock format, forms, first activation), for the benchmarks that drive it.
// Needs a QApplication; `application` must outlive the forms.
#include "platform/vcl/application.h"

void StartMainWindow(TApplication& application);
