/*
 * Loads a whole file into a byte vector, either directly or through the archive reader, and trims
 * the vector to the bytes actually read.
 */
#include "core/file_images.h"

#include <cstddef>

#include "platform/platform.h"

bool ReadPlainBytes(const char* path, int maxBytes, std::vector<unsigned char>& bytes) {
  // The buffer needs its full size before the read, which writes straight into it.
  bytes.assign(static_cast<std::size_t>(maxBytes), 0);
  int got = ReadPlainFile(path, bytes.data(), maxBytes);
  if (got < 0) return false;
  bytes.resize(static_cast<std::size_t>(got > maxBytes ? maxBytes : got));
  return true;
}

bool ReadArchivedBytes(const char* path, int maxBytes, std::vector<unsigned char>& bytes) {
  int file = ArchiveOpen(path);
  if (file <= 0) return false;
  int size = ArchiveSize(file);
  if (size < 0) size = 0;
  if (size > maxBytes) size = maxBytes;   // never more than the target holds
  bytes.assign(static_cast<std::size_t>(size), 0);
  // An empty file skips the read and still succeeds with an empty vector; a failed read ends the
  // same way.
  int got = size > 0 ? ArchiveRead(bytes.data(), size, file) : 0;
  ArchiveClose(file);
  if (got < 0) got = 0;
  bytes.resize(static_cast<std::size_t>(got > size ? size : got));
  return true;
}
