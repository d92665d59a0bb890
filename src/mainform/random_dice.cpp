/*
 * Draws 0 to 5 from the engine and adds one for the die's face.
 */
#include "mainform/random_dice.h"

void RandomDice::Seed(uint32_t seed) {
  engine_.seed(seed);
  // Drops anything the distribution may have kept, so the seed alone decides the throws that
  // follow.
  face_.reset();
}

int RandomDice::Throw() { return face_(engine_) + 1; }
