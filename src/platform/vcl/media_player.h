#pragma once
// TMediaPlayer: a row of transport buttons that work a media device.
//
// The player opens the device of its DeviceType (only CD audio exists here,
// through platform/mci) and its buttons then play, pause, stop and step
// between tracks by themselves; each one is enabled when the device's mode
// allows it, and the mode is followed while the device is open (a disc that
// ends stops the player). Every command leaves its MCI error code in Error();
// a failed command raises EMCIDeviceError with the code's text. Destroying
// the player closes its device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mci/cd_audio.h"
#include "platform/vcl/control.h"
#include "platform/vcl/exceptions.h"

class QTimer;
class QToolButton;

enum class TMPBtnType {
  btPlay,
  btPause,
  btStop,
  btNext,
  btPrev,
  btStep,
  btBack,
  btRecord,
  btEject
};

enum class TMPDeviceTypes {
  dtAutoSelect,
  dtAVIVideo,
  dtCDAudio,
  dtDAT,
  dtDigitalVideo,
  dtMMMovie,
  dtOther,
  dtOverlay,
  dtScanner,
  dtSequencer,
  dtVCR,
  dtVideodisc,
  dtWaveAudio
};

enum class TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

// A media device command that failed; the message is the error's text.
class EMCIDeviceError : public Exception {
 public:
  using Exception::Exception;
};

class TMediaPlayer : public TControl {
 public:
  explicit TMediaPlayer(TComponent* owner);
  ~TMediaPlayer() override;
  void SetBounds(int left, int top, int width, int height) override;

  void setVisibleButtons(const std::vector<TMPBtnType>& buttons);
  const std::vector<TMPBtnType>& VisibleButtons() const { return visibleButtons_; }
  // Buttons whose pictures are in colour (all of them unless set).
  void setColoredButtons(const std::vector<TMPBtnType>& buttons);
  const std::vector<TMPBtnType>& ColoredButtons() const { return coloredButtons_; }

  TMPDeviceTypes DeviceType() const { return deviceType_; }
  void setDeviceType(TMPDeviceTypes type) { deviceType_ = type; }
  // Commands always run to completion here; the setting is kept.
  bool Wait() const { return wait_; }
  void setWait(bool wait) { wait_ = wait; }

  // Opens the device, closing the one that is open first. On failure the
  // player stays closed and EMCIDeviceError is raised.
  void Open();
  void Close();
  // 0 while no device is open.
  uint16_t DeviceID() const { return deviceId_; }

  // The buttons' commands.
  void Play();
  void Pause();
  void Resume();
  void Stop();
  void Next();
  void Previous();

  // The last command's MCI error code (0 after success) and its text, or
  // "Unknown error code" for a code without one.
  mci::MCIERROR Error() const { return error_; }
  std::string ErrorMessage() const;

  // Asks the device; mpNotReady while none is open.
  TMPModes Mode();
  int Tracks() const { return static_cast<int>(toc_.tracks.size()); }
  // The place the next play starts from, or where the disc plays (frames).
  uint32_t Position() const { return position_; }

  bool ButtonEnabled(TMPBtnType button) const;
  // Presses a button as a click does (through the application's guard).
  void PressButton(TMPBtnType button);

 private:
  void Layout();
  bool IsColored(TMPBtnType button) const;
  void RefreshMode();
  void UpdateButtons();
  void RunButton(TMPBtnType button);
  // Keeps `code` as the last error; raises it when it is one.
  void Check(mci::MCIERROR code);
  void RequireDevice();
  void PlayFrom(uint32_t frame);
  // Where the disc is now, after asking the device for its mode.
  uint32_t CurrentFrame();
  void MoveTo(uint32_t frame);

  std::vector<TMPBtnType> visibleButtons_;
  std::vector<TMPBtnType> coloredButtons_ = {
      TMPBtnType::btPlay, TMPBtnType::btPause,  TMPBtnType::btStop,
      TMPBtnType::btNext, TMPBtnType::btPrev,   TMPBtnType::btStep,
      TMPBtnType::btBack, TMPBtnType::btRecord, TMPBtnType::btEject};
  std::vector<QToolButton*> buttons_;
  TMPDeviceTypes deviceType_ = TMPDeviceTypes::dtAutoSelect;
  bool wait_ = false;
  std::unique_ptr<mci::CdAudioDevice> device_;
  uint16_t deviceId_ = 0;
  mci::MCIERROR error_ = 0;
  mci::CdToc toc_;
  uint32_t position_ = 0;
  TMPModes mode_ = TMPModes::mpNotReady;
  std::unique_ptr<QTimer> modeWatch_;
};
