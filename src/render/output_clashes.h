// Outputs of one command line that would land in the same file, found by the files' real
// paths before anything runs.
#pragma once

#include <string>

namespace raumwogen {

/// Where an output goes: a file, or the numbered pictures of a recording.
struct TOutputPlace {
  std::string Folder;      ///< the real path of the folder it lands in
  std::string Name;        ///< the file's name there; a recording's prefix of them
  long long Pictures = 0;  ///< > 0: a recording of this many pictures
};

/// The place of `file` (a recording's prefix when `pictures` > 0), links and "." and ".."
/// followed as far as the folders exist, relative to the working directory.
TOutputPlace PlaceOf(const std::string& file, long long pictures = 0);

/// True when `a` and `b` write a file in common, or are recordings with the same prefix;
/// `clash` is then the name of that file as `b` writes it (`bFile` is b's file or prefix as
/// given), empty for two recordings with the same prefix.
bool OutputsClash(const TOutputPlace& a, const TOutputPlace& b, const std::string& bFile,
                  std::string& clash);

}  // namespace raumwogen
