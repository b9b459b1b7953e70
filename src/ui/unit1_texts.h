// The window's texts in every language it has: one table, one row per text, a column per
// language. German is the window's own language; the others are translations of it.
#pragma once

#include <initializer_list>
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
  // The measuring window.
  MeterTitle,
  MeterHint,  ///< the drawing area's hint: how to place the probe
  DisplacementAxis,
  TimeAxis,
  SpectrumTitle,
  FrequencyAxis,
  HistoryPlot,       ///< what a screen reader calls the history plot
  SpectrumPlot,      ///< ... and the spectrum
  FramesLeft,        ///< %d: frames still to come before the first spectrum
  FramesLeftValue,   ///< %d and %d: frames computed, frames needed
  SpectrumProgress,  ///< what a screen reader calls the progress bar
  SaveData,
  SavePicture,
  RepeatWithTool,
  Copy,
  CloseMeter,
  CsvFiles,
  SvgFiles,
  DataFileName,
  PictureFileName,
  Saved,     ///< %s: where the file went
  NotSaved,  ///< %s: why
  Copied,
  NotCopied,
  CopyStateLink,  ///< the button that copies the present state as a link
  StateLinkCopied,
  StateLinkNotCopied,
  // The model's clock, as the measuring window shows it.
  TempoRow,         ///< the row of tempos
  FramesPerSecond,  ///< %d: the frames computed over the last second
  CannotKeepUp,     ///< %d: the same, where the device falls behind
  TempoValue,       ///< %s: the tempo, as the row says it
  Listen,
  NoSoundDevice,  ///< "Hören" where there is no sound device
  // What of a start link (or the desktop's command line) was left out.
  LinkLeftOut,      ///< before the words
  LinkUnknownWord,  ///< after a word the window does not know
  LinkAllowed,      ///< %s: what the word allows
  Count,
};

/// A text in `language`, UTF-8.
const char* Text(TText text, TLanguage language);

/// `pattern` with each "%d" replaced by the next of `numbers`.
std::string Fill(const char* pattern, std::initializer_list<int> numbers);
/// `pattern` with its "%s" replaced by `words`.
std::string Fill(const char* pattern, const std::string& words);

/// The name of a picture of the window's assets in `language`: "info.jpg" is German,
/// "info_en.jpg" English.
std::string LocalAsset(const char* asset, TLanguage language);

}  // namespace raumwogen
