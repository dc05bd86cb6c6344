#pragma once
// The bodies of the fuzz targets, one per parser of bytes that come from outside: each takes any bytes
// and must neither crash, hang, leak nor hit undefined behaviour, and checks what must hold whatever
// the input (a failed check aborts). The libFuzzer programs of the clang build call them, and so does
// the ordinary test run, which replays every seed and regression file through them.

#include <QByteArray>

// Grid factors, colour cells, island mask and station list, once per process.
void PrepareFuzzing();

void FuzzMonitorImage(const QByteArray& bytes);    // real-time image decode and station scan
void FuzzPSWaves(const QByteArray& bytes);         // P/S-wave image analysis
void FuzzEstShindo(const QByteArray& bytes);       // estimated-intensity image
void FuzzEEWDocument(const QByteArray& bytes);     // EEW document and what is derived from its epicentre
void FuzzDates(const QByteArray& bytes);           // the date parsers
void FuzzSntpAnswer(const QByteArray& bytes);      // SNTP answer
void FuzzIniFile(const QByteArray& bytes);         // ini reader and writer, settings
void FuzzResources(const QByteArray& bytes);       // the built-in resources' parsers
void FuzzScenario(const QByteArray& bytes);        // simulator scenario
void FuzzServiceReplies(const QByteArray& bytes);  // mesh and address queries and replies
void FuzzJmaXml(const QByteArray& bytes);          // JMA's documents and feed, and the trace line

struct TFuzzTarget {
  const char* Name;  // the folder of its corpus and regressions below fuzz/
  void (*Body)(const QByteArray&);
};

inline constexpr TFuzzTarget FuzzTargets[] = {
    {"monitor_image", FuzzMonitorImage},
    {"pswaves", FuzzPSWaves},
    {"estshindo", FuzzEstShindo},
    {"eew_document", FuzzEEWDocument},
    {"dates", FuzzDates},
    {"sntp_answer", FuzzSntpAnswer},
    {"ini_file", FuzzIniFile},
    {"resources", FuzzResources},
    {"scenario", FuzzScenario},
    {"service_replies", FuzzServiceReplies},
    {"jma_xml", FuzzJmaXml},
};

// Aborts with the message when the condition fails: the fuzzer keeps the input as a crash.
void FuzzCheck(bool condition, const char* message);
