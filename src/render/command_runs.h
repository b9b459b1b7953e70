// What each command of raumwogen-render does, one function a command: the commands'
// table (commands.cpp) names them, RunCommands runs them in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/commands.h"
#include "render/measurements.h"

namespace raumwogen {

/// A run of the command line: the probes started so far, where a failure is told and
/// where the progress lines go.
struct TCommandRun {
  std::vector<std::unique_ptr<TProbe>> Probes;
  std::string& Error;
  const TProgress& Progress;
  /// Standard output carries data: the spectrum's summary goes to standard error.
  bool SummaryOnError;

  /// One frame, with a row for each probe; false (Error set) when a probe cannot write.
  bool Frame();
};

/// A command's run: false, with TCommandRun::Error set, when a file cannot be written.
using TRunCommand = bool (*)(const TCommand& command, TCommandRun& run);

bool RunFrames(const TCommand& command, TCommandRun& run);
bool RunSpeed(const TCommand& command, TCommandRun& run);
bool RunMass(const TCommand& command, TCommandRun& run);
bool RunCrossGrid(const TCommand& command, TCommandRun& run);
bool RunAngles(const TCommand& command, TCommandRun& run);
bool RunZoom(const TCommand& command, TCommandRun& run);
bool RunViewReset(const TCommand& command, TCommandRun& run);
bool RunReset(const TCommand& command, TCommandRun& run);
bool RunStartMasses(const TCommand& command, TCommandRun& run);
bool RunStopMasses(const TCommand& command, TCommandRun& run);
bool RunDump(const TCommand& command, TCommandRun& run);
bool RunRotated(const TCommand& command, TCommandRun& run);
bool RunPoints(const TCommand& command, TCommandRun& run);
bool RunPng(const TCommand& command, TCommandRun& run);
bool RunScale(const TCommand& command, TCommandRun& run);
bool RunRecord(const TCommand& command, TCommandRun& run);
bool RunProbe(const TCommand& command, TCommandRun& run);
bool RunSpectrum(const TCommand& command, TCommandRun& run);
bool RunMarker(const TCommand& command, TCommandRun& run);
bool RunMarkerOff(const TCommand& command, TCommandRun& run);

}  // namespace raumwogen
