#!/usr/bin/env bash
# Sets up a Debian 12 machine for Velmer, builds it, then runs it or its tests.
#   ./setup.sh run    install what is missing, build, start velmer
#   ./setup.sh test   install what is missing, build, run the whole test suite, then build
#                     again with AddressSanitizer and UndefinedBehaviorSanitizer and run the
#                     logic tests and fuzz corpora under them
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-webengine-dev qtkeychain-qt6-dev libqt6svg6 libgl-dev libx11-dev
          clang libclang-rt-14-dev
          xvfb xauth xdotool x11-utils imagemagick openssl libnss3-tools)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build
}

case "${1:-}" in
run)
    install_missing
    if [ "$(id -u)" -eq 0 ]; then
        if [ -n "${SUDO_USER:-}" ]; then
            # The web engine will not run as root with its sandbox: build and run as the user.
            chown -R "$SUDO_USER": . 2>/dev/null || true
            exec sudo -u "$SUDO_USER" --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR "$0" run
        fi
        echo "velmer does not run as root. Run ./setup.sh run as your own user (it asks sudo for the packages)." >&2
        exit 1
    fi
    build
    exec build/bin/velmer
    ;;
test)
    install_missing
    build
    ctest --test-dir build --output-on-failure --no-tests=error -j2
    # The checking build: the engine's own tests and the benchmarks stay in the one above.
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELMER_SANITIZE=ON -DVELMER_BUILD_BENCH=OFF
    cmake --build build-sanitize
    ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j2
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
