// The application on Qt: the toolkit's application object and the pacing of frames to the
// screen.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/qt/frame_pacer.h"

namespace raumwogen {

class TApplicationPart {
 public:
  /// Frames are paced to the refresh rate of the main window's screen, 60 Hz where that
  /// is unknown. A fixed period replaces it; zero switches pacing off (tests).
  void SetFramePeriod(std::chrono::nanoseconds period) { FixedPeriod = period; }
  void UseScreenFramePeriod() { FixedPeriod.reset(); }
  std::chrono::nanoseconds FramePeriod() const;

 protected:
  TApplicationPart(int& argc, char** argv);
  /// Makes the toolkit's message processing look at the flags again.
  void WakeUp();
  void ShowEnded() {}
  /// Handles messages until `hold` has passed or the application is asked to end.
  void HoldFrame(std::chrono::nanoseconds hold);

  std::unique_ptr<QApplication> Toolkit;
  std::optional<std::chrono::nanoseconds> FixedPeriod;
  TFramePacer Pacer;
  QElapsedTimer Clock;
  QTimer FrameTimer;
  bool FrameDue = false;
};

}  // namespace raumwogen
