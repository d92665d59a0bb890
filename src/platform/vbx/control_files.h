#pragma once
// The two control files shipped with the program: the die face (class
// "MhDice") and the needle gauge (class "MhGauge").
#include "platform/vbx/custom_control.h"

const CustomControlClass& DieFaceControlClass();
const CustomControlClass& NeedleGaugeControlClass();
