/* Preloaded into the game by scripts/first-frame.sh: at the first
   SDL_RenderPresent it prints the wall-clock milliseconds since
   SKYSWING_T0_NS (CLOCK_REALTIME nanoseconds, taken just before the game
   was started) and ends the process, so only the start-up is measured. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

void SDL_RenderPresent(void* renderer) {
  void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (real) real(renderer);
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const char* t0 = getenv("SKYSWING_T0_NS");
  long long start = t0 ? atoll(t0) : 0;
  long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
  fprintf(stderr, "first present after %.1f ms\n", (double)(ns - start) / 1e6);
  fflush(stderr);
  _exit(0);
}
