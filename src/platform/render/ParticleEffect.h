#pragma once
// A small particle effect: a burst when it starts playing and a steady
// emission while it plays; each particle flies straight (plus gravity),
// shrinks or grows and changes colour over its life. Particles live in the
// world once emitted, so they stay behind a moving emitter. Game time: they
// freeze while the game is paused.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class ParticleEffect : public Component {
 public:
  // --- set in scene files ---
  PictureRef picture;        // none: soft round dots
  bool playOnStart = true;
  bool looping = true;       // emit for ever, or for `duration` seconds
  float duration = 1;
  int burst = 0;             // particles at once when playing starts
  float emitRate = 10;       // particles per second while playing
  float lifetime = 1;        // seconds
  float speed = 2;           // world units per second
  float direction = 90;      // degrees, counter-clockwise from +x (90: up)
  float spread = 360;        // degrees of the cone around `direction`
  float gravity = 0;         // world units per second squared, downwards
  float startSize = 0.2f, endSize = 0.2f;
  Color startColor, endColor{1, 1, 1, 0};
  int maxParticles = 100;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  struct Particle {
    Vec2 position, velocity;
    float age = 0;
  };

  void Play();
  void Stop();  // no more emission; live particles finish their lives
  void Clear();
  bool playing() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // Size and colour of a particle at its age.
  float SizeAt(const Particle& p) const;
  Color ColorAt(const Particle& p) const;

  // Advances the effect by `dt` seconds of game time (OnFrame does it).
  void Advance(float dt);

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void Emit(int count);
  float NextUnit();  // [0, 1)

  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;
  float emitDebt_ = 0;
  std::uint32_t rng_ = 0;
};

}  // namespace sky
