#include "mainform/dice_source.h"

#include "mainform/random_dice.h"

namespace {

DiceSource* installed = nullptr;

DiceSource& ProgramDice() {
  static RandomDice dice;
  return dice;
}

}  // namespace

DiceSource& Dice() { return installed ? *installed : ProgramDice(); }

ScopedDiceSource::ScopedDiceSource(DiceSource& source) : previous_(installed) {
  installed = &source;
}

ScopedDiceSource::~ScopedDiceSource() { installed = previous_; }
