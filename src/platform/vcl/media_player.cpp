/*
 * Runs a CD device from a row of tool buttons. A click goes through PressButton and RunButton to
 * the same public commands that code can call; each command needs an open device, passes its
 * result to Check, which throws on an error, and ends in RefreshMode. RefreshMode, also run by a
 * timer while the device is open, is where the device's state is copied into mode_ and position_
 * and the buttons are enabled to match. Open must come before the commands; Close and the
 * destructor stop the timer before they release the device.
 */
#include "platform/vcl/media_player.h"

#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "platform/mci/cd_tracks.h"
#include "platform/vcl/application.h"
#include "platform/vcl/media_button_glyphs.h"

namespace {

using mci::CdPlayState;

// How often an open device is asked for its mode.
constexpr int kModeWatchMs = 500;

const char* NameOf(TMPBtnType type) {
  switch (type) {
    case TMPBtnType::btPlay:
      return "Play";
    case TMPBtnType::btPause:
      return "Pause";
    case TMPBtnType::btStop:
      return "Stop";
    case TMPBtnType::btNext:
      return "Next";
    case TMPBtnType::btPrev:
      return "Prev";
    case TMPBtnType::btStep:
      return "Step";
    case TMPBtnType::btBack:
      return "Back";
    case TMPBtnType::btRecord:
      return "Record";
    case TMPBtnType::btEject:
      return "Eject";
  }
  return "";
}

TMPModes ModeOf(CdPlayState state) {
  switch (state) {
    case CdPlayState::kPlaying:
      return TMPModes::mpPlaying;
    case CdPlayState::kPaused:
      return TMPModes::mpPaused;
    case CdPlayState::kStopped:
      break;
  }
  return TMPModes::mpStopped;
}

// Shared by all players, so that each opening gets the next number. After 65535 the counter wraps
// to 0, which means no open device, so Open moves it on to 1.
uint16_t nextDeviceId = 1;

}  // namespace

TMediaPlayer::TMediaPlayer(TComponent* owner)
    : TControl(owner, new QWidget), modeWatch_(std::make_unique<QTimer>()) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  modeWatch_->setInterval(kModeWatchMs);
  QObject::connect(modeWatch_.get(), &QTimer::timeout, [this] { RefreshMode(); });
}

TMediaPlayer::~TMediaPlayer() {
  modeWatch_->stop();
  device_.reset();
}

void TMediaPlayer::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  Layout();
}

// Rebuilds the row from scratch. buttons_[i] always shows visibleButtons_[i]; setColoredButtons
// and UpdateButtons rely on the two lists having the same order and length.
void TMediaPlayer::setVisibleButtons(const std::vector<TMPBtnType>& buttons) {
  for (QWidget* b : buttons_) delete b;
  buttons_.clear();
  visibleButtons_ = buttons;
  for (TMPBtnType type : buttons) {
    auto* button = new QToolButton(Widget());
    button->setObjectName(QStringLiteral("bt") + NameOf(type));
    button->setAccessibleName(NameOf(type));
    button->setIcon(MediaButtonIcon(type, IsColored(type)));
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, [this, type] { PressButton(type); });
    button->show();
    buttons_.push_back(button);
  }
  Layout();
  UpdateButtons();
}

void TMediaPlayer::setColoredButtons(const std::vector<TMPBtnType>& buttons) {
  coloredButtons_ = buttons;
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setIcon(MediaButtonIcon(visibleButtons_[i], IsColored(visibleButtons_[i])));
}

bool TMediaPlayer::IsColored(TMPBtnType button) const {
  return std::find(coloredButtons_.begin(), coloredButtons_.end(), button) != coloredButtons_.end();
}

void TMediaPlayer::Layout() {
  // Also keeps the division below from dividing by zero.
  if (buttons_.empty()) return;
  // Whole pixels only, so a remainder stays empty at the right: a width of 100 with 9 buttons
  // gives 11 each and leaves 1 pixel.
  const int each = Width() / static_cast<int>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setGeometry(static_cast<int>(i) * each, 0, each, Height());
}

void TMediaPlayer::Open() {
  if (device_) Close();
  mci::MCIERROR error = mci::kNoError;
  if (deviceType_ == TMPDeviceTypes::dtCDAudio)
    device_ = mci::CdAudio().Open(error);
  else
    // Automatic selection goes by a file's extension; there is no file, and
    // CD audio is the only device there is.
    error = mci::kInvalidDeviceName;
  if (!device_) {
    // Must come before Check, which throws. An opening that gave neither a device nor an error
    // code is reported as a driver error.
    UpdateButtons();
    Check(error ? error : mci::kDriverError);
    return;
  }
  error_ = mci::kNoError;
  deviceId_ = nextDeviceId++;
  if (nextDeviceId == 0) nextDeviceId = 1;
  toc_ = device_->Toc();
  // Starts at the first audio track; a disc without one starts at its first track, and an empty
  // table of contents at 0.
  position_ =
      mci::FirstAudioStart(toc_).value_or(toc_.tracks.empty() ? 0 : toc_.tracks.front().startFrame);
  // The drive may still be playing from an earlier opening.
  mode_ = TMPModes::mpStopped;
  RefreshMode();
  modeWatch_->start();
}

void TMediaPlayer::Close() {
  modeWatch_->stop();
  device_.reset();
  deviceId_ = 0;
  toc_ = {};
  position_ = 0;
  mode_ = TMPModes::mpNotReady;
  error_ = mci::kNoError;
  UpdateButtons();
}

void TMediaPlayer::Play() {
  RequireDevice();
  // Mode() asks the device first, which also brings position_ up to date: if the disc has just
  // played to its end, the play below starts at the first audio track again.
  if (Mode() == TMPModes::mpPaused) return Resume();
  PlayFrom(position_);
}

