// The language of the tool's plots, as the user's environment asks for it.
#pragma once

#include "loop/language.h"

namespace raumwogen {

/// The language the user's environment asks for, read as the window reads it: the first
/// entry of LANGUAGE's colon-separated list that the table has, or else the language of
/// the first of LC_ALL, LC_MESSAGES and LANG that is set; German if that names none the
/// table has. A language is taken by its primary tag: "en_GB.UTF-8" is English, "C" none.
TLanguage PlotLanguage();

}  // namespace raumwogen
