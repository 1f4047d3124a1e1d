#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, if any are
# missing; given package names, those instead (the browser's build names its
# own). Safe to run again: it does nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsimpleini-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-league-spartan fonts-comfortaa
  xvfb  # a virtual X display, for the test that runs the game itself
  # A window manager and the X tools, for the test of the game's window as a
  # desktop minimises it, makes it fullscreen and reads its icon and class.
  openbox xdotool x11-utils
  # Packaging (scripts/package.sh) and its tests: the .deb's library
  # dependencies, the validators of the desktop entry and the AppStream file,
  # and the manual page's reader.
  dpkg-dev file desktop-file-utils appstream man-db
)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Missing packages: ${missing[*]}; run this as root or install sudo." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
