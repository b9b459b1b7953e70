// The sounds on the desktop: Qt Multimedia's audio sink, fed the program's own samples.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "loop/sound_samples.h"
#include "platform/qt/backend.h"
#include "platform/sound.h"

namespace raumwogen {

namespace {

QAudioDevice DefaultOutput() {
  return QMediaDevices::defaultAudioOutput();
}

TSoundDeviceQuestion& Question() {
  static TSoundDeviceQuestion question = DefaultOutput;
  return question;
}

}  // namespace

void SetSoundDeviceQuestion(TSoundDeviceQuestion question) {
  Question() = question ? std::move(question) : TSoundDeviceQuestion(DefaultOutput);
}

class TSoundBackend {
 public:
  std::unique_ptr<QAudioSink> Sink;
  QIODevice* Out = nullptr;        // where samples are written; null without a device
  std::vector<std::int16_t> Loud;  // a tick at its loudness, made once at its full length

  void Play(const std::int16_t* samples, int count) {
    if (Out) Out->write(reinterpret_cast<const char*>(samples), qint64(count) * 2);
  }
};

TSound::TSound() : Toolkit(new TSoundBackend) {
  const QAudioDevice device = Question()();
  if (device.isNull()) return;
  QAudioFormat format;
  format.setSampleRate(SoundRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return;
  Toolkit->Sink = std::make_unique<QAudioSink>(device, format);
  Toolkit->Out = Toolkit->Sink->start();
  Toolkit->Loud.resize(std::size_t(TickSamples().Count));
}

TSound::~TSound() {
  if (Toolkit->Sink) Toolkit->Sink->stop();
  delete Toolkit;
}

bool TSound::Available() const {
  return Toolkit->Out != nullptr;
}

void TSound::SetSwitch(TWinControl&) {}

void TSound::Tick(double loudness) {
  const TSamples tick = TickSamples();
  const double gain = std::clamp(loudness, 0.0, 1.0);
  for (int n = 0; n < tick.Count && n < int(Toolkit->Loud.size()); ++n)
    Toolkit->Loud[std::size_t(n)] = std::int16_t(std::lround(tick.Data[n] * gain));
  Toolkit->Play(Toolkit->Loud.data(), int(Toolkit->Loud.size()));
}

void TSound::Tone() {
  const TSamples tone = ToneSamples();
  Toolkit->Play(tone.Data, tone.Count);
}

// The samples are short; what has been written plays out.
void TSound::Rest() {}

}  // namespace raumwogen
