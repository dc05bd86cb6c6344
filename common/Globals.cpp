/*
 * Defines the process-wide stop flag, false until stopping begins.
 */
#include "Globals.h"

std::atomic<bool> Terminating{false};
