// The classes the main window is built from, whichever toolkit the build chose.
#pragma once

#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/paint_box.h"
#include "platform/picture.h"
#include "platform/plot_box.h"
#include "platform/save_dialog.h"
