/*
 * Finds the words of the plots and the wave meter in a constant table, with the text's id as row
 * and the language as column. Nothing is searched or range-checked at run time; instead, two
 * compile-time checks hold the table to one row per text, in the order of the enum.
 */
#include "loop/plot_texts.h"

#include <cstddef>

namespace raumwogen {

namespace {

// Id serves only the order check below; PlotText does not read it. The columns follow TLanguage,
// and a further language needs a string in every row, because a missing one would become a null
// pointer that neither check notices.
struct TPlotTextRow {
  TPlotText Id;
  const char* Texts[LanguageCount];  // German, English
};

// The words the window uses for its controls stand here as the window has them.
constexpr TPlotTextRow PlotTextTable[] = {
    {TPlotText::ProbeTitle, {"Auslenkung am Knoten", "Displacement at node"}},
    {TPlotText::SpectrumTitle,
     {"Leistungsspektrum der Auslenkung am Knoten", "Power spectrum of the displacement at node"}},
    {TPlotText::Time, {"Zeit", "Time"}},
    {TPlotText::Displacement, {"Auslenkung", "Displacement"}},
    {TPlotText::Frequency,
     {"Frequenz (Schwingungen je Zeiteinheit)", "Frequency (cycles per unit of time)"}},
    {TPlotText::Power, {"Leistung (Auslenkung\u00b2)", "Power (displacement\u00b2)"}},
    {TPlotText::OrbitMultiples,
     {"Vielfache der Umlauffrequenz", "Multiples of the orbital frequency"}},
    {TPlotText::OrbitalFrequency, {"Umlauffrequenz", "orbital frequency"}},
    {TPlotText::TwiceOrbital, {"doppelte Umlauffrequenz", "twice the orbital frequency"}},
    {TPlotText::Strongest, {"st\u00e4rkste Frequenz", "strongest frequency"}},
    {TPlotText::Frames, {"Bilder", "frames"}},
    {TPlotText::NoFrame, {"kein Bild berechnet", "no frame computed"}},
    {TPlotText::OrbitalSpeed, {"Umlaufgeschwindigkeit", "Orbital speed"}},
    {TPlotText::Mass, {"Masse", "Mass"}},
    {TPlotText::CrossGrid, {"Kreuzgitter", "Cross grid"}},
    {TPlotText::On, {"an", "on"}},
    {TPlotText::Off, {"aus", "off"}},
    {TPlotText::OnAndOff, {"an und aus", "on and off"}},
    {TPlotText::Masses, {"Massen", "masses"}},
    {TPlotText::Resting, {"ruhen", "resting"}},
    {TPlotText::Orbiting, {"kreisen", "orbiting"}},
    {TPlotText::RestingAndOrbiting, {"ruhen und kreisen", "resting and orbiting"}},
    {TPlotText::ProbeAt, {"Messpunkt", "Probe"}},
    {TPlotText::SpacingFromCentre, {"Abstand vom Zentrum", "spacing from the centre"}},
    {TPlotText::SpacingsFromCentre, {"Abst\u00e4nde vom Zentrum", "spacings from the centre"}},
    {TPlotText::ReadingStrongest, {"St\u00e4rkste Frequenz", "Strongest frequency"}},
    {TPlotText::PerUnitOfTime, {"pro Zeiteinheit", "per unit of time"}},
    {TPlotText::ReadingOrbital, {"Umlauffrequenz", "the orbital frequency"}},
    {TPlotText::NoOrbitalFrequency,
     {"; die Massen ruhen, es gibt keine Umlauffrequenz",
      "; the masses rest, there is no orbital frequency"}},
    {TPlotText::LastSwing, {"Letzte Schwingung von", "Last swing from"}},
    {TPlotText::SwingTo, {"bis", "to"}},
    {TPlotText::NothingMeasured, {"Noch nichts gemessen", "Nothing measured yet"}},
};
// Count stands last in the enum and so equals the number of texts: an id added without its row
// stops the build here.
static_assert(sizeof(PlotTextTable) / sizeof(PlotTextTable[0]) == std::size_t(TPlotText::Count),
              "one row for every text");

// Catches what the count cannot. If the rows of Time (2) and Displacement (3) were swapped, the
// number of rows would still be right, but the test fails at i = 2.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < sizeof(PlotTextTable) / sizeof(PlotTextTable[0]); ++i) {
    if (PlotTextTable[i].Id != TPlotText(i)) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "the rows stand in the order of TPlotText");
}  // namespace

// For Time in English this reads row 2, column 1. Count is not a text and must not be passed, as
// its row would lie past the end. The result is a string literal, valid for the whole program and
// not to be freed.
const char* PlotText(TPlotText text, TLanguage language) {
  return PlotTextTable[int(text)].Texts[int(language)];
}

char DecimalSeparator(TLanguage language) {
  return language == TLanguage::German ? ',' : '.';
}
}  // namespace raumwogen
