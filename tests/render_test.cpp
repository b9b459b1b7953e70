// raumwogen-render: its commands, its exact output files and its errors.
#include <png.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "loop/frame_loop.h"
#include "plot_reading.h"
#include "render/commands.h"
#include "sim/membrane.h"
#include "test_support.h"
#include "tool_runner.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"

namespace raumwogen {
namespace {

namespace fs = std::filesystem;

using TResult = TToolResult;

// The variables that choose the user's language, removed from the tool's environment.
const std::vector<std::string> LanguageVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Starts the rendering tool as a process of its own and checks its exit status, its two output
// streams and the files it leaves in a scratch folder. The helpers Run and RunInScratch end in one
// call of the tool runner, with the language variables removed first. Other tests drive the same
// commands inside the test process: ParseCommands, then StartModel, then RunCommands, after which
// the model's global state is the reference for what the tool wrote. That state is shared by all
// tests of the program, so StartModel has to come before each such run. GoogleTest builds a new
// fixture, and so a new scratch folder, for each test.
class RenderTest : public ::testing::Test {
 protected:
  // Runs the tool under test with `arguments`, capturing its output; its standard error is
  // a terminal (a pseudo-terminal read back afterwards) if `onTerminal`. How many progress
  // lines a terminal gets depends on the clock, so there the streams are not compared.
  TResult Run(const std::vector<std::string>& arguments, bool onTerminal = false) {
    // On a terminal the number of progress lines varies from run to run, so sameStreams is exactly
    // the opposite of onTerminal.
    TToolStart start;
    start.ErrorOnTerminal = onTerminal;
    return Run(arguments, start, !onTerminal);
  }

  // The same as `start` says. The plots' language is the tool's own (no language variable
  // set) unless `start` sets one.
  TResult Run(const std::vector<std::string>& arguments, TToolStart start, bool sameStreams) {
    // The bare names go in front of the caller's own entries, so that a setting such as
    // LANG=en_US.UTF-8 from a test comes after the removal of LANG. The parameter start is a copy,
    // so the caller's list does not grow when it is used for several runs.
    start.Environment.insert(start.Environment.begin(), LanguageVariables.begin(),
                             LanguageVariables.end());
    return RunToolUnderTest(
        RAUMWOGEN_RENDER,
        [&](const std::vector<std::string>& command) {
          return RunTool(command, arguments, start, Scratch / ".");
        },
        sameStreams);
  }

  // In the scratch folder, for file names relative to it.
  TResult RunInScratch(const std::vector<std::string>& arguments) {
    TToolStart start;
    // With the scratch folder as working directory a test can pass names such as ./a.csv or
    // sub/../a.csv and find them again in the tool's messages exactly as typed.
    start.Folder = Scratch;
    return Run(arguments, start, true);
  }

  // Lists the top level only, with folders and links among the names. Names that begin with a dot
  // are listed as well, which is how the tests notice temporary files such as .big.csv.*. The
  // iterator's order is unspecified, hence the sort before lists are compared.
  std::vector<std::string> FilesInScratch() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Scratch))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Every file below the scratch folder, by its path relative to it, sorted.
  std::vector<std::string> AllFilesInScratch() {
    std::vector<std::string> names;
    // Folders are walked but not listed themselves: a picture in sub appears as sub/00001.png, and
    // an empty sub leaves no entry.
    for (const auto& entry : fs::recursive_directory_iterator(Scratch))
      if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), Scratch));
    std::sort(names.begin(), names.end());
    return names;
  }

  // Folder has to stay declared before Scratch: members are initialised in the order of their
  // declaration, and Scratch takes its path from Folder.
  TScratchFolder Folder{"raumwogen-render-test"};
  const fs::path Scratch = Folder.Path();
};

// Each row must end with status 2, its message on standard error, nothing on standard output and
// no file. The row with a correct dump in front of a wrong zoom shows that the whole command line
// is checked before its first command runs.
TEST_F(RenderTest, BadCommandLinesAreRejectedBeforeAnythingRuns) {
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    // Searched for as a part of standard error, so a row may give just the beginning or, as for
    // two probes into one file, just the end, where the full path in front differs from run to
    // run.
    const char* Message;
  } rows[] = {
      {"unknown word",
       {"frames", "1", "explode"},
       "unknown command \"explode\"; commands are frames"},
      {"missing number", {"speed"}, "\"speed\" needs a whole number from 700 to 1000"},
      {"not a number",
       {"mass", "heavy"},
       "mass: \"heavy\" is not a whole number; allowed: a whole number from 10 to 140"},
      {"no plus sign", {"mass", "+80"}, "mass: \"+80\" is not a whole number"},
      {"no exponent", {"zoom", "1e1"}, "zoom: \"1e1\" is not a whole number"},
      {"no spaces", {"zoom", " 12"}, "zoom: \" 12\" is not a whole number"},
      {"below the range",
       {"speed", "699"},
       "speed: 699 is out of range; allowed: a whole number from 700 to 1000"},
      {"above the range",
       {"angles", "0", "181", "0"},
       "angles: 181 is out of range; allowed: a whole number from -180 to 180"},
      {"negative frames",
       {"frames", "-1"},
       "frames: -1 is out of range; allowed: a whole number from 0 to 1000000000"},
      {"too many frames", {"frames", "1000000001"}, "frames: 1000000001 is out of range"},
      {"far too many frames",
       {"frames", "123456789012345678901234567890"},
       "frames: 123456789012345678901234567890 is out of range"},
      {"angles short",
       {"angles", "1", "2"},
       "\"angles\" needs 3 numbers, each a whole number from -180 to 180"},
      {"switch", {"cross-grid", "yes"}, "cross-grid: \"yes\"; allowed: on or off"},
      {"switch missing", {"cross-grid"}, "cross-grid: missing; allowed: on or off"},
      {"file missing", {"png"}, "\"png\" needs a file name (or - for standard output)"},
      {"scale 0", {"scale", "0"}, "scale: 0 is out of range; allowed: a whole number from 1 to 8"},
      {"scale 9", {"scale", "9"}, "scale: 9 is out of range; allowed: a whole number from 1 to 8"},
      {"scale as a fraction", {"scale", "1.5"}, "scale: \"1.5\" is not a whole number"},
      {"empty file name", {"dump", ""}, "\"dump\" needs a file name"},
      {"error after a file", {"dump", "early.txt", "zoom", "31"}, "zoom: 31 is out of range"},
      {"record without a prefix",
       {"record"},
       "\"record\" needs a file name prefix (not -), then the number of frames"},
      {"record to standard output", {"record", "-", "3"}, "\"record\" needs a file name prefix"},
      {"record without a count",
       {"record", "early.txt"},
       "\"record\" needs a whole number from 1 to 100000"},
      {"record no frames",
       {"record", "early.txt", "0"},
       "record: 0 is out of range; allowed: a whole number from 1 to 100000"},
      {"record too many frames",
       {"record", "early.txt", "100001"},
       "record: 100001 is out of range"},
      {"record count not a number",
       {"record", "early.txt", "3x"},
       "record: \"3x\" is not a whole number"},
      {"probe outside the net",
       {"probe", "0", "46", "early.txt"},
       "probe: 0 is out of range; allowed: a whole number from 1 to 91"},
      {"probe beyond the net", {"probe", "46", "92", "early.txt"}, "probe: 92 is out of range"},
      {"probe without a node",
       {"probe", "46"},
       "\"probe\" needs 2 numbers, each a whole number from 1 to 91"},
      {"probe without a file", {"probe", "46", "46"}, "\"probe\" needs a file name"},
      {"two probes into one file",
       {"probe", "46", "46", "early.txt", "probe", "1", "1", "early.txt"},
       "early.txt\"; each output needs a file of its own"},
      {"spectrum too short",
       {"spectrum", "46", "66", "255", "early.txt"},
       "spectrum: 255 is out of range; allowed: a whole number from 256 to 1000000"},
      {"spectrum too long",
       {"spectrum", "46", "66", "1000001", "early.txt"},
       "spectrum: 1000001 is out of range"},
      {"spectrum outside the net", {"spectrum", "46", "-1", "4096", "-"}, "spectrum: -1 is out"},
      {"spectrum without its numbers",
       {"spectrum", "46", "66"},
       "\"spectrum\" needs 3 numbers: I a whole number from 1 to 91, J a whole number from 1 to "
       "91, N a whole number from 256 to 1000000"},
      {"spectrum without a file",
       {"spectrum", "46", "66", "4096"},
       "\"spectrum\" needs a file name"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<std::string> arguments = row.Arguments;
    // The rows are constant, so the placeholder early.txt is replaced in a copy. It becomes a path
    // in the scratch folder; a file written there by mistake would then show up in the list
    // checked below.
    for (std::string& argument : arguments) {
      if (argument == "early.txt") argument = (Scratch / argument).string();
    }
    const TResult result = Run(arguments);
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find(row.Message), std::string::npos) << result.Err;
    EXPECT_TRUE(result.Out.empty());
    EXPECT_TRUE(FilesInScratch().empty());
  }
}

