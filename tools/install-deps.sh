#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the build, the tests and the program need and the
# machine lacks. Quick and silent when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev
    qt6-charts-dev libqt6opengl6-dev nlohmann-json3-dev rapidjson-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libgif-dev
    fonts-ipafont-gothic qt6-translations-l10n espeak-ng
    gstreamer1.0-plugins-good gstreamer1.0-alsa
)
# Extra groups, asked for by the scripts that need them.
for extra in "$@"; do
    case "$extra" in
    fuzz) packages+=(clang libclang-rt-14-dev llvm) ;;
    format) packages+=(clang-format git) ;;
    display) packages+=(xvfb xauth imagemagick xdotool) ;;
    bigfile) packages+=(time) ;;
    web) packages+=(emscripten nodejs chromium chromium-driver python3-selenium) ;;
    *) echo "install-deps: unknown group '$extra'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
else
    sudo=
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
