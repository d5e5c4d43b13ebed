// Seams between the parts of the platform layer. Not for game code.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

// ---- files (files.cpp, archive.cpp)
// Reads a whole asset through the archive-aware rule. false when missing or damaged.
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

// ---- renderer (render.cpp, images.cpp, bmp.cpp, default_font.cpp)
void RendererStart(int width, int height);     // (re)creates the back and front buffers
void RendererShutdown();
// The back buffer and the last presented picture.
uint32_t* RendererBack(int* width, int* height);
const uint32_t* RendererFront(int* width, int* height);
void RendererCopyBackToFront();                // at present time
// Decodes a BMP file image; false for a bad file. Pixels are 0x00RRGGBB.
bool DecodeBmp(const uint8_t* data, int64_t size, std::vector<uint32_t>& pixels, int* width, int* height);

// ---- audio (audio.cpp, wav.cpp, music.cpp)
void AudioStart(bool openDevice);              // headless: no device, mixed on demand
void AudioShutdown();
void AudioMix(int16_t* out, int frames);       // 44100 Hz stereo, interleaved
// Decodes a WAV file image to 44100 Hz stereo 16-bit; false for a bad file.
bool DecodeWav(const uint8_t* data, int64_t size, std::vector<int16_t>& stereo44k);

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
