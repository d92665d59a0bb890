#pragma once
// Creates a control of a form's design: owned by the form, named, inside its
// parent and at its place. The parent comes before the bounds, so that a
// label sizing itself to its caption starts from the designed size.
#include "platform/vcl/control.h"

template <typename Control>
Control* PlaceControl(TComponent* form, TControl* parent, const char* name, int left, int top,
                      int width, int height) {
  auto* control = new Control(form);
  control->setName(name);
  control->setParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}
