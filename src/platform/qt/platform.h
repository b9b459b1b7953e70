// The classes the main window is built from, on Qt Widgets. The window's unit includes
// this header by its bare name; the build puts one platform folder on the include path.
#pragma once

#include "platform/qt/application.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/picture.h"
