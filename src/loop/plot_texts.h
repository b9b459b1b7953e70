// The plots' texts in every language the window has: one table, one row per text, a column
// per language, German first as the window's own.
#pragma once

#include "loop/language.h"

namespace raumwogen {

enum class TPlotText {
  ProbeTitle,     // followed by " (I, J)"
  SpectrumTitle,  // followed by " (I, J)"
  Time,
  Displacement,
  Frequency,
  Power,
  OrbitMultiples,
  OrbitalFrequency,  // each mark followed by its frequency
  TwiceOrbital,
  Strongest,
  Frames,  // "Bilder 301–1324", "1024 Bilder"
  NoFrame,
  OrbitalSpeed,
  Mass,
  CrossGrid,
  On,
  Off,
  OnAndOff,
  Masses,
  Resting,
  Orbiting,
  RestingAndOrbiting,
  Count
};

/// A text in `language`, UTF-8.
const char* PlotText(TPlotText text, TLanguage language);

/// The decimal separator of `language`: a comma in German, a point in English.
char DecimalSeparator(TLanguage language);

}  // namespace raumwogen
