#pragma once
// A gauge tells assistive technology it is a progress bar whose value is its
// percentage, "45%" in words.
class GaugeWidget;

void InstallGaugeAccessibility();
