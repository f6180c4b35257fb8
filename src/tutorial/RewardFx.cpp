/*
 * Plays two reward effects, coins flying to a target and a burst of confetti, from one set of
 * pieces built once and reused. FlyCoins and Confetti only give their pieces a start, a life and a
 * delay and activate them; OnFrame then moves each active piece and hides it when its life is
 * over. A piece's active state is thus the record of whether it is in flight, and starting an
 * effect again restarts its pieces.
 */
#include "tutorial/RewardFx.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace sky {
namespace {

constexpr Color kConfettiColours[] = {Color::FromBytes(242, 180, 90), Color::FromBytes(232, 80, 91),
                                      Color::FromBytes(91, 214, 232), Color::FromBytes(92, 196, 110),
                                      Color::FromBytes(255, 255, 255)};

}  // namespace

float RewardFx::Random() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // With a 32-bit seed the shift leaves 24 bits, which a float holds exactly, so the result runs
  // from 0 up to but not including 1.
  return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void RewardFx::OnCreate() { MakePieces(); }

// Also called by the first celebration: the run manager may pay a row while
// the scene file is still being created, before this object's own turn.
void RewardFx::MakePieces() {
  // Lets every entry point call this freely, since only the first call builds anything.
  if (!pieces_.empty()) return;
  pieces_.reserve(kCoins + kConfetti);
  for (int i = 0; i < kCoins + kConfetti; ++i) {
    const bool coin = i < kCoins;
    GameObject& o = engine().CreateObject(coin ? "Coin" : "Confetto");
    o.transform().SetParent(&gameObject().transform(), false);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = coin ? Vec2{56, 56} : Vec2{18, 28};
    auto& image = o.AddComponent<UiImage>();
    image.raycastTarget = false;
    if (coin) image.picture = CoinPicture;
    else image.color = kConfettiColours[i % std::size(kConfettiColours)];
    o.SetActive(false);
    pieces_.push_back({&o, &rt, {}, {}, {}, 0, 0, 0, 0, coin});
  }
}

void RewardFx::FlyCoins() {
  MakePieces();
  // The width in units of a screen 1080 units high: 2400 by 1080 pixels gives 2400, so the left
  // edge is at -1200 from the centre.
  const float width = static_cast<float>(engine().input().screenWidth()) /
                      static_cast<float>(engine().input().screenHeight()) * 1080.0f;
  const Vec2 target{-width / 2 + CoinTarget.x, 540 + CoinTarget.y};
  int n = 0;
  for (Piece& p : pieces_) {
    if (!p.coin) continue;
    p.from = {(Random() - 0.5f) * 260, (Random() - 0.5f) * 160};
    p.to = target;
    p.age = 0;
    // Staggers the coins: 0 s for the first, then 0.05 s more for each one after it.
    p.delay = 0.05f * static_cast<float>(n++);
    p.life = kCoinSeconds;
    Place(p, p.from, 1);
    p.object->SetActive(true);
  }
}

void RewardFx::Confetti() {
  MakePieces();
  for (Piece& p : pieces_) {
    if (p.coin) continue;
    p.from = {(Random() - 0.5f) * 300, 120 + Random() * 80};
    // Between 0.15 and 0.85 of a half turn, about 27 to 153 degrees, so every piece starts
    // upwards.
    const float angle = 3.14159265f * (0.15f + 0.7f * Random());
    const float speed = 700 + Random() * 700;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.age = 0;
    p.delay = 0;
    p.life = kConfettiSeconds * (0.7f + 0.3f * Random());
    p.flutter = Random() * 6.283f;
    Place(p, p.from, 1);
    p.object->SetActive(true);
  }
}

void RewardFx::Place(Piece& p, Vec2 at, float scaleX) {
  p.rect->anchoredPosition = at;
  p.object->transform().SetLocalScale({scaleX, 1});
}

void RewardFx::OnFrame() {
  // Unscaled time, so the effects keep moving while the time scale is 0.
  const float dt = engine().time().unscaledDeltaTime();
  for (Piece& p : pieces_) {
    if (!p.object->activeSelf()) continue;
    p.age += dt;
    const float t = p.age - p.delay;
    if (t >= p.life) {
      p.object->SetActive(false);
      continue;
    }
    // A delayed coin is already visible and waits at its starting place.
    if (t < 0) continue;
    const float k = t / p.life;
    if (p.coin) {
      // Eased in: the coin leaves slowly and lands fast, with a small hop.
      const float e = k * k * (3 - 2 * k);
      // The sine is 0 at both ends and adds 120 units halfway, so the hop does not shift the
      // landing point.
      const Vec2 at{p.from.x + (p.to.x - p.from.x) * e, p.from.y + (p.to.y - p.from.y) * e + std::sin(k * 3.14159f) * 120};
      Place(p, at, 1 - 0.35f * k);
    } else {
      // Thrown up, falling under a light gravity with air drag, fluttering.
      const float drag = std::exp(-1.6f * t);
      // Computed from the launch values and t, not step by step, so the path does not depend on
      // the frame rate. Drag limits the sideways travel to velocity.x / 1.6: 800 gives at most 500
      // units.
      const Vec2 at{p.from.x + p.velocity.x * (1 - drag) / 1.6f,
                    p.from.y + p.velocity.y * (1 - drag) / 1.6f - 900 * t * t * 0.5f};
      // The cosine swings the width between 1 and -1, so the piece seems to turn over.
      Place(p, at, std::cos(p.flutter + t * 12));
    }
  }
}

int RewardFx::flying() const {
  int n = 0;
  for (const Piece& p : pieces_) n += p.object->activeSelf() ? 1 : 0;
  return n;
}

}  // namespace sky
