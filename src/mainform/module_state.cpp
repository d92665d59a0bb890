/*
 * Defines the shared state, with every variable zero or null at process start.
 */
#include "mainform/module_state.h"

TForm1* Form1 = nullptr;
uint8_t SelectedDrive = 0;
uint8_t SpaceUnits = 0;
uint8_t LanguageOffset = 0;
TStartDate StartDate;
int16_t RollCount = 0;
int16_t Bankroll = 0;
int16_t Bet = 0;
int16_t Point = 0;

// Leaves Form1 alone, so the window pointer outlasts a reset. A variable added above needs its
// line here too.
void ResetModuleState() {
  SelectedDrive = 0;
  SpaceUnits = 0;
  LanguageOffset = 0;
  StartDate = {};
  RollCount = 0;
  Bankroll = 0;
  Bet = 0;
  Point = 0;
}
