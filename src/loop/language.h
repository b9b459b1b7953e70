// The languages the program speaks and how the user's choice among them is read; the
// window's texts (ui) and the tool's plots (render) each have a column per language.
#pragma once

#include <string>
#include <vector>

namespace raumwogen {

/// The languages of the tables' columns, in their order.
enum class TLanguage { German, English };
constexpr int LanguageCount = 2;

/// The tag of a language as BCP 47 writes it: "de", "en".
const char* LanguageCode(TLanguage language);

/// The first of the user's languages, most preferred first, that the program has; German
/// if it has none of them. A language is taken by its primary tag, so "en-GB",
/// "en_US.UTF-8" and "EN" are English; "C" and "POSIX" name no language.
TLanguage ChooseLanguage(const std::vector<std::string>& preferred);

}  // namespace raumwogen
