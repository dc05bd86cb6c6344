#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <cstdio>

#include "FuzzTargets.h"

namespace {

class FuzzReplay : public ::testing::TestWithParam<TFuzzTarget> {};

// Every seed and every input a fuzzer once crashed on goes through the target's body again, so that
// what was mended stays mended. A crash ends the program: the file being replayed is named first.
TEST_P(FuzzReplay, SeedsAndRegressions) {
  PrepareFuzzing();
  int inputs = 0;
  for (const char* folder : {"corpus", "regressions"}) {
    QDirIterator files(QStringLiteral(TREVLIN_FUZZ_FOLDER "/%1/%2").arg(folder, GetParam().Name), QDir::Files);
    while (files.hasNext()) {
      QFile file(files.next());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
      std::fprintf(stderr, "replaying %s\n", qPrintable(file.fileName()));
      GetParam().Body(file.readAll());
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no seeds for " << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(FuzzTargets),
                         [](const ::testing::TestParamInfo<TFuzzTarget>& info) { return info.param.Name; });

}  // namespace
