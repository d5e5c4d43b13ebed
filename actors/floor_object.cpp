// The floor object: keeps the checkerboard floor at the horizon, moves its
// pattern with the camera pan and the scroll, cross-fades the floor and
// ceiling colours toward the colours asked for, and shows or retracts the
// ceiling band. The floor renderer draws from the values it keeps in
// core/view.h.
#include <cstdint>

#include "actors/services.h"
#include "core/floor_render.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"


namespace {

// Fade states of the floor's subState.
enum {
  FLOOR_FADE_IDLE = 0, FLOOR_FADE_OUT = 1, FLOOR_FADE_IN = 2, FLOOR_BLEND_START = 3,
  FLOOR_BLEND = 4,
};
constexpr int kFadeFrames = 15;    // the fade-out and fade-in end when their counter passes this
constexpr int kBlendFrames = 60;
// The colour between a fade-out and a fade-in.
constexpr int kDark[3] = {0, 0, 1};

// The six colour channels (floor r, g, b, ceiling r, g, b), each with its
// target and its step (or blend start).
struct Channel {
  int* value;
  const int* target;
  double* step;
  int dark;
};
Channel ChannelAt(int i) {
  if (i < 3) return {&gFloorColour[i], &gFloorColourTarget[i], &gFloorColourStep[i], kDark[i]};
  return {&gCeilingColour[i - 3], &gCeilingColourTarget[i - 3], &gCeilingColourStep[i - 3], kDark[i - 3]};
}
constexpr int kChannels = 6;

void StepChannels() {
  for (int i = 0; i < kChannels; ++i) {
    Channel c = ChannelAt(i);
    *c.value = RToInt(RAdd(static_cast<double>(*c.value), *c.step));
  }
}

void SetChannelsToDark() {
  for (int i = 0; i < kChannels; ++i) *ChannelAt(i).value = ChannelAt(i).dark;
}

void SetChannelsToTargets() {
  for (int i = 0; i < kChannels; ++i) *ChannelAt(i).value = *ChannelAt(i).target;
}

void StepColourFade(ObjectSlot& s) {
  switch (s.subState) {
    case FLOOR_FADE_OUT:
      StepChannels();
      s.stateTimer = WrapAdd(s.stateTimer, 1);
      if (s.stateTimer > kFadeFrames) {
        SetChannelsToDark();
        for (int i = 0; i < kChannels; ++i) {
          Channel c = ChannelAt(i);
          *c.step = RMul(static_cast<double>(static_cast<int64_t>(*c.target) - c.dark), 1.0 / 15.0);
        }
        s.subState = FLOOR_FADE_IN;
        s.stateTimer = 0;
      }
      break;
    case FLOOR_FADE_IN:
      StepChannels();
      s.stateTimer = WrapAdd(s.stateTimer, 1);
      if (s.stateTimer > kFadeFrames) {
        SetChannelsToTargets();
        s.subState = FLOOR_FADE_IDLE;
        s.stateTimer = 0;
      }
      break;
    case FLOOR_BLEND_START:
      // The steps hold the start colours while blending.
      for (int i = 0; i < kChannels; ++i) {
        Channel c = ChannelAt(i);
        *c.step = static_cast<double>(*c.value);
      }
      s.subState = FLOOR_BLEND;
      s.stateTimer = 0;
      break;
    case FLOOR_BLEND:
      for (int i = 0; i < kChannels; ++i) {
        Channel c = ChannelAt(i);
        const double start = *c.step;
        double delta = RSub(static_cast<double>(*c.target), start);
        delta = RMul(delta, static_cast<double>(s.stateTimer));
        delta = RMul(delta, 1.0 / 60.0);
        *c.value = RToInt(RAdd(start, delta));
      }
      s.stateTimer = WrapAdd(s.stateTimer, 1);
      // A counter already past the end (written from outside) ends the blend too.
      if (s.stateTimer >= kBlendFrames) {
        SetChannelsToTargets();
        s.subState = FLOOR_FADE_IDLE;
        s.stateTimer = 0;
      }
      break;
    default: {
      bool same = true;
      for (int i = 0; i < kChannels; ++i) {
        Channel c = ChannelAt(i);
        if (*c.value != *c.target) same = false;
      }
      if (same) break;
      for (int i = 0; i < kChannels; ++i) {
        Channel c = ChannelAt(i);
        *c.step = RMul(static_cast<double>(c.dark - static_cast<int64_t>(*c.value)), 1.0 / 15.0);
      }
      s.subState = FLOOR_FADE_OUT;
      s.stateTimer = 0;
      break;
    }
  }
}

void StepCeilingBand() {
  if (gCeilingMode == 0) {
    if (gCeilingY >= 0) gCeilingY -= 2;
  } else if (gCeilingMode == 1) {
    const int goal = gHorizonY - 6;
    if (gCeilingY != goal) {
      const int64_t diff = static_cast<int64_t>(goal) - gCeilingY;
      if (diff > -2 && diff < 2) {
        gCeilingY = goal;
      } else {
        gCeilingY = WrapAdd(gCeilingY, 2 * (diff < 0 ? -1 : 1));
      }
    }
  }
}

}  // namespace

int UpdateFloor(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;
  StepColourFade(*s);
  StepCeilingBand();
  s->y = gHorizonY;
  s->x = WrapAdd(WrapAdd(s->x, gPanSpeedX), 48) % 48;
  s->z = WrapAdd(WrapAdd(s->z, gScrollSpeedZ), 40) % 40;
  return 0;
}