// A failure while running gives status 1, unlike the 2 of a command line that is refused. Each row
// puts a dump that works before the failing output and another after it, to show that finished
// work stays and that the run stops at the failure.
TEST_F(RenderTest, UnwritableFilesFailWithoutLeavingAnything) {
  const std::string good = (Scratch / "good.txt").string();
  fs::create_directory(Scratch / "taken");
  // A stem rather than a complete name: rows add an ending to it, and record uses it as its
  // prefix, so its first picture is this path followed by 00001.png.
  const std::string missing = (Scratch / "no" / "such" / "dir").string();
  const struct {
    const char* Name;
    std::vector<std::string> Output;
    std::string File;  // the file named in the message
  } rows[] = {
      {"missing directory", {"png", missing + ".txt"}, missing + ".txt"},
      {"a directory", {"png", (Scratch / "taken").string()}, (Scratch / "taken").string()},
      {"record into a missing directory", {"record", missing, "2"}, missing + "00001.png"},
      {"probe into a missing directory", {"probe", "46", "46", missing + ".csv"}, missing + ".csv"},
      {"probe plot into a directory",
       {"probe", "1", "91", (Scratch / "taken").string()},
       (Scratch / "taken").string()},
      {"spectrum into a missing directory",
       {"spectrum", "46", "66", "256", missing + ".svg"},
       missing + ".svg"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // good.txt is written before the two frames are computed and therefore holds the state at time
    // zero, which the check after the loop relies on. Every row writes it anew.
    std::vector<std::string> arguments = {"dump", good, "frames", "2"};
    arguments.insert(arguments.end(), row.Output.begin(), row.Output.end());
    arguments.insert(arguments.end(), {"dump", "-"});
    const TResult result = Run(arguments);
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("cannot write \"" + row.File + "\""), std::string::npos)
        << result.Err;
    EXPECT_TRUE(result.Out.empty());  // the commands after the failure do not run
    const std::vector<std::string> files = FilesInScratch();
    EXPECT_EQ(files.size(), 2u);  // good.txt and the directory, no temporary file
    EXPECT_TRUE(fs::is_directory(Scratch / "taken"));
    EXPECT_TRUE(fs::is_empty(Scratch / "taken"));
  }
  // rfind with start position 0 can match only at the beginning, so this is a test for a prefix.
  // The time is zero and node (1, 1) is at rest because the dump came before the frames.
  EXPECT_EQ(ReadAll(good).rfind("simtime 0x0p+0\n1 1 0x0p+0 0x0p+0\n", 0), 0u);
}

// The dumped values read back with strtold are the model's, bit for bit.
TEST_F(RenderTest, DumpsAreExact) {
  // Covers resting masses for 37 frames, then orbiting ones at the highest speed and mass for 25,
  // and last a turned view. The same list drives both the tool and the run in this process; only
  // the tool gets the three output commands in addition.
  const std::vector<std::string> script = {
      "frames", "37", "start-masses", "speed", "1000", "mass", "140",
      "frames", "25", "angles",       "-93",   "-142", "77"};
  std::vector<std::string> arguments = script;
  // Each word is both the command and the name of its file in the scratch folder.
  for (const char* name : {"dump", "rotated", "points"}) {
    arguments.push_back(name);
    arguments.push_back((Scratch / name).string());
  }
  ASSERT_EQ(Run(arguments).Status, 0);

  std::vector<TCommand> commands;
  std::string error;
  ASSERT_TRUE(ParseCommands(script, commands, error)) << error;
  // Repeats the script in this process. Afterwards SimTime, Net, NetRotated and ScreenPoints hold
  // the values the files are compared with, so nothing may advance the model between here and the
  // end of the loops.
  StartModel();
  ASSERT_EQ(RunCommands(commands, error), 0);

  // The values are hexadecimal floating-point numbers such as 0x0p+0. They are read as words and
  // converted with strtold, since stream extraction does not read that notation reliably, while
  // strtold restores it without rounding.
  std::istringstream dump(ReadAll(Scratch / "dump"));
  std::string word, z, v, x, y;
  dump >> word >> z;
  EXPECT_EQ(word, "simtime");
  EXPECT_BITS(std::strtold(z.c_str(), nullptr), SimTime);
  std::istringstream rotated(ReadAll(Scratch / "rotated"));
  std::istringstream points(ReadAll(Scratch / "points"));
  for (int J = 1; J <= 91; ++J) {
    for (int I = 1; I <= 91; ++I) {
      int i = 0, j = 0;
      dump >> i >> j >> z >> v;
      ASSERT_TRUE(i == I && j == J) << i << " " << j;
      ASSERT_BITS(std::strtold(z.c_str(), nullptr), Net(I, J).Z);
      ASSERT_BITS(std::strtold(v.c_str(), nullptr), Net(I, J).V);
      rotated >> i >> j >> x >> y >> z;
      ASSERT_TRUE(i == I && j == J) << i << " " << j;
      ASSERT_BITS(std::strtold(x.c_str(), nullptr), NetRotated(I, J).X);
      ASSERT_BITS(std::strtold(y.c_str(), nullptr), NetRotated(I, J).Y);
      ASSERT_BITS(std::strtold(z.c_str(), nullptr), NetRotated(I, J).Z);
      long long px = 0, py = 0;
      points >> i >> j >> px >> py;
      ASSERT_TRUE(i == I && j == J) << i << " " << j;
      ASSERT_EQ(px, ScreenPoints(I, J).X);
      ASSERT_EQ(py, ScreenPoints(I, J).Y);
    }
  }
  // One more word must fail to read: the dump ends with node (91, 91).
  EXPECT_TRUE((dump >> word).fail());
}

// The values of a dump, by node: Z and V as read back with strtold.
struct TDumpedState {
  long double SimTime = 0;
  std::vector<long double> Z, V;  // (I, J) at (J − 1) · 91 + I − 1
};

// Each complete line adds one entry to Z and to V in the order of the dump, and reading stops at
// the first line that does not fit. A text cut short gives shorter vectors, so callers check the
// size before they index.
TDumpedState ReadDump(const std::string& text) {
  std::istringstream dump(text);
  std::string word, value, z, v;
  TDumpedState state;
  dump >> word >> value;
  state.SimTime = std::strtold(value.c_str(), nullptr);
  int i = 0, j = 0;
  while (dump >> i >> j >> z >> v) {
    state.Z.push_back(std::strtold(z.c_str(), nullptr));
    state.V.push_back(std::strtold(v.c_str(), nullptr));
  }
  return state;
}

