/*
 * Gathers language tags from the user's environment in order of preference and leaves the choice
 * among them to ChooseLanguage. A non-empty LANGUAGE supplies the whole list; otherwise the first
 * locale variable that is set supplies one tag, or none is passed.
 */
#include "render/plot_language.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Emscripten gives a program an environment of its own; the user's is Node.js's.
EM_JS(int, NodeEnvironmentValue, (const char* name, char* value, int size), {
  var text = process.env[UTF8ToString(name)] || "";
  stringToUTF8(text, value, size);
  return lengthBytesUTF8(text);
});
#endif

namespace raumwogen {

namespace {

std::string EnvironmentValue(const char* name) {
#ifdef __EMSCRIPTEN__
  // The call with size 0 only measures the UTF-8 length; the second call needs one byte more for
  // the terminating zero.
  std::string value(std::size_t(NodeEnvironmentValue(name, nullptr, 0)), '\0');
  NodeEnvironmentValue(name, value.data(), int(value.size()) + 1);
  return value;
#else
  const char* value = std::getenv(name);
  return value ? value : "";
#endif
}

}  // namespace

TLanguage PlotLanguage() {
  std::vector<std::string> preferred;
  const std::string list = EnvironmentValue("LANGUAGE");
  if (!list.empty()) {
    // "de:en" gives "de" from 0 and "en" from 3, then start = 6 passes the length 5 and ends the
    // loop.
    for (std::size_t start = 0; start <= list.size();) {
      const std::size_t end = std::min(list.find(':', start), list.size());
      preferred.push_back(list.substr(start, end - start));
      start = end + 1;
    }
  } else {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      std::string tag = EnvironmentValue(name);
      if (tag.empty()) continue;
      preferred.push_back(std::move(tag));
      break;
    }
  }
  return ChooseLanguage(preferred);
}

}  // namespace raumwogen
