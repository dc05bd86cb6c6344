#pragma once
// The monitor window: TMainForm, the application object that catches what escapes a handler, and the
// window's small widgets and picture helpers.

#include "Application.h"
#include "Icons.h"
#include "ImageView.h"
#include "MainForm.h"
#include "MapImages.h"
#include "OneOffThreads.h"
#include "OverlayLayout.h"
#include "PageBuilder.h"
#include "PaintBox.h"
#include "PlaceAddress.h"
#include "Switch.h"
#include "WindowPlacement.h"
#include "WindowStyle.h"
