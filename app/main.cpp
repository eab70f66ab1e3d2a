// Glyphora: until the screens exist, start the headless engine, run a second of frames and report.
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

int main() {
  engine::World world;
  engine::World::Current()->CreateRoot("Main");
  world.RunFor(1.0);
  std::printf("glyphora: headless engine ran %lld frames, %.2f s simulated\n",
              static_cast<long long>(engine::Time::frameCount()), engine::Time::time());
  return 0;
}
