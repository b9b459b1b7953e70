#include "ui/unit1.h"

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "view/mesh_drawing.h"
#include "view/rotation.h"

namespace raumwogen {

TForm1* Form1 = nullptr;

namespace {
// The window's language, chosen before any of its texts is set; the program says it in
// that language from then on.
TLanguage WindowLanguage() {
  const TLanguage language =
      Application ? ChooseLanguage(Application->PreferredLanguages()) : TLanguage::German;
  if (Application) Application->SetLanguage(LanguageCode(language));
  return language;
}
}  // namespace

TForm1::TForm1() : TForm("Form1"), Language(WindowLanguage()) {
  SetCaption(T(TText::Title));
  SetColor(0x595959);
  SetFont({11, false, clWindowText});
  SetWindowState(TWindowState::Maximized);
  SetBounds(155, 219, 1202, 1316);
  SetIcon("icon.png");

  CreateDrawingArea();
  CreateRunPanel();
  CreateInfoPanel();
  CreateViewPanel();
  CreateProgramPanel();
  SetTabOrder();
  NameControls();
  ScrollBar1->SetFocus();

  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OnClose = [this](TObject* sender) { FormClose(sender); };
}

TForm1::~TForm1() {
  // The model outlives the window; it must not draw into a paint box that is gone.
  if (FrameTarget == PaintBox1) FrameTarget = nullptr;
  if (BackgroundPicture == &Image1->Picture.Bitmap()) BackgroundPicture = nullptr;
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate(TObject*) {
  MassesMoving = false;
  SetDoubleBuffered(true);
  // The off-screen picture from Image1's, its pen, the flags, 91 nodes a side, the
  // border damping and the base time step.
  SetUpModel(Image1->Picture.Bitmap());
  FrameTarget = PaintBox1;
  DescribeDrawingArea();
}

void TForm1::FormActivate(TObject*) {
  Button1->Click();
}

// The window's own close command ends the program as "Ende" does; without it the loop
// would go on with no way out.
void TForm1::FormClose(TObject*) {
  Paused = false;
  StopRequested = true;
}

// "Null": ends a pause, resets the net and starts a run from its start values. A run is
// always active by then; RunSimulation restarts it in place rather than nesting a loop.
void TForm1::Button1Click(TObject*) {
  Button5->Click();
  ResetNet();
  RunSimulation();
}

// "Ende"
void TForm1::Button3Click(TObject*) {
  Paused = false;
  StopRequested = true;
  Close();
}

// "Pause"
void TForm1::Button4Click(TObject*) {
  Paused = true;
  Button4->SetVisible(false);
  Button5->SetVisible(true);
  DescribeDrawingArea();
}

// "Weiter"
void TForm1::Button5Click(TObject*) {
  Paused = false;
  Button5->SetVisible(false);
  Button4->SetVisible(true);
  DescribeDrawingArea();
}

// "Rücksetzen": each bar that moves draws once, with the angles as they stand then.
void TForm1::Button7Click(TObject*) {
  ScrollBar2->SetPosition(AngleXBar.Start);
  ScrollBar3->SetPosition(AngleYBar.Start);
  ScrollBar4->SetPosition(AngleZBar.Start);
  ScrollBar7->SetPosition(ZoomBar.Start);
}

// "Massen bewegen": ends a pause and starts a run without resetting the net, so the
// masses begin their orbit at phase 0 on the nodes where they rested.
void TForm1::Button8Click(TObject*) {
  MassesMoving = true;
  Paused = false;
  Button5->SetVisible(false);
  Button4->SetVisible(true);
  Button8->SetVisible(false);
  Button9->SetVisible(true);
  DescribeDrawingArea();
  RunSimulation();
}

// "Massen stoppen"
void TForm1::Button9Click(TObject*) {
  MassesMoving = false;
  Button9->SetVisible(false);
  Button8->SetVisible(true);
  DescribeDrawingArea();
}

// The frame forms the orbital speed from the bar itself; this value is never read.
void TForm1::ScrollBar1Change(TObject*) {
  OrbitSpeed = ScrollBar1->Position() * SpeedBarFactor;
}

void TForm1::ScrollBar2Change(TObject*) {
  RotateAndDraw();
}
void TForm1::ScrollBar3Change(TObject* sender) {
  ScrollBar2Change(sender);
}
void TForm1::ScrollBar4Change(TObject* sender) {
  ScrollBar2Change(sender);
}

// Zoom and cross grid redraw the last rotation.
void TForm1::ScrollBar7Change(TObject*) {
  DrawNet();
}
void TForm1::CheckBox2Click(TObject*) {
  DrawNet();
}

}  // namespace raumwogen
