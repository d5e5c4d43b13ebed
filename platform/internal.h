// Seams between the parts of the platform layer. Not for game code.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

// ---- files (files.cpp, archive.cpp)
// Reads a whole asset through the archive-aware rule. false when missing or damaged
// (out's contents are then unspecified); out's storage is reused where it is large enough.
bool ReadAssetFile(const char* path, std::vector<uint8_t>& out);
// Maps a game path ('\' separators, any case) to an existing file on disk,
// matching each component without regard to case. false when none exists.
bool ResolvePlainPath(const char* path, char* out, int outSize);
// Streaming access to one asset (used by the music decoder): a small
// reader that works for plain files and archive members alike.
struct AssetStream;
AssetStream* OpenAssetStream(const char* path);          // nullptr when missing
int64_t AssetStreamRead(AssetStream* s, void* buf, int64_t bytes);
int AssetStreamSeek(AssetStream* s, int64_t offset, int whence);   // 0 ok, -1 fail
int64_t AssetStreamTell(AssetStream* s);
void AssetStreamClose(AssetStream* s);

// The in-memory files of the headless host (HeadlessUseMemoryFiles): whether
// they stand in for the disk, and a whole file of them (false when absent).
bool MemoryFilesOn();
bool MemoryFileRead(const char* path, std::vector<uint8_t>& out);

// ---- renderer (render.cpp, images.cpp, bmp.cpp, default_font.cpp)
void RendererStart(int width, int height);     // (re)creates the back and front buffers
void RendererShutdown();
// The back buffer and the last presented picture.
uint32_t* RendererBack(int* width, int* height);
const uint32_t* RendererFront(int* width, int* height);
void RendererCopyBackToFront();                // at present time
// Decodes a BMP file image; false for a bad file. Pixels are 0x00RRGGBB.
bool DecodeBmp(const uint8_t* data, int64_t size, std::vector<uint32_t>& pixels, int* width, int* height);
// The same, built in storage's memory (its contents do not matter): a
// released picture's memory is used again without a page fault per 4 KiB.
bool DecodeBmp(const uint8_t* data, int64_t size, std::vector<uint32_t>&& storage, std::vector<uint32_t>& pixels,
               int* width, int* height);
// The pixel size a BMP file image declares; false for a bad header.
bool BmpPictureSize(const uint8_t* data, int64_t size, int* width, int* height);
// A picture's pixels as the rasterizer sees them: width x height pixels,
// rows pitch pixels apart. Valid until the image table changes.
struct ImageView {
  uint32_t* pixels;
  int width, height, pitch;
};
// The pixels of a live image handle (images.cpp); false for a stale or bad handle.
bool LookupImage(int handle, ImageView* out);
// The same pixels for a turned or scaled draw: a sub-image of a picture that
// is never drawn on is read from a copy of its own, rows side by side (made
// at the first such draw). Valid until the image table changes.
bool LookupMappedImage(int handle, ImageView* out);
// The image's pixels may change from now on (it is the draw target or a
// capture's destination): its sub-images read the shared pixels again.
void MarkImageDrawnOn(int handle);
// The current draw target (render.cpp); false when there is none (no buffers,
// or the target image was deleted).
bool RendererTargetView(ImageView* out);
// Picks the rasterizer's pixel kernels (render.cpp): 0 plain integer code, 1
// four pixels at a time with SSE2, 2 eight at a time with AVX2 for turned and
// scaled pictures. Every level draws the same pixels; the level asked for is
// lowered to what the build has. Returns the level in use, and the best one
// when asked for -1.
int RendererSetKernelLevel(int level);
// Frees every image (images.cpp); handles stay unique for the whole run.
void ReleaseAllImages();
// How many picture files have been decoded in this run (the benchmarks tell
// the frames that load a scene from the others by it).
int64_t PicturesDecoded();

// ---- audio (audio.cpp, wav.cpp, music.cpp)
void AudioStart(bool openDevice);              // headless: no device, mixed on demand
void AudioShutdown();
void AudioMix(int16_t* out, int frames);       // 44100 Hz stereo, interleaved
// Decodes a WAV file image to 44100 Hz stereo 16-bit; false for a bad file.
bool DecodeWav(const uint8_t* data, int64_t size, std::vector<int16_t>& stereo44k);
// The same, also giving the file's own sample rate (positions are given in it).
bool DecodeWavWithRate(const uint8_t* data, int64_t size, std::vector<int16_t>& stereo44k, int* sourceRate);
// Keeps streamed music decoded ahead of the mixer; runs on the main thread.
// The host calls it at every present and pump.
void AudioPump();
// Linear resampling of interleaved stereo to 44100 Hz (a copy at 44100).
// false when the result would pass maxFrames.
bool ResampleStereoTo44k(const int16_t* in, int64_t frames, int rate, std::vector<int16_t>& out,
                         int64_t maxFrames);
