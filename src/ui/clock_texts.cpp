#include "ui/clock_texts.h"

#include <cstdio>

#include "ui/unit1_texts.h"

namespace raumwogen {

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
  return "1";
}

std::string RateText(int framesPerSecond, bool keepsUp, TLanguage language) {
  char text[128];
  std::snprintf(text, sizeof text,
                Text(keepsUp ? TText::FramesPerSecond : TText::CannotKeepUp, language),
                framesPerSecond);
  return text;
}

std::string RateText(TLanguage language) {
  return RateText(ModelClock.FramesInLastSecond(), ModelClock.KeepsUp(), language);
}

}  // namespace raumwogen
