#include "render/commands.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "render/file_output.h"
#include "render/measurements.h"
#include "render/output_clashes.h"
#include "render/png_writer.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/rotation.h"

namespace raumwogen {

namespace {

struct TRange {
  long long Low, High;
};

// One row a command: how the parser reads it and how --help lists it.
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
};

constexpr long long MaxFrames = 1000000000;
constexpr long long MaxRecordedFrames = 100000;
constexpr TRange Node = {1, 91};
constexpr TRange SpectrumFrames = {256, 1000000};
// "angles" takes the three rotation bars at once.
static_assert(AngleXBar.Min == AngleYBar.Min && AngleXBar.Min == AngleZBar.Min &&
              AngleXBar.Max == AngleYBar.Max && AngleXBar.Max == AngleZBar.Max);

// One row a command, kept as a table.
// clang-format off
const TSyntax Syntax[] = {
    {"frames", TCommand::Frames, 1, {{0, MaxFrames}}, false, false, false,
     "frames N", "compute N frames ({range})"},
    {"speed", TCommand::Speed, 1, {{SpeedBar.Min, SpeedBar.Max}}, false, false, false,
     "speed P", "orbital speed bar to P ({range})"},
    {"mass", TCommand::Mass, 1, {{MassBar.Min, MassBar.Max}}, false, false, false,
     "mass P", "mass bar to P ({range})"},
    {"cross-grid", TCommand::CrossGrid, 0, {}, true, false, false,
     "cross-grid on|off", "tick or clear \"Kreuzgitter\"; redraws if the tick changed"},
    {"angles", TCommand::Angles, 3,
     {{AngleXBar.Min, AngleXBar.Max}, {AngleYBar.Min, AngleYBar.Max}, {AngleZBar.Min, AngleZBar.Max}},
     false, false, false,
     "angles X Y Z", "rotation bars to X, Y, Z (each {range}); each bar that\n"
                     "moves turns and redraws the net at once"},
    {"zoom", TCommand::Zoom, 1, {{ZoomBar.Min, ZoomBar.Max}}, false, false, false,
     "zoom P", "zoom bar to P ({range}); redraws if it changed"},
    {"view-reset", TCommand::ViewReset, 0, {}, false, false, false,
     "view-reset", "\"Ruecksetzen\": {view}"},
    {"reset", TCommand::Reset, 0, {}, false, false, false,
     "reset", "\"Null\": the net at rest, a new run from time 0"},
    {"start-masses", TCommand::StartMasses, 0, {}, false, false, false,
     "start-masses", "\"Massen bewegen\": the masses orbit, a new run from time 0"},
    {"stop-masses", TCommand::StopMasses, 0, {}, false, false, false,
     "stop-masses", "\"Massen stoppen\": the masses rest again"},
    {"dump", TCommand::Dump, 0, {}, false, true, false,
     "dump FILE", "'simtime H', then 'I J Z V' for J = 1..91, I = 1..91"},
    {"rotated", TCommand::Rotated, 0, {}, false, true, false,
     "rotated FILE", "'I J X Y Z' of the rotated net for J = 1..91, I = 1..91"},
    {"points", TCommand::Points, 0, {}, false, true, false,
     "points FILE", "'I J X Y' screen points (integers) for J = 1..91, I = 1..91"},
    {"png", TCommand::Png, 0, {}, false, true, false,
     "png FILE", "the 800 x 600 picture as PNG"},
    {"record", TCommand::Record, 1, {{1, MaxRecordedFrames}}, false, false, true,
     "record PREFIX N", "compute N frames ({range}) and write each as a PNG:\n"
                        "PREFIX00001.png, PREFIX00002.png, ... (six digits for\n"
                        "N = 100000); PREFIX may lead into a folder that exists,\n"
                        "as in out/ or out/wave-"},
    {"probe", TCommand::Probe, 2, {Node, Node}, false, true, false,
     "probe I J FILE", "from here on, a row for node (I, J) (each {range}) for\n"
                       "every frame computed: 'frame,simtime,z,v', the frame's\n"
                       "number since the start, SimTime, Z and V as the frame\n"
                       "leaves them; FILE ending in .svg: a plot of Z over time;\n"
                       "written once all commands have run"},
    {"spectrum", TCommand::Spectrum, 3, {Node, Node, SpectrumFrames}, false, true, false,
     "spectrum I J N FILE", "compute N frames ({range}), then the power\n"
                            "spectrum of node (I, J)'s Z over them as CSV,\n"
                            "'frequency,orbit_multiple,power' (FILE ending in .svg: a\n"
                            "plot); prints the strongest frequency (on standard error\n"
                            "if a command of the line writes to -)"},
};
// clang-format on

const char* const HelpStart =
    "usage: raumwogen-render [COMMAND ARGUMENTS]...\n"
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

// The words of every command, for the message on an unknown one.
std::string CommandWords() {
  std::string words;
  for (const TSyntax& syntax : Syntax)
    words += (words.empty() ? "" : ", ") + std::string(syntax.Word);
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

// One line on a terminal, rewritten in place: "frame 120/500". It is written for the first
// frame, at most every quarter of a second after that, and for the last frame.
class TProgressLine {
 public:
  TProgressLine(std::FILE* stream, long long total) : Stream(stream), Total(total) {}
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;
  // A line left unfinished by a failure is ended, so that the message starts on its own.
  ~TProgressLine() {
    if (Stream && Shown && !Done) std::fputc('\n', Stream);
  }

  void Update(long long frame) {
    if (!Stream) return;
    const auto now = std::chrono::steady_clock::now();
    Done = frame == Total;
    if (Shown && !Done && now - LastShown < std::chrono::milliseconds(250)) return;
    std::fprintf(Stream, Done ? "\rframe %lld/%lld\n" : "\rframe %lld/%lld", frame, Total);
    std::fflush(Stream);
    Shown = true;
    LastShown = now;
  }

 private:
  std::FILE* const Stream;
  const long long Total;
  bool Shown = false, Done = false;
  std::chrono::steady_clock::time_point LastShown;
};

// A command line whose outputs go to standard output keeps it for their data alone; the
// spectrum's summary then goes to standard error.
bool StandardOutputCarriesData(const std::vector<TCommand>& commands) {
  return std::any_of(commands.begin(), commands.end(),
                     [](const TCommand& command) { return command.File == "-"; });
}

TBitmap& Image1Picture() {
  static TBitmap picture(800, 600, clWhite);
  return picture;
}

// A scroll bar set by the program: its change handler runs only if the position changed.
template <typename THandler>
void SetBar(int& position, long long value, THandler onChange) {
  if (position == value) return;
  position = int(value);
  onChange();
}

// An extended value as printf's %La writes it, the same on every build.
struct THex {
  explicit THex(Extended value) { FormatHex(Text, sizeof Text, value); }
  char Text[40];
};

bool WriteDump(std::FILE* out) {
  std::fprintf(out, "simtime %s\n", THex(SimTime).Text);
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      std::fprintf(out, "%d %d %s %s\n", I, J, THex(Net(I, J).Z).Text, THex(Net(I, J).V).Text);
    }
  }
  return true;
}