// Ogg Vorbis (music.cpp): decoded to interleaved 16-bit stereo at the file's rate.
struct OggSource;
OggSource* OggOpenAsset(const char* path);                 // nullptr when missing or not Ogg Vorbis
OggSource* OggOpenMemory(const uint8_t* data, int64_t size);  // copies the bytes
int OggRate(OggSource* s);
int64_t OggLength(OggSource* s);                           // frames, -1 when unknown
int OggRead(OggSource* s, int16_t* stereo, int frames);    // frames read; 0 at the end, -1 on error
bool OggSeek(OggSource* s, int64_t frame);
void OggClose(OggSource* s);
// The bytes read so far from the file of a source opened from an asset (the
// open's scan for the last page and the decoder's reads); 0 for memory.
int64_t OggBytesRead(OggSource* s);
// Decodes a whole Ogg Vorbis file image to 44100 Hz stereo; false for a bad
// or overlong file. sourceRate may be null.
bool DecodeOgg(const uint8_t* data, int64_t size, std::vector<int16_t>& stereo44k, int* sourceRate);

// ---- host (host_sdl.cpp, host_headless.cpp, input.cpp)
int HostStart();                               // window and devices by the recorded settings; -1 on failure
void HostShutdown();
int HostPump();                                // -1 when the window was closed
void HostPresent(const uint32_t* pixels, int width, int height);
int HostApplyWindowMode(int windowed);         // 0 done, non-zero refused
void HostApplyScreen();                        // re-applies screen size, scale and doubling
int HostMillis();
void HostSleep(int ms);
bool PlatformStarted();

// ---- host back ends (host.cpp chooses one by GetHostKind)
// Raw input of one read, before the pad bindings and the dead zone.
struct HostInputState {
  unsigned char keys[256];   // 1 = held, by PC scan code
  int padBits;               // pad 1's d-pad (PAD_ directions) and buttons (PAD_BUTTON_1 << 0..9), more bits pass through
  int stickX, stickY;        // pad 1's left stick, -1000..1000, before the dead zone
  int mouseHeld;             // non-zero while a mouse button is held
};
// Fills the raw input (and, on the SDL host, pumps the window's events first,
// keeping a close request for the next HostPump).
void HostReadInput(HostInputState* out);
void HostSetTitle(const char* title);
// The desktop size; false when unknown.
bool HostDesktopSize(int* width, int* height);
int SdlHostStart();
void SdlHostShutdown();
int SdlHostPump();
void SdlHostPresent(const uint32_t* pixels, int width, int height);
int SdlHostApplyWindowMode(int windowed);
void SdlHostApplyScreen();
void SdlHostReadInput(HostInputState* out);
void SdlHostSetTitle(const char* title);
bool SdlHostDesktopSize(int* width, int* height);
int HeadlessHostStart();
void HeadlessHostShutdown();
int HeadlessHostPump();
void HeadlessHostPresent(const uint32_t* pixels, int width, int height);
int HeadlessHostApplyWindowMode(int windowed);
void HeadlessHostReadInput(HostInputState* out);
int HeadlessHostMillis();
void HeadlessHostSleep(int ms);
// Input bindings and dead zones back to their defaults (at EndPlatform).
void ResetInputSettings();
// The logical target (320x240, or 640x480 for a real 640x480 mode) and the
// size it is shown at before the window scale (640x480 when doubled).
void PlatformLogicalSize(int* width, int* height);
void PlatformDisplaySize(int* width, int* height);
// Test hook: the next plain-file writes fail after this many bytes, like a
// full disk (-1 = off, the default).
void SetInjectedWriteFailure(int afterBytes);
// The host that is running (or will run at the next StartPlatform).
bool HostIsHeadless();
// The PC scan code of an SDL scancode (0 for a key without one).
int SdlScanCodeToPc(int sdlScancode);
// Runs the headless input hook (HeadlessSetInputHook), at every GetPadState.
void HeadlessRunInputHook();
