// Saves 0x00RRGGBB pixels as a PNG file (test tools and screenshots).
#pragma once
#include <cstdint>

bool WritePng(const char* path, const uint32_t* pixels, int width, int height);
