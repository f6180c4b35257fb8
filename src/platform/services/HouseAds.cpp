/*
 * Plays a stand-alone ad provider: loading is a timer per ad type, and showing, closing and
 * clicking change state and post events. Pump drives it once a frame: it advances the load timers,
 * puts up a banner that was asked for early, runs the full-screen ad, then delivers the posted
 * events to the listeners. A full-screen ad holds game time and input until it closes, and closing
 * starts the next load. The view is built at the first ad shown and only mirrors this state; its
 * own methods lead back into the close, skip and click methods here.
 */
#include "platform/services/HouseAds.h"

#include <cmath>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sky {
namespace {

// One shared bit is enough. Interstitial is 3, so a mask holding only 1 or 2 matches it too.
bool Has(int mask, int type) { return (mask & type) != 0; }

// Null when either level is missing, so callers must check the result.
GameObject* Child(GameObject& root, std::string_view a, std::string_view b = {}) {
  GameObject* o = root.transform().Find(a);
  if (o && !b.empty()) o = o->transform().Find(b);
  return o;
}

// The countdown digits, so a running countdown never builds a string.
const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

const char* Digit(float secondsLeft) {
  // Rounds up, so 2.1 seconds left reads 3. The clamp below keeps the index inside the ten digits.
  int n = static_cast<int>(std::ceil(secondsLeft));
  return kDigits[n < 0 ? 0 : n > 9 ? 9 : n];
}

}  // namespace

HouseAds::HouseAds(Engine& engine, HouseAdsOptions options) : engine_(engine), options_(options) {
  // Pump swaps the two lists, so both get the same room; up to 32 events a frame then need no
  // allocation.
  events_.reserve(32);
  delivering_.reserve(32);
}

HouseAds::~HouseAds() {
  // The view can outlive this object, and its methods and destructor call through ads_ unless it
  // is null.
  if (view_) view_->ads_ = nullptr;
}

void HouseAds::Initialize(std::string_view appKey, int adTypes, bool hasConsent) {
  if (initialized_) {
    Log("HouseAds: already initialised");
    return;
  }
  initialized_ = true;
  consent_ = hasConsent;
  adTypes_ = adTypes;
  // The key is the build's secret: only its length is worth a line.
  Log("HouseAds: initialised with a key of ", static_cast<int>(appKey.size()), " characters, types ", adTypes,
      hasConsent ? ", personalised" : ", not personalised", options_.fill ? ", fill" : ", no fill");
  // Only the types named here start loading; the slots of the others are not requested.
  if (Has(adTypes, AdType::AnyBanner)) Request(banner_.slot);
  if (Has(adTypes, AdType::Interstitial)) Request(interstitial_.slot);
  if (Has(adTypes, AdType::RewardedVideo)) Request(video_.slot);
}

void HouseAds::RequestPermissions(PermissionListener* listener) {
  // A desktop has no runtime permissions to ask for: both are granted.
  Post(Event::StoragePermission, listener);
  Post(Event::LocationPermission, listener);
}

void HouseAds::DropListener(const void* object) {
  // An object with several listener interfaces has a different address for each. The cast to const
  // void* gives the address of the complete object, so one call finds all of them. It reads the
  // listener, which must therefore still be alive.
  auto same = [object](const auto* listener) {
    return listener && dynamic_cast<const void*>(listener) == object;
  };
  if (same(banner_.listener)) banner_.listener = nullptr;
  if (same(interstitial_.listener)) interstitial_.listener = nullptr;
  if (same(video_.listener)) video_.listener = nullptr;
  // Answers still on their way to it are dropped too.
  for (auto* list : {&events_, &delivering_})
    for (Posted& p : *list)
      if (same(p.asker)) p.asker = nullptr;
}

void HouseAds::Request(Slot& slot) {
  // Advance counts the wait down from the next Pump on; nothing loads inside this call.
  slot.state = Load::Loading;
  slot.wait = options_.loadDelay;
}

bool HouseAds::IsLoaded(int adTypes) const {
  // With several types in the mask, one loaded type is enough.
  return (Has(adTypes, AdType::Interstitial) && interstitial_.slot.state == Load::Loaded) ||
         (Has(adTypes, AdType::RewardedVideo) && video_.slot.state == Load::Loaded) ||
         (Has(adTypes, AdType::AnyBanner) && banner_.slot.state == Load::Loaded);
}

