// The image table: loaded pictures, sub-images that share a picture's
// pixels, blank images and screen captures.
//
// A sub-image drawn turned or scaled gets a copy of its own pixels, rows side
// by side, made at its first such draw: a turned picture read out of a wide
// sheet takes a cache line (and often a page) for every pixel it samples.
// Pictures that are never drawn on keep the copy; once a picture's pixels
// can change (it has been a draw target or a capture's destination), every
// image on them reads the shared pixels again.
//
// A handle is (generation << 16) | slot. A slot's generation grows every
// time its image is deleted and a slot whose generation runs out is never
// used again, so no handle is ever given out twice in one run and a stale
// handle never reaches a newer picture.
#include <cstring>
#include <memory>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

constexpr int kSlotBits = 16;
constexpr int kMaxSlots = 1 << kSlotBits;
constexpr int kMaxGeneration = 0x7FFF;
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t(64) << 20;

// The largest sub-image that gets a copy of its own (4 MiB).
constexpr int64_t kMaxCompactPixels = int64_t(1) << 20;

struct PixelStore {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  bool drawnOn = false;  // has been a draw target or a capture's destination
};

struct ImageRecord {
  int generation = 1;
  bool live = false;
  std::shared_ptr<PixelStore> store;
  int x0 = 0, y0 = 0, width = 0, height = 0;
  std::vector<uint32_t> compact;  // the sub-image's own copy for turned and scaled draws, or empty
};

std::vector<ImageRecord> gImages;
std::vector<int> gFreeSlots;   // used from the back
int64_t gPicturesDecoded = 0;

// The memory of released pictures, kept for the pictures loaded next: a
// scene switch releases every picture and loads sheets of the same sizes
// again, and memory fresh from the system costs a page fault (and the
// system's clearing) for every 4 KiB the decoder writes. Only large
// pictures are kept, and no more than kMaxSparePixels in all.
constexpr size_t kMinSparePixels = size_t(1) << 16;    // 256 KiB
constexpr size_t kMaxSparePixels = size_t(16) << 20;   // 64 MiB
std::vector<std::vector<uint32_t>> gSpares;
size_t gSparePixels = 0;

void KeepSpare(std::vector<uint32_t>&& pixels) {
  const size_t n = pixels.capacity();
  if (n < kMinSparePixels || gSparePixels + n > kMaxSparePixels) return;
  gSparePixels += n;
  gSpares.push_back(std::move(pixels));
}

// Memory for four of the largest sheets, written once when the first
// picture is loaded (the game loads its first pictures while it starts):
// the first scene that holds more large pictures at once than any scene
// before it then finds their memory kept, too.
constexpr size_t kSheetPixels = size_t(1024) * 1024;
constexpr int kReservedSheets = 4;

void ReserveSheets() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int i = 0; i < kReservedSheets; ++i) KeepSpare(std::vector<uint32_t>(kSheetPixels, 0u));
}

// The smallest kept memory that holds n pixels without wasting half of
// itself, or none; small pictures take none.
std::vector<uint32_t> TakeSpare(size_t n) {
  size_t best = gSpares.size();
  if (n < kMinSparePixels) return {};
  for (size_t i = 0; i < gSpares.size(); ++i) {
    const size_t c = gSpares[i].capacity();
    if (c >= n && c / 2 <= n && (best == gSpares.size() || c < gSpares[best].capacity())) best = i;
  }
  if (best == gSpares.size()) return {};
  std::vector<uint32_t> v = std::move(gSpares[best]);
  gSpares.erase(gSpares.begin() + std::ptrdiff_t(best));
  gSparePixels -= v.capacity();
  return v;
}

ImageRecord* Find(int handle) {
  if (handle <= 0) return nullptr;
  int slot = handle & (kMaxSlots - 1);
  int gen = handle >> kSlotBits;
  if (slot >= int(gImages.size())) return nullptr;
  ImageRecord& r = gImages[size_t(slot)];
  if (!r.live || r.generation != gen) return nullptr;
  return &r;
}

int NewHandle(std::shared_ptr<PixelStore> store, int x0, int y0, int w, int h) {
  int slot;
  if (!gFreeSlots.empty()) {
    slot = gFreeSlots.back();
    gFreeSlots.pop_back();
  } else {
    if (int(gImages.size()) >= kMaxSlots) return -1;
    slot = int(gImages.size());
    gImages.emplace_back();
  }
  ImageRecord& r = gImages[size_t(slot)];
  r.live = true;
  r.store = std::move(store);
  r.x0 = x0;
  r.y0 = y0;
  r.width = w;
  r.height = h;
  r.compact.clear();
  return (r.generation << kSlotBits) | slot;
}

// Frees a slot's picture and moves it to its next generation; false when
// the slot has used up its generations (it stays empty for good).
bool Free(ImageRecord& r) {
  r.live = false;
  if (r.store && r.store.use_count() == 1) KeepSpare(std::move(r.store->pixels));
  r.store.reset();
  r.compact = std::vector<uint32_t>();
  if (r.generation < kMaxGeneration) {
    ++r.generation;
    return true;
  }
  r.generation = kMaxGeneration + 1;
  return false;
}

void Retire(int slot) {
  if (Free(gImages[size_t(slot)])) gFreeSlots.push_back(slot);
}

bool SaneSize(int64_t w, int64_t h) { return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels; }

int AddPicture(std::vector<uint32_t>&& pixels, int w, int h) {
  if (!SaneSize(w, h) || pixels.size() != size_t(w) * size_t(h)) return -1;
  auto store = std::make_shared<PixelStore>();
  store->pixels = std::move(pixels);
  store->width = w;
  store->height = h;
  return NewHandle(std::move(store), 0, 0, w, h);
}

}  // namespace

