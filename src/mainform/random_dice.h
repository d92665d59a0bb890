#pragma once
// Fair dice from a Mersenne Twister: each throw is uniform over 1 to 6 and
// independent of every other throw.
#include <random>

#include "mainform/dice_source.h"

class RandomDice : public DiceSource {
 public:
  RandomDice() = default;
  explicit RandomDice(uint32_t seed) : engine_(seed) {}

  void Seed(uint32_t seed) override;
  int Throw() override;

 private:
  std::mt19937 engine_;
  // 0 to 5 without the bias a remainder of the engine's output would have.
  std::uniform_int_distribution<int> face_{0, 5};
};