// A probe's row is the state dump writes after the same frame, read back to the same bits:
// several probes at once, started at different frames, the masses orbiting, a restart, and
// both cross-grid settings.
TEST_F(RenderTest, ProbeRowsAreTheDumpedState) {
  for (const char* grid : {"on", "off"}) {
    SCOPED_TRACE(std::string("cross grid ") + grid);
    const std::string a = (Scratch / "a.csv").string(), b = (Scratch / "b.csv").string();
    const auto dump = [&](int k) { return (Scratch / ("dump" + std::to_string(k))).string(); };
    // Dumps fall after frames 400 + 37 = 437, 437 + 250 = 687 and 687 + 3 = 690. The second
    // start-masses restarts the orbit but not the frame count, so the probes' numbering runs on
    // through it.
    const TResult result = Run({"cross-grid", grid,     "start-masses",
                                "frames",     "400",    "probe",
                                "60",         "55",     a,
                                "frames",     "37",     "dump",
                                dump(1),      "probe",  "46",
                                "51",         b,        "speed",
                                "1000",       "frames", "250",
                                "dump",       dump(2),  "start-masses",
                                "frames",     "3",      "dump",
                                dump(3)});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
    const struct {
      std::string File;
      int I, J;
      // A probe's first row belongs to the frame after its command. Probe a starts after frame 400
      // and has rows 401 to 690, which makes 290; probe b starts after frame 437 and has rows 438
      // to 690, which makes 253.
      long long FirstFrame, Rows;
    } probes[] = {{a, 60, 55, 401, 290}, {b, 46, 51, 438, 253}};
    for (const auto& probe : probes) {
      std::istringstream rows(ReadAll(probe.File));
      std::string line;
      ASSERT_TRUE(std::getline(rows, line));
      EXPECT_EQ(line, "frame,simtime,z,v");
      long long count = 0;
      // The frame number leads to the other three fields in file order: time, Z and V at positions
      // 0, 1 and 2.
      std::map<long long, std::vector<long double>> byFrame;
      while (std::getline(rows, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');)
          fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u) << line;
        const long long frame = std::stoll(fields[0]);
        // Rows must follow each other without a gap or a repeat, also across speed changes and the
        // restart.
        EXPECT_EQ(frame, probe.FirstFrame + count) << line;
        ++count;
        for (int f = 1; f < 4; ++f) {
          // 21 significant digits at most.
          std::string digits = fields[std::size_t(f)];
          // Cuts the exponent, then the sign and the point, so that only digits are counted. From
          // -0.00125e3 this leaves 000125; the three leading zeros do not count, which gives 3
          // significant digits.
          digits = digits.substr(0, digits.find_first_of("eE"));
          digits.erase(std::remove_if(digits.begin(), digits.end(),
                                      [](char c) { return c == '-' || c == '.'; }),
                       digits.end());
          // For a value of zero there is no digit other than 0 and the search returns npos; the
          // minimum turns that into the full length, so zero counts as 0 digits. Twenty-one digits
          // are enough to bring back a long double with a 64-bit significand unchanged.
          EXPECT_LE(digits.size() - std::min(digits.size(), digits.find_first_not_of('0')), 21u)
              << line;
          byFrame[frame].push_back(std::strtold(fields[std::size_t(f)].c_str(), nullptr));
        }
      }
      EXPECT_EQ(count, probe.Rows);
      // The position of the node in the dump's order. For node (60, 55) it is 54 · 91 + 59 = 4973,
      // for node (46, 51) it is 50 · 91 + 45 = 4595.
      const std::size_t node = std::size_t((probe.J - 1) * 91 + probe.I - 1);
      for (const auto& [frame, file] :
           {std::pair<long long, std::string>{437, dump(1)}, {687, dump(2)}, {690, dump(3)}}) {
        // Probe b starts after the first dump and has no row for frame 437, so it is compared at
        // 687 and 690; probe a is compared at all three.
        if (frame < probe.FirstFrame) continue;
        SCOPED_TRACE(probe.File + " at frame " + std::to_string(frame));
        const TDumpedState state = ReadDump(ReadAll(file));
        ASSERT_EQ(state.Z.size(), 91u * 91u);
        // The member function at throws if the frame has no row, where operator[] would insert an
        // empty one and the indexing below would read past its end.
        const std::vector<long double>& row = byFrame.at(frame);
        EXPECT_BITS(row[0], state.SimTime);
        EXPECT_BITS(row[1], state.Z[node]);
        EXPECT_BITS(row[2], state.V[node]);
      }
    }
  }
}

// What ends a plot: valid XML (elements closed in order, attributes quoted, entities known),
// no script, nothing from elsewhere, and the texts a worksheet needs.
void ExpectPlot(const std::string& svg, const std::vector<std::string>& texts) {
  // The ASSERT macros return from this function only, not from the test that called it; the
  // function has to return void for them to compile.
  ASSERT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""), std::string::npos);
  // The namespace address of the svg element is allowed, so the search is for the forms that load
  // or run something, not for http alone.
  for (const char* banned : {"<script", "href", "url(http", "@import", "<image", "<foreignObject"})
    EXPECT_EQ(svg.find(banned), std::string::npos) << banned;
  EXPECT_NE(svg.find("fill=\"#ffffff\""), std::string::npos);    // a white ground
  EXPECT_NE(svg.find("stroke=\"#0000ff\""), std::string::npos);  // the mesh's blue
  // The names of the elements still open, innermost last. A closing tag must match the last one,
  // and nothing may be left at the end.
  std::vector<std::string> open;
  // The search starts behind the XML declaration, which has no closing tag and would otherwise
  // stay open.
  for (std::size_t at = svg.find('<', svg.find("?>")); at != std::string::npos;
       at = svg.find('<', at + 1)) {
    const std::size_t end = svg.find('>', at);
    ASSERT_NE(end, std::string::npos);
    const std::string tag = svg.substr(at + 1, end - at - 1);
    if (tag[0] == '/') {
      ASSERT_FALSE(open.empty()) << tag;
      EXPECT_EQ(open.back(), tag.substr(1));
      open.pop_back();
      continue;
    }
    // The name ends at the first space or slash, so an empty element without attributes, such as
    // <g/>, gives g.
    const std::string name = tag.substr(0, tag.find_first_of(" /"));
    EXPECT_EQ(std::count(tag.begin(), tag.end(), '"') % 2, 0) << tag;
    // An element that closes itself gets no closing tag and must not be put on the stack.
    if (tag.back() != '/') open.push_back(name);
    // Between tags: text with no stray markup characters.
    const std::size_t next = svg.find('<', end);
    // After the last tag there is no next one; length 0 then gives an empty text, so the line end
    // at the close of the file is not examined.
    const std::string text = svg.substr(end + 1, next == std::string::npos ? 0 : next - end - 1);
    for (std::size_t amp = text.find('&'); amp != std::string::npos;
         amp = text.find('&', amp + 1)) {
      // Takes the text from & up to and including the semicolon: for &lt; at position 3 the
      // semicolon is at 6, which gives 6 - 3 + 1 = 4 characters. Without a semicolon the result is
      // empty or the rest of the text, and neither equals an allowed entity.
      const std::string entity = text.substr(amp, text.find(';', amp) - amp + 1);
      EXPECT_TRUE(entity == "&amp;" || entity == "&lt;" || entity == "&gt;") << entity;
    }
  }
  EXPECT_TRUE(open.empty());
  // The text must follow a > directly, so it has to begin an element's content, while more may
  // come after it. That keeps "Umlauffrequenz 0,6366" from being found inside the label for twice
  // that frequency.
  for (const std::string& text : texts)
    EXPECT_NE(svg.find(">" + text), std::string::npos) << text;
}

