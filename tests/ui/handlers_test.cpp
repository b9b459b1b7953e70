// The handlers of the window's controls in the running program: what each command
// does and in which order, the button pairs, pause and continue, restarts, the view
// controls, the info panel and the end.
#include <QTest>

#include <memory>

#include "loop/frame_loop.h"
#include "program_run.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "view/rotation.h"

namespace raumwogen {

namespace {

// Steps that do nothing: the loop computes that many frames.
void Idle(std::vector<TProgramRun::TStep>& steps, int count) {
  for (int i = 0; i < count; ++i)
    steps.push_back([] {});
}

int MovedNodes() {
  int moved = 0;
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I)
      moved += Net(I, J).Z != 0 || Net(I, J).V != 0;
  }
  return moved;
}

int BluePixels() {
  int blue = 0;
  for (int y = 0; y < OffscreenBitmap.Height(); ++y) {
    for (int x = 0; x < OffscreenBitmap.Width(); ++x) {
      blue += OffscreenBitmap.PixelColor(x, y) == clBlue;
    }
  }
  return blue;
}

// What the window shows in `area`, as a repaint of it would show it.
QImage Shown(TForm1& form, const QRect& area) {
  return PixelsOf(Widget(form)->grab(area).toImage());
}

QImage DrawingArea(TForm1& form) {
  return Shown(form, QRect(0, 0, 800, 600));
}

int* SettingOf(const QString& bar) {
  if (bar == QLatin1String("ScrollBar1")) return &SpeedPosition;
  if (bar == QLatin1String("ScrollBar6")) return &Settings.MassPosition;
  if (bar == QLatin1String("ScrollBar2")) return &Settings.AngleXPosition;
  if (bar == QLatin1String("ScrollBar3")) return &Settings.AngleYPosition;
  if (bar == QLatin1String("ScrollBar4")) return &Settings.AngleZPosition;
  return &Settings.ZoomPosition;
}

QList<int> ViewOf(const TSettings& settings) {
  return {settings.AngleXPosition, settings.AngleYPosition, settings.AngleZPosition,
          settings.ZoomPosition};
}

}  // namespace

class THandlersTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TProgramRun> Program;

 private slots:
  void init() { Program = std::make_unique<TProgramRun>(); }
  void cleanup() {
    const bool runaway = Program->Runaway;
    const int invariantBreaks = Program->InvariantBreaks;
    Program.reset();
    QVERIFY(!runaway);
    QCOMPARE(invariantBreaks, 0);
  }

  // The pause command stops the loop after the frame in hand; the continue command goes
  // on with the next frame from the same net and SimTime.
  void pauseAndContinue() {
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    int frames = 0;
    long double simTime = 0;
    long double z = 0;
    std::vector<TProgramRun::TStep> steps;
    Idle(steps, 5);
    steps.push_back([&] {
      run.Click(form.Button4);
      QVERIFY(Paused);
      QVERIFY(form.Button5->Visible() && !form.Button4->Visible());
      frames = run.Frames;
      simTime = SimTime;
      z = Net(46, 42).Z;
    });
    for (int i = 0; i < 3; ++i) {
      steps.push_back([&] {
        QCOMPARE(run.Frames, frames);
        QCOMPARE(SimTime, simTime);
        QCOMPARE(Net(46, 42).Z, z);
      });
    }
    steps.push_back([&] {
      run.Click(form.Button5);
      QVERIFY(!Paused);
      QVERIFY(form.Button4->Visible() && !form.Button5->Visible());
    });
    steps.push_back([&] {
      QCOMPARE(run.Frames, frames + 1);
      QCOMPARE(SimTime, simTime + TimeStep);
      QVERIFY(Net(46, 42).Z != z);
    });
    run.Run(steps);
    QCOMPARE(run.Waits, 4);
    QCOMPARE(run.RunStarts, 1);
  }

  // The model's clock by keys, whichever control has the focus: "-" slower, "+"
  // faster, from 1 down to an eighth and back.
  void clockKeys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("tempo");  // 60 frames a second divided by this
    QTest::newRow("- on the speed bar") << "-"
                                        << "ScrollBar1" << 2;
    QTest::newRow("-- on a button") << "--"
                                    << "Button7" << 4;
    QTest::newRow("---- stops at an eighth") << "----"
                                             << "ScrollBar2" << 8;
    QTest::newRow("--+ on the check box") << "--+"
                                          << "CheckBox2" << 2;
    QTest::newRow("-+ back to 1") << "-+"
                                  << "ScrollBar1" << 1;
    QTest::newRow("+ at 1 stays") << "+"
                                  << "ScrollBar1" << 1;
    QTest::newRow("other keys change nothing") << "x5,"
                                               << "ScrollBar1" << 1;
  }

  void clockKeys() {
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(int, tempo);
    TProgramRun& run = *Program;
    QWidget* target = Widget(Find<TWinControl>(*run.Form, focus));
    QVERIFY(target);
    int frames = 0;
    run.Run({[] {},
             [&] {
               target->setFocus();
               frames = run.Frames;
               for (QChar key : keys)
                 QTest::keyClick(target, key.toLatin1());
               QCOMPARE(int(Tempo), tempo);
             },
             [&] {
               // The tempo is the clock's: the frames go on one by one.
               QCOMPARE(run.Frames, frames + 1);
               QVERIFY(!Paused);
             }});
  }

  // "." while paused computes exactly one frame and shows it, and the run stays paused;
  // two presses before the loop looks are still one frame; running, "." does nothing.
  void singleFrameKey() {
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    QWidget* bar = Widget(form.ScrollBar1);
    int frames = 0;
    int draws = 0;
    long double simTime = 0;
    std::vector<TProgramRun::TStep> steps;
    Idle(steps, 3);
    steps.push_back([&] {
      QTest::keyClick(bar, '.');
      QVERIFY(!SingleFrameRequested);
      run.Click(form.Button4);
      frames = run.Frames;
      draws = run.Draws;
      simTime = SimTime;
    });
    steps.push_back([&] {
      QCOMPARE(run.Frames, frames);
      bar->setFocus();
      QTest::keyClick(bar, '.');
    });
    steps.push_back([&] {
      QCOMPARE(run.Frames, frames + 1);
      QCOMPARE(run.Draws, draws + 1);
      QCOMPARE(SimTime, simTime + TimeStep);
      QVERIFY(Paused);
      QVERIFY(form.Button5->Visible() && !form.Button4->Visible());
    });
    steps.push_back([&] {
      QCOMPARE(run.Frames, frames + 1);
      QTest::keyClick(bar, '.');
      QTest::keyClick(bar, '.');
    });
    steps.push_back([&] { QCOMPARE(run.Frames, frames + 2); });
    steps.push_back([&] {
      QCOMPARE(run.Frames, frames + 2);
      QCOMPARE(run.RunStarts, 1);
      run.Click(form.Button5);
    });
    steps.push_back([&] { QCOMPARE(run.Frames, frames + 3); });
    run.Run(steps);
  }

  // Both restart a paused run from its start values: the pause ends, SimTime starts at
  // 0 again. "Null" resets the net; "Massen bewegen" keeps it and starts the orbit.
  void restartWhilePaused_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("resetsNet");
    QTest::addColumn<bool>("massesMoving");
    QTest::newRow("Null") << "Button1" << true << false;
    QTest::newRow("Massen bewegen") << "Button8" << false << true;
  }

  void restartWhilePaused() {
    QFETCH(QString, command);
    QFETCH(bool, resetsNet);
    QFETCH(bool, massesMoving);
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    int frames = 0;
    long double z = 0;
    std::vector<TProgramRun::TStep> steps;
    Idle(steps, 10);
    steps.push_back([&] { run.Click(form.Button4); });
    steps.push_back([&] {
      frames = run.Frames;
      z = Net(46, 43).Z;
      QVERIFY(z != 0);
      run.Click(Find<TButton>(form, command));
      QVERIFY(!Paused);
      QVERIFY(form.Button4->Visible() && !form.Button5->Visible());
      QCOMPARE(MassesMoving, massesMoving);
      QCOMPARE(form.Button9->Visible(), massesMoving);
      QCOMPARE(Net(46, 43).Z, resetsNet ? 0.0L : z);
      QCOMPARE(run.Frames, frames);
    });
    steps.push_back([&] {
      QCOMPARE(run.Frames, frames + 1);
      QCOMPARE(run.RunStarts, 2);
      QCOMPARE(SimTime, TimeStep);
      // On a reset net only the two mass nodes move in the first frame.
      if (resetsNet) QCOMPARE(MovedNodes(), 2);
      if (!resetsNet) QVERIFY(MovedNodes() > 100);
    });
    run.Run(steps);
  }

  // "Massen stoppen" while paused swaps the pair and nothing else: still paused, nothing
  // drawn, no restart; the run goes on from where it stood.
  void stopMassesWhilePaused() {
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    int frames = 0;
    int draws = 0;
    long double simTime = 0;
    run.Run({[&] { run.Click(form.Button8); }, [] {}, [&] { run.Click(form.Button4); },
             [&] {
               frames = run.Frames;
               draws = run.Draws;
               simTime = SimTime;
               run.Click(form.Button9);
               QVERIFY(!MassesMoving);
               QVERIFY(form.Button8->Visible() && !form.Button9->Visible());
               QVERIFY(Paused);
             },
             [&] {
               QCOMPARE(run.Frames, frames);
               QCOMPARE(run.Draws, draws);
               run.Click(form.Button5);
             },
             [&] {
               QCOMPARE(SimTime, simTime + TimeStep);
               QCOMPARE(run.RunStarts, 2);
             }});
  }

  // A rotation bar moved while paused draws the still net at once in the new view, with
  // the angles of all three bars; the settings follow the bar before it draws.
  void rotationBars_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("ScrollBar2, down arrow") << "ScrollBar2" << int(Qt::Key_Down) << 61;
    QTest::newRow("ScrollBar3, up arrow") << "ScrollBar3" << int(Qt::Key_Up) << 40;
    QTest::newRow("ScrollBar4, down arrow") << "ScrollBar4" << int(Qt::Key_Down) << 21;
  }

  void rotationBars() {
    QFETCH(QString, bar);
    QFETCH(int, key);
    QFETCH(int, position);
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    int frames = 0;
    int draws = 0;
    run.Run({[&] { run.Click(form.Button4); },
             [&] {
               frames = run.Frames;
               draws = run.Draws;
               const long double x = NetRotated(81, 11).X;
               TProgramRun::Key(Find<TScrollBar>(form, bar), Qt::Key(key));
               QCOMPARE(Find<TScrollBar>(form, bar)->Position(), position);
               QCOMPARE(*SettingOf(bar), position);
               QCOMPARE(run.Draws, draws + 1);
               QCOMPARE(ViewOf(run.DrawLog.back()), ViewOf(Settings));
               QCOMPARE(AngleX, form.ScrollBar2->Position() * Pi / 180);
               QCOMPARE(AngleY, form.ScrollBar3->Position() * Pi / 180);
               QCOMPARE(AngleZ, form.ScrollBar4->Position() * Pi / 180);
               QVERIFY(NetRotated(81, 11).X != x);
             },
             [&] {
               QCOMPARE(run.Frames, frames);
               run.Click(form.Button5);
             }});
  }

  // Keys on the bars: arrows by 1 (the vertical bars grow downwards), Home and End to
  // the ends; a key that leaves the position as it is fires nothing.
  void scrollBarKeys_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("draws");
    const auto row = [](const char* name, const char* bar, int start, Qt::Key key, int position,
                        int draws) {
      QTest::newRow(name) << QString::fromLatin1(bar) << start << int(key) << position << draws;
    };
    row("rotation, down arrow", "ScrollBar2", 60, Qt::Key_Down, 61, 1);
    row("rotation, page down", "ScrollBar2", 60, Qt::Key_PageDown, 61, 1);
    row("rotation, Home", "ScrollBar2", 60, Qt::Key_Home, -180, 1);
    row("rotation, End", "ScrollBar4", 20, Qt::Key_End, 180, 1);
    row("rotation at its top, up arrow", "ScrollBar3", -180, Qt::Key_Up, -180, 0);
    row("zoom, End", "ScrollBar7", 12, Qt::Key_End, 30, 1);
    row("zoom, Home", "ScrollBar7", 12, Qt::Key_Home, 5, 1);
    row("zoom at its end, down arrow", "ScrollBar7", 30, Qt::Key_Down, 30, 0);
    row("speed, right arrow", "ScrollBar1", 800, Qt::Key_Right, 801, 0);
    row("speed, End", "ScrollBar1", 800, Qt::Key_End, 1000, 0);
    row("mass, left arrow", "ScrollBar6", 80, Qt::Key_Left, 79, 0);
    row("mass, Home", "ScrollBar6", 80, Qt::Key_Home, 10, 0);
  }

  void scrollBarKeys() {
    QFETCH(QString, bar);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, position);
    QFETCH(int, draws);
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    auto* scrollBar = Find<TScrollBar>(form, bar);
    int drawsBefore = 0;
    run.Run({[&] {
               run.Click(form.Button4);
               scrollBar->SetPosition(start);
             },
             [&] {
               drawsBefore = run.Draws;
               TProgramRun::Key(scrollBar, Qt::Key(key));
               QCOMPARE(scrollBar->Position(), position);
               QCOMPARE(*SettingOf(bar), position);
               QCOMPARE(run.Draws - drawsBefore, draws);
             }});
  }

  // Speed and mass take effect from the next frame: the orbit forms its speed from the
  // bar there, and the mass is read at the frame's start. Neither bar draws.
  void speedAndMassBars() {
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    int draws = 0;
    run.Run({[&] { run.Click(form.Button8); },
             [&] {
               QCOMPARE(OrbitSpeed, 800 * 0.005L);
               draws = run.Draws;
               TProgramRun::Key(form.ScrollBar1, Qt::Key_Right);
               QCOMPARE(SpeedPosition, 801);
               QCOMPARE(OrbitSpeed, 800 * 0.005L);
               TProgramRun::Key(form.ScrollBar6, Qt::Key_Right);
               QCOMPARE(Settings.MassPosition, 81);
               QCOMPARE(MassValue, 80);
               QCOMPARE(run.Draws, draws);
             },
             [&] {
               QCOMPARE(OrbitSpeed, 801 * 0.005L);
               QCOMPARE(MassValue, 81);
             }});
  }

  // The cross grid redraws at once with or without the cross lines, and its time step
  // applies from the next frame on; SimTime is the sum of the steps taken.
  void crossGrid() {
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    long double simTime = 0;
    int draws = 0;
    int crossedBlue = 0;
    run.Run({[&] {
               QCOMPARE(TimeStep, BaseTimeStep * 1.5L);
               crossedBlue = BluePixels();
               simTime = SimTime;
               draws = run.Draws;
               TProgramRun::Key(form.CheckBox2, Qt::Key_Space);
               QVERIFY(!form.CheckBox2->Checked());
               QVERIFY(!Settings.CrossGrid);
               QCOMPARE(run.Draws, draws + 1);
               QVERIFY(!run.DrawLog.back().CrossGrid);
               QVERIFY(BluePixels() < crossedBlue);
               QCOMPARE(TimeStep, BaseTimeStep * 1.5L);
             },
             [&] {
               QCOMPARE(TimeStep, BaseTimeStep);
               QCOMPARE(SimTime, simTime + BaseTimeStep);
               simTime = SimTime;
               run.Click(form.CheckBox2);
               QVERIFY(form.CheckBox2->Checked());
               QVERIFY(run.DrawLog.back().CrossGrid);
             },
             [&] {
               QCOMPARE(TimeStep, BaseTimeStep * 1.5L);
               QCOMPARE(SimTime, simTime + BaseTimeStep * 1.5L);
             }});
  }

  // "Rücksetzen" sets the four bars in turn; each that moves draws once, with the bars
  // as they stand at that moment. Each row lists the views drawn, four numbers each.
  void viewReset_data() {
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<QList<int>>("drawn");
    QTest::newRow("nothing moved") << QList<int>{60, 41, 20, 12} << QList<int>{};
    QTest::newRow("only the zoom") << QList<int>{60, 41, 20, 15} << QList<int>{60, 41, 20, 12};
    QTest::newRow("two rotation bars")
        << QList<int>{60, 0, 0, 12} << QList<int>{60, 41, 0, 12, 60, 41, 20, 12};
    QTest::newRow("all four") << QList<int>{0, 0, 0, 5}
                              << QList<int>{60, 0,  0,  5, 60, 41, 0,  5,
                                            60, 41, 20, 5, 60, 41, 20, 12};
  }

  void viewReset() {
    QFETCH(QList<int>, start);
    QFETCH(QList<int>, drawn);
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    std::size_t draws = 0;
    run.Run({[&] {
               run.Click(form.Button4);
               form.CheckBox2->SetChecked(false);
               form.ScrollBar2->SetPosition(start[0]);
               form.ScrollBar3->SetPosition(start[1]);
               form.ScrollBar4->SetPosition(start[2]);
               form.ScrollBar7->SetPosition(start[3]);
             },
             [&] {
               draws = run.DrawLog.size();
               run.Click(form.Button7);
             }});
    QList<int> views;
    for (std::size_t i = draws; i < run.DrawLog.size(); ++i)
      views << ViewOf(run.DrawLog[i]);
    QCOMPARE(views, drawn);
    QCOMPARE(ViewOf(Settings), (QList<int>{60, 41, 20, 12}));
    QVERIFY(!form.CheckBox2->Checked());
  }

  // "Ende" ends the run after the message processing in hand, without another frame,
  // whether running, paused or with the info panel open; the window stays shown.
  void endCommand_data() {
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("infoOpen");
    QTest::newRow("running") << false << false;
    QTest::newRow("paused") << true << false;
    QTest::newRow("info panel open") << false << true;
    QTest::newRow("info panel open, paused") << true << true;
  }

  void endCommand() {
    QFETCH(bool, paused);
    QFETCH(bool, infoOpen);
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    int frames = 0;
    run.Run({[&] {
               if (infoOpen) run.Click(form.Button2);
               if (paused) run.Click(form.Button4);
             },
             [&] {
               frames = run.Frames;
               run.Click(form.Button3);
               QVERIFY(!Paused);
               QVERIFY(StopRequested);
               QVERIFY(run.App.Terminated());
               QVERIFY(Widget(form)->isVisible());
               QCOMPARE(form.Panel5->Visible(), infoOpen);
             }});
    QCOMPARE(run.Frames, frames);
    QVERIFY(!RunActive());
    QVERIFY(Widget(form)->isVisible());
  }

  // The window's own close command (close box, Alt+F4) ends the program as "Ende" does.
  void closeCommand_data() {
    QTest::addColumn<bool>("paused");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
  }

  void closeCommand() {
    QFETCH(bool, paused);
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    int frames = 0;
    run.Run({[&] {
               if (paused) run.Click(form.Button4);
             },
             [&] {
               frames = run.Frames;
               Widget(form)->windowHandle()->close();
               QVERIFY(!Paused);
               QVERIFY(StopRequested);
               QVERIFY(run.App.Terminated());
               QVERIFY(Widget(form)->isVisible());
             }});
    QCOMPARE(run.Frames, frames);
    QVERIFY(!RunActive());
  }

  // 100 000 restarts in a row: each restarts the run in place, the loop calls its
  // message processing from the same depth throughout, and "Ende" still ends it without
  // another frame. Each message processing takes one real click on "Null" and 99 clicks
  // by the program on "Massen bewegen" (hidden after the first), so that the test stays
  // quick; only the last of them gets a first frame.
  void manyRestarts() {
    constexpr int Restarts = 100000;
    constexpr int RestartsPerFrame = 100;
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    int restarts = 0;
    int frames = 0;
    std::vector<TProgramRun::TStep> steps;
    for (int i = 0; i < Restarts / RestartsPerFrame; ++i) {
      steps.push_back([&] {
        for (int press = 1; press < RestartsPerFrame; ++press) {
          form.Button8->Click();
          ++restarts;
        }
        run.Click(form.Button1);
        ++restarts;
        QCOMPARE(Net(46, 43).Z, 0.0L);
      });
    }
    steps.push_back([&] {
      QCOMPARE(SimTime, TimeStep);
      QCOMPARE(MovedNodes(), 2);
      frames = run.Frames;
      run.Click(form.Button3);
    });
    run.Run(steps);
    QCOMPARE(restarts, Restarts);
    QCOMPARE(run.RunStarts, 1 + Restarts / RestartsPerFrame);
    QVERIFY(!run.StackMoved);
    QCOMPARE(run.Frames, frames);
    QVERIFY(!RunActive());
  }

  // The info panel covers the drawing area and the run panel; the run goes on behind
  // it, the view panel and "Ende" stay in reach. Closing it shows the running membrane
  // again with the next frame.
  void infoPanel() {
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    const QImage info = PixelsOf(ImageOf(form.Image2->Picture));
    const QRect infoArea(QPoint(36, 72), info.size());
    int frames = 0;
    int runStarts = 0;
    long double simTime = 0;
    const QPoint nullButton =
        Widget(form.Button1)->mapTo(Widget(form), Widget(form.Button1)->rect().center());
    run.Run({[&] {
               run.Click(form.Button2);
               QVERIFY(form.Panel5->Visible());
               run.Click(form.Button2);
               QVERIFY(form.Panel5->Visible());
               QCOMPARE(Widget(form)->childAt(400, 300), Widget(form.Image2));
               QCOMPARE(Widget(form)->childAt(nullButton), Widget(form.Panel5));
               QCOMPARE(
                   Widget(form)->childAt(Widget(form.Button7)->mapTo(Widget(form), QPoint(5, 5))),
                   Widget(form.Button7));
               frames = run.Frames;
               simTime = SimTime;
               runStarts = run.RunStarts;
             },
             [&] {
               QCOMPARE(run.Frames, frames + 1);
               QVERIFY(SimTime > simTime);
               QCOMPARE(Shown(form, infoArea), info);
               run.ClickAt(nullButton);
               TProgramRun::Key(form.ScrollBar2, Qt::Key_Down);
               QCOMPARE(Shown(form, infoArea), info);
             },
             [&] {
               QCOMPARE(run.RunStarts, runStarts);
               run.Click(form.Button6);
               QVERIFY(!form.Panel5->Visible());
             },
             [&] {
               QVERIFY(!Paused);
               QCOMPARE(DrawingArea(form), PixelsOf(LastFrame(*form.PaintBox1)));
               QCOMPARE(run.RunStarts, runStarts);
             }});
  }

  // When the window repaints the drawing area by itself (here after the info panel was
  // closed while paused) it shows the last frame, not white.
  void keepsLastFrame() {
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    QImage frame;
    run.Run({[&] { run.Click(form.Button4); },
             [&] {
               frame = PixelsOf(LastFrame(*form.PaintBox1));
               run.Click(form.Button2);
             },
             [&] { run.Click(form.Button6); },
             [&] {
               QCOMPARE(DrawingArea(form), frame);
               Widget(form)->repaint();
               QCOMPARE(DrawingArea(form), frame);
             }});
    int blue = 0;
    for (int y = 0; y < frame.height(); ++y) {
      for (int x = 0; x < frame.width(); ++x)
        blue += frame.pixel(x, y) == qRgb(0, 0, 255);
    }
    QVERIFY(blue > 1000);
  }
};

}  // namespace raumwogen

QTEST_MAIN(raumwogen::THandlersTest)
#include "handlers_test.moc"
