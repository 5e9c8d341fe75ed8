#!/usr/bin/env bash
# Sets up Tavolenza on a fresh Debian 12 machine: installs what is missing, builds, then either
# starts the program from its program folder (`start`) or runs every test (`test`).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
program_dir="$here/Tavolenza"
action="${1:-start}"

packages=(
    cmake make gcc g++ pkg-config clang-format
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n libgl-dev
    qt6-multimedia-dev libxlsxwriter-dev
    libgtest-dev libbenchmark-dev libsqlite3-dev
    fonts-liberation2 fonts-dejavu-core
    desktop-file-utils
    poppler-utils
    libxml2-utils
    unzip
    libreoffice-calc-nogui libreoffice-writer-nogui
)
# What it takes to see the program and its PDF guide under a virtual display.
[ "$action" = start ] && packages+=(xvfb xauth)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# TAVOLENZA_WARNINGS_AS_ERRORS=ON in the environment makes every warning an error (CI sets it).
build() {
    cmake -S "$here" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTAVOLENZA_PROGRAM_DIR="$program_dir" -DTAVOLENZA_WARNINGS_AS_ERRORS="${TAVOLENZA_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
    cmake --build "$build" -j"$(nproc)"
}

case "$action" in
start)
    install_missing
    build
    # Puts the executable, the guide and (only when missing) the password store in the program folder.
    cmake --install "$build" >/dev/null
    echo "Program folder: $program_dir"
    # The entry and the icon of the applications menu, pointing at the program folder (replaced, never added twice).
    cmake --install "$build" --component desktop >/dev/null
    data_home="${XDG_DATA_HOME:-}"
    [[ "$data_home" = /* ]] || data_home="$HOME/.local/share"
    echo "Menu entry: $data_home/applications/tavolenza.desktop"
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display found: starting under a virtual display (xvfb-run)."
        exec xvfb-run -a -s "-screen 0 1600x900x24" "$program_dir/tavolenza"
    fi
    exec "$program_dir/tavolenza"
    ;;
test)
    install_missing
    build
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
    ;;
*)
    echo "usage: $0 start|test" >&2
    exit 2
    ;;
esac