bool HouseAds::Show(int adTypes, std::string_view placement) {
  // Full-screen types come before banners in a mixed mask, and an interstitial before a video: 3 |
  // 128 tries the interstitial alone, even when just the video is loaded.
  if (Has(adTypes, AdType::Interstitial) || Has(adTypes, AdType::RewardedVideo)) {
    const bool video = !Has(adTypes, AdType::Interstitial);
    Slot& slot = video ? video_.slot : interstitial_.slot;
    const char* what = video ? "rewarded video" : "interstitial";
    if (fullScreen_ != FullScreen::None) {
      Log("HouseAds: ", what, " not shown, another ad is showing");
      return false;
    }
    if (slot.state != Load::Loaded) {
      Log("HouseAds: no ", what, " loaded");
      return false;
    }
    // The loaded ad is used up. Idle is left alone by Advance, so the next load waits for
    // CloseFullScreen.
    slot.state = Load::Idle;
    fullScreen_ = video ? FullScreen::RewardedVideo : FullScreen::Interstitial;
    shownFor_ = 0;
    videoEarned_ = false;
    if (placement.empty()) Log("HouseAds: showing ", what);
    else Log("HouseAds: showing ", what, " at ", placement);
    // Game time stands still from here; the ad itself runs on the real seconds given to Pump.
    Hold(true);
    Post(video ? Event::VideoShown : Event::InterstitialShown);
    EnsureView();
    UpdateView();
    return true;
  }
  if (Has(adTypes, AdType::AnyBanner)) {
    // Remembered even when nothing is loaded: Pump calls Show again once the banner arrives.
    bannerWanted_ = true;
    if (banner_.slot.state != Load::Loaded) return false;  // shown once it loads
    // Showing a banner that is already up posts no second BannerShown.
    if (!bannerShown_) {
      bannerShown_ = true;
      Post(Event::BannerShown);
    }
    EnsureView();
    UpdateView();
    return true;
  }
  return false;
}

void HouseAds::Hide(int adTypes) {
  // Full-screen ads are not hidden this way; they end through their close or skip methods. The
  // banner's slot stays loaded, so a later Show puts it up at once.
  if (!Has(adTypes, AdType::AnyBanner)) return;
  bannerWanted_ = false;
  bannerShown_ = false;
  UpdateView();
}

void HouseAds::Hold(bool held) {
  // Time and input are held and released together, so the game does not react to touches meant for
  // the ad.
  engine_.time().SetHeld(held);
  engine_.input().SetHeld(held);
}

void HouseAds::CloseFullScreen() {
  // Must be read before fullScreen_ is reset, as it picks the slot to load again below.
  const bool video = fullScreen_ == FullScreen::RewardedVideo;
  fullScreen_ = FullScreen::None;
  Hold(false);
  Request(video ? video_.slot : interstitial_.slot);
  UpdateView();
}

void HouseAds::CloseInterstitial() {
  // An early close is ignored, whether it comes from the view, the back key or the automatic
  // close.
  if (fullScreen_ != FullScreen::Interstitial || shownFor_ < kCloseAfter) return;
  Log("HouseAds: interstitial closed");
  Post(Event::InterstitialClosed);
  CloseFullScreen();
}

void HouseAds::SkipVideo() {
  // Skipping works only before the reward is earned and closing only after it, so the finished
  // flag the listener gets always agrees with videoEarned_.
  if (fullScreen_ != FullScreen::RewardedVideo || videoEarned_) return;
  Log("HouseAds: rewarded video skipped");
  Post(Event::VideoClosedSkipped);
  CloseFullScreen();
}

void HouseAds::CloseVideo() {
  if (fullScreen_ != FullScreen::RewardedVideo || !videoEarned_) return;
  Log("HouseAds: rewarded video closed");
  Post(Event::VideoClosedFinished);
  CloseFullScreen();
}

void HouseAds::ClickBanner() {
  // Clicks count only while their ad is up, and they leave it open.
  if (bannerShown_) Post(Event::BannerClicked);
}
void HouseAds::ClickInterstitial() {
  if (fullScreen_ == FullScreen::Interstitial) Post(Event::InterstitialClicked);
}
void HouseAds::ClickVideo() {
  if (fullScreen_ == FullScreen::RewardedVideo) Post(Event::VideoClicked);
}

void HouseAds::Advance(Slot& slot, float realSeconds, Event loaded, Event failed, const char* what) {
  // Loading ends as Loaded or, without fill, as Failed. A failed slot waits retryDelay, then goes
  // back to Loading for another loadDelay, so failures repeat after roughly the sum of both. Idle
  // and Loaded slots have no timer running.
  if (slot.state != Load::Loading && slot.state != Load::Failed) return;
  slot.wait -= realSeconds;
  if (slot.wait > 0) return;
  if (slot.state == Load::Failed || !options_.fill) {
    if (slot.state == Load::Failed) {  // the retry's own load starts now
      Request(slot);
      return;
    }
    slot.state = Load::Failed;
    slot.wait = options_.retryDelay;
    Log("HouseAds: no ", what, " to load");
    Post(failed);
    return;
  }
  slot.state = Load::Loaded;
  Log("HouseAds: ", what, " loaded");
  Post(loaded);
}

