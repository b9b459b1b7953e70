#include "render/commands.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "loop/settings.h"
#include "render/command_runs.h"
#include "render/output_clashes.h"
#include "view/mesh_drawing.h"

namespace raumwogen {

namespace {

struct TRange {
  long long Low, High;
};

// One row a command: how the parser reads it, how --help lists it and what it does.
struct TSyntax {
  const char* Word;
  TCommand::TKind Kind;
  int Numbers;        // how many whole numbers follow
  TRange Range[3];    // each one's range
  bool Switch;        // takes on|off
  bool File;          // takes a file name
  bool Prefix;        // takes a file name prefix, before its numbers
  const char* Usage;  // the command with its arguments, as --help shows it
  const char* Help;   // what it does; lines after the first are indented under it; {range}
                      // stands for the last number's range
  TRunCommand Run;    // what it does, command_runs.h
  const char* Word2 = nullptr;  // a second word that must follow, as "off" in "marker off"
};

constexpr long long MaxFrames = 1000000000;
constexpr long long MaxRecordedFrames = 100000;
constexpr TRange Node = {1, 91};
constexpr long long MaxScale = (long long)MaxPictureScale;
constexpr TRange SpectrumFrames = {256, 1000000};
// "angles" takes the three rotation bars at once.
static_assert(AngleXBar.Min == AngleYBar.Min && AngleXBar.Min == AngleZBar.Min &&
              AngleXBar.Max == AngleYBar.Max && AngleXBar.Max == AngleZBar.Max);

// One row a command, kept as a table.
// clang-format off
constexpr TSyntax Syntax[] = {
    {"frames", TCommand::Frames, 1, {{0, MaxFrames}}, false, false, false,
     "frames N", "compute N frames ({range})",
     RunFrames},
    {"speed", TCommand::Speed, 1, {{SpeedBar.Min, SpeedBar.Max}}, false, false, false,
     "speed P", "orbital speed bar to P ({range})",
     RunSpeed},
    {"mass", TCommand::Mass, 1, {{MassBar.Min, MassBar.Max}}, false, false, false,
     "mass P", "mass bar to P ({range})",
     RunMass},
    {"cross-grid", TCommand::CrossGrid, 0, {}, true, false, false,
     "cross-grid on|off", "tick or clear \"Kreuzgitter\"; redraws if the tick changed",
     RunCrossGrid},
    {"angles", TCommand::Angles, 3,
     {{AngleXBar.Min, AngleXBar.Max}, {AngleYBar.Min, AngleYBar.Max}, {AngleZBar.Min, AngleZBar.Max}},
     false, false, false,
     "angles X Y Z", "rotation bars to X, Y, Z (each {range}); each bar that\n"
                     "moves turns and redraws the net at once",
     RunAngles},
    {"zoom", TCommand::Zoom, 1, {{ZoomBar.Min, ZoomBar.Max}}, false, false, false,
     "zoom P", "zoom bar to P ({range}); redraws if it changed",
     RunZoom},
    {"view-reset", TCommand::ViewReset, 0, {}, false, false, false,
     "view-reset", "\"Ruecksetzen\": {view}",
     RunViewReset},
    {"reset", TCommand::Reset, 0, {}, false, false, false,
     "reset", "\"Null\": the net at rest, a new run from time 0",
     RunReset},
    {"start-masses", TCommand::StartMasses, 0, {}, false, false, false,
     "start-masses", "\"Massen bewegen\": the masses orbit, a new run from time 0",
     RunStartMasses},
    {"stop-masses", TCommand::StopMasses, 0, {}, false, false, false,
     "stop-masses", "\"Massen stoppen\": the masses rest again",
     RunStopMasses},
    {"dump", TCommand::Dump, 0, {}, false, true, false,
     "dump FILE", "'simtime H', then 'I J Z V' for J = 1..91, I = 1..91",
     RunDump},
    {"rotated", TCommand::Rotated, 0, {}, false, true, false,
     "rotated FILE", "'I J X Y Z' of the rotated net for J = 1..91, I = 1..91",
     RunRotated},
    {"points", TCommand::Points, 0, {}, false, true, false,
     "points FILE", "'I J X Y' screen points (integers) for J = 1..91, I = 1..91",
     RunPoints},
    {"png", TCommand::Png, 0, {}, false, true, false,
     "png FILE", "the picture as PNG: 800 x 600, times the scale",
     RunPng},
    {"scale", TCommand::Scale, 1, {{1, MaxScale}}, false, false, false,
     "scale S", "draw the picture S times as large ({range}): 800*S x 600*S\n"
                "pixels, the same net projected at S times the size, its lines\n"
                "S pixels wide; redraws if it changed",
     RunScale},
    {"record", TCommand::Record, 1, {{1, MaxRecordedFrames}}, false, false, true,
     "record PREFIX N", "compute N frames ({range}) and write each as a PNG:\n"
                        "PREFIX00001.png, PREFIX00002.png, ... (six digits for\n"
                        "N = 100000); PREFIX may lead into a folder that exists,\n"
                        "as in out/ or out/wave-",
     RunRecord},
    {"probe", TCommand::Probe, 2, {Node, Node}, false, true, false,
     "probe I J FILE", "from here on, a row for node (I, J) (each {range}) for\n"
                       "every frame computed: 'frame,simtime,z,v', the frame's\n"
                       "number since the start, SimTime, Z and V as the frame\n"
                       "leaves them; FILE ending in .svg: a plot of Z over time;\n"
                       "written once all commands have run",
     RunProbe},
    {"spectrum", TCommand::Spectrum, 3, {Node, Node, SpectrumFrames}, false, true, false,
     "spectrum I J N FILE", "compute N frames ({range}), then the power\n"
                            "spectrum of node (I, J)'s Z over them as CSV,\n"
                            "'frequency,orbit_multiple,power' (FILE ending in .svg: a\n"
                            "plot); prints the strongest frequency (on standard error\n"
                            "if a command of the line writes to -)",
     RunSpectrum},
    {"marker", TCommand::Marker, 2, {Node, Node}, false, false, false,
     "marker I J", "a small red ring at node (I, J) (each {range}) over the\n"
                   "mesh, as the window marks its wave meter's probe; redraws",
     RunMarker},
    {"marker", TCommand::MarkerOff, 0, {}, false, false, false,
     "marker off", "no marker; redraws",
     RunMarkerOff, "off"},
};
// clang-format on

const char* const HelpStart =
    "usage: raumwogen-render [COMMAND ARGUMENTS]...\n"
    "       raumwogen-render --help | --version\n"
    "\n"
    "Runs the Raumwogen membrane without a window. It starts as the window does after\n"
    "it opens (speed {speed}, mass {mass}, {view}, cross grid on, masses\n"
    "resting, the net at rest, no frame computed yet), then carries out the commands in\n"
    "order. The whole command line is checked before anything runs.\n"
    "\n";

const char* const HelpEnd =
    "\n"
    "Extended values are printed exactly, as C99 hexadecimal floats (%La); read them\n"
    "back with strtold. A probe's CSV has them in decimal with 21 significant digits,\n"
    "which strtold reads back to the same value. FILE - is standard output. Files\n"
    "appear whole or not at all; two outputs into one file (by its real path, a\n"
    "record's pictures included) are refused. Plots are in German, in English where\n"
    "LANGUAGE, LC_ALL, LC_MESSAGES or LANG asks for it.\n"
    "Example: start-masses frames 600 probe 46 66 z.csv spectrum 46 66 4096 p.svg\n"
    "When standard error is a terminal, record, and frames and spectrum from 10000\n"
    "on, show a progress line there.\n"
    "Exit status: 0 done, 1 a file could not be written, 2 bad command line;\n"
    "130, 143, 129 ended by SIGINT, SIGTERM, SIGHUP, no unfinished file left.\n";

// Row k of the table is the command of kind k, so that a command finds its row at once.
constexpr bool EveryKindInItsRow() {
  int row = 0;
  for (const TSyntax& syntax : Syntax)
    if (syntax.Kind != row++) return false;
  return row == TCommand::MarkerOff + 1;
}
static_assert(EveryKindInItsRow());

const TSyntax& SyntaxOf(TCommand::TKind kind) {
  return Syntax[kind];
}

// The words of every command, for the message on an unknown one.
std::string CommandWords() {
  std::string words;
  const char* last = "";
  for (const TSyntax& syntax : Syntax) {
    // Rows of one word stand together ("marker I J", "marker off").
    if (std::strcmp(syntax.Word, last) != 0)
      words += (words.empty() ? "" : ", ") + std::string(syntax.Word);
    last = syntax.Word;
  }
  return words;
}

}  // namespace

namespace {

// The text with {speed}, {mass} and {view} replaced by the start positions of the bars and
// {range} by `range`, so that --help says what the table and the window's design say.
std::string FillIn(const char* text, TRange range = {}) {
  const auto number = [](long long value) { return std::to_string(value); };
  const std::pair<const char*, std::string> fields[] = {
      {"{speed}", number(SpeedBar.Start)},
      {"{mass}", number(MassBar.Start)},
      {"{view}", "rotation " + number(AngleXBar.Start) + " " + number(AngleYBar.Start) + " " +
                     number(AngleZBar.Start) + ", zoom " + number(ZoomBar.Start)},
      {"{range}", number(range.Low) + " .. " + number(range.High)},
  };
  std::string filled = text;
  for (const auto& [field, value] : fields) {
    for (auto at = filled.find(field); at != std::string::npos; at = filled.find(field, at))
      filled.replace(at, std::strlen(field), value);
  }
  return filled;
}

}  // namespace

std::string HelpText() {
  constexpr std::size_t UsageColumns = 22;
  std::string text = FillIn(HelpStart);
  for (const TSyntax& syntax : Syntax) {
    std::string usage = std::string("  ") + syntax.Usage;
    usage.resize(std::max(usage.size() + 1, UsageColumns), ' ');
    text += usage;
    const std::string help =
        FillIn(syntax.Help, syntax.Numbers ? syntax.Range[syntax.Numbers - 1] : TRange{});
    for (std::size_t line = 0; line < help.size();) {
      const std::size_t end = std::min(help.find('\n', line), help.size());
      if (line != 0) text += std::string(UsageColumns, ' ');
      text.append(help, line, end - line).push_back('\n');
      line = end + 1;
    }
  }
  return text + HelpEnd;
}

namespace {

std::string Allowed(TRange range) {
  return "a whole number from " + std::to_string(range.Low) + " to " + std::to_string(range.High);
}

// What a command needs when its numbers are missing: "a whole number from 1 to 91", "3
// numbers, each …", or each number by its name in the usage when their ranges differ.
std::string NeededNumbers(const TSyntax& syntax) {
  if (syntax.Numbers == 1) return Allowed(syntax.Range[0]);
  bool same = true;
  for (int n = 1; n < syntax.Numbers; ++n)
    same = same && syntax.Range[n].Low == syntax.Range[0].Low &&
           syntax.Range[n].High == syntax.Range[0].High;
  const std::string count = std::to_string(syntax.Numbers) + " numbers";
  if (same) return count + ", each " + Allowed(syntax.Range[0]);
  std::string names = syntax.Usage, text = count + ":";
  std::size_t at = names.find(' ');
  for (int n = 0; n < syntax.Numbers; ++n) {
    const std::size_t end = names.find(' ', at + 1);
    text += (n ? ", " : " ") + names.substr(at + 1, end - at - 1) + " " + Allowed(syntax.Range[n]);
    at = end;
  }
  return text;
}

// ", or \"marker off\"" for a command that has a form with a second word.
std::string AnotherForm(const TSyntax& syntax) {
  for (const TSyntax& other : Syntax)
    if (other.Word2 && &other != &syntax && std::strcmp(other.Word, syntax.Word) == 0)
      return std::string(", or \"") + other.Usage + "\"";
  return "";
}

// A whole number in plain decimal: an optional minus sign and up to 18 digits.
bool ParseWholeNumber(const std::string& text, long long& value, bool& tooLong) {
  std::size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
  if (at == text.size()) return false;
  tooLong = false;
  long long magnitude = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    if (i - at >= 18) tooLong = true;
    if (!tooLong) magnitude = magnitude * 10 + (text[i] - '0');
  }
  value = at ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool ParseCommands(const std::vector<std::string>& arguments, std::vector<TCommand>& commands,
                   std::string& error) {
  commands.clear();
  // The outputs so far, each with the words of its command.
  std::vector<std::pair<TOutputPlace, std::string>> outputs;
  for (std::size_t at = 0; at < arguments.size();) {
    const std::size_t start = at;
    const std::string& word = arguments[at];
    const TSyntax* syntax = nullptr;
    for (const TSyntax& candidate : Syntax) {
      if (word != candidate.Word) continue;
      // A row with a second word is the command when that word follows.
      if (!candidate.Word2) {
        if (!syntax) syntax = &candidate;
      } else if (at + 1 < arguments.size() && arguments[at + 1] == candidate.Word2) {
        syntax = &candidate;
        break;
      }
    }
    if (!syntax) {
      error = "unknown command \"" + word + "\"; commands are " + CommandWords() + " (see --help)";
      return false;
    }
    at += syntax->Word2 ? 2 : 1;
    TCommand command;
    command.Kind = syntax->Kind;
    if (syntax->Prefix) {
      if (at == arguments.size() || arguments[at].empty() || arguments[at] == "-") {
        error = std::string("\"") + syntax->Word +
                "\" needs a file name prefix (not -), then the number of frames";
        return false;
      }
      command.File = arguments[at++];
    }
    for (int n = 0; n < syntax->Numbers; ++n, ++at) {
      if (at == arguments.size()) {
        error = std::string("\"") + syntax->Word + "\" needs " + NeededNumbers(*syntax) +
                AnotherForm(*syntax);
        return false;
      }
      const std::string& text = arguments[at];
      long long value = 0;
      bool tooLong = false;
      if (!ParseWholeNumber(text, value, tooLong)) {
        error = std::string(syntax->Word) + ": \"" + text +
                "\" is not a whole number; allowed: " + Allowed(syntax->Range[n]);
        return false;
      }
      if (tooLong || value < syntax->Range[n].Low || value > syntax->Range[n].High) {
        error = std::string(syntax->Word) + ": " + text +
                " is out of range; allowed: " + Allowed(syntax->Range[n]);
        return false;
      }
      command.Number[n] = value;
    }
    if (syntax->Switch) {
      if (at == arguments.size() || (arguments[at] != "on" && arguments[at] != "off")) {
        error = std::string(syntax->Word) + ": " +
                (at == arguments.size() ? std::string("missing") : "\"" + arguments[at] + "\"") +
                "; allowed: on or off";
        return false;
      }
      command.Number[0] = arguments[at++] == "on";
    }
    if (syntax->File) {
      if (at == arguments.size() || arguments[at].empty()) {
        error =
            std::string("\"") + syntax->Word + "\" needs a file name (or - for standard output)";
        return false;
      }
      command.File = arguments[at++];
    }
    // Two outputs into one file would leave only the last one's data.
    if (!command.File.empty() && command.File != "-") {
      std::string words;
      for (std::size_t n = start; n < at; ++n)
        words += (n == start ? "" : " ") + arguments[n];
      const long long pictures = command.Kind == TCommand::Record ? command.Number[0] : 0;
      const TOutputPlace place = PlaceOf(command.File, pictures);
      for (const auto& [earlier, earlierWords] : outputs) {
        std::string clash;
        if (!OutputsClash(earlier, place, command.File, clash)) continue;
        error =
            "\"" + earlierWords + "\" and \"" + words + "\" " +
            (clash.empty() ? std::string("have the same prefix") : "both write \"" + clash + "\"") +
            "; each output needs a file of its own";
        return false;
      }
      outputs.emplace_back(place, words);
    }
    commands.push_back(command);
  }
  return true;
}

namespace {
// A command line whose outputs go to standard output keeps it for their data alone; the
// spectrum's summary then goes to standard error.
bool StandardOutputCarriesData(const std::vector<TCommand>& commands) {
  return std::any_of(commands.begin(), commands.end(),
                     [](const TCommand& command) { return command.File == "-"; });
}
}  // namespace

int RunCommands(const std::vector<TCommand>& commands, std::string& error,
                const TProgress& progress) {
  TCommandRun run{{}, error, progress, StandardOutputCarriesData(commands)};
  for (const TCommand& command : commands)
    if (!SyntaxOf(command.Kind).Run(command, run)) return 1;
  for (const auto& probe : run.Probes)
    if (!probe->Finish(error)) return 1;
  return 0;
}

}  // namespace raumwogen
