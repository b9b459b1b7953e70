/*
 * Maps the clock's keys to the model's tempo and single-frame commands, and words the tempo and
 * frame rate for display.
 */
#include "ui/clock_texts.h"

#include <cstdio>

#include "loop/model_commands.h"
#include "ui/unit1_texts.h"
#include "ui/unit2.h"

namespace raumwogen {

bool ClockKeyDown(TVirtualKey key) {
  switch (key) {
    case TVirtualKey::Minus:
      SlowDown();
      break;
    case TVirtualKey::Plus:
      SpeedUp();
      break;
    case TVirtualKey::Period:
      SingleFrame();
      return true;
    default:
      return false;
  }
  // Only minus and plus get here; Form2 is null until the measuring window is first wanted.
  if (Form2) Form2->ShowClock();
  return true;
}

const char* TempoCaption(TTempo tempo) {
  switch (tempo) {
    case TTempo::Full:
      return "1";
    case TTempo::Half:
      return "½";
    case TTempo::Quarter:
      return "¼";
    case TTempo::Eighth:
      return "⅛";
  }
  // Reached only by a value outside the cases above.
  return "1";
}

std::string RateText(int framesPerSecond, bool keepsUp, TLanguage language) {
  char text[128];
  // The chosen text is itself the format, so in each language it must take one int; past 127 bytes
  // the result is cut.
  std::snprintf(text, sizeof text,
                Text(keepsUp ? TText::FramesPerSecond : TText::CannotKeepUp, language),
                framesPerSecond);
  return text;
}

std::string RateText(TLanguage language) {
  return RateText(ModelClock.FramesInLastSecond(), ModelClock.KeepsUp(), language);
}

}  // namespace raumwogen
