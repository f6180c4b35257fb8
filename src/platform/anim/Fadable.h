#pragma once
// Something an animator's alpha keys can fade besides a SpriteRenderer: an
// interface widget that derives from this (as well as from Component) is
// faded by the Animator on its object.

namespace sky {

class Fadable {
 public:
  // `alpha` from 0 to 1 multiplies the widget's own colour alpha; 1 when no
  // clip fades it.
  virtual void SetAnimatedAlpha(float alpha) = 0;

 protected:
  ~Fadable() = default;
};

}  // namespace sky
