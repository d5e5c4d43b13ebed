// Files of little-endian 32-bit ints (config, save, replay and timeline
// files) written and read back by the tests through the platform's files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "core/config.h"
#include "platform/platform.h"

// The bytes of a file (at most maxBytes), empty when it cannot be opened.
inline std::vector<unsigned char> ReadBytesOf(const char* path, int maxBytes) {
  std::vector<unsigned char> bytes(static_cast<size_t>(maxBytes));
  int got = ReadPlainFile(path, bytes.data(), maxBytes);
  if (got < 0) return {};
  bytes.resize(static_cast<size_t>(got));
  return bytes;
}

// The whole ints of a file's first maxBytes bytes, empty when it cannot be opened.
inline std::vector<int32_t> ReadIntsOf(const char* path, int maxBytes) {
  std::vector<unsigned char> bytes = ReadBytesOf(path, maxBytes);
  std::vector<int32_t> ints(bytes.size() / 4);
  DecodeInts(bytes.data(), static_cast<int>(bytes.size()), ints.data(), static_cast<int>(ints.size()));
  return ints;
}

// Writes the ints, or only their first `bytes` bytes.
inline void WriteIntsTo(const char* path, const std::vector<int32_t>& ints, int bytes = -1) {
  std::vector<unsigned char> raw(ints.size() * 4);
  EncodeInts(ints.data(), static_cast<int>(ints.size()), raw.data());
  if (bytes < 0) bytes = static_cast<int>(raw.size());
  ASSERT_EQ(WritePlainFile(path, raw.data(), bytes), 0);
}

// The same `size` random bytes written to each of the files: damaged files.
inline void WriteRandomBytesTo(std::initializer_list<const char*> paths, int size, std::mt19937& rng) {
  std::vector<unsigned char> junk(static_cast<size_t>(size));
  for (unsigned char& b : junk) b = static_cast<unsigned char>(rng());
  for (const char* path : paths) ASSERT_EQ(WritePlainFile(path, junk.data(), size), 0);
}
