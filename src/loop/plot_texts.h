// The texts of the plots and the wave meter in every language the window has: one table, one row
// per text, a column per language, German first as the window's own.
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
  // The wave meter's.
  ProbeAt,  // followed by " (I, J), R " and one of the next two
  SpacingFromCentre,
  SpacingsFromCentre,
  ReadingStrongest,  // followed by the frequency and the next
  PerUnitOfTime,
  ReadingOrbital,      // after " = 2,00 × "
  NoOrbitalFrequency,  // in place of " = …"
  LastSwing,           // followed by the lowest Z, the next and the highest
  SwingTo,
  NothingMeasured,
  Count
};

/// A text in `language`, UTF-8.
const char* PlotText(TPlotText text, TLanguage language);

/// The decimal separator of `language`: a comma in German, a point in English.
char DecimalSeparator(TLanguage language);

}  // namespace raumwogen
