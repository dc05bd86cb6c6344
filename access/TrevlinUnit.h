#pragma once
// The acquisition: download workers, polling threads, the frame clock, the NTP client, the hand-over
// to the window, the alert decisions and the headless run.

#include "AccessGlobals.h"
#include "AlertDecider.h"
#include "AlertEvent.h"
#include "AlertingView.h"
#include "EEWAccess.h"
#include "EstIntAccess.h"
#include "EventRecorder.h"
#include "FrameClock.h"
#include "HTTPAccess.h"
#include "HeadlessRecorder.h"
#include "HeadlessRun.h"
#include "InitNow.h"
#include "NTPClient.h"
#include "PSWavesAccess.h"
#include "ReportDateTime.h"
#include "Synchronize.h"
#include "Thread.h"
#include "TimeShift.h"
#include "TrevlinAccess.h"
#include "TrevlinView.h"