bool LookupImage(int handle, ImageView* out) {
  ImageRecord* r = Find(handle);
  if (!r) return false;
  out->pixels = r->store->pixels.data() + size_t(r->y0) * size_t(r->store->width) + size_t(r->x0);
  out->width = r->width;
  out->height = r->height;
  out->pitch = r->store->width;
  return true;
}

bool LookupMappedImage(int handle, ImageView* out) {
  if (!LookupImage(handle, out)) return false;
  ImageRecord& r = *Find(handle);
  const bool own = !r.store->drawnOn && out->pitch != out->width &&
                   int64_t(out->width) * out->height <= kMaxCompactPixels;
  if (!own) {
    if (!r.compact.empty()) r.compact = std::vector<uint32_t>();
    return true;
  }
  if (r.compact.empty()) {
    const size_t w = size_t(out->width);
    r.compact.resize(w * size_t(out->height));
    for (int y = 0; y < out->height; ++y) {
      std::memcpy(r.compact.data() + size_t(y) * w, out->pixels + size_t(y) * size_t(out->pitch), w * sizeof(uint32_t));
    }
  }
  out->pixels = r.compact.data();
  out->pitch = out->width;
  return true;
}

void MarkImageDrawnOn(int handle) {
  ImageRecord* r = Find(handle);
  if (r) r->store->drawnOn = true;
}

void ReleaseAllImages() {
  // Free slots are taken from the back: push in reverse so new images fill
  // the low slots first.
  gFreeSlots.clear();
  for (int slot = int(gImages.size()) - 1; slot >= 0; --slot) {
    ImageRecord& r = gImages[size_t(slot)];
    if (r.live) Free(r);
    if (r.generation <= kMaxGeneration) gFreeSlots.push_back(slot);
  }
}

int LoadImageFromMemory(const void* data, int size) {
  if (!data || size <= 0) return -1;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!DecodeBmp(static_cast<const uint8_t*>(data), size, pixels, &w, &h)) return -1;
  return AddPicture(std::move(pixels), w, h);
}

int LoadImageFile(const char* path, int flag) {
  (void)flag;
  if (!path || !*path) return -1;
  // One file buffer serves every load, so loading a scene's pictures
  // allocates it once.
  static std::vector<uint8_t> bytes;
  if (!ReadAssetFile(path, bytes) || bytes.empty()) return -1;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!BmpPictureSize(bytes.data(), int64_t(bytes.size()), &w, &h)) return -1;
  ReserveSheets();
  std::vector<uint32_t> storage = TakeSpare(size_t(w) * size_t(h));
  if (!DecodeBmp(bytes.data(), int64_t(bytes.size()), std::move(storage), pixels, &w, &h)) return -1;
  gPicturesDecoded += 1;
  return AddPicture(std::move(pixels), w, h);
}

int DeriveSubImage(int x, int y, int width, int height, int source) {
  ImageRecord* src = Find(source);
  if (!src) return -1;
  if (x < 0 || y < 0 || width <= 0 || height <= 0) return -1;
  if (int64_t(x) + width > src->width || int64_t(y) + height > src->height) return -1;
  std::shared_ptr<PixelStore> store = src->store;
  int x0 = src->x0 + x, y0 = src->y0 + y;
  return NewHandle(std::move(store), x0, y0, width, height);
}

int GetImageSize(int handle, int* width, int* height) {
  ImageRecord* r = Find(handle);
  if (!r) return -1;
  if (width) *width = r->width;
  if (height) *height = r->height;
  return 0;
}

int DeleteImage(int handle, int flag) {
  (void)flag;
  ImageRecord* r = Find(handle);
  if (!r) return -1;
  Retire(handle & (kMaxSlots - 1));
  return 0;
}

int DeleteAllImages(int flag) {
  (void)flag;
  ReleaseAllImages();
  return 0;
}

int MakeGraph(int width, int height) {
  if (!SaneSize(width, height)) return -1;
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0u);
  return AddPicture(std::move(pixels), width, height);
}

int CaptureScreenToImage(int x1, int y1, int x2, int y2, int image) {
  ImageView dst;
  if (!LookupImage(image, &dst)) return -1;
  MarkImageDrawnOn(image);
  ImageView src;
  if (!RendererTargetView(&src)) return -1;
  // Target pixel (x1 + i, y1 + j) goes to image pixel (i, j); only what lies
  // inside both the target and the image is copied.
  int64_t sx1 = x1, sy1 = y1, sx2 = x2, sy2 = y2;
  if (sx1 < 0) sx1 = 0;
  if (sy1 < 0) sy1 = 0;
  if (sx2 > src.width) sx2 = src.width;
  if (sy2 > src.height) sy2 = src.height;
  if (sx2 > int64_t(x1) + dst.width) sx2 = int64_t(x1) + dst.width;
  if (sy2 > int64_t(y1) + dst.height) sy2 = int64_t(y1) + dst.height;
  if (sx1 >= sx2 || sy1 >= sy2) return 0;
  size_t n = size_t(sx2 - sx1);
  for (int64_t y = sy1; y < sy2; ++y) {
    const uint32_t* from = src.pixels + size_t(y) * size_t(src.pitch) + size_t(sx1);
    uint32_t* to = dst.pixels + size_t(y - y1) * size_t(dst.pitch) + size_t(sx1 - x1);
    std::memmove(to, from, n * sizeof(uint32_t));
  }
  return 0;
}

int64_t PicturesDecoded() { return gPicturesDecoded; }
