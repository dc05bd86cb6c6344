// The libFuzzer entry of one target, named at build time by TREVLIN_FUZZ_TARGET.

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzTargets.h"

namespace {

void (*Body)(const QByteArray&) = nullptr;

// Qt's own warnings about broken pictures would only slow the fuzzer down.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = TREVLIN_FUZZ_TARGET;
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  qInstallMessageHandler(Quiet);
  for (const TFuzzTarget& target : FuzzTargets)
    if (std::strcmp(target.Name, TREVLIN_FUZZ_TARGET) == 0) Body = target.Body;
  if (!Body) {
    std::fprintf(stderr, "no fuzz target %s\n", TREVLIN_FUZZ_TARGET);
    std::abort();
  }
  PrepareFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Body(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
