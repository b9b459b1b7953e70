#include "render/output_clashes.h"

#include <filesystem>
#include <system_error>

#include "render/commands.h"

namespace raumwogen {

namespace {

namespace fs = std::filesystem;

// A path with its links, "." and ".." resolved as far as it exists, the rest as written; a
// link at its end is followed even where it leads to no file yet.
fs::path RealPath(const std::string& path) {
  std::error_code failed;
  fs::path absolute = fs::absolute(path, failed);
  if (failed) return fs::path(path).lexically_normal();
  for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(absolute, failed)); ++links) {
    const fs::path target = fs::read_symlink(absolute, failed);
    if (failed) break;
    absolute = target.is_absolute() ? target : absolute.parent_path() / target;
  }
  fs::path real = fs::weakly_canonical(absolute, failed);
  if (failed) return absolute.lexically_normal();
  return real;
}

// The number of `record`'s picture `name`, or 0 when it is none of them.
long long PictureNumber(const TOutputPlace& record, const std::string& name) {
  const std::string& prefix = record.Name;
  const std::size_t digits = RecordFileName("", 1, record.Pictures).size() - 4;
  if (name.size() != prefix.size() + digits + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - 4, 4, ".png") != 0)
    return 0;
  long long number = 0;
  for (std::size_t at = prefix.size(); at < prefix.size() + digits; ++at) {
    if (name[at] < '0' || name[at] > '9') return 0;
    number = number * 10 + (name[at] - '0');
  }
  return number <= record.Pictures ? number : 0;
}

// True when `place` writes the file `name` of its folder.
bool Writes(const TOutputPlace& place, const std::string& name) {
  return place.Pictures > 0 ? PictureNumber(place, name) != 0 : place.Name == name;
}

}  // namespace

TOutputPlace PlaceOf(const std::string& file, long long pictures) {
  TOutputPlace place;
  place.Pictures = pictures;
  if (pictures > 0) {
    // A prefix names its folder up to the last slash, and the start of its pictures' names.
    const std::size_t slash = file.rfind('/');
    std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    while (folder.size() > 1 && folder.back() == '/')
      folder.pop_back();
    place.Folder = RealPath(folder).string();
    place.Name = slash == std::string::npos ? file : file.substr(slash + 1);
  } else {
    const fs::path real = RealPath(file);
    place.Folder = real.parent_path().string();
    place.Name = real.filename().string();
  }
  return place;
}

bool OutputsClash(const TOutputPlace& a, const TOutputPlace& b, const std::string& bFile,
                  std::string& clash) {
  clash.clear();
  if (a.Folder != b.Folder) return false;
  std::string name;  // a file both write, as its folder names it
  if (a.Pictures == 0 || b.Pictures == 0) {
    name = a.Pictures == 0 ? a.Name : b.Name;
    if (!Writes(a, name) || !Writes(b, name)) return false;
  } else if (a.Name == b.Name) {
    return true;  // the same pictures, or pictures easily taken for each other's
  } else {
    // One prefix continues the other: the longer one's first picture is the first they
    // could share, since its number in the shorter one's count only grows from there.
    const TOutputPlace& longer = a.Name.size() > b.Name.size() ? a : b;
    const TOutputPlace& shorter = &longer == &a ? b : a;
    name = RecordFileName(longer.Name, 1, longer.Pictures);
    if (!Writes(shorter, name)) return false;
  }
  clash = b.Pictures == 0 ? bFile : bFile + name.substr(b.Name.size());
  return true;
}

}  // namespace raumwogen
