// The model's clock in the windows: its keys, and what they say of the tempo and of the rate
// the frames kept.
#pragma once

#include <string>

#include "loop/language.h"
#include "loop/model_clock.h"
#include "platform/control.h"

namespace raumwogen {

/// The clock's keys in either window: "-" slower, "+" faster, "." one frame while paused;
/// true if `key` is one of them. The measuring window shows the new tempo.
bool ClockKeyDown(TVirtualKey key);

/// The tempo as its row shows it: "1", "½", "¼", "⅛".
const char* TempoCaption(TTempo tempo);

/// The rate kept over the last second: "60 Bilder/s" ("60 frames/s"), and where the device
/// falls behind "45 Bilder/s: das Gerät kommt nicht mit".
std::string RateText(int framesPerSecond, bool keepsUp, TLanguage language);

/// The same for the model's clock as it stands.
std::string RateText(TLanguage language);

}  // namespace raumwogen
