#pragma once
// Driver commands for the advertising stand-in:
//   ads MODE             fill, fail, slow, noreward or silent from now on
//   ads-reporting WHEN   frame or free reporting from now on
//   ad-close             presses the close button of the shown ad
//   expect-ad KIND       KIND: none, interstitial, rewarded, rewarded-interstitial,
//                        or "closable" (an ad is shown and can be closed)
//   expect-banner N      N banners are on screen

namespace kagi {
class Driver;
}

namespace kagi::sdk {

/// Adds the commands above to `driver`.
void InstallAdsDriverCommands(Driver& driver);

}  // namespace kagi::sdk
