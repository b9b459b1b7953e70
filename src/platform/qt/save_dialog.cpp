// Saving on Qt: the toolkit's file dialog asks where (the tests put their own answer in its
// place), then the file is written whole or not at all.
#include <QFileDialog>

#include "loop/file_output.h"
#include "platform/form.h"
#include "platform/qt/backend.h"
#include "platform/save_dialog.h"

namespace raumwogen {

namespace {

QString AskWithDialog(QWidget* parent, const QString& title, const QString& suggested,
                      const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

TSaveFileQuestion& Question() {
  static TSaveFileQuestion question = AskWithDialog;
  return question;
}

}  // namespace

void SetSaveFileQuestion(TSaveFileQuestion question) {
  Question() = question ? std::move(question) : TSaveFileQuestion(AskWithDialog);
}

TSaveOutcome TSaveDialog::Execute(const std::function<bool(std::FILE*)>& write) {
  Failure.clear();
  const QString filter = QString::fromUtf8((FilterName + " (*." + Extension + ")").c_str());
  const QString path = Question()(Widget(&Owner), QString::fromUtf8(Title.c_str()),
                                  QString::fromUtf8(Suggested.c_str()), filter);
  if (path.isEmpty()) return TSaveOutcome::Cancelled;
  Chosen = path.toStdString();
  return WriteOutputFile(Chosen, write, Failure) ? TSaveOutcome::Saved : TSaveOutcome::Failed;
}

}  // namespace raumwogen
