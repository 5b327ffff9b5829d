#pragma once
// Ad kinds and banner placements shared by the ads manager, its adapter and the analytics.
#include <string>

namespace obol {

enum class AdsType { Banner = 0, Interstitial = 1, RewardedVideo = 2, NUM = 3 };

/// The three top values put the banner at the top of the screen, all others at the bottom.
enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// "Banner", "Interstitial", "RewardedVideo", "NUM"; the number as text for anything else.
std::string AdsTypeName(AdsType type);
bool IsTopBannerPosition(BannerPosition position);

}  // namespace obol
