#pragma once
// Where the dice game's throws come from. The game seeds the source once at
// its start and then asks it for one die after another; the program uses
// RandomDice, and tests install a source that throws the dice they need.
#include <cstdint>

#include "platform/rtl/backend_slot.h"

class DiceSource {
 public:
  virtual ~DiceSource() = default;

  // Starts the sequence of throws anew from `seed`.
  virtual void Seed(uint32_t seed) = 0;
  // One die: 1 to 6.
  virtual int Throw() = 0;
};

// The source in use: the installed one, else the program's RandomDice.
DiceSource& Dice();

// Installs another source for the guard's lifetime (tests).
class ScopedDiceSource : public platform::ScopedBackend<DiceSource> {
 public:
  using ScopedBackend::ScopedBackend;
};
