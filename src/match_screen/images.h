// The images of the match screen: the boards, the seeds, the rings, the
// score displays and ornaments, the message panels and banners, the hand
// game, and the pause, confirmation and game-over panels.
#pragma once

#include <span>

#include "engine/image_catalogue.h"

namespace dakon::match_screen {

std::span<const ImageInfo> images();

// The seeds' frames: a heap for every count below 40 (a hole of 40 or more
// shows frame 40, the fullest heap); a store's bands of five from 40 to 65
// and more show frames 40 to 45.
inline constexpr int kHeapFrames = 40;
inline constexpr int kHoleSeedFrames = 41;
inline constexpr int kStoreSeedFrames = 46;
// A hole's heap image, square: a full heap rises over the bowl's rim.
inline constexpr int kHoleSeedSide = 150;
// The colour table's eight colours, one frame each of every ring.
inline constexpr int kRingFrames = 8;
// The hand ring's rim, from its middle in image units (the image is 200
// across), and the badge on it that carries the count in hand.
inline constexpr double kHandRingRadius = 88;
inline constexpr int kBadgeSide = 64;
// A seed in the air, in a few turns.
inline constexpr int kFlyingSeedSide = 40;
inline constexpr int kFlyingSeedFrames = 6;
// The table under every screen, landscape; its upright twin swaps the sides.
inline constexpr int kTableWidth = 1280;
inline constexpr int kTableHeight = 752;

}  // namespace dakon::match_screen
