#include "ui/unit1.h"

#include "loop/frame_loop.h"
#include "loop/model_commands.h"
#include "loop/settings.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "view/mesh_drawing.h"

namespace raumwogen {

TForm1* Form1 = nullptr;

namespace {
// The start words the program was given; none without an application.
TStartLink LinkGiven() {
  return ParseStartLink(Application ? Application->StartWords() : std::vector<std::string>());
}

// The window's language, chosen before any of its texts is set; the program says it in
// that language from then on. A language the link names comes first.
TLanguage WindowLanguage(const TStartLink& link) {
  std::vector<std::string> preferred;
  if (link.Language) preferred.push_back(*link.Language);
  if (Application) {
    for (const std::string& tag : Application->PreferredLanguages())
      preferred.push_back(tag);
  }
  const TLanguage language = Application ? ChooseLanguage(preferred) : TLanguage::German;
  if (Application) Application->SetLanguage(LanguageCode(language));
  return language;
}
}  // namespace

TForm1::TForm1() : TForm("Form1"), Link(LinkGiven()), Language(WindowLanguage(Link)) {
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
  StartAsLinked();
}

// The window's own close command ends the program as "Ende" does; without it the loop
// would go on with no way out.
void TForm1::FormClose(TObject*) {
  EndRuns();
}

// "Null": ends a pause, resets the net and starts a run from its start values. A run is
// always active by then; RunSimulation restarts it in place rather than nesting a loop.
void TForm1::Button1Click(TObject*) {
  Button5->Click();
  ResetRun();
}

// "Ende"
void TForm1::Button3Click(TObject*) {
  EndRuns();
  Close();
}

// "Pause"
void TForm1::Button4Click(TObject*) {
  PauseRun();
  Button4->SetVisible(false);
  Button5->SetVisible(true);
  DescribeDrawingArea();
}

// "Weiter"
void TForm1::Button5Click(TObject*) {
  ContinueRun();
  Button5->SetVisible(false);
  Button4->SetVisible(true);
  DescribeDrawingArea();
}

// "Rücksetzen": each bar that moves draws once, with the angles as they stand then.
void TForm1::Button7Click(TObject*) {
  for (const TBarDesign* bar : ViewResetBars)
    ViewBar(*bar)->SetPosition(bar->Start);
}

// "Massen bewegen": ends a pause and starts a run without resetting the net, so the
// masses begin their orbit at phase 0 on the nodes where they rested.
void TForm1::Button8Click(TObject*) {
  StartMasses();
  Button5->SetVisible(false);
  Button4->SetVisible(true);
  Button8->SetVisible(false);
  Button9->SetVisible(true);
  DescribeDrawingArea();
  RunSimulation();
}

// "Massen stoppen"
void TForm1::Button9Click(TObject*) {
  StopMasses();
  Button9->SetVisible(false);
  Button8->SetVisible(true);
  DescribeDrawingArea();
}

// The rotation bars turn and draw the net at once; zoom and cross grid redraw the last
// rotation. The speed and mass bars have no handler: the next frame reads them.
void TForm1::ScrollBar2Change(TObject*) {
  BarMoved(AngleXBar);
}
void TForm1::ScrollBar3Change(TObject*) {
  BarMoved(AngleYBar);
}
void TForm1::ScrollBar4Change(TObject*) {
  BarMoved(AngleZBar);
}
void TForm1::ScrollBar7Change(TObject*) {
  BarMoved(ZoomBar);
}
void TForm1::CheckBox2Click(TObject*) {
  CrossGridChanged();
}

TScrollBar* TForm1::ViewBar(const TBarDesign& bar) const {
  if (&bar == &AngleXBar) return ScrollBar2;
  if (&bar == &AngleYBar) return ScrollBar3;
  if (&bar == &AngleZBar) return ScrollBar4;
  return ScrollBar7;
}

}  // namespace raumwogen
