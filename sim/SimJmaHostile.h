#pragma once
// What a JMA feed that means harm sends: documents whose DTD nests entities a billion strings deep,
// bodies of 50 MiB, elements nested 100,000 deep, the right names in a wrong namespace, broken UTF-8,
// and feeds of 10,000 entries or with every entry twice.

#include <cstdint>
#include <vector>

#include "Scenario.h"
#include "SimAnswer.h"
#include "SimJmaFeed.h"

inline constexpr qsizetype SimJmaOversizeBytes = 50 * 1024 * 1024;
inline constexpr int SimJmaNestingDepth = 100000;
inline constexpr int SimJmaManyEntries = 10000;
// The namespace a wrong-namespace answer puts in place of JMA's and Atom's.
inline constexpr char SimJmaWrongNamespace[] = "http://example.invalid/not-jmaxml/";

// Spoils a well-formed XML answer the way the kind says (xml_entities, deep_xml, wrong_namespace,
// bad_utf8, oversize); other kinds leave it alone. second: the answer's scenario second (an
// oversized body is announced on even seconds and sent in chunks on odd ones).
void SpoilSimJmaAnswer(TFaultKind kind, std::int64_t second, TAnswer& answer);
// 10,000 entries, one a second back from the newest, of documents that do not exist.
std::vector<TSimJmaFeedEntry> SimJmaManyFeedEntries(const QString& dataUrl, TDateTime newest);
// Every entry listed twice in a row.
std::vector<TSimJmaFeedEntry> SimJmaRepeatedFeedEntries(const std::vector<TSimJmaFeedEntry>& entries);
