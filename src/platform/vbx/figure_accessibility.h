#pragma once
// The control files' widgets as assistive technology sees them: a die is a
// picture named with its face ("Die 1, 5") whose value is the face, 1 to 6;
// a needle gauge is a dial whose value is its reading between its minimum
// and maximum, the reading in words as its text.
void InstallDieFaceAccessibility();
void InstallNeedleGaugeAccessibility();
