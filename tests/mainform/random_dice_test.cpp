// The program's dice: fair faces, two independent dice, a repeatable seed.
// Fixed seeds keep the statistics the same on every run.
#include "mainform/random_dice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int kPairs = 72000;

// Critical values of the chi-square distribution at a significance of 0.001.
constexpr double kChiSquare5Degrees = 20.515;
constexpr double kChiSquare35Degrees = 66.619;

template <std::size_t N>
double ChiSquareAgainstUniform(const std::array<int, N>& counts, int total) {
  const double expected = double(total) / N;
  double sum = 0;
  for (int count : counts) sum += (count - expected) * (count - expected) / expected;
  return sum;
}

class RandomDiceTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RandomDiceTest, EachDieIsUniformAndThePairIsIndependent) {
  RandomDice dice(GetParam());
  std::array<int, 6> firsts{}, seconds{};
  std::array<int, 36> pairs{};
  for (int i = 0; i < kPairs; ++i) {
    const int first = dice.Throw();
    const int second = dice.Throw();
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 6);
    ASSERT_GE(second, 1);
    ASSERT_LE(second, 6);
    ++firsts[first - 1];
    ++seconds[second - 1];
    ++pairs[(first - 1) * 6 + (second - 1)];
  }
  EXPECT_LT(ChiSquareAgainstUniform(firsts, kPairs), kChiSquare5Degrees);
  EXPECT_LT(ChiSquareAgainstUniform(seconds, kPairs), kChiSquare5Degrees);
  // Two fair, independent dice give each of the 36 pairs a share of 1/36.
  EXPECT_LT(ChiSquareAgainstUniform(pairs, kPairs), kChiSquare35Degrees);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomDiceTest, ::testing::Values(1u, 5442900u, 8639999u));

TEST(RandomDiceSeed, TheSameSeedThrowsTheSameDiceAndAnotherSeedOthers) {
  auto throws = [](RandomDice& dice) {
    std::vector<int> faces;
    for (int i = 0; i < 40; ++i) faces.push_back(dice.Throw());
    return faces;
  };
  RandomDice dice;
  dice.Seed(5442900);
  const std::vector<int> first = throws(dice);
  dice.Seed(5442900);
  EXPECT_EQ(throws(dice), first);
  dice.Seed(5442901);
  EXPECT_NE(throws(dice), first);
}

}  // namespace
