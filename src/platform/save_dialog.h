// Saving a file where the user says.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace raumwogen {

class TForm;

enum class TSaveOutcome { Saved, Cancelled, Failed };

/// Asks the user where a file goes and saves it there. On the desktop the toolkit's file
/// dialog asks, then the file is written whole or not at all (a temporary file beside it,
/// renamed once complete); on the page the browser downloads it under the suggested name.
class TSaveDialog final {
 public:
  explicit TSaveDialog(TForm& owner) : Owner(owner) {}

  /// The dialog's title, UTF-8.
  void SetTitle(const char* title) { Title = title; }
  /// The name the dialog suggests, with its extension ("messung.csv").
  void SetFileName(const char* name) { Suggested = name; }
  /// The kind of file, as the dialog lists it ("CSV-Dateien"), and its extension ("csv").
  void SetFilter(const char* description, const char* extension) {
    FilterName = description;
    Extension = extension;
  }

  /// Asks, then writes through `write`, which gets an open stream and returns false on a
  /// failure of its own. Cancelled if the user chose no file; Failed with Error() saying
  /// why, and no file left; Saved with FileName() where it went.
  TSaveOutcome Execute(const std::function<bool(std::FILE*)>& write);

  const std::string& FileName() const { return Chosen; }
  /// The reason of the last failure, naming the file.
  const std::string& Error() const { return Failure; }

 private:
  TForm& Owner;
  std::string Title, Suggested, FilterName, Extension, Chosen, Failure;
};

}  // namespace raumwogen
