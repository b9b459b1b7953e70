// Which raumwogen-render a test that runs the real tool starts. The native one by default;
// RAUMWOGEN_TOOL_UNDER_TEST names another, started by the program RAUMWOGEN_TOOL_RUNNER
// names if it is set (Node.js for the WebAssembly tool), which the same test then holds to
// the native tool's results.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace raumwogen {

/// The words that start the tool under test, ahead of its arguments: `native` alone, or
/// the runner and the tool that the environment names.
inline std::vector<std::string> ToolUnderTest(const char* native) {
  const char* tool = std::getenv("RAUMWOGEN_TOOL_UNDER_TEST");
  if (!tool || !*tool) return {native};
  const char* runner = std::getenv("RAUMWOGEN_TOOL_RUNNER");
  if (!runner || !*runner) return {tool};
  return {runner, tool};
}

/// True when the tool under test is not the native one: its results are then compared
/// with the native tool's.
inline bool ComparedWithNative() {
  const char* other = std::getenv("RAUMWOGEN_TOOL_UNDER_TEST");
  return other && *other;
}

/// `command` followed by `arguments`, as an argv array for exec (valid while both live).
inline std::vector<char*> ArgumentVector(const std::vector<std::string>& command,
                                         const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& word : command)
    argv.push_back(const_cast<char*>(word.c_str()));
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

/// The whole content of a file; empty if it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// How a run of the tool ended: its exit status and what it wrote to its two streams.
struct TToolResult {
  int Status = -1;
  std::string Out, Err;
};

/// Runs the tool under test through `run`, which starts the command it is given. When that
/// is not the native tool, the native one runs first, in the same place, and both must end
/// alike: the same status and, with `sameStreams`, the same output and messages.
template <typename TRun>
TToolResult RunToolUnderTest(const char* native, TRun run, bool sameStreams = true) {
  if (!ComparedWithNative()) return run(std::vector<std::string>{native});
  const TToolResult expected = run(std::vector<std::string>{native});
  const TToolResult result = run(ToolUnderTest(native));
  EXPECT_EQ(result.Status, expected.Status);
  if (sameStreams) {
    EXPECT_EQ(result.Out, expected.Out);
    EXPECT_EQ(result.Err, expected.Err);
  }
  return result;
}

}  // namespace raumwogen
