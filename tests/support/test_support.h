// Shared helpers for the tests: the headless host, scratch folders,
// screenshots, the frame drawn after it was played without pixels, and
// small WAV files.
#pragma once

#include <string>
#include <vector>

// Starts the platform on the headless host (ends a previous start first).
void StartHeadlessPlatform();
// The placeholder asset set generated into the build folder.
std::string PlaceholderAssetDir();
// Makes a fresh empty folder for one test and changes into it; changes back
// and removes it when destroyed.
class ScratchDir {
 public:
  explicit ScratchDir(bool withAssets = false);
  ~ScratchDir();
  const std::string& path() const { return path_; }
 private:
  std::string path_;
  std::string old_;
};
// Writes the headless back buffer to a PNG under <build>/screenshots/.
std::string SaveHeadlessScreenshot(const std::string& name);
// Draws the frame just played from the commands it queued, onto the cleared
// back buffer, as the frame itself draws them when it plays with pixels: a
// run that plays without pixels (gSkipRaster) draws only the frames it
// looks at. The direct overlays of the frame's end (volume, missing data)
// are not drawn again.
void DrawPlayedFrame();
// A 16-bit PCM WAV file of the samples (interleaved when channels is 2).
std::vector<unsigned char> PcmWav(int channels, int rate, const std::vector<int>& samples);
// The number of different colours on the headless back buffer (0 without one).
int HeadlessScreenColourCount();
