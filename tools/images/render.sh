#!/bin/sh
# Rasterises the program's pictures from the SVG sources beside this script
# and the app icon from icons/icon.svg, with rsvg-convert (Debian librsvg2-bin).
#
# The PNGs are committed, not built: the front-end build and the native build
# then need no SVG renderer, and the packed assets do not change with the
# librsvg version. After editing a source, run this and commit the PNGs with it.
set -eu
cd "$(dirname "$0")/../.."

if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "rsvg-convert not found: apt-get install librsvg2-bin" >&2
  exit 1
fi

render() { # source width height output
  rsvg-convert --width "$2" --height "$3" --output "$4" "$1"
  echo "$4 ($2 x $3)"
}

render tools/images/background.svg 2956 1968 assets/images/background.png
render tools/images/karen_flag.svg 1200 698 assets/images/karen_flag.png
render icons/icon.svg 32 32 icons/32x32.png
render icons/icon.svg 128 128 icons/128x128.png
render icons/icon.svg 256 256 icons/128x128@2x.png

# The Windows and macOS icon containers, where Debian's tools make them.
if command -v convert >/dev/null 2>&1; then
  render icons/icon.svg 16 16 /tmp/velmora-icon-16.png
  render icons/icon.svg 48 48 /tmp/velmora-icon-48.png
  convert /tmp/velmora-icon-16.png icons/32x32.png /tmp/velmora-icon-48.png icons/128x128.png icons/128x128@2x.png icons/icon.ico
  echo "icons/icon.ico"
fi
if command -v png2icns >/dev/null 2>&1; then
  png2icns icons/icon.icns icons/32x32.png icons/128x128.png icons/128x128@2x.png >/dev/null
  echo "icons/icon.icns"
fi
rm -f /tmp/velmora-icon-16.png /tmp/velmora-icon-48.png