bool WriteRotated(std::FILE* out) {
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      const TNode& node = NetRotated(I, J);
      std::fprintf(out, "%d %d %s %s %s\n", I, J, THex(node.X).Text, THex(node.Y).Text,
                   THex(node.Z).Text);
    }
  }
  return true;
}

bool WritePoints(std::FILE* out) {
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      std::fprintf(out, "%d %d %" PRId32 " %" PRId32 "\n", I, J, ScreenPoints(I, J).X,
                   ScreenPoints(I, J).Y);
    }
  }
  return true;
}

}  // namespace

std::string RecordFileName(const std::string& prefix, long long frame, long long count) {
  const int digits = std::max(5, int(std::to_string(count).size()));
  char number[32];
  std::snprintf(number, sizeof number, "%0*lld", digits, frame);
  return prefix + number + ".png";
}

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
      if (word == candidate.Word) syntax = &candidate;
    }
    if (!syntax) {
      error = "unknown command \"" + word + "\"; commands are " + CommandWords() + " (see --help)";
      return false;
    }
    ++at;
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
        error = std::string("\"") + syntax->Word + "\" needs " + NeededNumbers(*syntax);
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
// Frames computed since the tool started: the frame numbers of the probes.
long long FramesComputed = 0;
}  // namespace

void StartModel() {
  OpenModel(Image1Picture());
  FramesComputed = 0;
}

