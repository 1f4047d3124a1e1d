#!/usr/bin/env bash
# Builds the game for a browser into build/web/: index.html, dakon.js,
# dakon.wasm and dakon.data (the artwork and fonts), the page's manifest and
# icons, and the service worker that keeps them all for an offline visit.
# Serve that folder over HTTP and open index.html.
#
# The libraries under the game (FreeType, SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer) are built from Debian's own source packages with Emscripten, once,
# into a cache outside the clone named by their versions; later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

# ---- Debian packages ---------------------------------------------------------

packages=(
  emscripten node-acorn cmake ninja-build pkg-config dpkg-dev xz-utils
  libsimpleini-dev fonts-dejavu-core fonts-league-spartan fonts-comfortaa
  fonttools  # pyftsubset: the page carries only the glyphs our texts use
  g++ libsdl2-image-dev  # the page's icons, drawn from the game's SVG icon on this machine
)
bash "$root/scripts/setup.sh" "${packages[@]}"

# ---- Source packages, through an apt setup of our own ------------------------
# The machine's own archives, as deb-src entries, in a private apt folder: the
# system's apt configuration is left as it is, and no archive is named here.

cache=${XDG_CACHE_HOME:-$HOME/.cache}/dakon-web
apt_dir=$cache/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache"
new_list=$(mktemp)
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f" >> "$new_list"
done
mv "$new_list" "$apt_dir/sources.list"
rm -f "$apt_dir/parts/"*.sources
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
done
apt_opts=(-qq -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1)
# apt's download user cannot enter a folder under root's home.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)
if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
  apt-get "${apt_opts[@]}" update
fi

sources=(freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)
source_version() {
  apt-cache "${apt_opts[@]}" showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}
key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
declare -A version
for s in "${sources[@]}"; do
  version[$s]=$(source_version "$s")
  [ -n "${version[$s]}" ] || { echo "No source package $s in the machine's archives." >&2; exit 1; }
  key+="_$s-${version[$s]}"
