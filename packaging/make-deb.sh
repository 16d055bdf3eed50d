#!/usr/bin/env bash
# Builds the Debian package BUILD_DIR/lumo_VERSION_ARCH.deb with dpkg-buildpackage and
# debhelper (`make deb`; `make test` builds it too), then checks it with lintian.
#
# Nothing is written into the source tree: the package is put together in
# BUILD_DIR/deb/lumo, from packaging/debian, a changelog written here and links to the
# source tree. Its CMake build directory stays there between runs, so that a second
# package build compiles only what has changed.
#
# The version is the project's release number, from CMakeLists.txt (the one the
# programs' --version shows). DEBFULLNAME and DEBEMAIL name the maintainer, as for
# Debian's own tools.
#
# With --if-possible, a machine without dpkg-buildpackage or debhelper gets a message
# and no package (and an older one is removed), not a failure.
set -euo pipefail

if_possible=false
if [ "${1:-}" = --if-possible ]; then if_possible=true; shift; fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 [--if-possible] BUILD_DIR [JOBS]" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
jobs="${2:-$(nproc 2>/dev/null || echo 2)}"

version=$(sed -n 's/^[[:space:]]*project([[:space:]]*lumo[[:space:]]\+VERSION[[:space:]]\+\([0-9][0-9.]*\).*/\1/p' \
          "$top/CMakeLists.txt")
if [ -z "$version" ]; then
  echo "make-deb: no release number in $top/CMakeLists.txt (project(lumo VERSION ...))" >&2
  exit 1
fi

missing=()
command -v dpkg-buildpackage >/dev/null || missing+=(dpkg-buildpackage)
command -v dh >/dev/null || missing+=(debhelper)
if [ ${#missing[@]} -gt 0 ]; then
  rm -f "$build"/lumo_*.deb
  if $if_possible; then
    echo "make-deb: the Debian package is skipped: ${missing[*]} not installed" \
         "(tools/setup-deps.sh deb installs them on Debian and Ubuntu)"
    exit 0
  fi
  echo "make-deb: ${missing[*]} not installed (tools/setup-deps.sh deb installs them)" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
package="lumo_${version}_${arch}.deb"

# The staging directory and debhelper's notes are made afresh every time, so that
# nothing from an earlier build gets into the package; the build directory obj-* stays.
work="$build/deb"
root="$work/lumo"
mkdir -p "$root"
rm -rf "$root/debian" "$work"/lumo_* "$build/$package"
cp -R "$top/packaging/debian" "$root/debian"
# The source tree appears in the package directory as a link for each of its entries
# (debhelper wants the sources inside the package directory), made afresh so that a new
# or removed entry is seen. Build directories and hidden entries stay out.
find "$root" -mindepth 1 -maxdepth 1 -type l -delete
for entry in "$top"/*; do
  name=$(basename "$entry")
  if [ "$name" = debian ] || [ -e "$entry/CMakeCache.txt" ] || [ "$entry" -ef "$build" ]; then
    continue
  fi
  ln -s "$entry" "$root/$name"
done

maintainer="${DEBFULLNAME:-LUMO maintainers} <${DEBEMAIL:-maintainers@lumo.invalid}>"
# The changelog's date becomes SOURCE_DATE_EPOCH, and so the readers' build stamp: the
# date of the last commit makes the same sources give the same package.
date=$(git -C "$top" log -1 --format=%cD 2>/dev/null) || date=$(date -R)
case "$maintainer" in *$'\n'*)
  echo "make-deb: DEBFULLNAME and DEBEMAIL must be one line each" >&2; exit 1 ;;
esac
sed -i "s|@MAINTAINER@|$(printf '%s' "$maintainer" | sed 's/[|&\\]/\\&/g')|" "$root/debian/control"
cat > "$root/debian/changelog" <<EOF
lumo ($version) unstable; urgency=medium

  * LUMO $version.

 -- $maintainer  $date
EOF

log="$work/build.log"
echo "make-deb: building $package (the whole log goes to $log)"
if ! (cd "$root" && dpkg-buildpackage -b -uc -us --no-pre-clean -j"$jobs") >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "make-deb: dpkg-buildpackage failed (all of it in $log)" >&2
  exit 1
fi
mv "$work/$package" "$build/$package"

if command -v lintian >/dev/null; then
  # Errors fail the build; warnings are shown.
  if ! lintian --fail-on error "$build/$package"; then
    echo "make-deb: lintian finds errors in $build/$package" >&2
    exit 1
  fi
else
  echo "make-deb: lintian not installed: the package is not checked"
fi
echo "make-deb: $build/$package"
