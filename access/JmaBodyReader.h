#pragma once
// The Body of an earthquake or tsunami document: hypocentre, intensity tree, tsunami items, comments.

#include "JmaRecords.h"
#include "JmaXmlReader.h"

// Reads the current Body element to its end into doc; elements outside the body's namespace and
// unknown ones are passed over.
void ReadJmaBody(TJmaXmlReader& reader, TJmaDocument& doc);
