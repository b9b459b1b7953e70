// raumwogen-render against places it cannot write, writes that fail half-way, standard
// output that takes nothing, and the fuzzer's seed corpus: the exit status, the message,
// and nothing left behind.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_line_input.h"
#include "render/commands.h"
#include "test_support.h"
#include "tool_runner.h"

namespace raumwogen {
namespace {

namespace fs = std::filesystem;

using TResult = TToolResult;
using TStart = TToolStart;

class BadInputTest : public ::testing::Test {
 protected:
  // Runs the tool under test in the scratch directory.
  TResult Run(const std::vector<std::string>& arguments, TStart start = {}) {
    start.Folder = Scratch;
    return RunToolUnderTest(RAUMWOGEN_RENDER, [&](const std::vector<std::string>& command) {
      return RunTool(command, arguments, start, Captures.Path() / "run");
    });
  }

  // Every name in the scratch directory, folders followed.
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(Scratch))
      names.push_back(fs::relative(entry.path(), Scratch).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TScratchFolder Folder{"raumwogen-bad-input"}, Captures{"raumwogen-bad-input-captures"};
  const fs::path Scratch = Folder.Path();
};

using TNames = std::vector<std::string>;

// Places the tool cannot write, each after a file it has written and before one it would
// write next: status 1, the place named, the first file whole, nothing else.
TEST_F(BadInputTest, PlacesThatCannotBeWritten) {
  std::ofstream(Scratch / "file.txt") << "keep\n";
  fs::create_directory(Scratch / "locked");
  fs::permissions(Scratch / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const struct {
    const char* Name;
    std::string File;
    bool RootCanWrite;
  } rows[] = {
      {"a path through a regular file", "file.txt/x.png", false},
      {"a read-only folder", "locked/x.png", true},
      {"a folder no one may write, /sys", "/sys/raumwogen.png", false},
      {"a name longer than the file system allows", std::string(300, 'n') + ".png", false},
  };
  // Each of the commands that write a file of their own.
  const std::vector<std::string> writers[] = {
      {"png"}, {"probe", "46", "46"}, {"spectrum", "46", "66", "256"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    if (row.RootCanWrite && ::geteuid() == 0) {
      std::printf("skipped as root, who may write anywhere: %s\n", row.Name);
      continue;
    }
    for (const std::vector<std::string>& writer : writers) {
      SCOPED_TRACE(writer[0]);
      std::vector<std::string> arguments = {"dump", "first.txt", "frames", "1"};
      arguments.insert(arguments.end(), writer.begin(), writer.end());
      arguments.insert(arguments.end(), {row.File, "dump", "after.txt"});
      const TResult result = Run(arguments);
      EXPECT_EQ(result.Status, 1);
      EXPECT_NE(result.Err.find("cannot write \"" + row.File + "\""), std::string::npos)
          << result.Err;
      EXPECT_EQ(Files(), (TNames{"file.txt", "first.txt", "locked"}));
      EXPECT_EQ(ReadAll(Scratch / "file.txt"), "keep\n");
      const std::string first = ReadAll(Scratch / "first.txt");
      EXPECT_EQ(first.rfind("simtime 0x0p+0\n1 1 0x0p+0 0x0p+0\n", 0), 0u);
      EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1 + 91 * 91);
      fs::remove(Scratch / "first.txt");
    }
  }
}

// A write that fails half-way through (the file-size limit reached) leaves the file it
// would have replaced as it was, and no part of the new one: a dump, and a probe's rows
// that outgrow the limit during the run.
TEST_F(BadInputTest, WriteFailingHalfWayKeepsTheOldFile) {
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
  } rows[] = {
      {"a dump", {"frames", "3", "dump", "state.txt", "png", "after.png"}},
      {"a probe", {"probe", "46", "46", "state.txt", "frames", "2000", "png", "after.png"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::ofstream(Scratch / "state.txt") << "old\n";
    TStart start;
    start.FileSizeLimit = 64 * 1024;  // a dump is larger, and 2000 rows are
    const TResult result = Run(row.Arguments, start);
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("cannot write \"state.txt\": File too large"), std::string::npos)
        << result.Err;
    EXPECT_EQ(Files(), TNames{"state.txt"});
    EXPECT_EQ(ReadAll(Scratch / "state.txt"), "old\n");
  }
}

// A pipe no one reads ends the tool by SIGPIPE, without a message.
TEST_F(BadInputTest, StandardOutputThatTakesNothing) {
  const struct {
    const char* Name;
    TStart::TOutput Output;
    int Status;
    const char* Reason;  // nullptr: no message
  } rows[] = {
      {"a full device", TStart::ToFullDevice, 1, "No space left on device"},
      {"closed", TStart::Closed, 1, "Bad file descriptor"},
      {"a pipe no one reads", TStart::ToUnreadPipe, 128 + SIGPIPE, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TStart start;
    start.Output = row.Output;
    const TResult result = Run({"frames", "1", "points", "-", "dump", "after.txt"}, start);
    EXPECT_EQ(result.Status, row.Status);
    if (row.Reason) {
      EXPECT_NE(result.Err.find(std::string("cannot write \"standard output\": ") + row.Reason),
                std::string::npos)
          << result.Err;
    } else {
      EXPECT_EQ(result.Err, "");
    }
    EXPECT_TRUE(Files().empty());
  }
}

// Every command line of the fuzzer's corpus through the real tool: those ParseCommands
// rejects exit with status 2 and its message, having written nothing; those the fuzzer
// would run exit with 0, or with 1 and a message. RAUMWOGEN_CORPUS names another corpus
// folder (a fuzzing run's) to check instead.
TEST_F(BadInputTest, CorpusThroughTheTool) {
  const char* other = std::getenv("RAUMWOGEN_CORPUS");
  const fs::path corpus = other ? other : RAUMWOGEN_SEED_CORPUS;
  long long rejected = 0, ran = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    const std::string input = ReadAll(entry.path());
    const std::vector<std::string> arguments =
        SplitArguments(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    SCOPED_TRACE(entry.path().filename().string());
    std::vector<TCommand> commands;
    std::string error;
    if (!ParseCommands(arguments, commands, error)) {
      const TResult result = Run(arguments);
      EXPECT_EQ(result.Status, 2);
      EXPECT_EQ(result.Err, "raumwogen-render: " + error + "\n");
      EXPECT_TRUE(result.Out.empty());
      EXPECT_TRUE(Files().empty());
      ++rejected;
    } else if (FuzzWork(commands) <= MaxFuzzWork && WritesOnlyBelowHere(commands)) {
      fs::create_directory(Scratch / "taken");
      std::ofstream(Scratch / "plain") << "plain\n";
      const TResult result = Run(arguments);
      EXPECT_TRUE(result.Status == 0 || result.Status == 1) << result.Status;
      EXPECT_EQ(result.Status != 0, !result.Err.empty()) << result.Err;
      for (const auto& file : fs::directory_iterator(Scratch))
        fs::remove_all(file.path());
      ++ran;
    }
  }
  std::printf("%lld command lines rejected, %lld run\n", rejected, ran);
  EXPECT_GT(rejected, 0);
  EXPECT_GT(ran, 0);
}

}  // namespace
}  // namespace raumwogen
