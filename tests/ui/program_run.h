// Runs the whole window program inside a test: start-up, the real loop, and a script of
// user events that the loop's own message processing plays, one step at a time.
#pragma once

#include <QImage>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "loop/settings.h"
#include "platform/application.h"
#include "platform/qt/backend.h"
#include "ui/unit1.h"
#include "view/mesh_drawing.h"

namespace raumwogen {

/// The pixels of a picture, as 0xFFRRGGBB and without its colour space, so that pictures
/// compare by what they show.
QImage PixelsOf(const QImage& picture);

inline QWidget* Widget(const TWinControl& control) {
  return Widget(&control);
}

/// The control of `form` named `name`, if it is a TControl; null otherwise.
template <class TControl>
TControl* Find(const TForm1& form, const QString& name) {
  auto* shown = dynamic_cast<TControlBackend*>(Widget(&form)->findChild<QWidget*>(name));
  return shown ? dynamic_cast<TControl*>(&shown->Owner) : nullptr;
}

class TProgramRun final : public TMessagePump, public TFrameTarget {
 public:
  using TStep = std::function<void()>;

  /// The program up to its first activation: the model cleared, the window made (its
  /// FormCreate has run), frames unpaced; the loop's pump and the frame target go
  /// through this object, which passes everything on.
  TProgramRun();
  /// The same, the program given `startWords` on its command line after its name.
  explicit TProgramRun(const std::vector<std::string>& startWords);
  ~TProgramRun();

  /// Runs the program until it ends. Every call of the loop's message processing, after
  /// a frame or while paused, first plays the next step; an empty step lets the toolkit
  /// wait for real events. When the steps are used up, "Ende" is clicked.
  void Run(std::vector<TStep> steps);

  /// A real mouse click through the window, at the middle of `control`: it reaches
  /// whatever lies there on top.
  void Click(QWidget* control);
  void Click(const TWinControl* control) { Click(Widget(control)); }
  /// A real click at a point of the window.
  void ClickAt(QPoint point);
  /// A key pressed and released on `control`.
  static void Key(QWidget* control, Qt::Key key);
  static void Key(const TWinControl* control, Qt::Key key) { Key(Widget(control), key); }

  /// The command line the application is made from: the program's name, then the words.
  struct TCommandLine {
    explicit TCommandLine(const std::vector<std::string>& words);
    std::vector<std::string> Words;
    std::vector<char*> Pointers;
    int Count = 0;
  } CommandLine;
  TApplication App;
  TForm1* Form;

  // What the run saw.
  int Frames = 0;     ///< frames computed: each ends in exactly one message processing
  int Waits = 0;      ///< waits for messages while paused
  int RunStarts = 0;  ///< first frames of a run (SimTime went from 0 to the first step)
  int Draws = 0;      ///< DrawNet calls, by frames and by handlers
  std::vector<TSettings> DrawLog;  ///< the settings each DrawNet read
  int InvariantBreaks = 0;         ///< pump calls at which a button pair disagreed with its flag
  bool StackMoved = false;         ///< the loop called its pump from different stack depths
  bool Runaway = false;            ///< the program had to be stopped by the watchdog

 private:
  void ProcessMessages() override;
  void WaitForMessages() override;
  void DrawFrame(const TBitmap& frame) override;
  bool PlayNextStep();
  void CheckInvariants();

  std::vector<TStep> Steps;
  std::size_t NextStep = 0;
  bool EndClicked = false;
  const void* LoopStack = nullptr;
  QTimer Watchdog;
};

}  // namespace raumwogen
