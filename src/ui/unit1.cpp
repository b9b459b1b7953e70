#include "ui/unit1.h"

#include "loop/frame_loop.h"
#include "loop/model_commands.h"
#include "loop/settings.h"
#include "loop/wave_meter.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "ui/clock_texts.h"
#include "ui/listening.h"
#include "ui/unit2.h"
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
  OnKeyDown = [this](TObject* sender, TVirtualKey key) { return FormKeyDown(sender, key); };
}

TForm1::~TForm1() {
  // The model outlives the window; it must not draw into a paint box that is gone.
  if (FrameTarget == this) FrameTarget = nullptr;
  if (BackgroundPicture == &Image1->Picture.Bitmap()) BackgroundPicture = nullptr;
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate(TObject*) {
  MassesMoving = false;
  SetDoubleBuffered(true);
  // The off-screen picture from Image1's, its pen, the flags, 91 nodes a side, the
  // border damping and the base time step.
  SetUpModel(Image1->Picture.Bitmap());
  FrameTarget = this;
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
  Listening.Rest();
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

// A click on the drawing measures at the drawn node nearest to it; away from the mesh
// nothing happens.
void TForm1::PaintBox1MouseDown(TObject*, int x, int y) {
  int i = 0, j = 0;
  if (NearestNode(x, y, i, j)) Measure(i, j);
}

// M opens the measuring window where it measured last, and closes it.
bool TForm1::FormKeyDown(TObject*, TVirtualKey key) {
  if (ClockKeyDown(key)) return true;
  if (key != TVirtualKey::M) return false;
  if (Form2 && Form2->Visible()) {
    Form2->Close();
  } else {
    Measure(Form2 ? Form2->LastI : FirstProbeI, Form2 ? Form2->LastJ : FirstProbeJ);
  }
  return true;
}

void TForm1::DrawFrame(const TBitmap& frame) {
  PaintBox1->DrawFrame(frame);
  if (Form2 && Form2->Visible() && WaveMeter.Placed()) Form2->FrameDrawn();
}

void TForm1::Measure(int i, int j) {
  // The measuring window is made when it is first wanted.
  if (!Form2 && Application) Application->CreateForm(Form2);
  if (Form2) Form2->Measure(i, j);
}

TScrollBar* TForm1::ViewBar(const TBarDesign& bar) const {
  if (&bar == &AngleXBar) return ScrollBar2;
  if (&bar == &AngleYBar) return ScrollBar3;
  if (&bar == &AngleZBar) return ScrollBar4;
  return ScrollBar7;
}

}  // namespace raumwogen
