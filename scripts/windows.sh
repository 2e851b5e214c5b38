#!/usr/bin/env bash
# Cross-builds the configurator for Windows with MinGW-w64 and runs its tests under Wine.
#   scripts/windows.sh              tools, Qt and hidapi (once), the program, the tests, the run
#   scripts/windows.sh --toolchain  only the tools and the cached Qt and hidapi
# Qt 5.15 (qtbase, qtcharts) and hidapi come from Debian's source packages and are built once
# into a cache outside the checkout; later runs reuse it.
#   KORVEL_WINDOWS_CACHE  the cache folder (default: ~/.cache/korvel-windows)
#   KORVEL_WINDOWS_JOBS   parallel build jobs (default: 4)
#   KORVEL_WINDOWS_TESTS  parallel test programs under Wine (default: 4)
# Translations: the .qm files do not depend on the platform, so the host's lrelease makes
# them and Qt's own Russian translation is taken from the host as well.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${KORVEL_WINDOWS_CACHE:-$HOME/.cache/korvel-windows}
jobs=${KORVEL_WINDOWS_JOBS:-4}
test_jobs=${KORVEL_WINDOWS_TESTS:-4}
mode=${1:-all}
case "$mode" in all | --toolchain) ;; *) echo "usage: $0 [--toolchain]" >&2; exit 2 ;; esac

