// The craps game: the game start, the roll and the bankroll.
#include <cstdint>
#include <limits>
#include <string>

#include "mainform/dice_source.h"
#include "mainform/klmo1.h"
#include "platform/dos/dos_machine.h"

namespace {

// The time of day in hundredths of a second since midnight, read with DOS
// function 2Ch: what the game's dice are seeded with.
uint32_t TimeOfDaySeed() {
  dos::Registers regs;
  regs.setAh(0x2C);
  dos::Machine().Int21(regs);
  return ((regs.ch() * 60u + regs.cl()) * 60u + regs.dh()) * 100u + regs.dl();
}

// The game's counters are 16-bit; at the ends of that range they stay put
// instead of wrapping to the other sign.
int16_t Saturated(int value) {
  if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(value);
}

std::string TotalText() { return "Total " + std::to_string(Bankroll); }

void Lose() {
  RollCount = 0;
  Bankroll = Saturated(Bankroll - Bet);
}

void Win() {
  RollCount = 0;
  Bankroll = Saturated(Bankroll + Bet);
}

}  // namespace

void TForm1::StartGame() {
  RollCount = 0;
  Bankroll = 500;
  Label8->setCaption("ZO Zuvad Azod");
  Label9->setCaption(TotalText());
  Label11->setCaption(Label9->Caption());
  Dice().Seed(TimeOfDaySeed());
  Bet = 100;
}

void TForm1::Button1Click(TObject*) {
  Label10->setCaption("  ");
  const int first = Dice().Throw();
  const int second = Dice().Throw();
  const int sum = first + second;
  const bool pair = first == second;
  Label8->setCaption(std::to_string(sum) + " Bet $" + std::to_string(Bet));
  MhDice1->setValue(static_cast<int16_t>(first));
  MhDice2->setValue(static_cast<int16_t>(second));
  RollCount = Saturated(RollCount + 1);

  if (RollCount == 1) {
    // The come-out roll.
    Point = static_cast<int16_t>(sum);
    std::string message;
    if (sum == 2 || sum == 3 || sum == 12) {
      message = "You Lose";
      Lose();
    } else if (sum == 7 || sum == 11) {
      message = "You Win";
      Win();
    } else {
      message = "Roll Again";
    }
    Label9->setCaption(message);
    Label11->setCaption(TotalText());
    if (pair) Label10->setCaption("Hard " + std::to_string(sum));
    if (sum == 11) Label10->setCaption("Yo 11!");
    if (pair && sum == 4) Label10->setCaption("Little Joe Hard " + std::to_string(sum));
  }

  if (RollCount > 1) {
    // A roll for the point; the come-out above leaves RollCount at 0 or 1.
    std::string message = "Roll again Point is " + std::to_string(Point);
    if (sum == 7) {
      message = "You Lose";
      Lose();
    }
    if (sum == Point) {
      message = "You Win";
      Win();
    }
    Label9->setCaption(message);
    Label11->setCaption(TotalText());
    if (sum != 7 && sum != Point) Label10->setCaption("Roll Number " + std::to_string(RollCount));
  }
}