void TMediaPlayer::PlayFrom(uint32_t frame) {
  // A place at or past the lead-out has nothing left to play, so play goes back to the first audio
  // track.
  if (frame >= toc_.leadOutFrame) frame = mci::FirstAudioStart(toc_).value_or(frame);
  const auto range = mci::AudioRangeFrom(toc_, frame);
  if (!range) return Check(mci::kCdNoAudioTracks);
  // Throws on failure, so position_ changes only once the device has accepted the play. The range
  // may begin elsewhere than the frame asked for, hence range->from below.
  Check(device_->Play(range->from, range->to));
  position_ = range->from;
  RefreshMode();
}

// Works as a toggle: a second pause resumes, and while stopped it does nothing and raises nothing.
void TMediaPlayer::Pause() {
  RequireDevice();
  const TMPModes mode = Mode();
  if (mode == TMPModes::mpPaused) return Resume();
  if (mode != TMPModes::mpPlaying) return;
  Check(device_->Pause());
  RefreshMode();
}

void TMediaPlayer::Resume() {
  RequireDevice();
  Check(device_->Resume());
  RefreshMode();
}

void TMediaPlayer::Stop() {
  RequireDevice();
  // The place must be read before the stop, because RefreshMode takes no frame from a device that
  // reports itself stopped.
  position_ = CurrentFrame();
  Check(device_->Stop());
  // Stopped by us, not by the end of the disc: the position stays.
  mode_ = TMPModes::mpStopped;
  RefreshMode();
}

void TMediaPlayer::Next() {
  RequireDevice();
  MoveTo(mci::NextTrackStart(toc_, CurrentFrame()));
}

void TMediaPlayer::Previous() {
  RequireDevice();
  MoveTo(mci::PreviousTrackStart(toc_, CurrentFrame()));
}

// A playing disc plays on from the new place; otherwise the next play starts
// there (a paused play is given up).
void TMediaPlayer::MoveTo(uint32_t frame) {
  // mode_ is fresh here, since Next and Previous have just called CurrentFrame to work out the
  // frame.
  if (mode_ == TMPModes::mpPlaying) return PlayFrom(frame);
  if (mode_ == TMPModes::mpPaused) {
    Check(device_->Stop());
    mode_ = TMPModes::mpStopped;
  }
  position_ = frame;
  RefreshMode();
}

uint32_t TMediaPlayer::CurrentFrame() {
  RefreshMode();
  return position_;
}

std::string TMediaPlayer::ErrorMessage() const {
  std::string text;
  if (!mci::GetErrorString(error_, text)) text = "Unknown error code";
  return text;
}

TMPModes TMediaPlayer::Mode() {
  RefreshMode();
  return mode_;
}

// Compares the device's new state with the last known mode_. Going from playing to stopped counts
// as the end of the disc, so a command that stops the disc itself must set mode_ to mpStopped
// before calling this, or the position would jump back to the start.
void TMediaPlayer::RefreshMode() {
  if (!device_) {
    mode_ = TMPModes::mpNotReady;
  } else {
    const mci::CdStatus status = device_->Status();
    const TMPModes mode = ModeOf(status.state);
    // A frame of 0 from a playing or paused disc is not taken over; the last known place stays.
    if (mode != TMPModes::mpStopped && status.frame != 0) {
      position_ = status.frame;
    } else if (mode == TMPModes::mpStopped && mode_ == TMPModes::mpPlaying) {
      // The disc played to its end: the next play starts it again.
      position_ = mci::FirstAudioStart(toc_).value_or(position_);
    }
    mode_ = mode;
  }
  UpdateButtons();
}

// Judges by the mode last stored, without asking the device, so the answer can lag behind the disc
// until the next refresh.
bool TMediaPlayer::ButtonEnabled(TMPBtnType button) const {
  if (!device_) return false;
  switch (button) {
    case TMPBtnType::btPlay:
      return mode_ != TMPModes::mpPlaying;
    case TMPBtnType::btPause:
      // Stays enabled while paused, because Pause then resumes.
      return mode_ == TMPModes::mpPlaying || mode_ == TMPModes::mpPaused;
    case TMPBtnType::btStop:
      return mode_ == TMPModes::mpPlaying || mode_ == TMPModes::mpPaused;
    case TMPBtnType::btNext:
    case TMPBtnType::btPrev:
      return !toc_.tracks.empty();
    default:
      // A CD has no frames to step through, nothing to record into, and
      // ejecting is not offered.
      return false;
  }
}

void TMediaPlayer::UpdateButtons() {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setEnabled(ButtonEnabled(visibleButtons_[i]));
}

void TMediaPlayer::PressButton(TMPBtnType button) {
  // Code can call this directly, so the check is needed even though a disabled widget sends no
  // clicks.
  if (!ButtonEnabled(button)) return;
  Application->Guard([&] { RunButton(button); });
}

void TMediaPlayer::RunButton(TMPBtnType button) {
  switch (button) {
    case TMPBtnType::btPlay:
      return Play();
    case TMPBtnType::btPause:
      return Pause();
    case TMPBtnType::btStop:
      return Stop();
    case TMPBtnType::btNext:
      return Next();
    case TMPBtnType::btPrev:
      return Previous();
    default:
      return;
  }
}

// Throws when no device is open, so the commands may use device_ freely after calling it.
void TMediaPlayer::RequireDevice() {
  if (!device_) Check(mci::kInvalidDeviceId);
}

void TMediaPlayer::Check(mci::MCIERROR code) {
  // Stored before the throw because ErrorMessage builds its text from error_. A success clears the
  // previous error.
  error_ = code;
  if (code != mci::kNoError) throw EMCIDeviceError(ErrorMessage());
}
