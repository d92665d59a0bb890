#pragma once
// For a painted widget's setters: a widget repaints only when a property's
// new value differs from the one it shows.

// Sets field to value; whether that changed it.
template <typename T>
bool ChangeValue(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}
