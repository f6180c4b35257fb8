/*
 * Simulates one effect's particles on the CPU. Each frame Advance ages and moves the live ones
 * first, then emits new ones, which therefore start at age 0 and first move in the next step. Play
 * and Stop switch only the emission, so particles already out live on until their lifetime ends or
 * Clear removes them.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace sky {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Effects draw their own random numbers, so adding or removing one never
// changes the game's random sequence.
std::uint32_t NextSeed() {
  static std::uint32_t seed = 0x9E3779B9u;
  seed = seed * 1664525u + 1013904223u;
  // The lowest bit is set because the xorshift in NextUnit would stay at zero for ever from a zero
  // seed.
  return seed | 1u;
}

}  // namespace

void ParticleEffect::OnCreate() {
  rng_ = NextSeed();
  // A negative count would become a huge size in the reserve below.
  maxParticles = std::clamp(maxParticles, 0, 10000);
  particles_.reserve(static_cast<std::size_t>(maxParticles));
}

void ParticleEffect::OnSceneStart() {
  if (playOnStart) Play();
}

void ParticleEffect::OnFrame() { Advance(engine().time().deltaTime()); }

void ParticleEffect::Play() {
  playing_ = true;
  playTime_ = 0;
  emitDebt_ = 0;
  Emit(burst);
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

float ParticleEffect::NextUnit() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEffect::Emit(int count) {
  Vec2 origin = gameObject().transform().position().xy();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Direction 90 with spread 60 gives angles from 60 up to 120 degrees.
    float angle = (direction + (NextUnit() - 0.5f) * spread) * kDegrees;
    particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0});
  }
}

void ParticleEffect::Advance(float dt) {
  if (dt <= 0) return;
  // Age and move; the dead leave by swapping with the last.
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= lifetime) {
      // The index stays put, so the particle moved into this slot is still advanced in this step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  playTime_ += dt;
  if (!looping && playTime_ >= duration) {
    playing_ = false;
    return;
  }
  // Carries fractions of a particle over: a rate of 10 at 60 frames per second adds about 0.17 a
  // frame, one particle roughly every sixth frame.
  emitDebt_ += emitRate * dt;
  int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(whole);
  Emit(whole);
}

float ParticleEffect::SizeAt(const Particle& p) const {
  return Lerp(startSize, endSize, lifetime > 0 ? p.age / lifetime : 1);
}

Color ParticleEffect::ColorAt(const Particle& p) const {
  float f = std::clamp(lifetime > 0 ? p.age / lifetime : 1.0f, 0.0f, 1.0f);
  return {Lerp(startColor.r, endColor.r, f), Lerp(startColor.g, endColor.g, f), Lerp(startColor.b, endColor.b, f),
          Lerp(startColor.a, endColor.a, f)};
}

}  // namespace sky
