// The application object: start-up, the main window, the message processing that the
// simulation loop calls between frames, and the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loop/frame_loop.h"
#include "platform/form.h"

namespace raumwogen {

class TApplicationBackend;

class TApplication final : public TMessagePump {
 public:
  /// Makes the toolkit's application object from the command line, unless one exists (the
  /// page passes no command line).
  TApplication(int& argc, char** argv);
  /// Uses the toolkit's application object that exists already (tests).
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// The style, the stand-in fonts; closing windows does not end the program by itself.
  /// (The page carries its style and its fonts.)
  void Initialize();
  /// The program's name, as the desktop shows it (its menu entry is named after it in
  /// lower case) and as the page's title.
  void SetTitle(const char* title);

  /// The user's languages, most preferred first, as language tags ("en-GB", "de"). The
  /// desktop reads LANGUAGE, else LC_ALL, LC_MESSAGES or LANG, as Qt does; the page takes
  /// the one its address names (raumwogen.html#lang=en), then the browser's.
  std::vector<std::string> PreferredLanguages() const;
  /// The words that set the window's start state (`speed=900`, `orbit`): on the desktop the
  /// command line's words after the program's name, those the toolkit takes for itself left
  /// out; on the page the words of its address's fragment (raumwogen.html#speed=900&orbit).
  std::vector<std::string> StartWords() const;
  /// The page's address as the browser shows it; empty on the desktop, which has none.
  std::string PageAddress() const;
  /// How long the measuring window's spectrum took, in seconds: the page keeps the last
  /// ones for its benchmarks (raumwogenStatus.spectrumTimes()), the desktop none.
  void NoteSpectrumTime(double seconds);
  /// Names what of the start words was left out (`text`, UTF-8): on the page in a bar below
  /// the window, on the desktop on standard error.
  void ShowStartNotice(const std::string& text);

  /// The language the program's texts are in, as a language tag: on the desktop Qt's
  /// default locale (what screen readers are told of the program's locale), on the page
  /// its `lang` and the language of its own notices.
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
  /// application is asked to end; then the page says that the program has ended.
  void Run();

  /// Asks the application to end: Run returns once the message in hand is handled.
  void Terminate();
  bool Terminated() const { return TerminateRequested; }

  /// Handles every waiting message and returns. Frames are paced: it first holds the
  /// next frame back until the screen is ready for it (on the page, gives the browser its
  /// turn until the next animation frame), handling each message that arrives meanwhile,
  /// in the order they came. A hidden page gets no animation frames, so the loop rests
  /// until it is shown again.
  void ProcessMessages() override;
  /// Waits until a message arrives (no timer, no work) and handles what has come.
  void WaitForMessages() override;

  /// What the toolkit keeps of the application.
  TApplicationBackend& Backend() const { return *Toolkit; }

 private:
  /// The program's application and message pump from now on, and no longer.
  void Attach();
  void Detach();
  void AddForm(std::unique_ptr<TForm> form);
  /// Makes the toolkit's message processing look at the flags again.
  void WakeUp();
  /// After the run: the page says that the program has ended.
  void ShowEnded();

  std::unique_ptr<TApplicationBackend> Toolkit;

  std::vector<std::unique_ptr<TForm>> Forms;
  TForm* Main = nullptr;
  bool TerminateRequested = false;
};

/// The program's application object while it exists.
extern TApplication* Application;

}  // namespace raumwogen
