#!/usr/bin/env bash
# The browser tests: builds the page (scripts/web.sh), installs Debian's
# Chromium and the pinned playwright-core (npm ci, from the lock file; it
# downloads no browser), and plays the page in Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh
missing=()
for p in chromium nodejs npm; do
  command -v "${p/nodejs/node}" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cd tests/web
npm ci --ignore-scripts --no-audit --no-fund --silent
CHROMIUM=$(command -v chromium) npm test --silent
