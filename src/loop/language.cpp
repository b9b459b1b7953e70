/*
 * Matches the user's language tags, in order of preference, against a table of primary codes, and
 * falls back to German when none matches.
 */
#include "loop/language.h"

#include <cctype>

namespace raumwogen {

namespace {

// The index is cast to and from TLanguage, so the codes must stand in the enum's order.
constexpr const char* Codes[LanguageCount] = {"de", "en"};

// The primary tag, lower case: "en" of "en-GB", "en_US.UTF-8" or "EN".
std::string PrimaryTag(const std::string& tag) {
  std::string primary;
  for (char c : tag) {
    // The cast keeps bytes above 127 from reaching isalpha as negative values.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    primary += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return primary;
}

}  // namespace

const char* LanguageCode(TLanguage language) {
  return Codes[int(language)];
}

TLanguage ChooseLanguage(const std::vector<std::string>& preferred) {
  for (const std::string& tag : preferred) {
    const std::string primary = PrimaryTag(tag);
    for (int i = 0; i < LanguageCount; ++i) {
      if (primary == Codes[i]) return TLanguage(i);
    }
  }
  return TLanguage::German;
}

}  // namespace raumwogen