void HouseAds::Pump(float realSeconds) {
  if (initialized_) {
    Advance(banner_.slot, realSeconds, Event::BannerLoaded, Event::BannerFailed, "banner");
    Advance(interstitial_.slot, realSeconds, Event::InterstitialLoaded, Event::InterstitialFailed, "interstitial");
    Advance(video_.slot, realSeconds, Event::VideoLoaded, Event::VideoFailed, "rewarded video");
    // Goes through Show, so a late banner posts the same event and builds the same view as one
    // shown at once.
    if (bannerWanted_ && !bannerShown_ && banner_.slot.state == Load::Loaded) Show(AdType::BannerBottom);
  }
  if (fullScreen_ != FullScreen::None) {
    // Counted before the checks below, so they see the time including this frame.
    shownFor_ += realSeconds;
    // The back key works as on a phone: it closes what may be closed.
    if (engine_.input().unheld().backKeyDown()) {
      if (fullScreen_ == FullScreen::Interstitial) CloseInterstitial();
      else if (videoEarned_) CloseVideo();
      else SkipVideo();
    }
    // Earned once per showing: videoEarned_ stays set until the next Show, so VideoFinished is
    // posted a single time.
    if (fullScreen_ == FullScreen::RewardedVideo && !videoEarned_ && shownFor_ >= kVideoLength) {
      videoEarned_ = true;
      Log("HouseAds: rewarded video finished");
      Post(Event::VideoFinished);
    }
    // Zero turns the automatic close off. A value below kCloseAfter does not close an interstitial
    // sooner, since CloseInterstitial refuses until then.
    if (options_.autoClose > 0 && shownFor_ >= options_.autoClose) {
      if (fullScreen_ == FullScreen::Interstitial) CloseInterstitial();
      // Half a second on the earned reward, so a run shows it too.
      else if (videoEarned_ && shownFor_ >= kVideoLength + kEarnedShownFor) CloseVideo();
    }
    // Asked again because a close above may have ended the ad and already updated the view.
    // Otherwise the countdown and bar move on each frame.
    if (fullScreen_ != FullScreen::None) UpdateView();
  }
  // What the callbacks post now waits for the next frame.
  delivering_.swap(events_);
  // A callback may call DropListener during this loop: it only nulls pointers in the list and
  // never resizes it, so the iteration stays valid.
  for (const Posted& p : delivering_) Deliver(p);
  // Clearing keeps the vector's memory, which the next swap hands back to events_.
  delivering_.clear();
}

void HouseAds::Deliver(const Posted& p) {
  // A listener dropped by an earlier callback of this same pump hears nothing.
  switch (p.event) {
    case Event::BannerLoaded: if (banner_.listener) banner_.listener->OnBannerLoaded(false); break;
    case Event::BannerFailed: if (banner_.listener) banner_.listener->OnBannerFailedToLoad(); break;
    case Event::BannerShown: if (banner_.listener) banner_.listener->OnBannerShown(); break;
    case Event::BannerClicked: if (banner_.listener) banner_.listener->OnBannerClicked(); break;
    case Event::InterstitialLoaded: if (interstitial_.listener) interstitial_.listener->OnInterstitialLoaded(false); break;
    case Event::InterstitialFailed: if (interstitial_.listener) interstitial_.listener->OnInterstitialFailedToLoad(); break;
    case Event::InterstitialShown: if (interstitial_.listener) interstitial_.listener->OnInterstitialShown(); break;
    case Event::InterstitialClosed: if (interstitial_.listener) interstitial_.listener->OnInterstitialClosed(); break;
    case Event::InterstitialClicked: if (interstitial_.listener) interstitial_.listener->OnInterstitialClicked(); break;
    case Event::VideoLoaded: if (video_.listener) video_.listener->OnRewardedVideoLoaded(false); break;
    case Event::VideoFailed: if (video_.listener) video_.listener->OnRewardedVideoFailedToLoad(); break;
    case Event::VideoShown: if (video_.listener) video_.listener->OnRewardedVideoShown(); break;
    case Event::VideoFinished:
      if (video_.listener) video_.listener->OnRewardedVideoFinished(kRewardAmount, kRewardName);
      break;
    case Event::VideoClosedFinished: if (video_.listener) video_.listener->OnRewardedVideoClosed(true); break;
    case Event::VideoClosedSkipped: if (video_.listener) video_.listener->OnRewardedVideoClosed(false); break;
    case Event::VideoClicked: if (video_.listener) video_.listener->OnRewardedVideoClicked(); break;
    case Event::StoragePermission: if (p.asker) p.asker->WriteExternalStorageResponse(0); break;
    case Event::LocationPermission: if (p.asker) p.asker->AccessCoarseLocationResponse(0); break;
  }
}

