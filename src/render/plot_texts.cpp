/*
 * Holds the words of the plots in each language and finds the language to use. PlotLanguage turns
 * environment variables into a list of tags for ChooseLanguage; its result then goes into PlotText
 * and DecimalSeparator. PlotText indexes the table directly by enum value, so the checks at
 * compile time are what keep its lookups correct.
 */
#include "render/plot_texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Emscripten gives a program an environment of its own; the user's is Node.js's.
EM_JS(int, NodeEnvironmentValue, (const char* name, char* value, int size), {
  var text = process.env[UTF8ToString(name)] || "";
  stringToUTF8(text, value, size);
  return lengthBytesUTF8(text);
});
#endif

namespace raumwogen {

namespace {

// Texts is indexed by int(TLanguage), so its entries must stand in the order of that enum.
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
};
// The array takes its length from its rows, so a text added to the enum without a row stops the
// build here instead of letting PlotText read past the end.
static_assert(sizeof(PlotTextTable) / sizeof(PlotTextTable[0]) == std::size_t(TPlotText::Count),
              "one row for every text");

// Two swapped rows would pass the count above and make PlotText return the wrong words; comparing
// each Id with its index catches that.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < sizeof(PlotTextTable) / sizeof(PlotTextTable[0]); ++i) {
    if (PlotTextTable[i].Id != TPlotText(i)) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "the rows stand in the order of TPlotText");

std::string EnvironmentValue(const char* name) {
#ifdef __EMSCRIPTEN__
  // Measured first with size 0, then filled; the extra byte in the second call is for the
  // terminating zero.
  std::string value(std::size_t(NodeEnvironmentValue(name, nullptr, 0)), '\0');
  NodeEnvironmentValue(name, value.data(), int(value.size()) + 1);
  return value;
#else
  const char* value = std::getenv(name);
  return value ? value : "";
#endif
}

}  // namespace

TLanguage PlotLanguage() {
  std::vector<std::string> preferred;
  const std::string list = EnvironmentValue("LANGUAGE");
  if (!list.empty()) {
    // An empty entry, as in "de::en", is passed on as an empty tag.
    for (std::size_t start = 0; start <= list.size();) {
      const std::size_t end = std::min(list.find(':', start), list.size());
      preferred.push_back(list.substr(start, end - start));
      start = end + 1;
    }
  } else {
    // The first variable that is set decides alone: with LC_ALL=fr and LANG=en only "fr" is passed
    // on.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      std::string tag = EnvironmentValue(name);
      if (tag.empty()) continue;
      preferred.push_back(std::move(tag));
      break;
    }
  }
  return ChooseLanguage(preferred);
}

// The pointer is to a string literal: it stays valid for the whole run and must not be freed.
// TPlotText::Count is no valid argument, as it has no row.
const char* PlotText(TPlotText text, TLanguage language) {
  return PlotTextTable[int(text)].Texts[int(language)];
}

char DecimalSeparator(TLanguage language) {
  return language == TLanguage::German ? ',' : '.';
}

}  // namespace raumwogen
