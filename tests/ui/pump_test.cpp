// The platform under the loop: pacing frames to the screen, waiting without spinning
// while paused, and the controls' own rules for when their events fire.
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "loop/frame_loop.h"
#include "platform/qt/frame_pacer.h"
#include "program_run.h"

namespace raumwogen {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

class TPumpTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row: the frame period, the times (ms) at which the loop is ready for a frame,
  // and how long (ms) each frame is held back.
  void pacer_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<QList<int>>("ready");
    QTest::addColumn<QList<int>>("held");
    QTest::newRow("the first frame at once") << 16 << QList<int>{100} << QList<int>{0};
    QTest::newRow("fast frames keep the cadence")
        << 16 << QList<int>{0, 5, 20, 40} << QList<int>{0, 11, 12, 8};
    QTest::newRow("a slow machine runs as fast as it can")
        << 16 << QList<int>{0, 30, 70, 100} << QList<int>{0, 0, 0, 0};
    QTest::newRow("a late frame starts the cadence again")
        << 16 << QList<int>{0, 50, 52} << QList<int>{0, 0, 14};
    QTest::newRow("no catching up after a pause")
        << 16 << QList<int>{0, 5, 5000, 5001, 5020} << QList<int>{0, 11, 0, 15, 12};
    QTest::newRow("unpaced") << 0 << QList<int>{0, 1, 2} << QList<int>{0, 0, 0};
  }

  void pacer() {
    QFETCH(int, period);
    QFETCH(QList<int>, ready);
    QFETCH(QList<int>, held);
    TFramePacer pacer;
    QList<int> holds;
    int now = 0;  // a frame starts once it has been held back
    for (int time : ready) {
      now = std::max(now, time);
      const nanoseconds hold = pacer.Hold(milliseconds(now), milliseconds(period));
      holds << int(std::chrono::duration_cast<milliseconds>(hold).count());
      now += holds.back();
    }
    QCOMPARE(holds, held);
  }

  // Paced by default, at the refresh rate of the window's screen.
  void periodFromTheScreen() {
    TProgramRun run;
    UseScreenFramePeriod(run.App);
    const double rate = Widget(run.Form)->screen()->refreshRate();
    QVERIFY(rate > 0);
    QCOMPARE(FramePeriod(run.App).count(), std::llround(1e9 / rate));
  }

  // While a frame is held back, events are handled as they arrive; "Ende" ends the
  // wait and the program at once, without the frame that was held back.
  void heldFrameHandlesEvents() {
    TProgramRun run;
    SetFramePeriod(run.App, std::chrono::hours(1));
    int infoOpenedInFrame = 0;
    run.Run({[] {},
             [&] {
               QTimer::singleShot(0, Widget(run.Form), [&] {
                 run.Click(run.Form->Button2);
                 infoOpenedInFrame = run.Frames;
               });
               QTimer::singleShot(50, Widget(run.Form), [&] { run.Click(run.Form->Button3); });
             }});
    QVERIFY(!run.Runaway);
    QCOMPARE(infoOpenedInFrame, 2);
    QVERIFY(run.Form->Panel5->Visible());
    QCOMPARE(run.Frames, 2);
  }

  // Paused, the loop waits in the toolkit: a pause of a fifth of a second that ends by a
  // click from a timer takes a handful of waits, not the many thousands of a loop that
  // spins.
  void pausedLoopWaits() {
    TProgramRun run;
    int waitsBefore = 0;
    int waitsWhilePaused = -1;
    std::vector<TProgramRun::TStep> steps{[&] {
      run.Click(run.Form->Button4);
      waitsBefore = run.Waits;
      QTimer::singleShot(200, Widget(run.Form), [&] {
        waitsWhilePaused = run.Waits - waitsBefore;
        run.Click(run.Form->Button5);
      });
    }};
    steps.resize(101);  // empty steps: the toolkit waits for real events
    steps.push_back([&] { run.Click(run.Form->Button3); });
    run.Run(steps);
    QVERIFY(!run.Runaway);
    QVERIFY(waitsWhilePaused > 0);
    QVERIFY(waitsWhilePaused < 20);
    QVERIFY(!Paused);
  }

  // A position set by the program is clamped to the range; OnChange fires only when the
  // position changes, and the linked value is up to date when it does.
  void scrollBarPosition_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("changes");
    QTest::newRow("unchanged") << 12 << 12 << 0;
    QTest::newRow("changed") << 13 << 13 << 1;
    QTest::newRow("above the range") << 100 << 30 << 1;
    QTest::newRow("below the range") << -100 << 5 << 1;
  }

  void scrollBarPosition() {
    QFETCH(int, set);
    QFETCH(int, position);
    QFETCH(int, changes);
    TForm parent("Parent");
    TScrollBar bar(&parent, "Bar", TScrollBarKind::Vertical);
    bar.SetMin(5);
    bar.SetMax(30);
    bar.SetPosition(12);
    int linked = 0;
    bar.LinkPosition(linked);
    int changed = 0;
    bar.OnChange = [&](TObject* sender) {
      QCOMPARE(sender, &bar);
      QCOMPARE(linked, bar.Position());
      ++changed;
    };
    bar.SetPosition(set);
    QCOMPARE(bar.Position(), position);
    QCOMPARE(linked, position);
    QCOMPARE(changed, changes);
  }

  // OnClick comes with every change of the tick, however it is made.
  void checkBoxTick_data() {
    QTest::addColumn<QString>("by");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("clicks");
    QTest::newRow("program") << "program" << false << 1;
    QTest::newRow("program, unchanged") << "program, unchanged" << true << 0;
    QTest::newRow("space key") << "space key" << false << 1;
    QTest::newRow("mouse") << "mouse" << false << 1;
  }

  void checkBoxTick() {
    QFETCH(QString, by);
    QFETCH(bool, checked);
    QFETCH(int, clicks);
    TForm parent("Parent");
    TCheckBox box(&parent, "Box");
    box.SetBounds(0, 0, 97, 17);
    box.SetChecked(true);
    bool linked = false;
    box.LinkChecked(linked);
    int clicked = 0;
    box.OnClick = [&](TObject*) {
      QCOMPARE(linked, box.Checked());
      ++clicked;
    };
    if (by == QLatin1String("program")) box.SetChecked(false);
    if (by == QLatin1String("program, unchanged")) box.SetChecked(true);
    if (by == QLatin1String("space key")) QTest::keyClick(Widget(box), Qt::Key_Space);
    if (by == QLatin1String("mouse"))
      QTest::mouseClick(Widget(box), Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(box.Checked(), checked);
    QCOMPARE(linked, checked);
    QCOMPARE(clicked, clicks);
  }

  // A click by the program runs the handler at once, also on a hidden button.
  void buttonClickByProgram() {
    TForm parent("Parent");
    TButton button(&parent, "Button");
    button.SetVisible(false);
    int clicked = 0;
    button.OnClick = [&](TObject*) { ++clicked; };
    button.Click();
    QCOMPARE(clicked, 1);
    QVERIFY(!button.Visible());
  }
};

}  // namespace raumwogen

QTEST_MAIN(raumwogen::TPumpTest)
#include "pump_test.moc"
