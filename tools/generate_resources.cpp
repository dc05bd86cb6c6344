// Regenerates resources/generated from resources/source:
//   trevlin-generate-resources <source folder> <output folder>

#include <QDir>
#include <QFile>
#include <cstdio>

#include "ResourceGenerators.h"

// Exits with 2 on wrong usage, 1 when generation or any write fails, and 0 only when every
// resource was written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source folder> <output folder>\n", argv[0]);
    return 2;
  }
  QString error;
  const auto resources = GenerateResources(QString::fromLocal8Bit(argv[1]), error);
  // An empty list is the failure signal, and error holds the text GenerateResources put there.
  if (resources.empty()) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  const QDir output(QString::fromLocal8Bit(argv[2]));
  // mkpath creates the output folder together with any missing parents and succeeds when it
  // already exists.
  if (!output.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", argv[2]);
    return 1;
  }
  for (const TGeneratedResource& resource : resources) {
    QFile file(output.filePath(resource.FileName));
    // A short write counts as a failure; files written before it are left in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(resource.Bytes) != resource.Bytes.size()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
      return 1;
    }
  }
  return 0;
}
