// The application object: start-up, the main window, the message processing that the
// simulation loop calls between frames, and the end.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loop/frame_loop.h"
#include "platform/qt/form.h"
#include "platform/qt/frame_pacer.h"

namespace raumwogen {

class TApplication final : public TMessagePump {
 public:
  /// Makes the toolkit's application object from the command line, unless one exists.
  TApplication(int& argc, char** argv);
  /// Uses the toolkit's application object that exists already (tests).
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// The style, the stand-in fonts; closing windows does not end the program by itself.
  void Initialize();
  /// The program's name, as the desktop shows it; its menu entry is named after it in
  /// lower case.
  void SetTitle(const char* title);

  /// The user's languages, most preferred first, as language tags ("en-GB", "de"): on
  /// Linux from LANGUAGE, else LC_ALL, LC_MESSAGES or LANG, as Qt reads them.
  std::vector<std::string> PreferredLanguages() const;
  /// The language the program's texts are in, as a language tag; Qt's own texts and
  /// what screen readers are told of the program's locale follow it.
  void SetLanguage(const char* tag);

  /// Makes a window of class TFormClass, sets `reference` to it and runs its OnCreate.
  /// The first window made becomes the main window. The application owns its windows.
  template <class TFormClass>
  void CreateForm(TFormClass*& reference) {
    auto form = std::make_unique<TFormClass>();
    reference = form.get();
    AddForm(std::move(form));
  }

  TForm* MainForm() const { return Main; }

  /// Shows the main window in its stored window state and handles messages until the
  /// application is asked to end.
  void Run();

  /// Asks the application to end: Run returns once the message in hand is handled.
  void Terminate();
  bool Terminated() const { return TerminateRequested; }

  /// Handles every waiting message and returns. While frames are paced it first holds
  /// the next frame back until the screen is ready for it, handling each message as it
  /// arrives meanwhile.
  void ProcessMessages() override;
  /// Waits in the toolkit until a message arrives and handles it.
  void WaitForMessages() override;

  /// Frames are paced to the refresh rate of the main window's screen, 60 Hz where that
  /// is unknown. A fixed period replaces it; zero switches pacing off (tests).
  void SetFramePeriod(std::chrono::nanoseconds period) { FixedPeriod = period; }
  void UseScreenFramePeriod() { FixedPeriod.reset(); }
  std::chrono::nanoseconds FramePeriod() const;

 private:
  void AddForm(std::unique_ptr<TForm> form);
  void HoldFrame(std::chrono::nanoseconds hold);

  std::unique_ptr<QApplication> Toolkit;
  std::vector<std::unique_ptr<TForm>> Forms;
  TForm* Main = nullptr;
  bool TerminateRequested = false;

  std::optional<std::chrono::nanoseconds> FixedPeriod;
  TFramePacer Pacer;
  QElapsedTimer Clock;
  QTimer FrameTimer;
  bool FrameDue = false;
};

/// The program's application object while it exists.
extern TApplication* Application;

}  // namespace raumwogen
