/*
 * Turns a text's number and a language into the words the windows show. The texts stand in one
 * constant table whose rows and columns are addressed directly by enum values, so a lookup needs
 * no search, and two checks at compile time keep the rows matched to the enum. Texts with open
 * places pass from Text through one of the two Fill functions, which insert numbers or words
 * before a control shows them. LocalAsset makes the same choice of language for picture files, by
 * changing the file's name instead of reading the table.
 */
#include "ui/unit1_texts.h"

#include <cstddef>
#include <cstring>

namespace raumwogen {

namespace {

// One row of the table. The rows are plain constants, so the compiler can walk through them in the
// checks below.
struct TTextRow {
  // Read only by the order check: the lookup goes by the row's position and does not compare this
  // value.
  TText Id;
  // The column is the language's numeric value, so the strings must stand in the order of
  // TLanguage. A row with too few strings still compiles and holds null pointers in the remaining
  // columns; neither check below notices that.
  const char* Texts[LanguageCount];  // German, English
};

// German stands as the window's design has it and does not change; a third language is
// one more column here and a picture of its own.
constexpr TTextRow TextTable[] = {
    {TText::Title, {"Raumwogen", "Raumwogen"}},
    {TText::OrbitalSpeed, {"Umlaufgeschwindigkeit", "Orbital speed"}},
    {TText::Mass, {"Masse", "Mass"}},
    {TText::Small, {"klein", "small"}},
    {TText::Large, {"groß", "large"}},
    {TText::Reset, {"Null", "Reset"}},
    {TText::Pause, {"Pause", "Pause"}},
    {TText::Continue, {"Weiter", "Continue"}},
    {TText::MoveMasses, {"Massen bewegen", "Move masses"}},
    {TText::StopMasses, {"Massen stoppen", "Stop masses"}},
    {TText::CloseInfo, {"Infobox schließen", "Close info box"}},
    {TText::Zoom, {"Zoom", "Zoom"}},
    {TText::Rotate, {"Drehen", "Rotate"}},
    {TText::GraphicalDisplay, {"graphische Darstellung", "Graphical display"}},
    {TText::ViewReset, {"Rücksetzen", "Reset view"}},
    {TText::CrossGrid, {"Kreuzgitter", "Cross grid"}},
    {TText::Exit, {"Ende", "Exit"}},
    {TText::Info, {"Info", "Info"}},
    {TText::DrawingArea, {"Membran", "Membrane"}},
    {TText::RotateAboutX, {"Drehen um X", "Rotate about X"}},
    {TText::RotateAboutY, {"Drehen um Y", "Rotate about Y"}},
    {TText::RotateAboutZ, {"Drehen um Z", "Rotate about Z"}},
    {TText::OneDegree, {"%d Grad", "%d degree"}},
    {TText::Degrees, {"%d Grad", "%d degrees"}},
    {TText::ZoomFactor, {"Faktor %d,%d", "factor %d.%d"}},
    {TText::MassesResting,
     {"Die Membran als blaues Drahtgitter: die beiden Massen ruhen, die Rechnung läuft.",
      "The membrane as a blue wire mesh: the two masses rest, the computation runs."}},
    {TText::MassesOrbiting,
     {"Die Membran als blaues Drahtgitter: die beiden Massen umkreisen einander, die Rechnung "
      "läuft.",
      "The membrane as a blue wire mesh: the two masses orbit each other, the computation "
      "runs."}},
    {TText::MassesRestingPaused,
     {"Die Membran als blaues Drahtgitter: die beiden Massen ruhen, die Rechnung ist angehalten.",
      "The membrane as a blue wire mesh: the two masses rest, the computation is paused."}},
    {TText::MassesOrbitingPaused,
     {"Die Membran als blaues Drahtgitter: die beiden Massen umkreisen einander, die Rechnung "
      "ist angehalten.",
      "The membrane as a blue wire mesh: the two masses orbit each other, the computation is "
      "paused."}},
    {TText::InfoParagraphStart,
     {"Das Programm berechnet, wie sich Störungen auf einem Netz aus 71\u00a0×\u00a071 "
      "miteinander gekoppelten Pendeln (harmonischen Oszillatoren) ausbreiten. Dazu löst es für "
      "jedes einzelne Pendel Schritt für Schritt eine Bewegungsgleichung. Für ein Pendel in der "
      "Mitte des Netzes, das über vier Kopplungen mit seinen Nachbarn verbunden ist, lautet sie:",
      "The program computes how disturbances spread over a net of 71\u00a0×\u00a071 pendulums "
      "coupled to each other (harmonic oscillators). To do so, it solves an equation of motion "
      "for every single pendulum, step by step. For a pendulum in the middle of the net, joined "
      "to its neighbours by four couplings, it reads:"}},
    {TText::InfoEquation,
     {"ẍ(i,j) = −(D/m)·x(i,j) + k·(x(i−1,j) + x(i+1,j) + x(i,j−1) + x(i,j+1) − 4·x(i,j))",
      "ẍ(i,j) = −(D/m)·x(i,j) + k·(x(i−1,j) + x(i+1,j) + x(i,j−1) + x(i,j+1) − 4·x(i,j))"}},
    {TText::InfoParagraphEnd,
     {"Dabei ist k die Kopplungskonstante und D/m die Richtgröße D eines Pendels geteilt durch "
      "seine Masse m. Dieses Gummituchmodell zeigt die Wirkung zweier Massen, die sich "
      "umeinander drehen: Ihre Bewegung stört die Membran periodisch, und diese Störung erzeugt "
      "Wellen, deren Frequenz doppelt so groß ist wie die Umlauffrequenz der beiden Massen. "
      "Die Umlaufgeschwindigkeit und die Größe der Massen lassen sich in festgelegten Grenzen "
      "verändern.",
      "Here k is the coupling constant and D/m the restoring constant D of a pendulum divided "
      "by its mass m. This rubber-sheet model shows the effect of two masses rotating about "
      "each other: their motion disturbs the membrane periodically, and this disturbance makes "
      "waves whose frequency is twice the orbital frequency of the two masses. The orbital "
      "speed and the size of the masses can be varied within set limits."}},
    {TText::InfoSignature,
     {"Raumwogen – ein Modell für den Unterricht", "Raumwogen – a model for the classroom"}},
    {TText::MeterTitle, {"Messung", "Measurement"}},
    {TText::MeterHint,
     {"Tippen Sie auf das Netz, um dort zu messen", "Tap the sheet to measure there"}},
    {TText::DisplacementAxis, {"Auslenkung Z", "Displacement Z"}},
    {TText::TimeAxis, {"Zeit", "Time"}},
    {TText::SpectrumTitle,
     {"Spektrum – Linien: Umlauffrequenz und ihr Doppeltes",
      "Spectrum – lines: the orbital frequency and its double"}},
    {TText::FrequencyAxis, {"Frequenz", "Frequency"}},
    {TText::HistoryPlot, {"Auslenkung Z über der Zeit", "Displacement Z over time"}},
    {TText::SpectrumPlot, {"Spektrum", "Spectrum"}},
    {TText::FramesLeft,
     {"Noch %d Bilder bis zur ersten Frequenz", "%d more frames until the first frequency"}},
    {TText::FramesLeftValue, {"%d von %d Bildern", "%d of %d frames"}},
    {TText::SpectrumProgress,
     {"Bilder bis zur ersten Frequenz", "Frames until the first frequency"}},
    {TText::SaveData, {"Daten speichern", "Save data"}},
    {TText::SavePicture, {"Bild speichern", "Save picture"}},
    {TText::RepeatWithTool, {"Mit dem Werkzeug wiederholen", "Repeat with the tool"}},
    {TText::Copy, {"Kopieren", "Copy"}},
    {TText::CloseMeter, {"Schließen", "Close"}},
    {TText::CsvFiles, {"CSV-Dateien", "CSV files"}},
    {TText::SvgFiles, {"SVG-Bilder", "SVG pictures"}},
    {TText::DataFileName, {"messung.csv", "measurement.csv"}},
    {TText::PictureFileName, {"messung.svg", "measurement.svg"}},
    {TText::Saved, {"Gespeichert: %s", "Saved: %s"}},
    {TText::NotSaved, {"Nicht gespeichert: %s", "Not saved: %s"}},
    {TText::Copied, {"Befehl kopiert", "Command copied"}},
    {TText::NotCopied,
     {"Die Zwischenablage nahm den Befehl nicht an", "The clipboard did not take the command"}},
    {TText::CopyStateLink, {"Link zu diesem Zustand", "Link to this state"}},
    {TText::StateLinkCopied, {"Link kopiert", "Link copied"}},
    {TText::StateLinkNotCopied,
     {"Die Zwischenablage nahm den Link nicht an", "The clipboard did not take the link"}},
    {TText::TempoRow, {"Tempo", "Speed"}},
    {TText::FramesPerSecond, {"%d Bilder/s", "%d frames/s"}},
    {TText::CannotKeepUp,
     {"%d Bilder/s: das Gerät kommt nicht mit", "%d frames/s: this device cannot keep up"}},
    {TText::TempoValue, {"Tempo %s", "Speed %s"}},
    {TText::Listen, {"Hören", "Listen"}},
    {TText::NoSoundDevice, {"Hören: kein Tongerät", "Listen: no sound device"}},
    {TText::LinkLeftOut, {"Aus dem Link nicht übernommen:", "Left out of the link:"}},
    {TText::LinkUnknownWord, {"unbekannt", "unknown"}},
    {TText::LinkAllowed, {"erlaubt: %s", "allowed: %s"}},
};
// Count stands last in TText, so its value is the number of texts before it. A text added without
// its row, or a row without its text, stops the build here; with a row too few, a lookup of the
// last text would read past the table.
static_assert(sizeof(TextTable) / sizeof(TextTable[0]) == std::size_t(TText::Count),
              "one row for every text");

// Compares each row's Id with its index. If the rows of Small and Large were swapped, the table's
// length would still be right, but row 3 would hold Large where TText(3) is Small, and the result
// would be false.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < sizeof(TextTable) / sizeof(TextTable[0]); ++i) {
    if (TextTable[i].Id != TText(i)) return false;
  }
  return true;
}
// The length check cannot see swapped rows, or one row doubled while another is absent. Either
// would compile and put the wrong words on a control, so a new text must go to the same place in
// the enum and in the table.
static_assert(RowsInOrder(), "the rows stand in the order of TText");

}  // namespace

