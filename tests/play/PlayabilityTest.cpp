#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "SwingBot.h"
#include "platform/physics/Body.h"

namespace sky::test {
namespace {

TEST(Tuning, Explore) {
  SwingRun run;
  SwingBot bot(run);
  ThePlayer& p = run.player();
  if (const char* tune = std::getenv("SKY_TUNE")) {
    std::sscanf(tune, "%f %f %f %f %f %f %f", &p.Maxlong, &p.MaxSpeed, &p.MinSpeed, &p.Accelration, &p.Body->mass,
                &p.Body->linearDrag, &bot.clearance);
  }
  bool quiet = std::getenv("SKY_QUIET");
  for (int i = 0; i < 900 && !p.Dead; ++i) {
    bot.Play(1);
    Vec3 c = p.transform().position();
    if (!quiet && (i % 10 == 0 || p.Dead))
      std::printf("%4d pos %6.2f %6.2f v %6.2f %6.2f linked %d hit %6.2f %6.2f speed %.3f def %.3f\n", i, c.x, c.y,
                  p.Body->velocity().x, p.Body->velocity().y, p.linked, p.HitPoint.x, p.HitPoint.y, p.Speed, p.Defeculty);
  }
  std::printf("linked %zu dead %d\n", bot.linked().size(), p.Dead);
  for (auto& s : bot.linked()) std::printf(" %s", s.c_str());
  std::printf("\n");
}

}  // namespace
}  // namespace sky::test
