// The craps game on the main window, with dice the tests choose.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/main_window_fixture.h"
#include "support/scripted_dice.h"
#include "support/stray_modal_guard.h"

namespace {

// Each test queues dice faces, clicks Button1 and compares what the click left in the labels and
// in globals such as Bankroll, Point and RollCount. The dice source and the modal guard are
// members, so they are in place before SetUp starts the window, and the seeding at start-up
// already reaches the scripted dice. TearDown runs while they still exist and fails a test whose
// queued faces were not all thrown.
class DiceGameTest : public MainWindowTest {
 protected:
  void SetUp() override { StartUp(); }
  void TearDown() override { EXPECT_TRUE(dice.Empty()) << "queued dice were not thrown"; }

  void Roll(int first, int second) {
    dice.Queue({first, second});
    Form1->Button1->Click();
  }

  // The captions are compared whole, so the blanks count: a roll without a call leaves two spaces
  // in Label10, while Reset leaves one space in Label9.
  void ExpectLines(const std::string& line8, const std::string& line9, const std::string& line10,
                   const std::string& total) {
    EXPECT_EQ(Form1->Label8->Caption(), line8);
    EXPECT_EQ(Form1->Label9->Caption(), line9);
    EXPECT_EQ(Form1->Label10->Caption(), line10);
    EXPECT_EQ(Form1->Label11->Caption(), total);
  }

