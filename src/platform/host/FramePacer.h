#pragma once
// Frame times that follow the display. With vsync each frame lasts one
// refresh period, but the measured time wobbles by a fraction of a
// millisecond; feeding the wobble to the game makes motion uneven. A
// measured time close to a whole number of periods counts as exactly that
// many periods; anything else (a stall, no vsync) passes through.

namespace sky {

class FramePacer {
 public:
  explicit FramePacer(double refreshHz = 60) { SetRefreshRate(refreshHz); }
  void SetRefreshRate(double hz) { period_ = hz > 0 ? 1.0 / hz : 0; }
  double period() const { return period_; }

  // The frame time to give the game for a frame measured at `measured` seconds.
  double FrameTime(double measured) {
    if (period_ <= 0 || measured <= 0) return measured;
    double periods = measured / period_;
    double whole = static_cast<double>(static_cast<long>(periods + 0.5));
    if (whole >= 1 && whole <= 4 && (periods - whole) * (periods - whole) < kSnap * kSnap) {
      // What was snapped off is carried, so the game's clock never drifts
      // from the wall clock.
      double snapped = whole * period_;
      debt_ += measured - snapped;
      if (debt_ > period_ * 0.5 || debt_ < -period_ * 0.5) {
        snapped += debt_;
        debt_ = 0;
      }
      return snapped;
    }
    debt_ = 0;
    return measured;
  }

 private:
  static constexpr double kSnap = 0.12;  // of a period
  double period_ = 0;
  double debt_ = 0;
};

}  // namespace sky