int RunCommands(const std::vector<TCommand>& commands, std::string& error,
                const TProgress& progress) {
  const auto writePng = [](std::FILE* out) { return WritePng(OffscreenBitmap, out); };
  const bool summaryOnError = StandardOutputCarriesData(commands);
  std::vector<std::unique_ptr<TProbe>> probes;
  // Every frame of every command, with a row for each probe.
  const auto frame = [&] {
    RunFrame();
    ++FramesComputed;
    for (const auto& probe : probes)
      if (!probe->Record(FramesComputed, error)) return false;
    return true;
  };
  for (const TCommand& command : commands) {
    const long long* n = command.Number;
    switch (command.Kind) {
      case TCommand::Frames: {
        TProgressLine line(n[0] >= progress.LongFrames ? progress.Stream : nullptr, n[0]);
        for (long long count = 1; count <= n[0]; ++count) {
          if (!frame()) return 1;
          line.Update(count);
        }
        break;
      }
      case TCommand::Record: {
        TProgressLine line(progress.Stream, n[0]);
        for (long long count = 1; count <= n[0]; ++count) {
          if (!frame()) return 1;
          if (!WriteOutputFile(RecordFileName(command.File, count, n[0]), writePng, error))
            return 1;
          line.Update(count);
        }
        break;
      }
      case TCommand::Probe:
        probes.push_back(std::make_unique<TProbe>(int(n[0]), int(n[1]), command.File));
        if (!probes.back()->Open(error)) return 1;
        break;
      case TCommand::Spectrum: {
        std::vector<double> z(static_cast<std::size_t>(n[2]));
        TConditions conditions;
        TProgressLine line(n[2] >= progress.LongFrames ? progress.Stream : nullptr, n[2]);
        for (long long count = 1; count <= n[2]; ++count) {
          if (!frame()) return 1;
          z[std::size_t(count - 1)] = ToDouble(Net(int(n[0]), int(n[1])).Z);
          conditions.Add();
          line.Update(count);
        }
        std::string summary;
        if (!WriteSpectrum(int(n[0]), int(n[1]), z, conditions, command.File, summary, error))
          return 1;
        if (summaryOnError) {
          std::fputs(summary.c_str(), stderr);
        } else if (!WriteOutputFile(
                       "-", [&](std::FILE* out) { return std::fputs(summary.c_str(), out) >= 0; },
                       error)) {
          return 1;
        }
        break;
      }
      case TCommand::Speed:
        // Whatever this stores is never read: the orbit forms its speed itself.
        SetBar(Settings.SpeedPosition, n[0],
               [] { OrbitSpeed = Settings.SpeedPosition * SpeedBarFactor; });
        break;
      case TCommand::Mass:
        Settings.MassPosition = int(n[0]);
        break;
      case TCommand::CrossGrid:
        if (Settings.CrossGrid != (n[0] != 0)) {
          Settings.CrossGrid = n[0] != 0;
          DrawNet();
        }
        break;
      case TCommand::Angles:
        SetBar(Settings.AngleXPosition, n[0], RotateAndDraw);
        SetBar(Settings.AngleYPosition, n[1], RotateAndDraw);
        SetBar(Settings.AngleZPosition, n[2], RotateAndDraw);
        break;
      case TCommand::Zoom:
        SetBar(Settings.ZoomPosition, n[0], DrawNet);
        break;
      case TCommand::ViewReset:
        SetBar(Settings.AngleXPosition, AngleXBar.Start, RotateAndDraw);
        SetBar(Settings.AngleYPosition, AngleYBar.Start, RotateAndDraw);
        SetBar(Settings.AngleZPosition, AngleZBar.Start, RotateAndDraw);
        SetBar(Settings.ZoomPosition, ZoomBar.Start, DrawNet);
        break;
      case TCommand::Reset:
        Paused = false;
        ResetNet();
        StartRun();
        break;
      case TCommand::StartMasses:
        MassesMoving = true;
        Paused = false;
        StartRun();
        break;
      case TCommand::StopMasses:
        MassesMoving = false;
        break;
      case TCommand::Dump:
      case TCommand::Rotated:
      case TCommand::Points:
      case TCommand::Png: {
        const auto write = [&](std::FILE* out) {
          switch (command.Kind) {
            case TCommand::Dump:
              return WriteDump(out);
            case TCommand::Rotated:
              return WriteRotated(out);
            case TCommand::Points:
              return WritePoints(out);
            default:
              return writePng(out);
          }
        };
        if (!WriteOutputFile(command.File, write, error)) return 1;
        break;
      }
    }
  }
  for (const auto& probe : probes)
    if (!probe->Finish(error)) return 1;
  return 0;
}

}  // namespace raumwogen
