#!/usr/bin/env bash
# Installs what building LUMO needs (`build`: cmake, a C++ compiler, make, ncurses) or
# what its tests need as well (`test`: GoogleTest, Google Benchmark, tmux, python3, the
# tmux terminfo entries; clang with libFuzzer, xterm, Xvfb and xdotool where they can be
# had), from Debian/Ubuntu packages. `deb` adds to `build` what the Debian package needs
# (debhelper, dpkg-dev, lintian); `test` adds them too where apt-get is, since `make
# test` builds the package. `bench` is `test` and the peers the Info benchmark times
# lumoinfo against (info, and pinfo where it can be had). Installs with apt-get as root or through sudo; where it
# cannot, prints the exact command and fails.
# Used by `make`, `make run`, `make test`, `make deb` and .ci/run.
set -euo pipefail

level="${1:-build}"
case "$level" in build|test|bench|deb) ;; *) echo "usage: $0 [build|test|bench|deb]" >&2; exit 2 ;; esac
# The benchmarks are built with the tests and need what they need.
with_tests=false
case "$level" in test|bench) with_tests=true ;; esac

need=()
have_header() { for h in "$@"; do [ -e "$h" ] && return 0; done; return 1; }
command -v cmake >/dev/null || need+=(cmake)
command -v c++ >/dev/null || command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
have_header /usr/include/ncursesw/curses.h /usr/include/curses.h || need+=(libncurses-dev)
# The Info converter reads compressed manuals through these libraries.
have_header /usr/include/zlib.h || need+=(zlib1g-dev)
have_header /usr/include/lzma.h || need+=(liblzma-dev)
have_header /usr/include/bzlib.h || need+=(libbz2-dev)
if $with_tests; then
  have_header /usr/include/gtest/gtest.h || need+=(libgtest-dev libgmock-dev)
  have_header /usr/include/gmock/gmock.h || need+=(libgmock-dev)
  have_header /usr/include/benchmark/benchmark.h || need+=(libbenchmark-dev)
  command -v tmux >/dev/null || need+=(tmux)
  command -v python3 >/dev/null || need+=(python3)
  infocmp tmux-256color >/dev/null 2>&1 || need+=(ncurses-term)
  # Real manuals for the Info converter's tests, and GNU info to compare them with.
  command -v info >/dev/null || need+=(info)
  [ -e /usr/share/info/bash.info.gz ] || need+=(bash-doc)
  [ -e /usr/share/info/standards.info.gz ] || need+=(gnu-standards)
fi
# The Debian package's tools: needed for `deb`; for `test`, which builds the package
# too, only wanted: where they cannot be installed, `make test` skips the package.
deb_tools=()
command -v dpkg-buildpackage >/dev/null || deb_tools+=(dpkg-dev)
command -v dh >/dev/null || deb_tools+=(debhelper)
command -v lintian >/dev/null || deb_tools+=(lintian)
wanted=()
case "$level" in deb) need+=("${deb_tools[@]}") ;; test|bench) wanted=("${deb_tools[@]}") ;; esac
# libdeflate inflates gzip manuals faster than zlib; without it zlib does it all.
have_header /usr/include/libdeflate.h || wanted+=(libdeflate-dev)
# The tests in a real xterm: an X server of their own, keys and clicks from xdotool;
# only wanted, since those tests skip themselves where the tools are missing.
if $with_tests; then
  command -v xterm >/dev/null || wanted+=(xterm)
  command -v Xvfb >/dev/null || wanted+=(xvfb)
  command -v xdotool >/dev/null || wanted+=(xdotool)
  # clang and its libFuzzer runtime: `make test` builds and runs the fuzz targets with
  # them (fuzz/check_fuzzing.sh), and says it skips them where they are missing.
  command -v clang++ >/dev/null || wanted+=(clang)
  compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null || wanted+=(libclang-rt-dev)
fi
# pinfo, the Info benchmark's second peer: only wanted, the benchmark leaves it out
# where it is missing.
if [ "$level" = bench ]; then
  command -v pinfo >/dev/null || wanted+=(pinfo)
fi
[ ${#need[@]} -eq 0 ] && [ ${#wanted[@]} -eq 0 ] && exit 0

# Says why nothing can be installed: a failure if something is needed, else a note.
cannot_install() {
  if [ ${#need[@]} -eq 0 ]; then
    echo "setup-deps: ${wanted[*]} not installed, so make test skips the tests that need them; $1" >&2
    exit 0
  fi
  echo "setup-deps: missing ${need[*]}; $1" >&2
  exit 1
}

# One package named twice (gtest and gmock) is installed once.
if [ ${#need[@]} -gt 0 ]; then mapfile -t need < <(printf '%s\n' "${need[@]}" | sort -u); fi
command_line="apt-get install -y ${need[*]} ${wanted[*]}"
if ! command -v apt-get >/dev/null; then
  cannot_install "this is no Debian/Ubuntu system, install them by hand"
fi
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null && [ -t 0 ] || sudo -n true 2>/dev/null; then
  sudo="sudo"
else
  cannot_install "install them with:
  sudo apt-get update && sudo $command_line"
fi
need+=("${wanted[@]}")
echo "setup-deps: installing ${need[*]}" >&2
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
