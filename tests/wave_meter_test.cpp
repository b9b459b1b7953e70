// The wave meter against the real tool: sessions driven through the loop's commands as the
// window's handlers give them, whose tool command line writes the meter's very bytes; the
// reading against the tool's spectrum line; the marker and the nearest node against the
// tool's picture and screen points.
#include "loop/wave_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "loop/frame_loop.h"
#include "loop/model_commands.h"
#include "loop/settings.h"
#include "sim/masses.h"
#include "sim/time_step.h"
#include "test_support.h"
#include "tool_runner.h"
#include "view/mesh_drawing.h"

namespace raumwogen {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// What the meter writes through `write`, as bytes.
template <typename TWrite>
std::string Written(TWrite write) {
  std::FILE* file = std::tmpfile();
  EXPECT_TRUE(write(file));
  std::fflush(file);
  std::string bytes;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;)
    bytes += char(c);
  std::fclose(file);
  return bytes;
}

class WaveMeterTest : public ::testing::Test {
 protected:
  void SetUp() override { StartFreshModel(); }
  void TearDown() override {
    MessagePump = nullptr;
    ClearModel();
  }

  // The tool under test with `arguments` in the scratch folder, the plots in German.
  TToolResult Tool(const std::vector<std::string>& arguments) {
    TToolStart start;
    start.Folder = Scratch;
    start.Environment = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    return RunToolUnderTest(RAUMWOGEN_RENDER, [&](const std::vector<std::string>& command) {
      return RunTool(command, arguments, start, Scratch / ".");
    });
  }

  // Runs the words of a tool command line that begins with the tool's name.
  TToolResult ToolLine(const std::string& line) {
    std::vector<std::string> words = Words(line);
    EXPECT_FALSE(words.empty());
    if (words.empty()) return {};
    EXPECT_EQ(words.front(), "raumwogen-render");
    words.erase(words.begin());
    return Tool(words);
  }

  TScratchFolder Folder{"raumwogen-wave-meter-test"};
  const fs::path Scratch = Folder.Path();
};

// A session as a user gives it in the window, in words: "frames N" lets the loop compute N
// frames, every other word is a handler run in the loop's message processing, as the
// window's controls run them.
class TSessionPump final : public TMessagePump {
 public:
  explicit TSessionPump(const std::string& session) : Script(Words(session)) { TakeFrames(); }

  void ProcessMessages() override {
    if (--FramesLeft > 0) return;
    RunHandlers();
  }
  void WaitForMessages() override {
    // A pause waits for the user; a session that computes frames while paused is wrong.
    if (FramesLeft > 0) {
      ADD_FAILURE() << "frames asked for while paused, at word " << At;
      EndRuns();
      return;
    }
    RunHandlers();
  }

 private:
  // The next words up to the next "frames N", or to the end, which closes the window.
  void RunHandlers() {
    while (At < Script.size()) {
      const std::string& word = Script[At];
      if (word == "frames") {
        TakeFrames();
        return;
      }
      ++At;
      const auto number = [this] { return std::stoi(Script[At++]); };
      if (word == "speed") {
        BarPosition(SpeedBar) = number();  // the bar is linked; the next frame reads it
      } else if (word == "mass") {
        BarPosition(MassBar) = number();
      } else if (word == "angle-x") {
        BarPosition(AngleXBar) = number();
        BarMoved(AngleXBar);
      } else if (word == "zoom") {
        BarPosition(ZoomBar) = number();
        BarMoved(ZoomBar);
      } else if (word == "cross-grid") {
        Settings.CrossGrid = Script[At++] == "on";
        CrossGridChanged();
      } else if (word == "pause") {
        PauseRun();
      } else if (word == "continue") {
        ContinueRun();
      } else if (word == "reset") {  // "Null": "Weiter", then the reset
        ContinueRun();
        ResetRun();
      } else if (word == "start-masses") {
        StartMasses();
        RunSimulation();
      } else if (word == "stop-masses") {
        StopMasses();
      } else if (word == "slower") {  // "-"
        SlowDown();
      } else if (word == "faster") {  // "+"
        SpeedUp();
      } else if (word == "step") {  // ".": the loop computes one frame, then asks again
        EXPECT_TRUE(SingleFrame()) << "a single frame while running, at word " << At;
        FramesLeft = 1;
        return;
      } else if (word == "place") {
        const int i = number();
        WaveMeter.Place(i, number());
      } else {
        ADD_FAILURE() << "unknown word " << word;
      }
    }
    EndRuns();
  }