TEST_F(RenderTest, PlotsHoldTheirMarks) {
  const std::string probe = (Scratch / "z.svg").string(), spectrum = (Scratch / "p.svg").string();
  const TResult result =
      Run({"start-masses", "mass", "140", "cross-grid", "off", "frames", "300", "probe", "46", "66",
           probe, "spectrum", "46", "66", "1024", spectrum});
  ASSERT_EQ(result.Status, 0) << result.Err;
  {
    SCOPED_TRACE("probe");
    ExpectPlot(ReadAll(probe),
               {"Auslenkung am Knoten (46, 66)",
                "Umlaufgeschwindigkeit 800 \u00b7 Masse 140 \u00b7 Kreuzgitter aus \u00b7 Massen "
                "kreisen \u00b7 Bilder 301\u20131324",
                "Zeit", "Auslenkung"});
  }
  {
    SCOPED_TRACE("spectrum");
    ExpectPlot(ReadAll(spectrum),
               {"Leistungsspektrum der Auslenkung am Knoten (46, 66)", "Frequenz",
                "Vielfache der Umlauffrequenz", "Umlauffrequenz 0,6366",
                "doppelte Umlauffrequenz 1,2732", "st\u00e4rkste Frequenz"});
  }
}

// Before any frame the rotated net and the screen points are all zero. A redraw at start-up that
// filled them would fail here.
TEST_F(RenderTest, NothingIsComputedBeforeTheFirstFrame) {
  const TResult result = Run({"rotated", "-", "points", "-"});
  ASSERT_EQ(result.Status, 0);
  std::istringstream lines(result.Out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    // Skips the two indices: the inner search finds the first space, the outer one the second, and
    // what follows is the values. The rotated net has three of them on a line, the points have
    // two.
    const std::string values = line.substr(line.find(' ', line.find(' ') + 1) + 1);
    EXPECT_TRUE(values == "0x0p+0 0x0p+0 0x0p+0" || values == "0 0") << line;
    ++count;
  }
  // Both outputs have one line per node and no heading: 2 · 8281 = 16562 lines.
  EXPECT_EQ(count, 2 * 91 * 91);
}

TEST_F(RenderTest, PngHoldsTheOffscreenPicture) {
  const fs::path file = Scratch / "mesh.png";
  ASSERT_EQ(Run({"frames", "300", "png", file.string()}).Status, 0);
  const std::vector<std::string> script = {"frames", "300"};
  std::vector<TCommand> commands;
  std::string error;
  ASSERT_TRUE(ParseCommands(script, commands, error));
  // Brings the bitmap in this process to the same frame 300, so that it can be compared with the
  // picture the tool wrote.
  StartModel();
  ASSERT_EQ(RunCommands(commands, error), 0);

  png_image image;
  // libpng's simplified interface needs the structure cleared and its version set before reading
  // begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  EXPECT_EQ(image.width, 800u);
  EXPECT_EQ(image.height, 600u);
  // Set between the two read calls, because the first fills in the format of the file and the
  // second converts to the one found here. Blue, green, red, alpha is the order in memory that the
  // comparison with the bitmap's pixels needs.
  image.format = PNG_FORMAT_BGRA;
  std::vector<TPixel> pixels(800 * 600);
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(std::memcmp(pixels.data(), OffscreenBitmap.Pixels(), pixels.size() * sizeof(TPixel)),
            0);
  // Equal pictures could both be empty; this makes sure that a net has been drawn.
  EXPECT_GT(BluePixels(OffscreenBitmap), 20000);
}

// `scale S` writes pictures of 800·S × 600·S; at 1 the picture is the one without it.
TEST_F(RenderTest, ScaleSetsThePicturesSize) {
  // The scale stands before the frames in some rows and after them in another. In the latter no
  // frame follows, so the picture gets its new size from the redraw that a change of scale causes.
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    unsigned Width, Height;
  } rows[] = {
      {"no scale", {"frames", "20"}, 800, 600},
      {"scale 1", {"scale", "1", "frames", "20"}, 800, 600},
      {"scale 2", {"scale", "2", "frames", "20"}, 1600, 1200},
      {"scale 4, for a sheet", {"frames", "20", "scale", "4"}, 3200, 2400},
      {"scale 8", {"scale", "8", "frames", "1"}, 6400, 4800},
  };
  // In the order of the rows: the first two, without a scale and with scale 1, are compared after
  // the loop.
  std::vector<std::vector<unsigned char>> pictures;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const fs::path file = Scratch / (std::string("scaled-") + row.Name + ".png");
    std::vector<std::string> arguments = row.Arguments;
    arguments.insert(arguments.end(), {"png", file.string()});
    ASSERT_EQ(Run(arguments).Status, 0);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    EXPECT_EQ(image.width, row.Width);
    EXPECT_EQ(image.height, row.Height);
    // Only the header is read here. The second read call, which would release the reader, is not
    // made, so it has to be released by hand.
    png_image_free(&image);
    std::ifstream in(file, std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Compares the whole files, not just their pixels: scale 1 may not change the encoding either.
  EXPECT_EQ(pictures[0], pictures[1]);
}

// Frame k of a recording is the picture `frames k png` gives after the same commands.
TEST_F(RenderTest, RecordWritesEveryFrameAsANumberedPng) {
  // The tool does not create the folder of a prefix; without this the row with sub/ would fail to
  // write.
  fs::create_directory(Scratch / "sub");
  const struct {
    const char* Name;
    std::vector<std::string> Before;
    const char* Prefix;
    // In sorted order, as AllFilesInScratch returns them. The length of this list is also the
    // number of frames to record.
    std::vector<std::string> Files;
  } rows[] = {
      {"from the start", {}, "wave-", {"wave-00001.png", "wave-00002.png", "wave-00003.png"}},
      {"into a folder, orbiting",
       {"start-masses", "frames", "5"},
       "sub/",
       {"sub/00001.png", "sub/00002.png"}},
      {"another view, no cross grid",
       {"angles", "0", "0", "0", "cross-grid", "off"},
       "v",
       {"v00001.png", "v00002.png"}},
  };
  // Lies beside the scratch folder, not in it, so that the pictures for comparison do not enter
  // the list of recorded files.
  const fs::path expected = Scratch / ".." / (Scratch.filename().string() + ".png");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<std::string> arguments = row.Before;
    const std::string count = std::to_string(row.Files.size());
    // Joining paths keeps the slash at the end of sub/, so the prefix stays a folder and the file
    // names are the numbers alone.
    arguments.insert(arguments.end(), {"record", (Scratch / row.Prefix).string(), count});
    const TResult result = Run(arguments);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");  // not a terminal: no progress line
    EXPECT_EQ(result.Out, "");
    ASSERT_EQ(AllFilesInScratch(), row.Files);
    // Each picture is checked against a new run from the start. In the orbiting row 5 frames come
    // first, so picture 2 of the recording must equal the one after frames 5 and frames 2, which
    // is frame 7.
    for (std::size_t k = 1; k <= row.Files.size(); ++k) {
      std::vector<std::string> single = row.Before;
      single.insert(single.end(), {"frames", std::to_string(k), "png", expected.string()});
      ASSERT_EQ(Run(single).Status, 0);
      EXPECT_EQ(ReadAll(Scratch / row.Files[k - 1]), ReadAll(expected)) << row.Files[k - 1];
    }
    fs::remove(expected);
    // The next row expects to find only its own files.
    for (const std::string& file : row.Files)
      fs::remove(Scratch / file);
  }
}

