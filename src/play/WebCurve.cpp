/*
 * Computes a diagonal shot's end: a length of 7.5 adds about 5.30 per axis.
 */
#include "play/WebCurve.h"

#include <cmath>

namespace sky::WebCurve {

Vec3 FullShotEnd(Vec3 character, float maxlong) {
  float d = std::sqrt(maxlong * maxlong * 0.5f);
  return {character.x + d, character.y + d, 0};
}

}  // namespace sky::WebCurve
