// The craps game: the game start, the roll and the bankroll.
#include "mainform/klmo1.h"

void TForm1::StartGame() {
  RollCount = 0;
  Bankroll = 500;
  Label8->setCaption("ZO Zuvad Azod");
  Label9->setCaption("Total " + std::to_string(Bankroll));
  Label11->setCaption(Label9->Caption());
  Bet = 100;
}

void TForm1::Button1Click(TObject*) {}
