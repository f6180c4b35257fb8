# Shared set-up of the window measurements (sourced, not run): builds the
# release game when the binary is missing and starts a private Xvfb display.
# Sets $work (a temporary folder) and $display; both go when the script exits.
#   window_measure_setup BINARY
window_measure_setup() {
  local binary=$1
  if [ ! -x "$binary" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target skyswing
  fi
  command -v Xvfb >/dev/null || { echo "needs Xvfb (Debian package xvfb)" >&2; exit 1; }
  work=$(mktemp -d)
  display=":$((100 + RANDOM % 800))"
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
}
