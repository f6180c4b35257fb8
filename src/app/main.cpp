#include "platform/core/Log.h"

int main() {
  sky::Log("Skyswing");
  return 0;
}