  void TakeFrames() {
    if (At < Script.size() && Script[At] == "frames") {
      FramesLeft = std::stoi(Script[At + 1]);
      At += 2;
    }
  }

  std::vector<std::string> Script;
  std::size_t At = 0;
  long long FramesLeft = 1;
};

// Runs `session` through the loop as the window does from its first activation ("Null").
void RunSession(const std::string& session) {
  ClearModel();
  SetUpModel(WhitePicture());
  TSessionPump pump(session);
  MessagePump = &pump;
  ContinueRun();
  ResetRun();
  MessagePump = nullptr;
}

// "speed 850 frames 2 speed 860 frames 2 …": `moves` moves of a bar, each followed by frames.
std::string Moves(const char* bar, int from, int step, int moves, int frames) {
  std::string words;
  for (int n = 0; n < moves; ++n)
    words += std::string(" ") + bar + " " + std::to_string(from + step * (n % 20)) + " frames " +
             std::to_string(frames);
  return words;
}

struct TSession {
  const char* Name;
  std::string Words;
};

const TSession Sessions[] = {
    {"probe from the start", "frames 1 place 46 66 frames 40"},
    {"probe after frames", "frames 30 place 60 50 frames 25"},
    {"bars moved while running",
     "frames 10 place 46 66 frames 5 speed 900 frames 7 mass 140 frames 3 speed 700 mass 10 frames "
     "4"},
    {"bars moved while paused",
     "frames 12 place 50 52 frames 3 pause speed 950 mass 30 speed 960 continue frames 9"},
    {"masses started and stopped",
     "frames 5 start-masses frames 20 place 46 66 frames 30 stop-masses frames 10 start-masses "
     "frames 15"},
    {"restarts",
     "frames 8 place 46 66 frames 6 reset frames 4 start-masses frames 9 reset reset frames 3"},
    {"restart while paused",
     "frames 8 place 40 40 pause reset frames 5 pause start-masses frames 6"},
    {"cross grid toggled",
     "frames 4 place 46 66 frames 6 cross-grid off frames 5 cross-grid on cross-grid off frames 3 "
     "cross-grid on frames 2"},
    {"view bars change nothing recorded",
     "frames 3 place 46 66 angle-x 10 frames 4 zoom 30 pause angle-x -20 continue frames 2"},
    {"placed again", "frames 6 place 20 20 frames 10 speed 750 place 46 66 frames 8"},
    {"started and stopped within one message",
     "frames 5 place 46 66 start-masses stop-masses frames 6 reset start-masses frames 7"},
    {"slow motion",
     "frames 4 start-masses frames 6 place 46 66 slower frames 9 slower slower frames 5 faster "
     "frames 3 faster faster frames 2"},
    {"single frames",
     "frames 5 start-masses frames 3 place 46 66 pause step step speed 900 step continue frames "
     "4"},
    {"single frames around a restart",
     "frames 6 place 46 66 pause step reset frames 3 pause step step start-masses frames 5 "
     "pause step stop-masses step continue frames 2"},
    {"single frames in slow motion",
     "frames 3 place 50 60 slower slower frames 4 pause step mass 30 step continue frames 3 "
     "faster frames 2"},
    {"a hundred moves", "frames 2 start-masses place 46 66" + Moves("speed", 700, 15, 50, 2) +
                            " pause mass 20 mass 30 continue" + Moves("mass", 10, 6, 50, 1)},
};