done
# Bump when the recipe below changes, so an old cache is not taken for a new one.
recipe=1
prefix=$cache/${key//[:+~]/.}-r$recipe

build_libraries() {
  local work=$prefix.work
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  cd "$work"
  for s in "${sources[@]}"; do
    apt-get "${apt_opts[@]}" source --download-only "$s=${version[$s]}"
    # The hashes of every file were checked by apt against the signed index.
    dpkg-source --no-check -x "${s}_${version[$s]#*:}.dsc" "$s" >/dev/null
  done

  local cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix")
  lib() {  # lib NAME CMAKE-ARGS...
    local name=$1
    shift
    emcmake cmake -S "$name" -B "$name/build-web" "${cmake_common[@]}" "$@" >"$name.log" 2>&1 ||
      { tail -40 "$name.log"; return 1; }
    cmake --build "$name/build-web" -j "$jobs" >>"$name.log" 2>&1 && cmake --install "$name/build-web" >>"$name.log" 2>&1 ||
      { tail -40 "$name.log"; return 1; }
  }
  # Text needs only FreeType's outlines: no compressed or bitmap fonts, no shaping.
  lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  # The artwork is SVG only (nanosvg, inside SDL2_image).
  local image_formats=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNG PNM QOI TGA TIF WEBP XCF XPM XV; do image_formats+=("-DSDL2IMAGE_$f=OFF"); done
  lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_SVG=ON "${image_formats[@]}"
  lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
  # The sounds are the game's own chunks: no decoder at all beyond WAV.
  local decoders=()
  for f in CMD FLAC MOD MIDI MP3 OPUS VORBIS WAVPACK; do decoders+=("-DSDL2MIXER_$f=OFF"); done
  lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON "${decoders[@]}"

  # SimpleIni is one header; the Debian package's copy, beside the libraries.
  mkdir -p "$prefix/include/simpleini"
  cp /usr/include/SimpleIni.h "$prefix/include/simpleini/"
  cd "$root"
  rm -rf "$work"
  touch "$prefix/.complete"
}

if [ -f "$prefix/.complete" ]; then
  echo "Web libraries: $prefix (cached)"
else
  echo "Building the web libraries into $prefix"
  build_libraries
fi

# ---- The game -----------------------------------------------------------------

# Emscripten's JavaScript tools load Debian's node modules (acorn); a node
# that is not Debian's own does not look in their folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The fonts, cut down to the Latin letters and the punctuation of our texts
# (English and Indonesian), at the paths where the game's font search looks:
# whole, they would be a third of the download.
fonts_out="$root/build/web-fonts"
for font in truetype/dejavu/DejaVuSans.ttf truetype/dejavu/DejaVuSans-Bold.ttf \
  opentype/league-spartan/LeagueSpartan-Bold.otf truetype/comfortaa/Comfortaa-Bold.ttf; do
  out="$fonts_out/$font"
  if [ ! -s "$out" ] || [ "/usr/share/fonts/$font" -nt "$out" ]; then
    mkdir -p "$(dirname "$out")"
    pyftsubset "/usr/share/fonts/$font" --output-file="$out" --layout-features='*' \
      --unicodes='U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026'
  fi
done

# Built for size: the page is downloaded on every first visit, and the game
# spends a fraction of each frame.
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DDAKON_TESTS=OFF -DDAKON_BENCHMARKS=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DDAKON_WEB_OUTPUT="$root/build/web" \
  -DDAKON_WEB_FONTS="$fonts_out" >/dev/null
cmake --build build/web-cmake -j "$jobs"

# The icons of the page's manifest, drawn by the rasterizer the game draws
# with (packaging/svg_to_png.cpp, built here for this machine).
tools_out="$root/build/web-tools"
svg_to_png="$tools_out/svg_to_png"
if [ ! -x "$svg_to_png" ] || [ "$root/packaging/svg_to_png.cpp" -nt "$svg_to_png" ]; then
  mkdir -p "$tools_out"
  # shellcheck disable=SC2046  # pkg-config's flags are words
  c++ -O2 -std=c++20 "$root/packaging/svg_to_png.cpp" -o "$svg_to_png" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
for size in 192 512; do
  "$svg_to_png" "$root/packaging/dakon.svg" "$size" "$root/build/web/icon-$size.png"
done
cp "$root/src/platform/web/manifest.webmanifest" "$root/build/web/"

# The service worker, with the files it keeps and the build's version: a
# digest of those files, so that a new build is a new cache and the same
# build the same one.
node --input-type=module - "$root/build/web" "$root/src/platform/web/service_worker.js" <<'NODE'
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
const [folder, template] = process.argv.slice(2);
const files = ['index.html', 'dakon.js', 'dakon.wasm', 'dakon.data', 'about.html', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];
const digest = crypto.createHash('sha256');
for (const name of files) digest.update(name).update(fs.readFileSync(path.join(folder, name)));
const version = digest.digest('hex').slice(0, 16);
// The folder itself is the page's address as a visitor opens it.
const worker = fs.readFileSync(template, 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(['./', ...files]));
fs.writeFileSync(path.join(folder, 'service_worker.js'), worker);
console.log(`Service worker for build ${version}`);
NODE

# Each file also compressed beside it, as FILE.br (brotli) and FILE.gz
# (gzip), for a server to send as it is with the Content-Encoding the browser
# accepts: the art is SVG text and the code repeats itself, so the page
# travels at a third of its size and the browser unpacks it as it arrives,
# faster than the page's own code could.
node --input-type=module - "$root/build/web" <<'NODE'
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
const folder = process.argv[2];
for (const name of ['index.html', 'dakon.js', 'dakon.wasm', 'dakon.data', 'service_worker.js']) {
  const file = path.join(folder, name);
  const body = fs.readFileSync(file);
  fs.writeFileSync(file + '.br', zlib.brotliCompressSync(body, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
  fs.writeFileSync(file + '.gz', zlib.gzipSync(body, { level: 9 }));
}
NODE
echo "Built build/web/: serve it over HTTP and open index.html"
