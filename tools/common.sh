# Shared by ./run, ./test and ./bench: installs what is missing and builds into build/.
# shellcheck shell=bash

KOVRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KOVRA_BUILD="${KOVRA_BUILD:-$KOVRA_ROOT/build}"

KOVRA_PACKAGES=(
    cmake ninja-build g++ pkg-config libgtest-dev
    qt6-base-dev qt6-svg-dev libqt6svg6-dev qt6-translations-l10n libgl-dev
    firebird-dev firebird3.0-server-core firebird3.0-utils
    libzint-dev libfreexl-dev libxlsxwriter-dev libsodium-dev libxml2-dev
    fonts-liberation
)

# kovra_install_packages [extra packages...]: apt-get only what is not installed yet.
kovra_install_packages()
{
    local missing=()
    local package
    for package in "${KOVRA_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Eksik paketler kuruluyor: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

kovra_build()
{
    local launcher=()
    # A developer's ccache, when there is one, shares compiled objects between checkouts.
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$KOVRA_ROOT" -B "$KOVRA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${launcher[@]}" >/dev/null
    cmake --build "$KOVRA_BUILD" "$@"
}
