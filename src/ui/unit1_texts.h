// The window's texts in every language it has: one table, one row per text, a column per
// language. German is the window's own language; the others are translations of it.
#pragma once

#include <string>
#include <vector>

namespace raumwogen {

/// The languages of the table's columns, in their order.
enum class TLanguage { German, English };
constexpr int LanguageCount = 2;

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
  Count,
};

/// The tag of a language as BCP 47 writes it: "de", "en".
const char* LanguageCode(TLanguage language);

/// The first of the user's languages, most preferred first, that the window has; German
/// if it has none of them. A language is taken by its primary tag, so "en-GB",
/// "en_US.UTF-8" and "EN" are English; "C" and "POSIX" name no language.
TLanguage ChooseLanguage(const std::vector<std::string>& preferred);

/// A text in `language`, UTF-8.
const char* Text(TText text, TLanguage language);

/// The name of a picture of the window's assets in `language`: "info.jpg" is German,
/// "info_en.jpg" English.
std::string LocalAsset(const char* asset, TLanguage language);

}  // namespace raumwogen
