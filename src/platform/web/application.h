// The application object: start-up, the main window, the message processing that the
// simulation loop calls between frames, and the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loop/frame_loop.h"
#include "platform/web/form.h"

namespace raumwogen {

class TApplication final : public TMessagePump {
 public:
  /// The page passes no command line; the arguments are accepted as the desktop's are.
  TApplication(int& argc, char** argv);
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// Nothing to set up: the page carries its style and its fonts.
  void Initialize() {}
  /// The program's name, the page's title.
  void SetTitle(const char* title) { DomSetTitle(title); }

  /// The user's languages, most preferred first, as language tags ("en-GB", "de"): the
  /// one that the page's address names (raumwogen.html#lang=en), then the browser's.
  std::vector<std::string> PreferredLanguages() const;
  /// The language the program's texts are in, as a language tag: the page's `lang`, and
  /// the language of its own notices.
  void SetLanguage(const char* tag) { DomSetLanguage(tag); }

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
  /// application is asked to end; then the page says that the program has ended.
  void Run();

  /// Asks the application to end: Run returns once the message in hand is handled.
  void Terminate() { TerminateRequested = true; }
  bool Terminated() const { return TerminateRequested; }

  /// Gives the browser its turn until the next animation frame, then handles every
  /// message that arrived meanwhile, in the order they came. A hidden page gets no
  /// animation frames, so the loop rests until it is shown again.
  void ProcessMessages() override;
  /// Sleeps until a message arrives (no timer, no work) and handles what has come.
  void WaitForMessages() override;

  /// Frames computed so far: the loop calls ProcessMessages once after each.
  int Frames() const { return FrameCount; }

 private:
  void AddForm(std::unique_ptr<TForm> form);
  void DispatchMessages();
  void Dispatch(const TMessage& message);

  std::vector<std::unique_ptr<TForm>> Forms;
  TForm* Main = nullptr;
  bool TerminateRequested = false;
  int FrameCount = 0;
  double FrameStart = 0;  // when the loop got control back, in milliseconds
};

/// The program's application object while it exists.
extern TApplication* Application;

}  // namespace raumwogen
