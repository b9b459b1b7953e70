// What the window's controls do to the model, each written once: the window's handlers and
// the tool's commands both call these. Showing the change (which buttons show, what a
// screen reader hears) is the window's own business.
#pragma once

#include "loop/settings.h"

namespace raumwogen {

/// "Pause": no frames are computed until ContinueRun.
void PauseRun();
/// "Weiter": frames are computed again.
void ContinueRun();
/// "Null", after ContinueRun: the net at rest, then a new run from its start values
/// (RunSimulation).
void ResetRun();
/// "Ende" (and the window's own close command): the pause ends and every run ends at its
/// next end test.
void EndRuns();
/// "Massen bewegen", up to its new run: the masses orbit and the pause ends. The new run
/// (RunSimulation) follows once the change is shown; the net is not reset, so the masses
/// begin their orbit at phase 0 on the nodes where they rested.
void StartMasses();
/// "Massen stoppen": the masses rest again from the next frame on.
void StopMasses();

/// Slower ("−"): the next tempo down, to an eighth; true if it changed.
bool SlowDown();
/// Faster ("+"): the next tempo up, to 1; true if it changed.
bool SpeedUp();
/// A single frame ("."): while a run is paused, exactly one frame is computed and shown
/// and the run stays paused; true if one was asked for. Running, it does nothing.
bool SingleFrame();

/// Where the model keeps the position of `bar`; the window's bar is linked to it. The
/// orbital speed is the masses' own SpeedPosition, the others are in Settings.
int& BarPosition(const TBarDesign& bar);
/// What a change of the bar's position does at once: the rotation bars turn and draw the
/// net (RotateAndDraw), the zoom bar draws it (DrawNet); speed and mass take effect in the
/// next frame and do nothing here.
void BarMoved(const TBarDesign& bar);
/// Every control's position back at its start: the settings and the orbital speed.
void ResetSettings();
/// "Kreuzgitter" changed: the net is drawn again with the present rotation.
void CrossGridChanged();

/// The picture drawn from now on at `factor` times 800 × 600 (a screen of higher density, a
/// window fitted larger, a picture for print); if that changed, drawn again at once from
/// the present rotation. The model is not touched.
void ChangePictureScale(double factor);

/// The bars "Rücksetzen" moves back to their start positions, in this order; each that
/// moves runs its change at once (so each draws once, with the angles as they stand then).
constexpr const TBarDesign* ViewResetBars[] = {&AngleXBar, &AngleYBar, &AngleZBar, &ZoomBar};

/// A bar moved by the program where there is no window (the tool): the position set, and
/// if it changed, BarMoved, as the window's bar does when the program sets it.
void MoveBar(const TBarDesign& bar, int position);
/// "Kreuzgitter" ticked or cleared by the program where there is no window: if the tick
/// changed, CrossGridChanged.
void SetCrossGrid(bool checked);

/// Marks node (i, j) with the red ring over the mesh and draws the net again (DrawNet).
void MarkNode(int i, int j);
/// No node marked, the net drawn again.
void UnmarkNode();

}  // namespace raumwogen
