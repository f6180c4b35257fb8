#pragma once
// The build's own settings (CMake cache variables, see src/game/CMakeLists.txt):
// the advertising SDK's application key, the store pages of the game and
// the short link of the share message. Set them when configuring, e.g.
//   cmake --preset release -DSKYSWING_ADS_APP_KEY=<48 hex characters>

#include <string_view>

namespace sky::BuildSettings {

// A secret of the build: passed to the SDK, never logged or stored.
std::string_view AdsAppKey();
std::string_view StorePageIOS();
std::string_view StorePageAndroid();
std::string_view ShareLink();

}  // namespace sky::BuildSettings
