// The classes the main window is built from, on the browser's DOM. The window's unit
// includes this header by its bare name; the build puts one platform folder on the
// include path.
#pragma once

#include "platform/web/application.h"
#include "platform/web/controls.h"
#include "platform/web/form.h"
#include "platform/web/paint_box.h"
#include "platform/web/picture.h"
