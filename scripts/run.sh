#!/usr/bin/env bash
# Installs what is needed, builds the program and runs it.
# Without a display (a server, a container) it runs under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
. "$root/scripts/node-path.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target velmora-typing-tutor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running under Xvfb (nothing will be visible)." >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$root/build/velmora-typing-tutor"
fi
exec "$root/build/velmora-typing-tutor"