  ScriptedDice dice;
  ScopedDiceSource useDice{dice};
  StrayModalGuard strayModals;
};

TEST_F(DiceGameTest, GameStartSeedsTheDiceFromTheTimeOfDay) {
  // 15:07:09.00 in hundredths of a second since midnight.
  ASSERT_EQ(dice.Seeds().size(), 1u);
  // (15 * 60 + 7) * 60 + 9 is 54429 seconds, so the expected seed is 5442900.
  EXPECT_EQ(dice.Seeds()[0], ((15u * 60 + 7) * 60 + 9) * 100);
}

// bankroll and rollCount are the values after the roll: from 500 with 100 staked, a win gives 600,
// a loss 400, and a new point leaves 500 with one roll counted.
struct ComeOutCase {
  const char* name;
  int first, second;
  const char* result;
  const char* call;
  int bankroll;
  int rollCount;
  friend std::ostream& operator<<(std::ostream& out, const ComeOutCase& c) { return out << c.name; }
};

class ComeOutTest : public DiceGameTest, public ::testing::WithParamInterface<ComeOutCase> {};

TEST_P(ComeOutTest, DecidesOrSetsThePointAndCallsTheRoll) {
  const ComeOutCase& c = GetParam();
  Roll(c.first, c.second);
  const int sum = c.first + c.second;
  ExpectLines(std::to_string(sum) + " Bet $100", c.result, c.call,
              "Total " + std::to_string(c.bankroll));
  EXPECT_EQ(Bankroll, c.bankroll);
  EXPECT_EQ(RollCount, c.rollCount);
  // Point takes the sum even when the come-out decides the game, so a 7 leaves it at 7.
  EXPECT_EQ(Point, sum);
  EXPECT_EQ(Form1->MhDice1->Value(), c.first);
  EXPECT_EQ(Form1->MhDice2->Value(), c.second);
}

// The call depends on the faces and not only on the sum: 2 and 2 is called as a hard 4, while 1
// and 3 leaves the call blank.
INSTANTIATE_TEST_SUITE_P(
    Rolls, ComeOutTest,
    ::testing::Values(ComeOutCase{"SnakeEyes", 1, 1, "You Lose", "Hard 2", 400, 0},
                      ComeOutCase{"Three", 1, 2, "You Lose", "  ", 400, 0},
                      ComeOutCase{"Boxcars", 6, 6, "You Lose", "Hard 12", 400, 0},
                      ComeOutCase{"Seven", 3, 4, "You Win", "  ", 600, 0},
                      ComeOutCase{"Eleven", 5, 6, "You Win", "Yo 11!", 600, 0},
                      ComeOutCase{"ElevenTheOtherWay", 6, 5, "You Win", "Yo 11!", 600, 0},
                      ComeOutCase{"PairOfTwos", 2, 2, "Roll Again", "Little Joe Hard 4", 500, 1},
                      ComeOutCase{"FourUnpaired", 1, 3, "Roll Again", "  ", 500, 1},
                      ComeOutCase{"PairOfThrees", 3, 3, "Roll Again", "Hard 6", 500, 1},
                      ComeOutCase{"PairOfFours", 4, 4, "Roll Again", "Hard 8", 500, 1},
                      ComeOutCase{"PairOfFives", 5, 5, "Roll Again", "Hard 10", 500, 1},
                      ComeOutCase{"Nine", 4, 5, "Roll Again", "  ", 500, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiceGameTest, PointFourThenNineThenThePairOfTwosWins) {
  Roll(2, 2);
  Roll(4, 5);
  ExpectLines("9 Bet $100", "Roll again Point is 4", "Roll Number 2", "Total 500");
  EXPECT_EQ(RollCount, 2);
  // An 11 wins on a come-out but decides nothing here: the point stays 4 and only the count moves,
  // from 2 to 3.
  Roll(6, 5);
  ExpectLines("11 Bet $100", "Roll again Point is 4", "Roll Number 3", "Total 500");
  // No calls on a point roll, not even for the pair that would be called
  // on a come-out.
  Roll(2, 2);
  ExpectLines("4 Bet $100", "You Win", "  ", "Total 600");
  EXPECT_EQ(RollCount, 0);
  // The next roll is a come-out again.
  Roll(3, 4);
  ExpectLines("7 Bet $100", "You Win", "  ", "Total 700");
}

TEST_F(DiceGameTest, PointEightThenSevenLoses) {
  Roll(3, 5);
  Roll(3, 4);
  ExpectLines("7 Bet $100", "You Lose", "  ", "Total 400");
  EXPECT_EQ(RollCount, 0);
  // Point still holds 8 after the loss, so it cannot tell whether a game is running; RollCount is
  // what has gone back to 0.
  EXPECT_EQ(Point, 8);
}

TEST_F(DiceGameTest, SixLostGamesLeaveTheBankrollBelowZeroAndPlayGoesOn) {
  for (int i = 0; i < 6; ++i) Roll(1, 1);
  EXPECT_EQ(Form1->Label11->Caption(), "Total -100");
  EXPECT_EQ(Bankroll, -100);
  Roll(5, 6);
  EXPECT_EQ(Form1->Label11->Caption(), "Total 0");
}

TEST_F(DiceGameTest, ResetDuringThePointRefillsAndThePointStands) {
  Roll(1, 1);
  Roll(1, 2);
  Roll(2, 2);
  ASSERT_EQ(Bankroll, 300);
  // Two losses have left 300, and the pair of twos has set the point. Reset refills Bankroll at
  // once, but Label11 keeps showing 300 until the next roll writes it.
  Form1->SpeedButton3->Click();
  EXPECT_EQ(Bankroll, 500);
  ExpectLines("4 Bet $100", " ", "Little Joe Hard 4", "Total 300");
  EXPECT_EQ(RollCount, 1);
  EXPECT_EQ(Point, 4);
  Roll(3, 3);
  ExpectLines("6 Bet $100", "Roll again Point is 4", "Roll Number 2", "Total 500");
  Roll(1, 3);
  ExpectLines("4 Bet $100", "You Win", "  ", "Total 600");
}

TEST_F(DiceGameTest, TheStakeInForceAtTheDecidingRollSettlesTheGame) {
  Roll(4, 6);
  ASSERT_EQ(RollCount, 1);
  // The point of 10 was set with 100 at stake. The button lowers the stake to 25, and the win pays
  // that: 500 becomes 525. In the second game the change to 50 makes the loss 525 - 50 = 475.
  Form1->RadioButton1->Click();  // "Bytes"
  EXPECT_EQ(Form1->Label8->Caption(), "10 Bet $100");
  Roll(5, 5);
  ExpectLines("10 Bet $25", "You Win", "  ", "Total 525");
  Roll(2, 4);
  Form1->RadioButton2->Click();  // "Kb"
  Roll(1, 6);
  ExpectLines("7 Bet $50", "You Lose", "  ", "Total 475");
}

TEST_F(DiceGameTest, BetLargerThanTheBankrollIsAccepted) {
  Bankroll = 30;
  Bet = 100;
  Roll(6, 6);
  EXPECT_EQ(Form1->Label11->Caption(), "Total -70");
}

struct LimitCase {
  const char* name;
  int bankroll;
  int first, second;
  int expected;
  friend std::ostream& operator<<(std::ostream& out, const LimitCase& c) { return out << c.name; }
};

class BankrollLimitTest : public DiceGameTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(BankrollLimitTest, StaysAtTheSixteenBitLimitInsteadOfWrapping) {
  const LimitCase& c = GetParam();
  Bankroll = int16_t(c.bankroll);
  Roll(c.first, c.second);
  EXPECT_EQ(Bankroll, c.expected);
  EXPECT_EQ(Form1->Label11->Caption(), "Total " + std::to_string(c.expected));
}

// 32667 + 100 lands exactly on 32767, the last win that fits. 32700 + 100 is 32800, which would
// wrap to -32736 in 16 bits, so 32767 is expected; likewise -32700 - 100 is held at -32768.
INSTANTIATE_TEST_SUITE_P(Limits, BankrollLimitTest,
                         ::testing::Values(LimitCase{"WinBelowTheTop", 32667, 3, 4, 32767},
                                           LimitCase{"WinPastTheTop", 32700, 3, 4, 32767},
                                           LimitCase{"WinAtTheTop", 32767, 5, 6, 32767},
                                           LimitCase{"LossPastTheBottom", -32700, 1, 1, -32768},
                                           LimitCase{"LossAtTheBottom", -32768, 1, 2, -32768}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiceGameTest, RollCountStaysAtItsLimitAndTheGameGoesOn) {
  Roll(3, 3);
  // Set only after the first roll has made 6 the point, so that the next rolls are point rolls.
  // The 3 takes the count to 32767, the 9 leaves it there, and 2 and 4 still wins and clears it.
  RollCount = 32766;
  Roll(1, 2);
  EXPECT_EQ(Form1->Label10->Caption(), "Roll Number 32767");
  Roll(4, 5);
  EXPECT_EQ(RollCount, 32767);
  EXPECT_EQ(Form1->Label10->Caption(), "Roll Number 32767");
  Roll(2, 4);
  ExpectLines("6 Bet $100", "You Win", "  ", "Total 600");
  EXPECT_EQ(RollCount, 0);
}

}  // namespace
