#!/usr/bin/env bash
# Installs what building LUMO needs (`build`: cmake, a C++ compiler, make, ncurses) or
# what its tests need as well (`test`: GoogleTest, Google Benchmark, tmux, python3, the
# tmux terminfo entries), from Debian/Ubuntu packages. `deb` adds to `build` what the
# Debian package needs (debhelper, dpkg-dev, lintian); `test` adds them too where
# apt-get is, since `make test` builds the package. Installs with apt-get as root or
# through sudo; where it cannot, prints the exact command and fails.
# Used by `make`, `make run`, `make test`, `make deb` and .ci/run.
set -euo pipefail

level="${1:-build}"
case "$level" in build|test|deb) ;; *) echo "usage: $0 [build|test|deb]" >&2; exit 2 ;; esac

need=()
have_header() { for h in "$@"; do [ -e "$h" ] && return 0; done; return 1; }
command -v cmake >/dev/null || need+=(cmake)
command -v c++ >/dev/null || command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
have_header /usr/include/ncursesw/curses.h /usr/include/curses.h || need+=(libncurses-dev)
if [ "$level" = test ]; then
  have_header /usr/include/gtest/gtest.h || need+=(libgtest-dev libgmock-dev)
  have_header /usr/include/gmock/gmock.h || need+=(libgmock-dev)
  have_header /usr/include/benchmark/benchmark.h || need+=(libbenchmark-dev)
  command -v tmux >/dev/null || need+=(tmux)
  command -v python3 >/dev/null || need+=(python3)
  infocmp tmux-256color >/dev/null 2>&1 || need+=(ncurses-term)
fi
# Elsewhere than on Debian or Ubuntu, `make test` skips the package.
if [ "$level" = deb ] || { [ "$level" = test ] && command -v apt-get >/dev/null; }; then
  command -v dpkg-buildpackage >/dev/null || need+=(dpkg-dev)
  command -v dh >/dev/null || need+=(debhelper)
  command -v lintian >/dev/null || need+=(lintian)
fi
[ ${#need[@]} -eq 0 ] && exit 0

# One package named twice (gtest and gmock) is installed once.
mapfile -t need < <(printf '%s\n' "${need[@]}" | sort -u)
command_line="apt-get install -y ${need[*]}"
if ! command -v apt-get >/dev/null; then
  echo "setup-deps: missing ${need[*]}; this is no Debian/Ubuntu system, install them by hand" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null && [ -t 0 ] || sudo -n true 2>/dev/null; then
  sudo="sudo"
else
  echo "setup-deps: missing ${need[*]}; install them with:" >&2
  echo "  sudo apt-get update && sudo $command_line" >&2
  exit 1
fi
echo "setup-deps: installing ${need[*]}" >&2
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
