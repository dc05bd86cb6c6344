#pragma once
// The foundation: records, log, clock and folders, conversions, downloads, resources, the map grid,
// the colour scale, the station and area lists, travel times and the intensity estimate.

#include "Bitmap.h"
#include "Clock.h"
#include "Convert.h"
#include "DateTime.h"
#include "Folders.h"
#include "Globals.h"
#include "Hosts.h"
#include "Grid.h"
#include "Http.h"
#include "Log.h"
#include "Records.h"
#include "Resources.h"
#include "TextLines.h"
#include "TextMeasure.h"
#include "ThreadQueue.h"
#include "Types.h"
