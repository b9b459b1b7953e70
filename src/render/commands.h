// The commands of raumwogen-render: each does what the window's control or button would.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace raumwogen {

struct TCommand {
  enum TKind {
    Frames,
    Speed,
    Mass,
    CrossGrid,
    Angles,
    Zoom,
    ViewReset,
    Reset,
    StartMasses,
    StopMasses,
    Dump,
    Rotated,
    Points,
    Png,
    Scale,
    Record,
    Probe,
    Spectrum,
    Marker,
    MarkerOff
  };
  TKind Kind = Frames;
  long long Number[3] = {0, 0, 0};  ///< the command's numbers, or 1/0 for on/off
  std::string File;                 ///< output file, "-" for standard output; record's prefix
};

/// Where the progress lines of long commands go.
struct TProgress {
  std::FILE* Stream = nullptr;   ///< null: no progress lines
  long long LongFrames = 10000;  ///< `frames` reports from this many frames on; `record` always
};

/// What `--help` prints: the usage, every command with its arguments, the conventions.
std::string HelpText();

/// Checks the whole command line before anything runs, two outputs into one file among its
/// faults. On success fills `commands`; otherwise returns false with a message naming the
/// bad word and what is allowed.
bool ParseCommands(const std::vector<std::string>& arguments, std::vector<TCommand>& commands,
                   std::string& error);

/// Puts the model in the state of the window after its creation and first activation:
/// controls at their start positions, the net reset, a run started, no frame computed.
void StartModel();

/// The file `record` writes for frame `frame` of `count`: the prefix, the frame's number
/// with five digits (more when `count` has more) and ".png".
std::string RecordFileName(const std::string& prefix, long long frame, long long count);

/// Runs the commands in order. Returns 0, or 1 (with a message in `error`) when a file
/// cannot be written; the commands after it do not run. Probes write their files once all
/// commands have run, and not at all when one fails.
int RunCommands(const std::vector<TCommand>& commands, std::string& error,
                const TProgress& progress = {});

}  // namespace raumwogen
