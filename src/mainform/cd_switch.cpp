// The CD audio switch: "CD On" shows the media player and opens the CD audio
// device in it; "Off" only hides the player, so a disc that plays goes on.
#include "mainform/klmo1.h"
#include "platform/rtl/short_string.h"

void TForm1::RadioButton4Click(TObject*) {
  MediaPlayer1->Show();
  MediaPlayer1->setDeviceType(TMPDeviceTypes::dtCDAudio);
  MediaPlayer1->setWait(true);
  try {
    MediaPlayer1->Open();
  } catch (const Exception&) {
    MessageDlg(
        CutText("Please make sure you have the MCI Windows Driver installed and a CD Ready " +
                std::to_string(MediaPlayer1->Error()) + "\r\n" + MediaPlayer1->ErrorMessage()),
        TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
  }
}

void TForm1::RadioButton5Click(TObject*) { MediaPlayer1->Hide(); }