// Both values are used as indexes without a range check: `text` must be a real text, not Count,
// and `language` one of the table's columns. The result points to a string literal, so it stays
// valid while the program runs and the caller does not free it.
const char* Text(TText text, TLanguage language) {
  return TextTable[int(text)].Texts[int(language)];
}

// Goes through the pattern once and copies the bytes between the places unchanged, so UTF-8
// letters survive. "%d von %d Bildern" with {12, 40} becomes "12 von 40 Bildern". Surplus numbers
// are ignored, and surplus places stay in the text as "%d". It is not printf: widths and other
// formats are copied as they stand.
std::string Fill(const char* pattern, std::initializer_list<int> numbers) {
  std::string text;
  const int* next = numbers.begin();
  for (const char* c = pattern; *c; ++c) {
    // At the pattern's last character c[1] is the terminating zero, so a lone "%" at the end is
    // copied like any other character.
    if (c[0] == '%' && c[1] == 'd' && next != numbers.end()) {
      text += std::to_string(*next++);
      // Moves to the "d"; the loop's own step then passes it, so neither character of the place
      // reaches the result.
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}

// Fills only the first "%s" and does not look through the inserted words again, so a file name
// that itself contains "%s" or "%d" appears unchanged. A pattern without the place comes back as
// it is.
std::string Fill(const char* pattern, const std::string& words) {
  std::string text = pattern;
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, words);
  return text;
}

// Puts an underscore and the language's code between the stem and the extension. Only the last dot
// counts: "a.b.png" splits into "a.b" and ".png" and becomes "a.b_en.png" in English. A name
// without a dot gets the code at its end.
std::string LocalAsset(const char* asset, TLanguage language) {
  // German pictures carry no code in their names, so the name is returned before it is taken
  // apart.
  if (language == TLanguage::German) return asset;
  const char* dot = std::strrchr(asset, '.');
  const std::string stem = dot ? std::string(asset, dot) : std::string(asset);
  return stem + "_" + LanguageCode(language) + (dot ? dot : "");
}

}  // namespace raumwogen
