/*
 * Picks the dice source for each call; the fallback is one static RandomDice, so its sequence
 * carries on from throw to throw.
 */
#include "mainform/dice_source.h"

#include "mainform/random_dice.h"

namespace {

DiceSource& ProgramDice() {
  static RandomDice dice;
  return dice;
}

}  // namespace

DiceSource& Dice() { return platform::BackendOr<DiceSource>(ProgramDice); }
