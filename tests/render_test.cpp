// raumwogen-render: its commands, its exact output files and its errors.
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "loop/frame_loop.h"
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

class RenderTest : public ::testing::Test {
 protected:
  // Runs the tool under test with `arguments`, capturing its output; its standard error is
  // a terminal (a pseudo-terminal read back afterwards) if `onTerminal`. How many progress
  // lines a terminal gets depends on the clock, so there the streams are not compared.
  TResult Run(const std::vector<std::string>& arguments, bool onTerminal = false) {
    TToolStart start;
    start.ErrorOnTerminal = onTerminal;
    return RunToolUnderTest(
        RAUMWOGEN_RENDER,
        [&](const std::vector<std::string>& command) {
          return RunTool(command, arguments, start, Scratch / ".");
        },
        !onTerminal);
  }

  std::vector<std::string> FilesInScratch() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Scratch))
      names.push_back(entry.path().filename());
    return names;
  }

  // Every file below the scratch folder, by its path relative to it, sorted.
  std::vector<std::string> AllFilesInScratch() {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(Scratch))
      if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), Scratch));
    std::sort(names.begin(), names.end());
    return names;
  }

  TScratchFolder Folder{"raumwogen-render-test"};
  const fs::path Scratch = Folder.Path();
};

TEST_F(RenderTest, BadCommandLinesAreRejectedBeforeAnythingRuns) {
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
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
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<std::string> arguments = row.Arguments;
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

TEST_F(RenderTest, UnwritableFilesFailWithoutLeavingAnything) {
  const std::string good = (Scratch / "good.txt").string();
  fs::create_directory(Scratch / "taken");
  const std::string missing = (Scratch / "no" / "such" / "dir").string();
  const struct {
    const char* Name;
    std::vector<std::string> Output;
    std::string File;  // the file named in the message
  } rows[] = {
      {"missing directory", {"png", missing + ".txt"}, missing + ".txt"},
      {"a directory", {"png", (Scratch / "taken").string()}, (Scratch / "taken").string()},
      {"record into a missing directory", {"record", missing, "2"}, missing + "00001.png"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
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
  EXPECT_EQ(ReadAll(good).rfind("simtime 0x0p+0\n1 1 0x0p+0 0x0p+0\n", 0), 0u);
}

// The dumped values read back with strtold are the model's, bit for bit.
TEST_F(RenderTest, DumpsAreExact) {
  const std::vector<std::string> script = {
      "frames", "37", "start-masses", "speed", "1000", "mass", "140",
      "frames", "25", "angles",       "-93",   "-142", "77"};
  std::vector<std::string> arguments = script;
  for (const char* name : {"dump", "rotated", "points"}) {
    arguments.push_back(name);
    arguments.push_back((Scratch / name).string());
  }
  ASSERT_EQ(Run(arguments).Status, 0);

  std::vector<TCommand> commands;
  std::string error;
  ASSERT_TRUE(ParseCommands(script, commands, error)) << error;
  StartModel();
  ASSERT_EQ(RunCommands(commands, error), 0);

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
  EXPECT_TRUE((dump >> word).fail());
}

TEST_F(RenderTest, NothingIsComputedBeforeTheFirstFrame) {
  const TResult result = Run({"rotated", "-", "points", "-"});
  ASSERT_EQ(result.Status, 0);
  std::istringstream lines(result.Out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    const std::string values = line.substr(line.find(' ', line.find(' ') + 1) + 1);
    EXPECT_TRUE(values == "0x0p+0 0x0p+0 0x0p+0" || values == "0 0") << line;
    ++count;
  }
  EXPECT_EQ(count, 2 * 91 * 91);
}

TEST_F(RenderTest, PngHoldsTheOffscreenPicture) {
  const fs::path file = Scratch / "mesh.png";
  ASSERT_EQ(Run({"frames", "300", "png", file.string()}).Status, 0);
  const std::vector<std::string> script = {"frames", "300"};
  std::vector<TCommand> commands;
  std::string error;
  ASSERT_TRUE(ParseCommands(script, commands, error));
  StartModel();
  ASSERT_EQ(RunCommands(commands, error), 0);

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  EXPECT_EQ(image.width, 800u);
  EXPECT_EQ(image.height, 600u);
  image.format = PNG_FORMAT_BGRA;
  std::vector<TPixel> pixels(800 * 600);
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(std::memcmp(pixels.data(), OffscreenBitmap.Pixels(), pixels.size() * sizeof(TPixel)),
            0);
  EXPECT_GT(BluePixels(OffscreenBitmap), 20000);
}

// Frame k of a recording is the picture `frames k png` gives after the same commands.
TEST_F(RenderTest, RecordWritesEveryFrameAsANumberedPng) {
  fs::create_directory(Scratch / "sub");
  const struct {
    const char* Name;
    std::vector<std::string> Before;
    const char* Prefix;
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
  const fs::path expected = Scratch / ".." / (Scratch.filename().string() + ".png");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<std::string> arguments = row.Before;
    const std::string count = std::to_string(row.Files.size());
    arguments.insert(arguments.end(), {"record", (Scratch / row.Prefix).string(), count});
    const TResult result = Run(arguments);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");  // not a terminal: no progress line
    EXPECT_EQ(result.Out, "");
    ASSERT_EQ(AllFilesInScratch(), row.Files);
    for (std::size_t k = 1; k <= row.Files.size(); ++k) {
      std::vector<std::string> single = row.Before;
      single.insert(single.end(), {"frames", std::to_string(k), "png", expected.string()});
      ASSERT_EQ(Run(single).Status, 0);
      EXPECT_EQ(ReadAll(Scratch / row.Files[k - 1]), ReadAll(expected)) << row.Files[k - 1];
    }
    fs::remove(expected);
    for (const std::string& file : row.Files)
      fs::remove(Scratch / file);
  }
}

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
  ASSERT_GE(text.size(), last.size() + 1);
  EXPECT_EQ(text.substr(text.size() - last.size() - 1), last + "\n");
  std::istringstream parts(text.substr(0, text.size() - 1));
  std::string part;
  long long previous = 0;
  ASSERT_TRUE(std::getline(parts, part, '\r') && part.empty());
  while (std::getline(parts, part, '\r')) {
    long long frame = 0, of = 0;
    char end = 0;
    ASSERT_EQ(std::sscanf(part.c_str(), "frame %lld/%lld%c", &frame, &of, &end), 2) << part;
    EXPECT_EQ(of, total);
    EXPECT_TRUE(previous > 0 || frame == 1) << part;  // the first line shows frame 1
    EXPECT_GT(frame, previous);
    previous = frame;
  }
  EXPECT_EQ(previous, total);
}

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
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<TCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseCommands(row.Arguments, commands, error)) << error;
    TProgress progress;
    progress.Stream = std::tmpfile();
    progress.LongFrames = 3;
    ASSERT_NE(progress.Stream, nullptr);
    StartModel();
    EXPECT_EQ(RunCommands(commands, error, progress), 0);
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
      EXPECT_TRUE(result.Err.size() >= end.size() &&
                  result.Err.compare(result.Err.size() - end.size(), end.size(), end) == 0)
          << result.Err;
    }
  }
}

// The view commands redraw exactly when the window's bars and box would.
TEST_F(RenderTest, ViewCommandsRedrawAsTheControlsWould) {
  struct TCounter final : TFrameTarget {
    int Drawings = 0;
    void DrawFrame(const TBitmap&) override { ++Drawings; }
  } counter;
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
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<TCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseCommands(row.Arguments, commands, error)) << error;
    StartModel();
    FrameTarget = &counter;
    counter.Drawings = 0;
    EXPECT_EQ(RunCommands(commands, error), 0);
    FrameTarget = nullptr;
    EXPECT_EQ(counter.Drawings, row.Drawings);
  }
}

TEST_F(RenderTest, HelpListsEveryCommand) {
  const TResult result = Run({"--help"});
  EXPECT_EQ(result.Status, 0);
  for (const char* word :
       {"frames N", "speed P", "mass P", "cross-grid on|off", "angles X Y Z", "zoom P",
        "view-reset", "reset", "start-masses", "stop-masses", "dump FILE", "rotated FILE",
        "points FILE", "png FILE", "record PREFIX N"}) {
    EXPECT_NE(result.Out.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace raumwogen
