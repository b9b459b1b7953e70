// The WebAssembly tool under Node.js against the native tool: for each command line both
// run side by side, each in a folder of its own, and must end with the same status, the
// same standard output and error, and the same files, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tool_runner.h"

namespace raumwogen {
namespace {

namespace fs = std::filesystem;

// What a run leaves: its status, its two streams and every file in its folder by name.
struct TOutcome : TToolResult {
  // Keyed by the path relative to the run's folder, such as out/p.svg, so the same file has the
  // same key in both runs although their folders differ.
  std::map<std::string, std::string> Files;
};

// Starts `command` with `arguments` in `folder`, its streams to files beside the folder.
std::unique_ptr<TToolProcess> Start(const std::vector<std::string>& command,
                                    const std::vector<std::string>& arguments,
                                    const fs::path& folder) {
  // The tool gets the folder as its own, so the relative names in a row's arguments lead to
  // different files in the two runs. The stream files lie beside it, where the walk in Finish does
  // not count them among the tool's files.
  TToolStart start;
  start.Folder = folder;
  return std::make_unique<TToolProcess>(command, arguments, start, folder);
}

// Takes the result of the run first and reads the folder after it: files read while the tool still
// writes could be cut short.
TOutcome Finish(TToolProcess& process, const fs::path& folder) {
  TOutcome outcome;
  // Assigns the base part alone, that is the status and the two streams; Files stays empty for the
  // loop to fill.
  static_cast<TToolResult&>(outcome) = process.Finish();
  // Recursive, because some rows write into the subfolder out.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders are passed over, so out itself is no entry, and a row that leaves it empty compares
    // as if it were not there.
    if (entry.is_regular_file())
      outcome.Files[fs::relative(entry.path(), folder).string()] = ReadAll(entry.path());
  }
  return outcome;
}

class SameOutputTest : public ::testing::Test {
 protected:
  // Must stay declared ahead of Scratch, which is initialised from its path: members are
  // initialised in the order of their declaration.
  TScratchFolder Folder{"raumwogen-same-output"};
  const fs::path Scratch = Folder.Path();
};

using TArguments = std::vector<std::string>;

TEST_F(SameOutputTest, FilesAndStreamsAreTheNativeToolsByteForByte) {
  // Without this stop ToolUnderTest would give back the native tool, and every row would pass by
  // comparing that tool with itself.
  ASSERT_TRUE(ComparedWithNative()) << "RAUMWOGEN_TOOL_UNDER_TEST names no tool";
  const struct {
    const char* Name;
    // File names here are relative; a "-" in place of one sends that result to standard output,
    // where it is compared as part of Out.
    TArguments Arguments;
  } rows[] = {
      {"a long orbit",
       {"start-masses", "frames", "1500", "dump", "dump.txt", "rotated", "rotated.txt", "points",
        "points.txt", "png", "orbit.png"}},
      {"the net at rest, to standard output", {"frames", "3", "dump", "-", "points", "-"}},
      {"the cross grid toggled", {"start-masses",
                                  "frames",
                                  "120",
                                  "cross-grid",
                                  "off",
                                  "png",
                                  "lines.png",
                                  "frames",
                                  "80",
                                  "png",
                                  "lines-later.png",
                                  "cross-grid",
                                  "on",
                                  "png",
                                  "grid.png",
                                  "frames",
                                  "40",
                                  "rotated",
                                  "rotated.txt",
                                  "png",
                                  "grid-later.png"}},
      {"speed and mass changes",
       {"start-masses", "speed", "1000", "mass", "140", "frames", "300", "dump", "fast.txt",
        "speed", "700", "mass", "10", "frames", "300", "dump", "slow.txt", "png", "slow.png"}},
      {"reset and restarts",
       {"start-masses", "frames",    "200",          "reset",        "frames",       "100",
        "dump",         "reset.txt", "start-masses", "frames",       "150",          "stop-masses",
        "frames",       "100",       "png",          "stopped.png",  "start-masses", "start-masses",
        "frames",       "50",        "dump",         "restarted.txt"}},
      {"the eye-plane view at zoom 30",
       {"start-masses",   "mass", "140",     "frames", "250",     "zoom",    "30",
        "angles",         "-93",  "-142",    "77",     "rotated", "eye.txt", "points",
        "eye-points.txt", "png",  "eye.png", "frames", "20",      "png",     "eye-later.png"}},
      {"more extreme views at zoom 30", {"start-masses", "frames", "150",  "zoom",  "30",
                                         "angles",       "180",    "-180", "180",   "png",
                                         "a.png",        "angles", "0",    "90",    "0",
                                         "points",       "b.txt",  "png",  "b.png", "angles",
                                         "-90",          "0",      "-180", "png",   "c.png",
                                         "angles",       "45",     "-135", "90",    "png",
                                         "d.png",        "zoom",   "5",    "png",   "e.png",
                                         "view-reset",   "frames", "1",    "png",   "f.png"}},
      {"probes and spectra, orbiting",
       {"start-masses", "frames",   "200",       "probe", "46",    "66",    "p.csv",      "probe",
        "60",           "60",       "out/p.svg", "probe", "1",     "1",     "-",          "frames",
        "50",           "spectrum", "66",        "46",    "1024",  "s.csv", "cross-grid", "off",
        "spectrum",     "46",       "66",        "300",   "s.svg", "speed", "1000",       "reset",
        "spectrum",     "60",       "60",        "256",   "-"}},
      {"spectra of resting masses",
       {"frames", "100", "spectrum", "46", "66", "512", "r.csv", "probe", "45", "46", "q.svg",
        "spectrum", "46", "66", "512", "r.svg"}},
      {"record, into a folder and beside",
       {"start-masses", "frames", "30", "record", "out/w-", "4", "angles", "0", "0", "0",
        "cross-grid", "off", "record", "v", "3"}},
  };
  // Numbers the pairs of folders: the first row runs in native0 and web0, the second in native1
  // and web1, so no row finds files of an earlier one.
  int number = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const fs::path native = Scratch / ("native" + std::to_string(number));
    // The increment belongs to the second name, after both have used the same number.
    const fs::path web = Scratch / ("web" + std::to_string(number++));
    // Made for both runs before either starts, so that rows naming out/p.svg or out/w- find the
    // folder there.
    for (const fs::path& folder : {native, web})
      fs::create_directories(folder / "out");
    // Both processes are started before either is finished, so the two runs overlap in time.
    const auto nativeRun = Start({RAUMWOGEN_RENDER}, row.Arguments, native);
    const auto webRun = Start(ToolUnderTest(RAUMWOGEN_RENDER), row.Arguments, web);
    const TOutcome expected = Finish(*nativeRun, native);
    const TOutcome got = Finish(*webRun, web);
    // Equal statuses alone would let a row pass that both tools refuse, for instance after a
    // misspelt command; the native run has to succeed.
    EXPECT_EQ(expected.Status, 0) << expected.Err;
    EXPECT_EQ(got.Status, expected.Status);
    EXPECT_EQ(got.Err, expected.Err);
    // Compared inside EXPECT_TRUE, so that a difference does not print both outputs in full.
    EXPECT_TRUE(got.Out == expected.Out) << "standard output differs";
    // With equal counts, finding each expected name below also proves that the web run left no
    // extra file. A failure here ends the whole test, later rows included.
    ASSERT_EQ(got.Files.size(), expected.Files.size());
    for (const auto& [name, bytes] : expected.Files) {
      const auto file = got.Files.find(name);
      // Has to be an ASSERT: the next check dereferences the iterator, which is not allowed at the
      // end of the map.
      ASSERT_NE(file, got.Files.end()) << name << " is missing";
      EXPECT_TRUE(file->second == bytes) << name << " differs";
    }
  }
}

}  // namespace
}  // namespace raumwogen