// The model's one claim: orbiting masses send out waves at twice the orbital frequency. After
// 600 frames for the waves to spread, 4096 frames at nodes outside the damping disc, one
// after the other; resting masses leave nothing there.
TEST(SpectrumOfTheModel, StrongestAtTwiceTheOrbitalFrequency) {
  const struct {
    const char* Name;
    std::vector<std::string> Settings;
    std::vector<std::string> Nodes;  // "I J" each
    bool Orbiting;
    // The speed the expectation is computed from; it has to agree with the speed command in
    // Settings, or be 800 where there is none. The resting row needs it too, to know where no peak
    // may appear.
    int Speed;
  } rows[] = {
      {"start speed, cross grid", {}, {"46 66", "66 46", "60 60"}, true, 800},
      {"slowest", {"speed", "700"}, {"46 66"}, true, 700},
      {"fastest", {"speed", "1000"}, {"66 46"}, true, 1000},
      {"without the cross grid", {"cross-grid", "off"}, {"60 60"}, true, 800},
      {"resting masses", {}, {"46 66", "60 60"}, false, 800},
  };
  TScratchFolder folder("raumwogen-spectrum-test");
  const auto file = [&](std::size_t n) {
    return (folder.Path() / ("spectrum" + std::to_string(n) + ".csv")).string();
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<std::string> arguments = row.Settings;
    if (row.Orbiting) arguments.push_back("start-masses");
    arguments.insert(arguments.end(), {"frames", "600"});
    // Every spectrum runs its own 4096 frames, so the nodes of a row are not measured over the
    // same time: in the first row the third node covers frames 8793 to 12888. The waves have to be
    // steady for all of them to show the same peak.
    for (std::size_t n = 0; n < row.Nodes.size(); ++n) {
      std::istringstream node(row.Nodes[n]);
      std::string i, j;
      node >> i >> j;
      arguments.insert(arguments.end(), {"spectrum", i, j, "4096", file(n)});
    }
    std::vector<TCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseCommands(arguments, commands, error)) << error;
    StartModel();
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunCommands(commands, error), 0) << error;
    std::istringstream lines(::testing::internal::GetCapturedStdout());

    // The angle covered per unit of time divided by a full turn. Speed 700 gives about 0.557, 800
    // gives 0.637 and 1000 gives 0.796 turns; the peak is expected at double that.
    const double orbit = row.Speed * 0.005 / (2 * 3.14159265358979323846);
    for (std::size_t n = 0; n < row.Nodes.size(); ++n) {
      SCOPED_TRACE("node " + row.Nodes[n]);
      std::string line;
      // The run prints one line per spectrum in the order of the commands, so line n belongs to
      // file n.
      ASSERT_TRUE(std::getline(lines, line));
      std::istringstream csv(ReadAll(file(n)));
      std::string header, record;
      std::getline(csv, header);
      EXPECT_EQ(header, "frequency,orbit_multiple,power");
      std::vector<double> frequency, power;
      while (std::getline(csv, record)) {
        // The frequency ends at the first comma and the power begins after the last, so the orbit
        // multiple between them is passed over.
        frequency.push_back(std::stod(record.substr(0, record.find(','))));
        power.push_back(std::stod(record.substr(record.rfind(',') + 1)));
      }
      // A real signal of 4096 values has 4096 / 2 + 1 = 2049 separate frequencies, from zero to
      // half the sampling rate.
      ASSERT_EQ(power.size(), 2049u);
      // The first record is frequency zero and the records are evenly spaced, so the second one is
      // the distance between neighbours. The tolerances below are multiples of it.
      const double resolution = frequency[1];
      // Leaves out frequency zero, which stands for a constant displacement and not for a wave.
      std::size_t strongest = 1;
      for (std::size_t k = 1; k < power.size(); ++k)
        if (power[k] > power[strongest]) strongest = k;
      if (row.Orbiting) {
        // The true frequency seldom falls exactly on a record, so the strongest one may be off by
        // one step.
        EXPECT_NEAR(frequency[strongest], 2 * orbit, resolution) << line;
        // "strongest F per unit of time = R × the orbital frequency F0 (resolution D)"
        double peak = 0, ratio = 0, printedOrbit = 0, printedResolution = 0;
        ASSERT_EQ(std::sscanf(line.c_str(),
                              "strongest %lf per unit of time = %lf \u00d7 the orbital "
                              "frequency %lf (resolution %lf)",
                              &peak, &ratio, &printedOrbit, &printedResolution),
                  4)
            << line;
        EXPECT_NEAR(peak, frequency[strongest], 1e-4);
        // The same tolerance of one step, expressed in multiples of the orbital frequency.
        EXPECT_NEAR(ratio, 2, resolution / orbit) << line;
        EXPECT_NEAR(printedOrbit, orbit, 1e-4);
        EXPECT_NEAR(printedResolution, resolution, 1e-4);
      } else {
        // Nothing near the double: a hundredth of the strongest at most, which lies elsewhere.
        EXPECT_GT(std::fabs(frequency[strongest] - 2 * orbit), 10 * resolution) << line;
        for (std::size_t k = 1; k < power.size(); ++k) {
          // Looks at the records up to two steps either side of the double, since a peak between
          // two records spreads over its neighbours.
          if (std::fabs(frequency[k] - 2 * orbit) <= 2 * resolution) {
            EXPECT_LT(power[k], power[strongest] / 100) << frequency[k];
          }
        }
        // With the masses at rest there is no orbit to compare with, so the line names the
        // strongest frequency alone.
        EXPECT_EQ(line.find("orbital"), std::string::npos) << line;
        EXPECT_EQ(line.rfind("strongest ", 0), 0u) << line;
      }
    }
  }
}

// The width is the larger of five and the number of digits in the count, and is the same for the
// whole recording: frame 7 of 100000 becomes 000007. Names then sort in the order of the frames.
TEST(RecordFileNameTest, FiveDigitsOrAsManyAsTheCountHas) {
  const struct {
    const char* Prefix;
    long long Frame, Count;
    const char* Name;
  } rows[] = {
      {"f", 1, 1, "f00001.png"},          {"f", 42, 99999, "f00042.png"},
      {"f", 99999, 99999, "f99999.png"},  {"out/f", 7, 100000, "out/f000007.png"},
      {"", 100000, 100000, "100000.png"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RecordFileName(row.Prefix, row.Frame, row.Count), row.Name);
  }
}

// A progress line is one "\rframe k/N" after another, k growing, ending with N/N and a
// line end; how many come between the first and the last depends on the clock.
void ExpectProgressLine(const std::string& text, long long total) {
  SCOPED_TRACE(text);
  const std::string last = "\rframe " + std::to_string(total) + "/" + std::to_string(total);
  // Guards the subtraction below, which would wrap around for a text shorter than the last entry
  // and its line end.
  ASSERT_GE(text.size(), last.size() + 1);
  EXPECT_EQ(text.substr(text.size() - last.size() - 1), last + "\n");
  std::istringstream parts(text.substr(0, text.size() - 1));
  std::string part;
  long long previous = 0;
  // The text begins with a carriage return, so the first piece is empty. It is taken off here,
  // before the loop that expects a frame in each piece.
  ASSERT_TRUE(std::getline(parts, part, '\r') && part.empty());
  while (std::getline(parts, part, '\r')) {
    long long frame = 0, of = 0;
    char end = 0;
    // The third conversion is a trap: it succeeds only if a character follows the total. A result
    // of 2 therefore means both numbers were read and nothing came after them.
    ASSERT_EQ(std::sscanf(part.c_str(), "frame %lld/%lld%c", &frame, &of, &end), 2) << part;
    EXPECT_EQ(of, total);
    EXPECT_TRUE(previous > 0 || frame == 1) << part;  // the first line shows frame 1
    EXPECT_GT(frame, previous);
    previous = frame;
  }
  EXPECT_EQ(previous, total);
}

