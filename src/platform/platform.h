// The classes the main window is built from, whichever toolkit the build chose: the build
// puts one toolkit's folder (qt/, web/) on the include path, and the headers here take
// that toolkit's parts from it.
#pragma once

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/paint_box.h"
#include "platform/picture.h"
