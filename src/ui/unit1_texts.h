// The window's texts in every language it has: one table, one row per text, a column per
// language. German is the window's own language; the others are translations of it.
#pragma once

#include <string>

#include "loop/language.h"

namespace raumwogen {

enum class TText {
  // The captions, as the window's design gives them.
  Title,
  OrbitalSpeed,
  Mass,
  Small,
  Large,
  Reset,
  Pause,
  Continue,
  MoveMasses,
  StopMasses,
  CloseInfo,
  Zoom,
  Rotate,
  GraphicalDisplay,
  ViewReset,
  CrossGrid,
  Exit,
  Info,
  // What a screen reader says of the controls.
  DrawingArea,
  RotateAboutX,
  RotateAboutY,
  RotateAboutZ,
  OneDegree,       ///< %d: the angle
  Degrees,         ///< %d: the angle
  ZoomFactor,      ///< %d and %d: the factor's whole part and its tenths
  MassesResting,   ///< the drawing area while the masses rest and the run goes on
  MassesOrbiting,  ///< ... while they orbit
  MassesRestingPaused,
  MassesOrbitingPaused,
  // The info picture: its paragraph, its equation and its signature line.
  InfoParagraphStart,
  InfoEquation,
  InfoParagraphEnd,
  InfoSignature,
  // What of a start link (or the desktop's command line) was left out.
  LinkLeftOut,      ///< before the words
  LinkUnknownWord,  ///< after a word the window does not know
  LinkAllowed,      ///< %s: what the word allows
  Count,
};

/// A text in `language`, UTF-8.
const char* Text(TText text, TLanguage language);

/// The name of a picture of the window's assets in `language`: "info.jpg" is German,
/// "info_en.jpg" English.
std::string LocalAsset(const char* asset, TLanguage language);

}  // namespace raumwogen