// A run of frames gets a progress line from LongFrames on, set to 3 here, so 2 frames give none
// and 3 do. A recording gets one even for a single frame, and it counts its own frames: the script
// with one frame before the recording still ends with 1/1. A spectrum counts the 256 frames it
// computes.
TEST_F(RenderTest, ProgressLinesForRecordingsAndLongRuns) {
  const std::string prefix = (Scratch / "p").string();
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    long long Frames;  // the progress line counts to this; 0: no line
  } rows[] = {
      {"frames below the long run", {"frames", "2"}, 0},
      {"a long run", {"frames", "3"}, 3},
      {"a recording", {"record", prefix, "2"}, 2},
      {"a short recording in a long script",
       {"frames", "1", "record", prefix, "1", "zoom", "5"},
       1},
      {"settings only", {"speed", "900", "mass", "20"}, 0},
      {"a spectrum", {"spectrum", "46", "66", "256", (Scratch / "s.csv").string()}, 256},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<TCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseCommands(row.Arguments, commands, error)) << error;
    TProgress progress;
    // A temporary file stands in for standard error: it holds the exact bytes written and
    // disappears when it is closed.
    progress.Stream = std::tmpfile();
    progress.LongFrames = 3;
    ASSERT_NE(progress.Stream, nullptr);
    StartModel();
    ::testing::internal::CaptureStdout();  // the spectrum's line
    EXPECT_EQ(RunCommands(commands, error, progress), 0);
    ::testing::internal::GetCapturedStdout();
    // The stream stands at its end after writing, so its position is the length of the text. It
    // has to be wound back before reading, as C also requires a repositioning between writing and
    // reading one stream.
    std::string text(std::size_t(std::ftell(progress.Stream)), '\0');
    std::rewind(progress.Stream);
    ASSERT_EQ(std::fread(&text[0], 1, text.size(), progress.Stream), text.size());
    std::fclose(progress.Stream);
    if (row.Frames == 0) {
      EXPECT_EQ(text, "");
    } else {
      ExpectProgressLine(text, row.Frames);
    }
  }
}

// The tool writes progress lines only when its standard error is a terminal.
TEST_F(RenderTest, ProgressLinesOnlyOnATerminal) {
  // Unlike the test before, this runs the tool itself with its own limit for a long run. The row
  // with 3 frames on a terminal shows that a short run stays silent even there.
  const std::string prefix = (Scratch / "t").string();
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    bool OnTerminal;
    const char* Err;  // how standard error ends; "": nothing on it
  } rows[] = {
      {"recording on a terminal", {"record", prefix, "2"}, true, "\rframe 2/2\r\n"},
      {"recording into a file", {"record", prefix, "2"}, false, ""},
      {"short run on a terminal", {"frames", "3"}, true, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TResult result = Run(row.Arguments, row.OnTerminal);
    EXPECT_EQ(result.Status, 0);
    const std::string end = row.Err;
    if (end.empty()) {
      EXPECT_EQ(result.Err, "");
    } else {  // the terminal turns the line end into \r\n
      // Compares the end alone, since the number of entries before it depends on the clock. The
      // size is tested first because the subtraction would wrap around for a shorter text.
      EXPECT_TRUE(result.Err.size() >= end.size() &&
                  result.Err.compare(result.Err.size() - end.size(), end.size(), end) == 0)
          << result.Err;
    }
  }
}

// The view commands redraw exactly when the window's bars and box would.
TEST_F(RenderTest, ViewCommandsRedrawAsTheControlsWould) {
  // Takes the place of the window and counts the pictures handed to it.
  struct TCounter final : TFrameTarget {
    int Drawings = 0;
    void DrawFrame(const TBitmap&) override { ++Drawings; }
  } counter;
  // A command draws once for each setting that really changes. From the start angles 60, 41, 20
  // the command angles 0 0 0 draws 3 times, zoom 5 once, and view-reset 4 times as it puts all
  // four back: 8 in all. Scale 2, 2, 1 draws twice because the second command changes nothing.
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    int Drawings;
  } rows[] = {
      {"view reset at the start view", {"view-reset"}, 0},
      {"zoom only", {"zoom", "10", "view-reset"}, 2},
      {"all four moved", {"angles", "0", "0", "0", "zoom", "5", "view-reset"}, 3 + 1 + 4},
      {"same angles", {"angles", "60", "41", "20"}, 0},
      {"one angle", {"angles", "60", "-41", "20"}, 1},
      {"cross grid unchanged", {"cross-grid", "on"}, 0},
      {"cross grid cleared", {"cross-grid", "off", "cross-grid", "on"}, 2},
      {"speed and mass", {"speed", "1000", "mass", "10"}, 0},
      {"commands of the run", {"reset", "start-masses", "stop-masses"}, 0},
      {"frames", {"frames", "3"}, 3},
      {"scale unchanged", {"scale", "1"}, 0},
      {"scale changed and back", {"scale", "2", "scale", "2", "scale", "1"}, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<TCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseCommands(row.Arguments, commands, error)) << error;
    StartModel();
    // Set only after StartModel, so that nothing drawn while the model starts is counted.
    FrameTarget = &counter;
    counter.Drawings = 0;
    EXPECT_EQ(RunCommands(commands, error), 0);
    // The counter is a local object and the pointer is global; it is cleared so that later runs do
    // not draw into an object that is gone.
    FrameTarget = nullptr;
    EXPECT_EQ(counter.Drawings, row.Drawings);
  }
}

// The help counts as a success and goes to standard output. The words include the operands, so the
// test also notices when one of those is renamed.
TEST_F(RenderTest, HelpListsEveryCommand) {
  const TResult result = Run({"--help"});
  EXPECT_EQ(result.Status, 0);
  for (const char* word : {"frames N", "speed P", "mass P", "cross-grid on|off", "angles X Y Z",
                           "zoom P", "view-reset", "reset", "start-masses", "stop-masses",
                           "dump FILE", "rotated FILE", "points FILE", "png FILE", "scale S",
                           "record PREFIX N", "probe I J FILE", "spectrum I J N FILE"}) {
    EXPECT_NE(result.Out.find(word), std::string::npos) << word;
  }
}

using TNames = std::vector<std::string>;

