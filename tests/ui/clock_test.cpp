// The model's clock on the desktop: the window's refresh timer and the model's clock
// together, driven by a fake clock at many screen rates; the texts of the tempo and the
// rate in both languages.
#include <QTest>

#include <algorithm>
#include <chrono>

#include "loop/model_clock.h"
#include "platform/qt/frame_pacer.h"
#include "ui/clock_texts.h"

namespace raumwogen {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

class TClockTest : public QObject {
  Q_OBJECT

 private slots:
  // The pump's way on a fake clock: the refresh timer holds for whole milliseconds as the
  // toolkit's timer does, the model's clock hands each refresh its frames, each frame takes
  // `cost` ms. 600 frames in 10 s within 1 %, never more than two at a refresh.
  void pacedByTheModelsClock_data() {
    QTest::addColumn<double>("hertz");
    QTest::addColumn<int>("cost");  // ms a frame
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("most");
    QTest::newRow("30 Hz") << 30.0 << 3 << 600 << 2;
    QTest::newRow("50 Hz") << 50.0 << 3 << 600 << 2;
    QTest::newRow("60 Hz") << 60.0 << 3 << 600 << 1;
    QTest::newRow("75 Hz") << 75.0 << 3 << 600 << 1;
    QTest::newRow("90 Hz") << 90.0 << 3 << 600 << 1;
    QTest::newRow("120 Hz") << 120.0 << 3 << 600 << 1;
    QTest::newRow("144 Hz") << 144.0 << 3 << 600 << 1;
    QTest::newRow("165 Hz") << 165.0 << 3 << 600 << 1;
    QTest::newRow("60 Hz, frames of 12 ms") << 60.0 << 12 << 600 << 1;
    // 25 ms a frame: at most 40 a second, the device runs slower and says so.
    QTest::newRow("too slow: 25 ms a frame") << 60.0 << 25 << 400 << 2;
  }

  void pacedByTheModelsClock() {
    QFETCH(double, hertz);
    QFETCH(int, cost);
    QFETCH(int, frames);
    QFETCH(int, most);
    TFramePacer refreshes;
    TModelClock clock;
    const nanoseconds period(std::llround(1e9 / hertz));
    nanoseconds now{0};
    int counted = 0;
    int atOnce = 0;
    while (now < std::chrono::seconds(11)) {
      const nanoseconds hold = refreshes.Hold(now, period);
      now += std::chrono::ceil<milliseconds>(hold);
      const int due = clock.FramesAt(now, TTempo::Full);
      if (now >= std::chrono::seconds(1)) counted += due;
      atOnce = std::max(atOnce, due);
      now += due * milliseconds(cost);
    }
    QVERIFY2(std::abs(counted - frames) <= frames / 100,
             qPrintable(QStringLiteral("%1 frames in 10 s").arg(counted)));
    QVERIFY(atOnce <= most);
    QCOMPARE(clock.KeepsUp(), cost < 16);
  }

  void texts_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("keepsUp");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("keeping up") << 60 << true << "60 Bilder/s"
                                << "60 frames/s";
    QTest::newRow("at a half") << 30 << true << "30 Bilder/s"
                               << "30 frames/s";
    QTest::newRow("falling behind") << 41 << false << "41 Bilder/s: das Gerät kommt nicht mit"
                                    << "41 frames/s: this device cannot keep up";
  }

  void texts() {
    QFETCH(int, rate);
    QFETCH(bool, keepsUp);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(QString::fromStdString(RateText(rate, keepsUp, TLanguage::German)), german);
    QCOMPARE(QString::fromStdString(RateText(rate, keepsUp, TLanguage::English)), english);
  }

  void tempoCaptions() {
    QCOMPARE(QString::fromUtf8(TempoCaption(TTempo::Full)), QStringLiteral("1"));
    QCOMPARE(QString::fromUtf8(TempoCaption(TTempo::Half)), QStringLiteral("\u00bd"));
    QCOMPARE(QString::fromUtf8(TempoCaption(TTempo::Quarter)), QStringLiteral("\u00bc"));
    QCOMPARE(QString::fromUtf8(TempoCaption(TTempo::Eighth)), QStringLiteral("\u215b"));
  }
};

}  // namespace raumwogen

QTEST_MAIN(raumwogen::TClockTest)
#include "clock_test.moc"
