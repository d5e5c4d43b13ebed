#include "core/timeline_files.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/config.h"
#include "core/file_images.h"
#include "platform/platform.h"

TimelineEvent gTimeline[TIMELINE_EVENT_COUNT] = {};
int gTimelineIndex = 0;
int gTimelineReported[2][TIMELINE_FILE_LAST + 1] = {};

namespace {

constexpr int kTimelineInts = TIMELINE_EVENT_COUNT * 3;
// Events are three ints with nothing between them: the table copies as it stands.
static_assert(sizeof(TimelineEvent) == 12 && sizeof(gTimeline) == kTimelineInts * 4);

int32_t gTimelineInts[kTimelineInts];

// A stage without its timeline, or with only part of it, still plays (no
// enemies come, or none after the file's end, and a stage with no boss never
// ends), so the player or whoever packed the data is told which file it was.
void ReportDamagedTimeline(int stage, bool archive, const char* path, bool opened, int bytes) {
  if (opened && bytes >= TIMELINE_FILE_BYTES) return;
  int& reported = gTimelineReported[archive ? 1 : 0][TimelineFileNumber(stage)];
  if (reported != 0) return;
  reported = 1;
  char text[192];
  if (!opened) {
    std::snprintf(text, sizeof text, "Quorvant: the stage timeline %s is missing or cannot be read; its stage plays with no events.", path);
  } else {
    std::snprintf(text, sizeof text, "Quorvant: the stage timeline %s is short (%d of %d bytes); its stage plays with no events after event %d.", path, bytes, static_cast<int>(TIMELINE_FILE_BYTES), bytes / 12);
  }
  ReportError(text);
}

int LoadTimeline(int stage, bool archive) {
  char path[64];
  TimelineFileName(stage, archive, path, sizeof(path));
  std::vector<unsigned char> bytes;
  const bool opened = archive ? ReadArchivedBytes(path, TIMELINE_FILE_BYTES, bytes)
                              : ReadPlainBytes(path, TIMELINE_FILE_BYTES, bytes);
  if (!opened) bytes.clear();
  ReportDamagedTimeline(stage, archive, path, opened, static_cast<int>(bytes.size()));
  // Events past the end of a short file are empty, never left from the stage before.
  std::memset(gTimelineInts, 0, sizeof gTimelineInts);
  DecodeInts(bytes.data(), static_cast<int>(bytes.size()), gTimelineInts, kTimelineInts);
  std::memcpy(gTimeline, gTimelineInts, sizeof gTimeline);
  return 0;
}

}  // namespace

int TimelineFileNumber(int stage) {
  return (stage >= TIMELINE_FILE_FIRST + 1 && stage <= TIMELINE_FILE_LAST) ? stage : TIMELINE_FILE_FIRST;
}

void TimelineFileName(int stage, bool archive, char* out, int size) {
  std::snprintf(out, static_cast<size_t>(size), "%sdata%02d.dat", archive ? "data\\" : "", TimelineFileNumber(stage));
}

int LoadStageDataFromArchive(int stage) { return LoadTimeline(stage, true); }

int LoadStageData(int stage) { return LoadTimeline(stage, false); }

int SaveStageData(int stage) {
  char path[64];
  TimelineFileName(stage, false, path, sizeof(path));
  std::memcpy(gTimelineInts, gTimeline, sizeof gTimeline);
  std::vector<unsigned char> bytes(sizeof gTimelineInts);
  EncodeInts(gTimelineInts, kTimelineInts, bytes.data());
  return WritePlainFile(path, bytes.data(), static_cast<int>(bytes.size())) != 0 ? 99 : 0;
}
