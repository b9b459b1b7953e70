// The window's design: every control with its place, size, colour, font and start
// value, created in the order that fixes what lies over what and the tab order.
#include "loop/model_commands.h"
#include "loop/settings.h"
#include "ui/unit1.h"
#include "ui/unit1_design.h"

namespace raumwogen {

namespace {
constexpr TColor PanelColor = 0x4E4E4E;
constexpr TFont PanelTitleFont{13, true, clWhite};
constexpr TFont EndLabelFont{13, false, clWhite};
constexpr TFont ButtonFont{13, true, clWindowText};
}  // namespace

void TForm1::CreateDrawingArea() {
  PaintBox1 = Place<TPaintBox>(this, Design::PaintBox1);
  Image1 = Place<TImage>(this, Design::Image1);
  Image1->Picture.LoadFromAsset("white.png");

  // The white picture shows until the first frame; from then on the paint box lies over
  // it, so that a repaint of the window shows the last frame rather than white.
  Image1->SendToBack();

  PaintBox1->SetHint(T(TText::MeterHint));
  PaintBox1->OnMouseDown = [this](TObject* sender, int x, int y) {
    PaintBox1MouseDown(sender, x, y);
  };
}

void TForm1::CreateRunPanel() {
  Panel2 = Place<TPanel>(this, Design::Panel2);
  Panel2->SetColor(PanelColor);
  Panel2->SetFont(PanelTitleFont);

  const auto label = [this](const TControlDesign& design, const char* caption) {
    auto* control = Place<TLabel>(Panel2, design);
    control->SetCaption(caption);
    return control;
  };
  Label1 = label(Design::Label1, T(TText::OrbitalSpeed));
  Label3 = label(Design::Label3, T(TText::Mass));
  // The design sizes the ends' labels to "klein" and "groß"; labels size themselves to
  // their text, and other languages' words are longer ("small", "large").
  const auto endLabel = [&](const TControlDesign& design, const char* caption) {
    auto* control = label(design, caption);
    control->SetFont(EndLabelFont);
    if (Language != TLanguage::German)
      control->SetBounds(design.Left, design.Top, 34, design.Height);
    return control;
  };
  Label2 = endLabel(Design::Label2, T(TText::Small));
  Label4 = endLabel(Design::Label4, T(TText::Large));
  Label7 = endLabel(Design::Label7, T(TText::Large));
  Label8 = endLabel(Design::Label8, T(TText::Small));

  ScrollBar1 = PlaceBar(Panel2, Design::ScrollBar1, SpeedBar, TScrollBarKind::Horizontal);
  ScrollBar6 = PlaceBar(Panel2, Design::ScrollBar6, MassBar, TScrollBarKind::Horizontal);

  const auto button = [this](const TControlDesign& design, const char* caption) {
    auto* control = Place<TButton>(Panel2, design);
    control->SetCaption(caption);
    return control;
  };
  Button1 = button(Design::Button1, T(TText::Reset));
  Button4 = button(Design::Button4, T(TText::Pause));
  Button5 = button(Design::Button5, T(TText::Continue));
  Button8 = button(Design::Button8, T(TText::MoveMasses));
  Button9 = button(Design::Button9, T(TText::StopMasses));

  // The frame reads the bars where the model keeps them; each bar writes there before its
  // handler runs. Speed and mass have no handler of their own.
  ScrollBar1->LinkPosition(BarPosition(SpeedBar));
  ScrollBar6->LinkPosition(BarPosition(MassBar));
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  Button4->OnClick = [this](TObject* sender) { Button4Click(sender); };
  Button5->OnClick = [this](TObject* sender) { Button5Click(sender); };
  Button8->OnClick = [this](TObject* sender) { Button8Click(sender); };
  Button9->OnClick = [this](TObject* sender) { Button9Click(sender); };
}

void TForm1::CreateViewPanel() {
  Panel3 = Place<TPanel>(this, Design::Panel3);
  Panel3->SetColor(PanelColor);

  const auto label = [this](const TControlDesign& design, const char* caption) {
    auto* control = Place<TLabel>(Panel3, design);
    control->SetCaption(caption);
    control->SetFont(PanelTitleFont);
    return control;
  };
  Label5 = label(Design::Label5, T(TText::Zoom));
  Label6 = label(Design::Label6, T(TText::Rotate));
  Label11 = label(Design::Label11, T(TText::GraphicalDisplay));

  constexpr auto Vertical = TScrollBarKind::Vertical;
  ScrollBar2 = PlaceBar(Panel3, Design::ScrollBar2, AngleXBar, Vertical);
  ScrollBar3 = PlaceBar(Panel3, Design::ScrollBar3, AngleYBar, Vertical);
  ScrollBar4 = PlaceBar(Panel3, Design::ScrollBar4, AngleZBar, Vertical);

  Button7 = Place<TButton>(Panel3, Design::Button7);
  Button7->SetCaption(T(TText::ViewReset));
  Button7->SetFont({11, true, clWindowText});

  ScrollBar7 = PlaceBar(Panel3, Design::ScrollBar7, ZoomBar, Vertical);

  CheckBox2 = Place<TCheckBox>(Panel3, Design::CheckBox2);
  CheckBox2->SetCaption(T(TText::CrossGrid));
  CheckBox2->SetFont(PanelTitleFont);
  CheckBox2->SetChecked(TSettings().CrossGrid);

  ScrollBar2->LinkPosition(BarPosition(AngleXBar));
  ScrollBar3->LinkPosition(BarPosition(AngleYBar));
  ScrollBar4->LinkPosition(BarPosition(AngleZBar));
  ScrollBar7->LinkPosition(BarPosition(ZoomBar));
  CheckBox2->LinkChecked(Settings.CrossGrid);
  ScrollBar2->OnChange = [this](TObject* sender) { ScrollBar2Change(sender); };
  ScrollBar3->OnChange = [this](TObject* sender) { ScrollBar3Change(sender); };
  ScrollBar4->OnChange = [this](TObject* sender) { ScrollBar4Change(sender); };
  Button7->OnClick = [this](TObject* sender) { Button7Click(sender); };
  ScrollBar7->OnChange = [this](TObject* sender) { ScrollBar7Change(sender); };
  CheckBox2->OnClick = [this](TObject* sender) { CheckBox2Click(sender); };
}

void TForm1::CreateProgramPanel() {
  Panel1 = Place<TPanel>(this, Design::Panel1);
  Panel1->SetColor(PanelColor);

  Button3 = Place<TButton>(Panel1, Design::Button3);
  Button3->SetCaption(T(TText::Exit));
  Button3->SetFont(ButtonFont);

  Button2 = Place<TButton>(Panel1, Design::Button2);
  Button2->SetCaption(T(TText::Info));
  Button2->SetFont(ButtonFont);

  Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
  Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
}

// The order in which the panels and their controls were made; "Infobox schließen" takes
// part only while the info panel is open.
void TForm1::SetTabOrder() {
  TForm::SetTabOrder({ScrollBar1, ScrollBar6, Button1, Button4, Button5, Button8, Button9, Button6,
                      ScrollBar2, ScrollBar3, ScrollBar4, Button7, ScrollBar7, CheckBox2, Button3,
                      Button2});
}

}  // namespace raumwogen
