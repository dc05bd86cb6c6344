// Speed of reading JMA's largest earthquake document and a feed of 500 entries (the real feed holds
// some 200): the poller parses both on its own thread, once per new document and once a minute.
//   ninja -C <build> bench_jma && <build>/bench/bench_jma

#include <benchmark/benchmark.h>

#include <QFile>
#include <QXmlStreamReader>
#include <cstdlib>

#include "JmaDocumentParser.h"
#include "JmaFeedParser.h"
#include "JmaInfoJson.h"

namespace {

QByteArray LargestDocument() {
  QFile file(QStringLiteral(TREVLIN_JMA_SAMPLES "/32-39_11_05_240613_VXSE53.xml"));
  // Without the sample the benchmark cannot run, so the process aborts instead of timing empty
  // input.
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  return file.readAll();
}

QByteArray Feed(int entries) {
  // The header carries the Atom namespace and a feed title, and each entry is appended after it.
  QByteArray text = R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom" lang="ja">
  <title>高頻度（地震火山）</title>
  <updated>2024-01-01T20:53:03+09:00</updated>
  <id>https://www.data.jma.go.jp/developer/xml/feed/eqvol.xml#short_1704109983</id>
  <link rel="self" href="https://www.data.jma.go.jp/developer/xml/feed/eqvol.xml"/>
)";
  for (int i = 0; i < entries; ++i) {
    // Entry i gets the digits 100000 + i, so 500 entries give 100000 to 100499 and every URL
    // differs.
    const QByteArray url = "https://www.data.jma.go.jp/developer/xml/data/20240101" + QByteArray::number(100000 + i) +
                           "_0_VXSE53_010000.xml";
    // Entries differ only in their URL; title, time, author and content repeat.
    text += "  <entry>\n    <title>震源・震度に関する情報</title>\n    <id>" + url +
            "</id>\n    <updated>2024-01-01T07:22:32Z</updated>\n    <author><name>気象庁</name></author>\n"
            "    <link type=\"application/xml\" href=\"" +
            url +
            "\"/>\n    <content type=\"text\">【震源・震度情報】１日１６時１０分ころ、地震がありました。</content>\n"
            "  </entry>\n";
  }
  return text + "</feed>\n";
}

void BM_ParseLargestDocument(benchmark::State& state) {
  const QByteArray xml = LargestDocument();
  for (auto _ : state) {
    TJmaDocument doc;
    QString error;
    // A failed parse marks the run skipped with the parser's message instead of reporting a time.
    if (!ParseJmaDocument(xml, doc, error)) state.SkipWithError(qPrintable(error));
    benchmark::DoNotOptimize(doc.Prefs.size());
  }
  // Bytes per iteration let the report show throughput beside the time per parse.
  state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_ParseLargestDocument)->Unit(benchmark::kMillisecond);

// The floor under the parser: Qt's reader alone, token by token, over the same bytes.
void BM_StreamReaderAloneOnLargestDocument(benchmark::State& state) {
  const QByteArray xml = LargestDocument();
  for (auto _ : state) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) reader.readNext();
    benchmark::DoNotOptimize(reader.error());
  }
}
BENCHMARK(BM_StreamReaderAloneOnLargestDocument)->Unit(benchmark::kMillisecond);

void BM_TraceLineOfLargestDocument(benchmark::State& state) {
  TJmaDocument doc;
  QString error;
  // The document is parsed once outside the loop, so only building the JSON line is timed.
  ParseJmaDocument(LargestDocument(), doc, error);
  for (auto _ : state) benchmark::DoNotOptimize(JmaInfoJsonLine(doc, QStringLiteral("live")).size());
}
BENCHMARK(BM_TraceLineOfLargestDocument)->Unit(benchmark::kMicrosecond);

void BM_ParseFeed500(benchmark::State& state) {
  // The feed text is built once, before the timed loop.
  const QByteArray xml = Feed(500);
  for (auto _ : state) {
    TJmaFeed feed;
    QString error;
    if (!ParseJmaFeed(xml, feed, error)) state.SkipWithError(qPrintable(error));
    benchmark::DoNotOptimize(feed.Entries.size());
  }
  state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_ParseFeed500)->Unit(benchmark::kMillisecond);

}  // namespace

// BENCHMARK_MAIN supplies main here, so unlike the other benchmark programs no Qt application
// object is created.
BENCHMARK_MAIN();
