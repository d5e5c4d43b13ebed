// Fuzzes the stage timelines: the input is data\data01.dat (read through the
// asset reader) and data05.dat (read as a plain file), in the headless host's
// in-memory files.
#include <cstddef>
#include <cstdint>

#include "core/config.h"
#include "core/timeline_files.h"
#include "platform/platform.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckTail(size_t size) {
  if (size >= TIMELINE_FILE_BYTES) return;
  for (size_t e = (size + 11) / 12; e < TIMELINE_EVENT_COUNT; ++e) {
    Check(gTimeline[e].code == 0 && gTimeline[e].x == 0 && gTimeline[e].y == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HeadlessUseMemoryFiles(1);
  MakeFolder("data");
  if (size > 70000) size = 70000;
  if (WritePlainFile("data\\data01.dat", data, static_cast<int>(size)) != 0) return 0;
  if (WritePlainFile("data05.dat", data, static_cast<int>(size)) != 0) return 0;
  for (TimelineEvent& e : gTimeline) e = TimelineEvent{9, 9, 9};
  Check(LoadStageDataFromArchive(size > 0 ? data[0] : 1) == 0);
  if (size > 0 && (data[0] < 2 || data[0] > 18)) CheckTail(size);
  for (TimelineEvent& e : gTimeline) e = TimelineEvent{9, 9, 9};
  Check(LoadStageData(5) == 0);
  CheckTail(size);
  if (size >= 12) {
    int32_t first = 0;
    DecodeInts(data, 4, &first, 1);
    Check(gTimeline[0].code == first);
  }
  Check(SaveStageData(5) == 0);
  return 0;
}