// Two outputs of one command line that land in one file, however their names are spelled,
// are refused before anything runs, and the message names both commands; outputs whose
// names only look alike run.
TEST_F(RenderTest, OutputsIntoOneFileAreRefused) {
  fs::create_directory(Scratch / "sub");
  // The target of a link is resolved from the folder the link is in, so plain sub is right here
  // whatever the working directory of the test.
  fs::create_directory_symlink("sub", Scratch / "sublink");
  fs::create_symlink("a.csv", Scratch / "link.csv");  // to a file not written yet
  // The stream is a temporary that is closed at the end of the statement, so the text is in the
  // file before the tool starts.
  std::ofstream(Scratch / "old.csv") << "old\n";
  fs::create_symlink("old.csv", Scratch / "old-link.csv");
  // The folder, the links and old.csv. A refused command line must leave exactly this list, and
  // the clean-up after an accepted one removes everything else.
  const TNames setup = FilesInScratch();
  const std::string absolute = (Scratch / "a.csv").string();
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string First, Second;  // the two commands as the message quotes them
    // Names the shared file as the second command spells it: for ./a.csv and then a.csv the
    // message says a.csv. With prefixes w and w0 the clash lies in the numbers: picture 1 of
    // 100000 is w followed by 000001, and picture 1 of 3 is w0 followed by 00001, both
    // w000001.png.
    std::string Clash;          // what the message says of them
  } refused[] = {
      {"a probe into a spectrum's file",
       {"probe", "46", "66", "same.csv", "spectrum", "46", "66", "256", "same.csv"},
       "probe 46 66 same.csv",
       "spectrum 46 66 256 same.csv",
       "both write \"same.csv\""},
      {"./ before the name",
       {"probe", "46", "66", "./a.csv", "probe", "46", "66", "a.csv"},
       "probe 46 66 ./a.csv",
       "probe 46 66 a.csv",
       "both write \"a.csv\""},
      {"through a folder and back",
       {"dump", "sub/../a.csv", "points", "a.csv"},
       "dump sub/../a.csv",
       "points a.csv",
       "both write \"a.csv\""},
      {"an absolute and a relative name",
       {"rotated", "a.csv", "dump", absolute},
       "rotated a.csv",
       "dump " + absolute,
       "both write \"" + absolute + "\""},
      {"a link to a file not written yet",
       {"png", "link.csv", "dump", "a.csv"},
       "png link.csv",
       "dump a.csv",
       "both write \"a.csv\""},
      {"a link to a file that is there",
       {"dump", "old.csv", "frames", "1", "png", "old-link.csv"},
       "dump old.csv",
       "png old-link.csv",
       "both write \"old-link.csv\""},
      {"a folder through a link",
       {"dump", "sublink/a.csv", "dump", "sub/a.csv"},
       "dump sublink/a.csv",
       "dump sub/a.csv",
       "both write \"sub/a.csv\""},
      {"a picture of a recording after it",
       {"record", "w", "3", "png", "w00002.png"},
       "record w 3",
       "png w00002.png",
       "both write \"w00002.png\""},
      {"a picture before its recording, the folder through a link",
       {"png", "sub/w00003.png", "record", "sublink/w", "3"},
       "png sub/w00003.png",
       "record sublink/w 3",
       "both write \"sublink/w00003.png\""},
      {"a probe into a recording's folder",
       {"record", "sub/", "2", "probe", "1", "1", "sublink/00001.png"},
       "record sub/ 2",
       "probe 1 1 sublink/00001.png",
       "both write \"sublink/00001.png\""},
      {"two recordings with one prefix",
       {"record", "w", "2", "record", "./w", "3"},
       "record w 2",
       "record ./w 3",
       "have the same prefix"},
      {"one prefix, counts of other widths",
       {"record", "w", "5", "record", "w", "100000"},
       "record w 5",
       "record w 100000",
       "have the same prefix"},
      {"a prefix that continues the other's",
       {"record", "w", "100000", "record", "w0", "3"},
       "record w 100000",
       "record w0 3",
       "both write \"w000001.png\""},
      {"the shorter prefix second",
       {"record", "w0", "3", "record", "w", "100000"},
       "record w0 3",
       "record w 100000",
       "both write \"w000001.png\""},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.Name);
    const TResult result = RunInScratch(row.Arguments);
    EXPECT_EQ(result.Status, 2);
    const std::string message = "\"" + row.First + "\" and \"" + row.Second + "\" " + row.Clash +
                                "; each output needs a file of its own";
    EXPECT_NE(result.Err.find(message), std::string::npos) << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(FilesInScratch(), setup);
    EXPECT_TRUE(fs::is_empty(Scratch / "sub"));
    // Even an existing file that the refused commands name, directly or through a link, keeps its
    // content.
    EXPECT_EQ(ReadAll(Scratch / "old.csv"), "old\n");
  }
  // Names that look alike but do not meet. Recording 5 frames to w gives five digits, w00001.png,
  // while w0 gives w000001.png. With 100000 frames w has six digits, but w2 would start at
  // w200001.png, beyond its last picture. Standard output may be shared by several probes.
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
  } allowed[] = {
      {"two probes on standard output",
       {"probe", "46", "66", "-", "probe", "1", "1", "-", "frames", "2"}},
      {"one name in two folders", {"dump", "a.csv", "dump", "sub/a.csv"}},
      {"a picture beyond the recording", {"record", "w", "3", "png", "w00004.png"}},
      {"pictures of other widths", {"record", "w", "3", "png", "w0001.png", "png", "w000001.png"}},
      {"prefixes whose pictures differ in width", {"record", "w", "5", "record", "w0", "3"}},
      {"a prefix that continues past the other's count",
       {"record", "w", "100000", "record", "w2", "3", "frames", "0"}},
  };
  for (const auto& row : allowed) {
    SCOPED_TRACE(row.Name);
    std::vector<TCommand> commands;
    std::string error;
    // The whole command line is accepted; the longer recordings are not run.
    if (row.Arguments[2] == "100000") {
      // Parsing alone decides whether the outputs clash, so this is the whole check without
      // computing 100000 pictures. The test for the count reads the third argument, so every row
      // here needs at least three.
      EXPECT_TRUE(ParseCommands(row.Arguments, commands, error)) << error;
      continue;
    }
    const TResult result = RunInScratch(row.Arguments);
    EXPECT_EQ(result.Status, 0) << result.Err;
    for (const std::string& name : FilesInScratch()) {
      if (std::find(setup.begin(), setup.end(), name) == setup.end()) fs::remove(Scratch / name);
    }
    // The list above does not look into sub. Removing a file that is not there is no error, so
    // this suits the other rows as well.
    fs::remove(Scratch / "sub" / "a.csv");
  }
}

// The spectrum's line goes to standard output only where no output of the command line
// writes its data there; otherwise to standard error, out of the data's way.
TEST_F(RenderTest, SpectrumLineStaysOutOfTheData) {
  const std::string csv = (Scratch / "s.csv").string();
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    // Also decides where the spectrum's line is expected: on standard output if this is empty,
    // otherwise on standard error. The row with the dump after the spectrum shows that a later
    // command counts too.
    const char* Out;  // how standard output starts; "": it holds the line alone
  } rows[] = {
      {"nothing else there", {"spectrum", "46", "66", "256", csv}, ""},
      {"a probe's rows there",
       {"probe", "46", "66", "-", "spectrum", "46", "66", "256", csv},
       "frame,simtime,z,v\n1,"},
      {"a dump there before it",
       {"dump", "-", "spectrum", "46", "66", "256", csv},
       "simtime 0x0p+0\n"},
      {"a dump there after it", {"spectrum", "46", "66", "256", csv, "dump", "-"}, "simtime 0x"},
      {"the spectrum itself there", {"spectrum", "46", "66", "256", "-"}, "frequency,"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TResult result = Run(row.Arguments);
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string& line = std::string(row.Out).empty() ? result.Out : result.Err;
    EXPECT_EQ(line.rfind("strongest ", 0), 0u) << line;
    // One line end means the stream holds nothing but this line; no terminal is attached, so no
    // progress is mixed in.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    if (std::string(row.Out).empty()) {
      EXPECT_EQ(result.Err, "");
    } else {
      EXPECT_EQ(result.Out.rfind(row.Out, 0), 0u) << result.Out.substr(0, 80);
      EXPECT_EQ(result.Out.find("strongest"), std::string::npos);
    }
    // A probe's rows on standard output: every line a row of four fields.
    if (result.Out.rfind("frame,", 0) == 0) {
      std::istringstream lines(result.Out);
      int count = 0;
      for (std::string csvLine; std::getline(lines, csvLine); ++count)
        EXPECT_EQ(std::count(csvLine.begin(), csvLine.end(), ','), 3) << csvLine;
      // The heading and one row for each of the 256 frames the spectrum computes, with the probe
      // recording from frame 1.
      EXPECT_EQ(count, 1 + 256);
    }
  }
}