// --- the view ---

void HouseAds::EnsureView() {
  if (view_ || viewTried_) return;
  // Set before the attempt, so a missing template or component is not tried again at the next
  // Show.
  viewTried_ = true;
  try {
    GameObject& root = engine_.Instantiate(TemplateRef{"HouseAds"}, Vec3{});
    // Keeps the view alive across scene loads, as a banner may stay up through them.
    engine_.DontDestroyOnLoad(root);
    view_ = root.GetComponent<HouseAdsView>();
    if (!view_) {
      Log("HouseAds: the HouseAds template has no HouseAdsView; ads are not drawn");
      engine_.Destroy(root);
      return;
    }
    // A full-screen ad holds the input, so without this its own buttons would be dead too.
    if (Canvas* canvas = root.GetComponent<Canvas>()) canvas->readsHeldInput = true;
    view_->ads_ = this;
    // Parts the template lacks stay null here, and UpdateView passes over them.
    view_->banner_ = Child(root, "Banner");
    view_->interstitial_ = Child(root, "Interstitial");
    view_->interstitialClose_ = Child(root, "Interstitial", "Close");
    GameObject* wait = Child(root, "Interstitial", "Wait");
    view_->interstitialWait_ = wait ? wait->GetComponent<Text>() : nullptr;
    view_->video_ = Child(root, "Video");
    view_->videoSkip_ = Child(root, "Video", "Skip");
    view_->videoClose_ = Child(root, "Video", "Close");
    view_->videoEarned_ = Child(root, "Video", "Earned");
    GameObject* count = Child(root, "Video", "Count");
    view_->videoCount_ = count ? count->GetComponent<Text>() : nullptr;
    GameObject* bar = Child(root, "Video", "Bar");
    if (bar) bar = bar->transform().Find("Fill");
    view_->videoBar_ = bar ? bar->GetComponent<UiImage>() : nullptr;
  } catch (const std::exception& e) {
    Log("HouseAds: ads are not drawn: ", e.what());
  }
}

void HouseAds::UpdateView() {
  // Without a view the ads still run: timers, events and the hold on the game do not depend on it.
  if (!view_) return;
  HouseAdsView& v = *view_;
  // Touches an object only when its state changes, since this runs every frame of a full-screen
  // ad.
  auto show = [](GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
  };
  show(v.banner_, bannerShown_);
  const bool inter = fullScreen_ == FullScreen::Interstitial;
  const bool video = fullScreen_ == FullScreen::RewardedVideo;
  show(v.interstitial_, inter);
  show(v.video_, video);
  if (inter) {
    const bool closable = shownFor_ >= kCloseAfter;
    show(v.interstitialClose_, closable);
    if (v.interstitialWait_) {
      show(&v.interstitialWait_->gameObject(), !closable);
      // Rounding up means the last second reads 1, and 0 does not appear before the close button
      // takes over.
      if (!closable) v.interstitialWait_->text = Digit(kCloseAfter - shownFor_);
    }
  }
  if (video) {
    show(v.videoSkip_, !videoEarned_);
    show(v.videoClose_, videoEarned_);
    show(v.videoEarned_, videoEarned_);
    if (v.videoCount_) {
      show(&v.videoCount_->gameObject(), !videoEarned_);
      if (!videoEarned_) v.videoCount_->text = Digit(kVideoLength - shownFor_);
    }
    // shownFor_ keeps growing after the reward is earned, so the bar is pinned at 1 instead of
    // passing it.
    if (v.videoBar_) v.videoBar_->fillAmount = videoEarned_ ? 1 : shownFor_ / kVideoLength;
  }
}

HouseAdsView::~HouseAdsView() {
  // The engine may destroy the view first; HouseAds has to learn of it because it holds a plain
  // pointer in view_.
  if (ads_) ads_->ViewGone();
}

// These calls do nothing once HouseAds has gone and cleared ads_. The checks on what may be closed
// or clicked are made there, not here.
void HouseAdsView::CloseInterstitial() { if (ads_) ads_->CloseInterstitial(); }
void HouseAdsView::SkipVideo() { if (ads_) ads_->SkipVideo(); }
void HouseAdsView::CloseVideo() { if (ads_) ads_->CloseVideo(); }
void HouseAdsView::ClickBanner() { if (ads_) ads_->ClickBanner(); }
void HouseAdsView::ClickInterstitial() { if (ads_) ads_->ClickInterstitial(); }
void HouseAdsView::ClickVideo() { if (ads_) ads_->ClickVideo(); }

}  // namespace sky