TEST_F(WaveMeterTest, TheToolCommandWritesTheSavedBytes) {
  for (const TSession& session : Sessions) {
    SCOPED_TRACE(session.Name);
    RunSession(session.Words);
    ASSERT_TRUE(WaveMeter.Placed());
    const std::string csv = Written([](std::FILE* out) { return WaveMeter.WriteCsv(out); });
    const std::string svg =
        Written([](std::FILE* out) { return WaveMeter.WriteSvg(out, TLanguage::German); });
    const std::string csvLine = WaveMeter.ToolCommand("z.csv"),
                      svgLine = WaveMeter.ToolCommand("z.svg");
    SCOPED_TRACE(csvLine);
    ASSERT_EQ(ToolLine(csvLine).Status, 0);
    EXPECT_EQ(ReadAll(Scratch / "z.csv"), csv);
    ASSERT_EQ(ToolLine(svgLine).Status, 0);
    EXPECT_EQ(ReadAll(Scratch / "z.svg"), svg);
  }
}

// The line as a reader checks it by hand: frames merged, each change at its frame.
TEST_F(WaveMeterTest, TheToolCommandNamesTheSession) {
  const struct {
    const char* Name;
    std::string Words;
    const char* Line;
  } rows[] = {
      {"frames only", "frames 10 place 46 66 frames 5",
       "raumwogen-render frames 10 probe 46 66 z.csv frames 5"},
      {"a bar moved", "frames 3 place 46 66 frames 2 speed 850 frames 4",
       "raumwogen-render frames 3 probe 46 66 z.csv frames 2 speed 850 frames 4"},
      {"moves between two frames are one",
       "frames 3 place 1 2 speed 850 speed 900 mass 20 frames 4",
       "raumwogen-render frames 3 probe 1 2 z.csv speed 900 mass 20 frames 4"},
      {"a bar moved back before a frame", "frames 3 place 46 66 speed 850 speed 800 frames 4",
       "raumwogen-render frames 3 probe 46 66 z.csv frames 4"},
      {"the masses and a reset",
       "frames 2 start-masses frames 3 place 46 66 reset frames 2 stop-masses frames 1",
       "raumwogen-render frames 2 start-masses frames 3 probe 46 66 z.csv reset frames 2 "
       "stop-masses frames 1"},
      {"the cross grid", "frames 2 place 46 66 cross-grid off frames 3",
       "raumwogen-render frames 2 probe 46 66 z.csv cross-grid off frames 3"},
      {"pause and view bars leave no trace",
       "frames 2 place 46 66 pause zoom 20 angle-x 5 continue frames 3",
       "raumwogen-render frames 2 probe 46 66 z.csv frames 3"},
      {"single frames are frames", "frames 3 place 46 66 pause step step continue frames 2",
       "raumwogen-render frames 3 probe 46 66 z.csv frames 4"},
      {"slow motion leaves no trace", "frames 3 place 46 66 slower frames 2 faster frames 1",
       "raumwogen-render frames 3 probe 46 66 z.csv frames 3"},
      {"a long run", "frames 20000 place 46 66 frames 1",
       "raumwogen-render frames 20000 probe 46 66 z.csv frames 1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    RunSession(row.Words);
    EXPECT_EQ(WaveMeter.ToolCommand("z.csv"), row.Line);
  }
}

TEST_F(WaveMeterTest, AFileNameTheShellWouldSplitIsQuoted) {
  RunSession("frames 2 place 46 66 frames 1");
  EXPECT_EQ(WaveMeter.ToolCommand("my data.csv"),
            "raumwogen-render frames 2 probe 46 66 'my data.csv' frames 1");
  EXPECT_EQ(WaveMeter.ToolCommand("it's.csv"),
            "raumwogen-render frames 2 probe 46 66 'it'\\''s.csv' frames 1");
}

// A meter of a few hundred frames keeps the newest; its data and its command start later.
TEST_F(WaveMeterTest, ASeriesBeyondItsLengthKeepsTheNewestFrames) {
  TWaveMeter meter(300);
  for (int n = 0; n < 50; ++n)
    RunFrame();
  meter.Place(46, 66);
  for (int n = 0; n < 420; ++n) {
    RunFrame();
    meter.Record();
  }
  const std::string line = meter.ToolCommand("z.csv");
  EXPECT_EQ(line, "raumwogen-render frames 170 probe 46 66 z.csv frames 300");
  ASSERT_EQ(ToolLine(line).Status, 0);
  EXPECT_EQ(ReadAll(Scratch / "z.csv"),
            Written([&](std::FILE* out) { return meter.WriteCsv(out); }));
  meter.Remove();
}

// The tool's summary line: "strongest F per unit of time = M × the orbital frequency O
// (resolution R)" or "strongest F per unit of time (resolution R)".
struct TToolReading {
  std::string Peak, Multiple;
  bool Orbiting = false;
};

TToolReading ReadToolLine(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  TToolReading reading;
  if (words.size() < 2) return reading;
  reading.Peak = words[1];
  reading.Orbiting = words.size() > 7 && words[6] == "=";
  if (reading.Orbiting) reading.Multiple = words[7];
  return reading;
}

std::string WithComma(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

TEST_F(WaveMeterTest, TheReadingIsTheToolsSpectrum) {
  const struct {
    const char* Name;
    std::string Before;  // frames ahead of the probe
    std::string During;  // what the frames it measures over begin with
    int I, J;
  } rows[] = {
      {"orbiting, cross grid", "frames 1 start-masses frames 300", "", 46, 66},
      {"orbiting, no cross grid", "frames 1 cross-grid off start-masses frames 100", "", 60, 40},
      {"orbiting fast and heavy", "frames 1 speed 1000 mass 140 start-masses frames 200", "", 46,
       30},
      {"resting", "frames 400", "", 46, 60},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    RunSession(row.Before + " place " + std::to_string(row.I) + " " + std::to_string(row.J) +
               " frames " + std::to_string(TWaveMeter::SpectrumFrames - 1));
    EXPECT_EQ(WaveMeter.FramesUntilSpectrum(), 1);
    EXPECT_FALSE(WaveMeter.UpdateSpectrum());
    EXPECT_EQ(WaveMeter.Reading(TLanguage::English), "");
    RunFrame();
    EXPECT_EQ(WaveMeter.FramesUntilSpectrum(), 0);
    ASSERT_TRUE(WaveMeter.UpdateSpectrum());
    EXPECT_FALSE(WaveMeter.UpdateSpectrum());  // nothing new since

    // The same frames in the tool: its line up to the probe, then the spectrum over them.
    std::string line = WaveMeter.ToolCommand("z.csv");
    line = line.substr(0, line.find(" probe ")) + " spectrum " + std::to_string(row.I) + " " +
           std::to_string(row.J) + " " + std::to_string(TWaveMeter::SpectrumFrames) + " p.csv";
    const TToolResult result = ToolLine(line);
    ASSERT_EQ(result.Status, 0) << result.Err;
    const TToolReading tool = ReadToolLine(result.Out);
    SCOPED_TRACE(result.Out);
    EXPECT_EQ(WaveMeter.Orbiting(), tool.Orbiting);
    if (tool.Orbiting) {
      EXPECT_EQ(WaveMeter.Reading(TLanguage::English), "Strongest frequency " + tool.Peak +
                                                           " per unit of time = " + tool.Multiple +
                                                           " \u00d7 the orbital frequency");
      EXPECT_EQ(WaveMeter.Reading(TLanguage::German),
                "St\u00e4rkste Frequenz " + WithComma(tool.Peak) +
                    " pro Zeiteinheit = " + WithComma(tool.Multiple) + " \u00d7 Umlauffrequenz");
    } else {
      EXPECT_EQ(WaveMeter.Reading(TLanguage::English),
                "Strongest frequency " + tool.Peak +
                    " per unit of time; the masses rest, there is no orbital frequency");
      EXPECT_EQ(WaveMeter.OrbitalFrequency(), 0);
    }
    // Every bin as the tool's CSV has it.
    std::istringstream csv(ReadAll(Scratch / "p.csv"));
    std::string row0;
    std::getline(csv, row0);
    EXPECT_EQ(row0, "frequency,orbit_multiple,power");
    ASSERT_EQ(WaveMeter.SpectrumCount(), TWaveMeter::SpectrumFrames / 2 + 1);
    int k = 0;
    for (std::string bin; std::getline(csv, bin) && k < WaveMeter.SpectrumCount(); ++k) {
      char frequency[32], power[32];
      std::snprintf(frequency, sizeof frequency, "%.10g", WaveMeter.SpectrumFrequency(k));
      std::snprintf(power, sizeof power, "%.10g", WaveMeter.SpectrumPower(k));
      EXPECT_EQ(bin.substr(0, bin.find(',')), frequency) << "bin " << k;
      EXPECT_EQ(bin.substr(bin.rfind(',') + 1), power) << "bin " << k;
    }
    EXPECT_EQ(k, WaveMeter.SpectrumCount());
  }
}

TEST_F(WaveMeterTest, ARestartWaitsForAFullSpectrumAgain) {
  RunSession("frames 1 start-masses place 46 66 frames 2100");
  ASSERT_TRUE(WaveMeter.UpdateSpectrum());
  EXPECT_EQ(WaveMeter.RestartCount(), 0);
  const double end = WaveMeter.HistoryTime(WaveMeter.HistoryCount() - 1);
  ContinueRun();
  ResetRun();  // the tool's own run: a new run at once
  EXPECT_EQ(WaveMeter.SpectrumCount(), 0);
  EXPECT_EQ(WaveMeter.Reading(TLanguage::German), "");
  EXPECT_EQ(WaveMeter.FramesUntilSpectrum(), TWaveMeter::SpectrumFrames);
  for (int n = 0; n < 10; ++n)
    RunFrame();
  EXPECT_EQ(WaveMeter.FramesUntilSpectrum(), TWaveMeter::SpectrumFrames - 10);
  ASSERT_EQ(WaveMeter.RestartCount(), 1);
  EXPECT_EQ(WaveMeter.RestartTime(0), end);
  // The time runs on: the new run's first frame lies one step beyond the restart.
  const int first = WaveMeter.HistoryCount() - 10;
  EXPECT_EQ(WaveMeter.HistoryTime(first), end + ToDouble(BaseTimeStep * 1.5));
}

// The history holds the last 10 units of time and no more, Z as the frames left it.
TEST_F(WaveMeterTest, TheHistoryIsTheLastTenUnitsOfTime) {
  RunSession("frames 1 start-masses place 46 66 frames 1500");
  const std::string csv = Written([](std::FILE* out) { return WaveMeter.WriteCsv(out); });
  std::vector<std::pair<double, double>> rows;  // simtime and z from the CSV
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string frame, time, z;
    std::getline(fields, frame, ',');
    std::getline(fields, time, ',');
    std::getline(fields, z, ',');
    rows.push_back(
        {double(std::strtold(time.c_str(), nullptr)), double(std::strtold(z.c_str(), nullptr))});
  }
  ASSERT_EQ(rows.size(), 1500u);
  const double last = rows.back().first;
  std::size_t first = 0;
  while (rows[first].first < last - 10)
    ++first;
  ASSERT_EQ(WaveMeter.HistoryCount(), int(rows.size() - first));
  for (int k = 0; k < WaveMeter.HistoryCount(); ++k) {
    EXPECT_EQ(WaveMeter.HistoryTime(k), rows[first + std::size_t(k)].first);
    EXPECT_EQ(WaveMeter.HistoryZ(k), rows[first + std::size_t(k)].second);
  }
}

// The largest |Z| of `meter`'s history, scanned frame by frame.
double ScannedLargest(const TWaveMeter& meter) {
  double largest = 0;
  for (int k = 0; k < meter.HistoryCount(); ++k)
    largest = std::max(largest, std::fabs(meter.HistoryZ(k)));
  return largest;
}

// After every frame the loop computes: the history's largest swing as kept against the
// scan of the whole history.
class TLargestCheck final : public TFrameListener {
 public:
  void FrameComputed() override {
    ++Frames;
    const double kept = WaveMeter.HistoryLargest(), scanned = ScannedLargest(WaveMeter);
    if (kept != scanned && Wrong++ == 0)
      ADD_FAILURE() << "frame " << Frames << ": kept " << Hex(kept) << ", scanned " << Hex(scanned);
    if (WaveMeter.Placed()) Recorded = std::max(Recorded, WaveMeter.HistoryCount());
  }
  static std::string Hex(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
  }
  int Frames = 0, Wrong = 0, Recorded = 0;
};

TEST_F(WaveMeterTest, TheHistorysLargestSwingIsItsLargestZ) {
  const struct {
    const char* Name;
    std::string Words;
    bool Slides;  // frames leave the history on its left
  } rows[] = {
      {"orbiting, long past the history's span", "frames 1 start-masses place 46 66 frames 1500",
       true},
      {"near the masses, where the swing is large", "frames 1 start-masses place 47 47 frames 900",
       true},
      {"the masses resting", "frames 1 place 46 66 frames 800", true},
      {"restarts and the cross grid while the history slides",
       "frames 1 start-masses place 46 66 frames 700 reset frames 30 cross-grid off frames 400 "
       "start-masses frames 200 cross-grid on frames 300",
       true},
      {"a restart after every frame",
       "frames 1 place 46 66" + Moves("speed", 800, 1, 60, 1) +
           " reset frames 1 reset frames 1 reset frames 1",
       false},
      {"placed again while the history slides",
       "frames 1 start-masses place 46 66 frames 800 place 50 30 frames 700", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TLargestCheck check;
    FrameListener = &check;
    RunSession(row.Words);
    FrameListener = nullptr;
    EXPECT_EQ(check.Wrong, 0);
    EXPECT_GT(check.Frames, 60);
    if (row.Slides) {
      EXPECT_LT(check.Recorded, check.Frames - 100);
    }
  }
  WaveMeter.Remove();
  EXPECT_EQ(WaveMeter.HistoryLargest(), 0);
}

// A ring shorter than the history's span: the frames that leave the ring leave the largest.
TEST_F(WaveMeterTest, TheLargestSwingLeavesWithTheRingsOldestFrames) {
  for (const int capacity : {1, 2, 7, 300}) {
    SCOPED_TRACE(capacity);
    TWaveMeter meter(capacity);
    RunSession("frames 1 start-masses frames 1");
    meter.Place(47, 47);
    int wrong = 0;
    for (int n = 0; n < 900; ++n) {
      RunFrame();
      meter.Record();
      if (meter.HistoryLargest() != ScannedLargest(meter) && wrong++ == 0)
        ADD_FAILURE() << "frame " << n << ": kept " << TLargestCheck::Hex(meter.HistoryLargest())
                      << ", scanned " << TLargestCheck::Hex(ScannedLargest(meter));
    }
    EXPECT_EQ(meter.HistoryCount(), capacity);
    EXPECT_GT(meter.HistoryLargest(), 0);
    meter.Remove();
  }
}

TEST_F(WaveMeterTest, TheProbeSaysWhereItIs) {
  const struct {
    int I, J;
    TLanguage Language;
    const char* Text;
  } rows[] = {
      {46, 66, TLanguage::German, "Messpunkt (46, 66), 20 Abst\u00e4nde vom Zentrum"},
      {46, 66, TLanguage::English, "Probe (46, 66), 20 spacings from the centre"},
      {47, 46, TLanguage::German, "Messpunkt (47, 46), 1 Abstand vom Zentrum"},
      {46, 45, TLanguage::English, "Probe (46, 45), 1 spacing from the centre"},
      {46, 46, TLanguage::English, "Probe (46, 46), 0 spacings from the centre"},
      {50, 50, TLanguage::German, "Messpunkt (50, 50), 5,7 Abst\u00e4nde vom Zentrum"},
      {1, 91, TLanguage::English, "Probe (1, 91), 63.6 spacings from the centre"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    WaveMeter.Place(row.I, row.J);
    EXPECT_EQ(WaveMeter.ProbeText(row.Language), row.Text);
  }
  WaveMeter.Remove();
  EXPECT_EQ(WaveMeter.ProbeText(TLanguage::German), "");
}

TEST_F(WaveMeterTest, ThePlotsTextNamesTheLastSwing) {
  WaveMeter.Place(46, 66);
  EXPECT_EQ(WaveMeter.PlotText(TLanguage::English), "Nothing measured yet");
  RunSession("frames 1 start-masses place 46 66 frames 2048");
  ASSERT_TRUE(WaveMeter.UpdateSpectrum());
  // The extremes since the third change of sign back from the newest frame.
  const int count = WaveMeter.HistoryCount();
  double low = WaveMeter.HistoryZ(count - 1), high = low;
  for (int k = count - 2, changes = 0; k >= 0; --k) {
    if ((WaveMeter.HistoryZ(k) < 0) != (WaveMeter.HistoryZ(k + 1) < 0) && ++changes == 3) break;
    low = std::min(low, WaveMeter.HistoryZ(k));
    high = std::max(high, WaveMeter.HistoryZ(k));
  }
  ASSERT_LT(low, 0);
  ASSERT_GT(high, 0);
  const std::string text = WaveMeter.PlotText(TLanguage::English);
  EXPECT_EQ(text.rfind(WaveMeter.Reading(TLanguage::English) + ". Last swing from \u2212", 0), 0u)
      << text;
  // Three significant digits.
  const auto digits = [](double value) {
    char out[32];
    const double magnitude = std::fabs(value);
    std::snprintf(out, sizeof out, "%.*f",
                  magnitude >= 100  ? 0
                  : magnitude >= 10 ? 1
                  : magnitude >= 1  ? 2
                                    : 3,
                  magnitude);
    return std::string(out);
  };
  EXPECT_NE(text.find("from \u2212" + digits(low) + " to " + digits(high)), std::string::npos)
      << text << " low " << low << " high " << high;
}

// Points from the tool's `points`; the nearest visible node to each query found by hand.
TEST_F(WaveMeterTest, NearestNodeIsTheNearestVisibleScreenPoint) {
  ASSERT_EQ(
      Tool({"frames", "1", "angles", "30", "-20", "10", "zoom", "9", "points", "p.txt"}).Status, 0);
  std::map<std::pair<int, int>, std::pair<int, int>> points;
  std::istringstream in(ReadAll(Scratch / "p.txt"));
  for (int i, j, x, y; in >> i >> j >> x >> y;)
    points[{i, j}] = {x, y};
  ASSERT_EQ(points.size(), 91u * 91u);
  RunFrame();
  MoveBar(AngleXBar, 30);
  MoveBar(AngleYBar, -20);
  MoveBar(AngleZBar, 10);
  MoveBar(ZoomBar, 9);
  const auto expected = [&](int x, int y, int& i, int& j) {
    long long best = -1;
    for (int J = VisibleFirst; J <= VisibleLast; ++J)
      for (int I = VisibleFirst; I <= VisibleLast; ++I) {
        const long long dx = points[{I, J}].first - x, dy = points[{I, J}].second - y;
        if (best < 0 || dx * dx + dy * dy < best) {
          best = dx * dx + dy * dy;
          i = I;
          j = J;
        }
      }
    return best <= 144;
  };
  const struct {
    const char* Name;
    int X, Y;
  } rows[] = {
      {"on the centre node", points[{46, 46}].first, points[{46, 46}].second},
      {"beside a node", points[{30, 60}].first + 2, points[{30, 60}].second - 1},
      {"at a visible corner", points[{11, 11}].first, points[{11, 11}].second},
      {"just off the far corner", points[{81, 81}].first + 5, points[{81, 81}].second + 5},
      {"on a border node, not drawn", points[{1, 1}].first, points[{1, 1}].second},
      {"far from the sheet", -500, -500},
      {"the picture's corner", 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    int i = -1, j = -1, wantI = -1, wantJ = -1;
    const bool want = expected(row.X, row.Y, wantI, wantJ);
    ASSERT_EQ(NearestNode(row.X, row.Y, i, j), want);
    if (want) {
      EXPECT_EQ(i, wantI);
      EXPECT_EQ(j, wantJ);
    } else {
      EXPECT_EQ(i, -1);
    }
  }
}

// A picture's colours, kept.
struct TColors {
  explicit TColors(const TBitmap& bitmap) : Width(bitmap.Width()) {
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        Colors.push_back(bitmap.PixelColor(x, y));
  }
  TColor PixelColor(int x, int y) const {
    return x < 0 || y < 0 || x >= Width || std::size_t(y * Width + x) >= Colors.size()
               ? clWhite
               : Colors[std::size_t(y * Width + x)];
  }
  int Width;
  std::vector<TColor> Colors;
};

// The tool's picture with a marker differs from the one without only in a small ring of red
// around the node's screen point; "marker off" takes it away again.
TEST_F(WaveMeterTest, TheMarkerIsASmallRedRingAtTheNode) {
  const struct {
    const char* Name;
    int I, J;
  } rows[] = {{"centre", 46, 46}, {"probe's default", 46, 66}, {"towards a corner", 20, 30}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::string i = std::to_string(row.I), j = std::to_string(row.J);
    ASSERT_EQ(Tool({"start-masses", "frames", "50", "points", "p.txt"}).Status, 0);
    // The picture in process, with the marker as the window's meter sets it.
    StartFreshModel();
    StartMasses();
    RunSimulation();
    for (int n = 0; n < 50; ++n)
      RunFrame();
    const TColors plain(OffscreenBitmap);
    WaveMeter.Place(row.I, row.J);
    const TColors marked(OffscreenBitmap);
    std::istringstream in(ReadAll(Scratch / "p.txt"));
    int x = 0, y = 0;
    for (int pi, pj, px, py; in >> pi >> pj >> px >> py;)
      if (pi == row.I && pj == row.J) x = px, y = py;
    int red = 0;
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px) {
        const TColor before = plain.PixelColor(px, py), after = marked.PixelColor(px, py);
        if (before == after) continue;
        EXPECT_EQ(after, clRed) << px << ", " << py;
        const int dx = px - x, dy = py - y;
        EXPECT_TRUE(dx * dx + dy * dy >= 9 && dx * dx + dy * dy <= 30) << dx << ", " << dy;
        ++red;
      }
    EXPECT_GT(red, 40);
    // Around the whole ring: a red pixel in each eighth of the turn.
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double angle = eighth * 3.14159265358979 / 4;
      bool found = false;
      for (int r = 3; r <= 5 && !found; ++r) {
        const int px = x + int(std::lround(r * std::cos(angle))),
                  py = y + int(std::lround(r * std::sin(angle)));
        found = marked.PixelColor(px, py) == clRed;
      }
      EXPECT_TRUE(found) << "eighth " << eighth;
    }
    // The tool draws the same after marker I J, and takes it away with marker off.
    ASSERT_EQ(Tool({"start-masses", "frames", "50", "marker", i, j, "png", "marked.png", "marker",
                    "off", "png", "plain.png"})
                  .Status,
              0);
    ASSERT_EQ(Tool({"start-masses", "frames", "50", "png", "none.png"}).Status, 0);
    EXPECT_TRUE(ReadAll(Scratch / "plain.png") == ReadAll(Scratch / "none.png"));
    EXPECT_TRUE(ReadAll(Scratch / "marked.png") != ReadAll(Scratch / "none.png"));
    WaveMeter.Remove();
    EXPECT_EQ(TColors(OffscreenBitmap).Colors, plain.Colors);
  }
}

}  // namespace
}  // namespace raumwogen
