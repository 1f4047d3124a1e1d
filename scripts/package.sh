#!/usr/bin/env bash
# Sets up, builds and packages the game for Debian: build/dakon_VERSION_ARCH.deb,
# made by CPack from the same install as `cmake --install` (packaging/CMakeLists.txt),
# its library dependencies found by dpkg-shlibdeps. Install it with
# `sudo apt install ./build/dakon_VERSION_ARCH.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The package is made from the normal build, never a sanitizer one.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAKON_SANITIZE=OFF >/dev/null
cmake --build build --target dakon dakon_desktop_files
cd build
cpack -G DEB
