#pragma once
// The state the main window's gadgets share. It lives as long as the process,
// outside the window class; ResetModuleState puts it back to its values at
// process start (tests call it between cases).
#include <cstdint>

class TForm1;

struct TStartDate {
  int16_t StartYear = 0;
  int16_t StartMonth = 0;
  int16_t StartDay = 0;
};

extern TForm1* Form1;

// Drive shown by the status panel, 1 = A ... 26 = Z.
extern uint8_t SelectedDrive;
// Units of the space text: 0 bytes, 1 kilobytes, 2 megabytes.
extern uint8_t SpaceUnits;
// Language of the month names: 0, 12, 24, 36 or 48.
extern uint8_t LanguageOffset;
// The date the calendar showed at activation.
extern TStartDate StartDate;

// The dice game.
extern int16_t RollCount;
extern int16_t Bankroll;
extern int16_t Bet;
extern int16_t Point;

void ResetModuleState();