mkdir -p "$cache"
cache=$(realpath "$cache")
case "$cache/" in "$root"/*)
    echo "KORVEL_WINDOWS_CACHE must lie outside the checkout ($root)" >&2; exit 2 ;;
esac
logs="$cache/logs"
mkdir -p "$logs"
started=$(date +%s)
step() { printf '[%4ss] %s\n' "$(($(date +%s) - started))" "$*"; }
# Long builds share the machine: lowest priority, and their output goes to a log.
quiet() {
    local log=$1; shift
    if ! nice -n 19 "$@" >>"$log" 2>&1; then
        echo "failed: $* (last lines of $log follow)" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
}

# --- tools: the Linux build's packages, MinGW-w64, Wine, Xvfb; apt-get source needs dpkg-dev.
# Fonts: DejaVu for the offscreen runs, Wine's Tahoma for the one run with Windows' own look.
step "checking packages"
"$root/scripts/deps.sh" g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth dpkg-dev \
    fonts-dejavu-core fonts-wine

# The posix thread model: the program's worker tasks use std::thread and std::future.
tools="$cache/bin"
mkdir -p "$tools"
for tool in gcc g++; do
    ln -sf "/usr/bin/x86_64-w64-mingw32-$tool-posix" "$tools/x86_64-w64-mingw32-$tool"
done
export PATH="$tools:$PATH"
mingw_dlls=("$(dirname "$(x86_64-w64-mingw32-g++ -print-file-name=libstdc++-6.dll)")"
            "$(dirname "$(x86_64-w64-mingw32-g++ -print-file-name=libwinpthread-1.dll)")")

# --- sources: Debian's source packages, fetched with a private apt state so that the
# machine's package sources and lists stay as they are.
src="$cache/src"
fetch_sources() {
    local apt="$cache/apt"
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache" "$src"
    : >"$apt/empty.list"
    rm -f "$apt"/parts/*
    # deb-src twins of the machine's own Debian sources (deb822 and one-line formats).
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        grep -q 'debian' "$file" || continue
        sed 's/^Types:.*$/Types: deb-src/' "$file" >"$apt/parts/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        grep -E '^deb\s' "$file" | grep 'debian' | sed 's/^deb\s/deb-src /' \
            >>"$apt/parts/from-lists.list" || true
    done
    local options=(-o APT::Sandbox::User=root -o "Dir::Etc::SourceList=$apt/empty.list"
                   -o "Dir::Etc::SourceParts=$apt/parts" -o "Dir::State::Lists=$apt/lists"
                   -o "Dir::Cache=$apt/cache")
    quiet "$logs/sources.log" apt-get "${options[@]}" update
    (cd "$src" && quiet "$logs/sources.log" apt-get "${options[@]}" source "$@")
}

need_space() {
    local free_gb
    free_gb=$(df -BG --output=avail "$cache" | tail -n 1 | tr -dc 0-9)
    if [ "$free_gb" -lt "$1" ]; then
        echo "only ${free_gb} GB free under $cache; the Qt build needs about $1 GB" >&2
        exit 1
    fi
}

source_dir() { find "$src" -maxdepth 1 -type d -name "$1-*" | sort | tail -n 1; }

# A build stopped mid-compile or mid-link can leave an empty or cut file behind, newer than
# its sources, so make takes it as built and a link or a test fails far later. Drop every
# such object, archive, DLL and program; make builds those again.
drop_cut_objects() {
    [ -d "$1" ] || return 0
    local dropped
    # The tests' Wine prefixes hold Wine's own DLLs, never cut by a build.
    dropped=$(find "$1" -name test-home -prune -o \
        \( -name '*.o' -o -name '*.obj' -o -name '*.a' -o -name '*.dll' -o -name '*.exe' \) \
        -type f -print0 | xargs -0 -r -n 64 -P "$jobs" "$root/scripts/tools/drop-cut-files.sh" |
        wc -l)
    [ "$dropped" -eq 0 ] || step "dropped $dropped cut files in $1"
}

# Qt's network module names two of Windows' own libraries as Windows spells them
# ("-lSecur32"); MinGW's copies on Linux are lower case, and this file system tells cases
# apart. Mended in the source and, for a build already configured, in its makefiles.
mend_qt_source() {
    local base=$1 build=$2 makefile
    sed -i 's/"-lSecur32" "-lCrypt32"/"-lsecur32" "-lcrypt32"/' "$base/src/network/ssl/ssl.pri"
    [ -d "$build/src/network" ] || return 0
    for makefile in "$build"/src/network/Makefile*; do
        sed -i 's/-lSecur32 -lCrypt32/-lsecur32 -lcrypt32/' "$makefile"
    done
}

qt="$cache/qt5"
qt_recipe="qtbase+qtcharts 5.15 shared release, offscreen+windows, schannel, no opengl (1)"
# A build cut short (a stopped session, a full disk) goes on where it stopped when it was
# configured the same way; otherwise it starts afresh.
build_qt() {
    if [ -f "$qt/.korvel-built" ] && [ "$(cat "$qt/.korvel-built")" = "$qt_recipe" ]; then
        step "Qt for Windows: cached in $qt"
        return
    fi
    need_space 10
    [ -n "$(source_dir qtbase-opensource-src)" ] && [ -n "$(source_dir qtcharts-opensource-src)" ] ||
        { step "fetching Debian's Qt sources"; fetch_sources qtbase-opensource-src qtcharts-opensource-src; }
    local base charts
    base=$(source_dir qtbase-opensource-src)
    charts=$(source_dir qtcharts-opensource-src)
    local qtbase_build="$cache/build/qtbase"
    mend_qt_source "$base" "$qtbase_build"
    if [ -f "$qtbase_build/Makefile" ] && [ -f "$qtbase_build/.korvel-recipe" ] &&
        [ "$(cat "$qtbase_build/.korvel-recipe")" = "$qt_recipe" ]; then
        step "going on with the qtbase build in $qtbase_build"
        drop_cut_objects "$qtbase_build"
    else
        rm -rf "$qt" "$qtbase_build" "$cache/build/qtcharts"
        mkdir -p "$qtbase_build"
        : >"$logs/qtbase.log"
        step "configuring qtbase (log: $logs/qtbase.log)"
        # Only what the program and its tests use: no OpenGL (tests run offscreen), no SQL,
        # no XML, no printing, no D-Bus; the bundled image, font and regex libraries; SSL
        # through Windows' own Schannel. Debian's source leaves out the tablet headers, so
        # no tablet events. MAKEFLAGS: configure builds qmake first, one file at a time
        # otherwise.
        (cd "$qtbase_build" && MAKEFLAGS=-j"$jobs" quiet "$logs/qtbase.log" "$base/configure" \
            -prefix "$qt" -opensource -confirm-license -release -shared \
            -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
            -nomake examples -nomake tests -no-compile-examples \
            -no-opengl -no-dbus -no-icu -no-direct2d -no-feature-vulkan \
            -no-feature-sql -no-feature-xml -no-feature-printer -no-feature-tabletevent \
            -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz \
            -qt-doubleconversion -schannel)
        echo "$qt_recipe" >"$qtbase_build/.korvel-recipe"
    fi
    step "building qtbase with $jobs jobs (an hour or more)"
    quiet "$logs/qtbase.log" make -C "$qtbase_build" -j"$jobs"
    quiet "$logs/qtbase.log" make -C "$qtbase_build" install
    step "building qtcharts (log: $logs/qtcharts.log)"
    mkdir -p "$cache/build/qtcharts"
    drop_cut_objects "$cache/build/qtcharts"
    [ -f "$cache/build/qtcharts/Makefile" ] ||
        (cd "$cache/build/qtcharts" && quiet "$logs/qtcharts.log" "$qt/bin/qmake" "$charts")
    quiet "$logs/qtcharts.log" make -C "$cache/build/qtcharts" -j"$jobs"
    quiet "$logs/qtcharts.log" make -C "$cache/build/qtcharts" install
    echo "$qt_recipe" >"$qt/.korvel-built"
}

hidapi="$cache/hidapi"
hidapi_recipe="hidapi winapi shared (1)"
build_hidapi() {
    if [ -f "$hidapi/.korvel-built" ] && [ "$(cat "$hidapi/.korvel-built")" = "$hidapi_recipe" ]; then
        step "hidapi for Windows: cached in $hidapi"
        return
    fi
    [ -n "$(source_dir hidapi)" ] || { step "fetching Debian's hidapi source"; fetch_sources hidapi; }
    rm -rf "$hidapi" "$cache/build/hidapi"
    : >"$logs/hidapi.log"
    step "building hidapi (log: $logs/hidapi.log)"
    quiet "$logs/hidapi.log" cmake -S "$(source_dir hidapi)" -B "$cache/build/hidapi" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$hidapi" -DBUILD_SHARED_LIBS=ON
    quiet "$logs/hidapi.log" cmake --build "$cache/build/hidapi" -j"$jobs"
    quiet "$logs/hidapi.log" cmake --install "$cache/build/hidapi"
    echo "$hidapi_recipe" >"$hidapi/.korvel-built"
}

build_qt
build_hidapi
[ "$mode" = --toolchain ] && { step "toolchain ready in $cache"; exit 0; }

# --- the program, its tests and the simulated program, cross-built in the checkout.
build="$root/build-windows"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_DIR=${CCACHE_DIR:-$cache/ccache}
: >"$logs/program.log"
step "configuring the program (log: $logs/program.log)"
# Lightly optimised: quicker to build than a release, and every test still runs as shipped
# code would. The host's lrelease makes the translations; Qt's own come from the host too.
quiet "$logs/program.log" cmake -S "$root" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt;$hidapi" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1" \
    -DKORVEL_WERROR=ON -DBUILD_TESTING=ON "${launcher[@]}" \
    -DQt5LinguistTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt5LinguistTools \
    -DKORVEL_QT_TRANSLATIONS_DIR=/usr/share/qt5/translations \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/tools/wine-run.sh"
drop_cut_objects "$build"
step "building the program, its tests and the simulated program with $jobs jobs"
quiet "$logs/program.log" cmake --build "$build" -j"$jobs"

# --- the test run under Wine, offscreen, each test in a Wine prefix of its own.
template="$cache/wine-template"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$template/system.reg" ]; then
    step "preparing a Wine prefix"
    rm -rf "$template"
    WINEPREFIX="$template" quiet "$logs/wine.log" xvfb-run -a wineboot --init
    WINEPREFIX="$template" wineserver -w
fi
# Windows shows its dialogs in Tahoma ("MS Shell Dlg 2"); a prefix has it only when it is
# put there.
for font in tahoma.ttf tahomabd.ttf; do
    [ -f "$template/drive_c/windows/Fonts/$font" ] ||
        cp "/usr/share/wine/fonts/$font" "$template/drive_c/windows/Fonts/"
done
# The offscreen platform on Windows reads its fonts from one folder, by default Qt's own
# lib/fonts, which Qt no longer fills: without fonts it measures every character as a wide
# box and every window comes out far wider than it is. It gets the fonts the Linux runs use.
fonts="$cache/fonts"
mkdir -p "$fonts"
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf DejaVuSansMono-Bold.ttf; do
    ln -sf "/usr/share/fonts/truetype/dejavu/$font" "$fonts/$font"
done
export QT_QPA_FONTDIR="Z:${fonts//\//\\}"

# Tests that cannot run under Wine, each with its reason ("name|reason"; names are ctest's).
left_out=(
    "test_translations|refreshes the translation file with the project's bash script and the host's lupdate, which a Windows program cannot start; the file is the same on every platform and the Linux run checks it"
    "test_online_update_proxy|needs tinyproxy, a local proxy server that Debian has for Linux only"
)
excluded=""
for entry in "${left_out[@]}"; do
    excluded+="${excluded:+|}${entry%%|*}"
done

export KORVEL_WINE_TEMPLATE="$template"
KORVEL_WINE_DLLS="$qt/bin:$hidapi/bin"
for folder in "${mingw_dlls[@]}"; do KORVEL_WINE_DLLS+=":$folder"; done
export KORVEL_WINE_DLLS
export QT_PLUGIN_PATH="Z:${qt//\//\\}\\plugins"
results="$logs/tests.log"
step "running the tests under Wine with $test_jobs at a time (log: $results)"
# Verbose: the log keeps every test function's outcome, skipped ones with their reason.
ctest_args=(--test-dir "$build" -j"$test_jobs" --output-on-failure -V)
# A name stands for the whole program: its per-function tests are left out with it.
[ -n "$excluded" ] && ctest_args+=(-E "^($excluded)(\\..*)?\$")
status=0
xvfb-run -a ctest "${ctest_args[@]}" >"$results" 2>&1 || status=$?

# The offscreen runs measure with DejaVu and Qt's own style. Once more with what a Windows PC
# shows, on a laptop's screen: Windows' own platform and style, and Tahoma.
laptop_log="$logs/laptop-windows-look.log"
step "every page on a 1366 x 768 screen with Windows' own look (log: $laptop_log)"
laptop_home=$(mktemp -d)
laptop="failed"
if (cd "$laptop_home" && HOME="$laptop_home" QT_QPA_PLATFORM=windows \
    xvfb-run -a -s "-screen 0 1366x768x24" "$root/scripts/tools/wine-run.sh" \
    "$build/tests/app/test_mainwindow_small_screen.exe" everyPageFitsALaptopScreen) \
    >"$laptop_log" 2>&1; then
    laptop="passed"
fi
rm -rf "$laptop_home"

passed=$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$results" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*/\1/' | sort)
failed=$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$results" | grep -v ' Passed' | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*/\1/' | sort)
echo
echo "Passed under Wine:"
[ -n "$passed" ] && echo "$passed" | sed 's/^/  /'
echo "Failed under Wine:"
[ -n "$failed" ] && echo "$failed" | sed 's/^/  /'
echo "Left out, with the reason:"
for entry in "${left_out[@]}"; do
    echo "  ${entry%%|*}: ${entry#*|}"
done
# Test functions that skipped themselves ("12: SKIP   : TestX::f() reason"), named with
# their test.
echo "Test functions skipped under Wine, with the reason:"
awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { sub(/.*#/, ""); n = $1; sub(/:$/, "", n); name[n] = $2 }
     /^[0-9]+: SKIP / { line = $0; n = $1; sub(/:$/, "", n); sub(/^[0-9]+: SKIP +: /, "", line); skip[n] = skip[n] "\n" line }
     END { for (n in skip) { s = skip[n]; gsub(/\n/, "\n    ", s); printf "  %s:%s\n", name[n], s } }' "$results"
echo "Every page on a laptop screen with Windows' own look: $laptop"
passed_count=$(printf '%s' "$passed" | grep -c . || true)
failed_count=$(printf '%s' "$failed" | grep -c . || true)
step "done"
echo "$passed_count passed, $failed_count failed, ${#left_out[@]} left out"
[ "$status" -eq 0 ] && [ "$failed_count" -eq 0 ] && [ "$laptop" = passed ]
