# Shared by ./run, ./test and ./bench: installs what is missing and builds into build/.
# shellcheck shell=bash

KOVRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KOVRA_BUILD="${KOVRA_BUILD:-$KOVRA_ROOT/build}"

# Real package names only: dpkg never reports a virtual one (a name another package provides) as
# installed, so it would send every run to apt-get.
KOVRA_PACKAGES=(
    cmake ninja-build g++ pkg-config libgtest-dev
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
    firebird-dev firebird3.0-server-core firebird3.0-utils
    libzint-dev libfreexl-dev libxlsxwriter-dev libminizip-dev libsodium-dev libxml2-dev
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

# kovra_build [build arguments...]: configures (KOVRA_WERROR=1 makes warnings errors,
# KOVRA_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer) and builds.
kovra_build()
{
    local options=()
    # A developer's ccache, when there is one, shares compiled objects between checkouts.
    command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    options+=(-DKOVRA_WERROR="${KOVRA_WERROR:-0}" -DKOVRA_SANITIZE="${KOVRA_SANITIZE:-0}")
    # Line tables only (-g1): backtraces keep files and lines, and the build is a quarter faster.
    cmake -S "$KOVRA_ROOT" -B "$KOVRA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "${options[@]}" >/dev/null
    cmake --build "$KOVRA_BUILD" "$@"
}
