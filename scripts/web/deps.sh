#!/usr/bin/env bash
# Builds the libraries of the web build (zlib, libpng, libspng, giflib, FreeType, SDL2,
# SDL2_ttf, libogg, libvorbis) for WebAssembly from Debian's own source packages, static, into
# a cache folder outside the repository, and prints that folder. The folder is named after
# the package versions, the compiler and this script, so a new version builds afresh and
# an unchanged one is reused.
#   scripts/web/deps.sh            build when missing, print the prefix
#   TESSERA_WEB_CACHE=DIR          where the cache lives (default ~/.cache/tessera/web)
# Emscripten's own ports download at build time and fail on a closed network, so none is used.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${TESSERA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessera/web}"
jobs="${TESSERA_JOBS:-$(nproc)}"

# The source packages, found through the desktop build's -dev packages of the same versions.
dev_packages=(zlib1g-dev libpng-dev libspng-dev libgif-dev libfreetype-dev libsdl2-dev libsdl2-ttf-dev libogg-dev libvorbis-dev)
sources=()
for p in "${dev_packages[@]}"; do
  sources+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "$p")")
done
key="$( (printf '%s\n' "${sources[@]}"; emcc --version | head -1; cat "$here/deps.sh") | sha256sum | cut -c1-16)"
prefix="$cache/deps-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# One build at a time; a second caller waits and then finds it done.
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
work="$(mktemp -d "$cache/work.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# A private apt: the machine's own archive entries as deb-src, its own lists and cache,
# so the machine's apt set-up is not touched.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
          -o APT::Sandbox::User="$(id -un)" -o Debug::NoLocking=1)
echo "web deps: fetching ${sources[*]}" >&2
apt-get "${apt_opts[@]}" update -qq >&2
mkdir -p "$work/src"
# fetch_source NAME=VERSION: that version, or else the newest the archive can deliver
# (a security update may be listed before the mirror carries its files).
fetch_source() {
  local name=${1%%=*} v
  for v in "${1#*=}" $(apt-cache "${apt_opts[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -Vr); do
    if (cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "$name=$v" >"$work/fetch.log" 2>&1); then
      echo "$name=$v" >>"$work/versions"
      return 0
    fi
  done
  cat "$work/fetch.log" >&2
  echo "web deps: cannot fetch the source of $name" >&2
  exit 1
}
for s in "${sources[@]}"; do fetch_source "$s"; done

build="$work/build"
# Installed in place (the CMake and pkg-config files name their folder); complete only
# once the marker is written.
stage="$prefix"
rm -rf "$stage"
export NODE_PATH=/usr/share/nodejs
# cmake_lib NAME SOURCE-DIR-GLOB CMAKE-OPTIONS...
cmake_lib() {
  local name=$1 dir
  dir="$(ls -d "$work"/src/$2 | head -1)"
  shift 2
  echo "web deps: building $name" >&2
  emcmake cmake -S "$dir" -B "$build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" \
    -DCMAKE_FIND_ROOT_PATH="$stage" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.$name.log" 2>&1 ||
    { tail -30 "$build.$name.log" >&2; exit 1; }
  cmake --build "$build/$name" -j "$jobs" >>"$build.$name.log" 2>&1 &&
    cmake --install "$build/$name" >>"$build.$name.log" 2>&1 ||
    { tail -30 "$build.$name.log" >&2; exit 1; }
}

# zlib's CMake file names a Windows resource that Debian's source leaves out: its few C
# files are compiled straight.
echo "web deps: building zlib" >&2
zdir="$(ls -d "$work"/src/zlib-*/ | head -1)"
mkdir -p "$build/zlib" "$stage/lib" "$stage/include"
(cd "$build/zlib" && for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
                               inflate inftrees trees uncompr zutil; do
   emcc -O2 -DHAVE_UNISTD_H -c "$zdir/$c.c" -o "$c.o" & done; wait; emar rcs "$stage/lib/libz.a" ./*.o)
cp "$zdir/zlib.h" "$zdir/zconf.h" "$stage/include/"
cmake_lib libpng 'libpng1.6-*/' -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$stage" -DZLIB_LIBRARY="$stage/lib/libz.a" -DZLIB_INCLUDE_DIR="$stage/include"
# libspng is one C file (its CMake file cannot make only the static library), giflib has
# a plain Makefile for the host: their library sources are compiled straight.
echo "web deps: building libspng and giflib" >&2
sdir="$(ls -d "$work"/src/libspng-*/ | head -1)"
mkdir -p "$build/libspng"
emcc -O2 -DSPNG_STATIC -I"$stage/include" -c "$sdir/spng/spng.c" -o "$build/libspng/spng.o"
emar rcs "$stage/lib/libspng.a" "$build/libspng/spng.o"
cp "$sdir/spng/spng.h" "$stage/include/"
gdir="$(ls -d "$work"/src/giflib-*/ | head -1)"
mkdir -p "$build/giflib"
(cd "$build/giflib" && for c in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
   emcc -O2 -c "$gdir/$c.c" -o "$c.o" & done; wait; emar rcs "$stage/lib/libgif.a" ./*.o)
cp "$gdir/gif_lib.h" "$stage/include/"
cmake_lib freetype 'freetype-*/' -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$stage/lib/libz.a" -DZLIB_INCLUDE_DIR="$stage/include"
# SDL2_image is left out: the game reads its pictures with libpng itself.
cmake_lib sdl2 'libsdl2-2*/' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2_ttf 'libsdl2-ttf-*/' -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$stage/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$stage/include/freetype2"
# The music's Ogg Vorbis, which the game decodes itself (libvorbisfile) as it plays.
# libogg's type size checks cannot read a WebAssembly object, so the sizes are given.
cmake_lib libogg 'libogg-*/' -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
  -DHAVE_INT16_SIZE=TRUE -DINT16_SIZE=2 -DHAVE_UINT16_SIZE=TRUE -DUINT16_SIZE=2 \
  -DHAVE_INT32_SIZE=TRUE -DINT32_SIZE=4 -DHAVE_UINT32_SIZE=TRUE -DUINT32_SIZE=4 -DHAVE_INT64_SIZE=TRUE -DINT64_SIZE=8
cmake_lib libvorbis 'libvorbis-*/' -DBUILD_TESTING=OFF
cp "$work/versions" "$prefix/.versions"
touch "$prefix/.complete"
echo "$prefix"