// A run that SIGINT, SIGTERM or SIGHUP ends removes its temporary files and exits with
// 128 + the signal's number; the files it had finished stay, and no other appears.
TEST_F(RenderTest, SignalsEndARunWithoutLeavingFiles) {
  if (ComparedWithNative()) GTEST_SKIP() << "Node.js takes these signals itself";
  // The frame counts are far too large to finish, so a run can end only by the signal. The
  // statuses follow from the signals' numbers: SIGHUP is 1 and gives 129, SIGINT 2 gives 130,
  // SIGTERM 15 gives 143.
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    int Signal, Status;
    // Two kinds of sign: a temporary file, named after its output with a dot on either side, or,
    // for the recording, its second picture, which has six digits because the count is 100000.
    const char* Started;   // a file whose name starts so shows that the run is under way
    TNames Left;           // the files left, the recording's pictures aside
    bool Ignored = false;  // the signal ignored from the start: SIGTERM ends the run
  } rows[] = {
      {"Ctrl+C during a probe",
       {"probe", "46", "66", "big.csv", "frames", "1000000000"},
       SIGINT,
       130,
       ".big.csv.",
       {}},
      {"SIGTERM during a plot, after a dump",
       {"dump", "first.txt", "probe", "46", "66", "z.svg", "probe", "1", "1", "-", "frames",
        "1000000000"},
       SIGTERM,
       143,
       ".z.svg.",
       {"first.txt"}},
      {"SIGHUP during a recording", {"record", "w", "100000"}, SIGHUP, 129, "w000002.png", {}},
      {"SIGHUP where it was ignored, then SIGTERM",
       {"probe", "46", "66", "big.csv", "frames", "1000000000"},
       SIGHUP,
       143,
       ".big.csv.",
       {},
       true},
  };
  // The captured output goes to a folder of its own, so that the scratch folder lists only what
  // the tool leaves.
  TScratchFolder captures("raumwogen-render-signal");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TToolStart start;
    start.Folder = Scratch;
    if (row.Ignored) start.IgnoredSignals = {row.Signal};
    TToolProcess tool(ToolUnderTest(RAUMWOGEN_RENDER), row.Arguments, start,
                      captures.Path() / "run");
    // Waits for the run to get under way; a minute is far more than it takes.
    bool started = false;
    for (int wait = 0; wait < 6000 && !started; ++wait) {
      for (const std::string& name : FilesInScratch())
        started = started || name.rfind(row.Started, 0) == 0;
      if (!started) ::usleep(10000);
    }
    EXPECT_TRUE(started);
    // A run that never showed its file is killed outright; otherwise Finish would wait for a
    // billion frames.
    tool.Send(started ? row.Signal : SIGKILL);
    if (row.Ignored) {
      // Still running: its temporary file stays until SIGTERM ends it.
      ::usleep(200000);
      bool running = false;
      for (const std::string& name : FilesInScratch())
        running = running || name.rfind(row.Started, 0) == 0;
      EXPECT_TRUE(running);
      tool.Send(SIGTERM);
    }
    const TResult result = tool.Finish();
    // The tool must catch the signal, tidy up and exit by itself. Ended by the signal directly, it
    // would have no exit status and would leave its temporary files.
    EXPECT_EQ(result.Signal, 0) << "ended by the signal itself";
    EXPECT_EQ(result.Status, row.Status);
    // Holds also for the row whose second probe goes to standard output: an interrupted run hands
    // out none of its rows.
    EXPECT_EQ(result.Out, "");
    TNames left;
    for (const std::string& name : FilesInScratch()) {
      // Matches names like w000002.png: one letter, six digits and the ending from position 7 make
      // 11 characters. How many pictures exist depends on the moment of the signal, so they are
      // checked and removed one by one, and anything else has to match the row's list.
      if (name.size() == 11 && name[0] == 'w' && name.compare(7, 4, ".png") == 0) {
        // A picture of the recording, whole: it ends with the PNG's last chunk.
        const std::string picture = ReadAll(Scratch / name);
        // The last eight bytes of a PNG are the chunk type IEND and its checksum, which is
        // constant because the chunk is empty. A picture cut short would end differently.
        EXPECT_EQ(picture.substr(picture.size() - 8), std::string("IEND\xae\x42\x60\x82", 8))
            << name;
        fs::remove(Scratch / name);
      } else {
        left.push_back(name);
      }
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, row.Left);
    for (const std::string& name : left)
      fs::remove(Scratch / name);
  }
}

// The plots' texts in the language the environment asks for, read as the window reads
// it; the spectrum's line stays as it is.
TEST_F(RenderTest, PlotsInTheUsersLanguage) {
  // The first variable that is set decides, in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and
  // an empty LANGUAGE counts as not set. LANGUAGE is a list of which the first entry the program
  // has is taken: fr:en:de gives English, nl:de:en German. Where nothing fits, the result is
  // German, even for fr:it with LANG set to English.
  const struct {
    const char* Name;
    std::vector<std::string> Environment;
    bool English;
  } rows[] = {
      {"nothing set", {}, false},
      {"LANG German", {"LANG=de_DE.UTF-8"}, false},
      {"LANG English", {"LANG=en_US.UTF-8"}, true},
      {"LANG British English", {"LANG=en_GB.UTF-8"}, true},
      {"LANG French", {"LANG=fr_FR.UTF-8"}, false},
      {"LANG C", {"LANG=C"}, false},
      {"LANG C.UTF-8", {"LANG=C.UTF-8"}, false},
      {"LC_MESSAGES before LANG", {"LANG=de_DE.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, true},
      {"LC_ALL before LC_MESSAGES", {"LC_MESSAGES=de_DE.UTF-8", "LC_ALL=en_US.UTF-8"}, true},
      {"LANGUAGE before LANG", {"LANG=de_DE.UTF-8", "LANGUAGE=en"}, true},
      {"LANGUAGE: the first the program has", {"LANG=de_DE.UTF-8", "LANGUAGE=fr:en:de"}, true},
      {"LANGUAGE: German before English", {"LANG=en_US.UTF-8", "LANGUAGE=nl:de:en"}, false},
      {"LANGUAGE: none the program has", {"LANG=en_US.UTF-8", "LANGUAGE=fr:it"}, false},
      {"LANGUAGE empty", {"LANG=en_US.UTF-8", "LANGUAGE="}, true},
  };
  const std::string probe = (Scratch / "z.svg").string(), spectrum = (Scratch / "p.svg").string();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TToolStart start;
    start.Environment = row.Environment;
    // The probe starts after frame 2 and records while the spectrum computes 256 frames, hence
    // frames 3 to 258 in its plot. Both files are written again in each row, so the texts checked
    // are those of the present language.
    const TResult result = Run({"start-masses", "frames", "2", "probe", "46", "66", probe,
                                "spectrum", "46", "66", "256", spectrum},
                               start, true);
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The same English beginning is expected in every row, so scripts can read this line whatever
    // the user's language.
    EXPECT_EQ(result.Out.rfind("strongest ", 0), 0u) << result.Out;
    if (row.English) {
      ExpectPlot(ReadAll(probe),
                 {"Displacement at node (46, 66)",
                  "Orbital speed 800 \u00b7 Mass 80 \u00b7 Cross grid on \u00b7 masses orbiting "
                  "\u00b7 frames 3\u2013258",
                  "Time", "Displacement"});
      ExpectPlot(ReadAll(spectrum),
                 {"Power spectrum of the displacement at node (46, 66)",
                  "Orbital speed 800 \u00b7 Mass 80 \u00b7 Cross grid on \u00b7 masses orbiting "
                  "\u00b7 256 frames",
                  "Frequency (cycles per unit of time)", "Power (displacement\u00b2)",
                  "Multiples of the orbital frequency", "orbital frequency 0.6366",
                  "twice the orbital frequency 1.2732", "strongest frequency "});
    } else {
      ExpectPlot(ReadAll(probe),
                 {"Auslenkung am Knoten (46, 66)",
                  "Umlaufgeschwindigkeit 800 \u00b7 Masse 80 \u00b7 Kreuzgitter an \u00b7 Massen "
                  "kreisen \u00b7 Bilder 3\u2013258",
                  "Zeit", "Auslenkung"});
      ExpectPlot(ReadAll(spectrum),
                 {"Leistungsspektrum der Auslenkung am Knoten (46, 66)",
                  "Frequenz (Schwingungen je Zeiteinheit)", "Leistung (Auslenkung\u00b2)",
                  "Umlauffrequenz 0,6366", "doppelte Umlauffrequenz 1,2732"});
    }
    // The ticks of the frequency axis, 0 to about 2, have decimals in the language's way.
    const TPlotAxis frequencies = ReadPlotAxes(ReadAll(spectrum)).X;
    // Makes sure there are labels at all; the loop below would pass on an empty list.
    EXPECT_GE(frequencies.Labels.size(), 3u);
    for (const std::string& label : frequencies.Labels)
      EXPECT_NE(label.find(row.English ? '.' : ','), std::string::npos) << label;
  }
}

}  // namespace
}  // namespace raumwogen
