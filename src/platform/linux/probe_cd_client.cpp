#include <memory>
#include <string>

#include "platform/linux/probe_cd.h"
#include "platform/linux/probe_process.h"

namespace host {
namespace {

// Every command to the drive goes through one key of the bounded calls: a
// drive that missed the deadline is late for all of them.
constexpr const char* kCdKey = "cd";

// The probe's answer to `command` within the deadline; nothing when it came
// late, or not at all.
std::optional<std::string> AskInTime(ProbeProcess& probe, const std::string& command) {
  // Each command is one of its own, however soon after the last it comes.
  return ProcessMountCalls()
      .Answer<std::optional<std::string>>(
          kCdKey,
          [&probe, command]() -> std::optional<std::string> {
            auto reply = probe.Ask({probe::Kind::kCd, command});
            if (!reply) return std::nullopt;
            return std::move(reply->message);
          },
          BoundedMountCalls::Window::kOwn)
      .value_or(std::nullopt);
}

CdDriverCode CodeOf(const std::optional<std::string>& answer) {
  const auto code = answer ? probe::DecodeCdCode(*answer) : std::nullopt;
  return code.value_or(CdDriverCode::kError);
}

class ProbedCdDrive : public CdDrive {
 public:
  ProbedCdDrive(ProbeProcess& probe, CdTableOfContents toc) : probe_(probe), toc_(std::move(toc)) {}
  // Closes the drive in the probe, without waiting: nothing is sent to the
  // drive itself, so a disc that plays goes on playing.
  ~ProbedCdDrive() override { AskInTime(probe_, "close"); }

  CdTableOfContents Toc() override { return toc_; }
  CdDriverCode Play(uint32_t fromFrame, uint32_t toFrame) override {
    return CodeOf(
        AskInTime(probe_, "play " + std::to_string(fromFrame) + " " + std::to_string(toFrame)));
  }
  CdDriverCode Pause() override { return CodeOf(AskInTime(probe_, "pause")); }
  CdDriverCode Resume() override { return CodeOf(AskInTime(probe_, "resume")); }
  CdDriverCode Stop() override { return CodeOf(AskInTime(probe_, "stop")); }
  CdDriveStatus Status() override {
    const auto answer = AskInTime(probe_, "status");
    return (answer ? probe::DecodeCdStatus(*answer) : std::nullopt).value_or(CdDriveStatus{});
  }

 private:
  ProbeProcess& probe_;
  CdTableOfContents toc_;
};

class ProbedCdDriveOpener : public CdDriveOpener {
 public:
  explicit ProbedCdDriveOpener(ProbeProcess& probe) : probe_(probe) {}

  std::unique_ptr<CdDrive> Open(CdOpenFailure& failure) override {
    const std::string device = ChosenCdDevice();
    const auto answer = AskInTime(probe_, device.empty() ? "open" : "open " + device);
    const auto opened = answer ? probe::DecodeCdOpen(*answer) : std::nullopt;
    // A drive that does not answer in time cannot be opened.
    failure = opened ? opened->failure : CdOpenFailure::kCannotOpen;
    if (failure != CdOpenFailure::kNone) return nullptr;
    return std::make_unique<ProbedCdDrive>(probe_, opened->toc);
  }

 private:
  ProbeProcess& probe_;
};

}  // namespace

CdDriveOpener& ProbedCdDrives() {
  static ProbedCdDriveOpener opener(*ProcessProbe());
  return opener;
}

CdDriveOpener& CdDrives() { return ProcessProbe() ? ProbedCdDrives() : LibcdioDrives(); }

}  // namespace host
