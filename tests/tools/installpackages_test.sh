#!/usr/bin/env bash
# kovra_install_packages names real packages only, and on a machine that has them all it
# calls neither apt-get nor sudo (no network, no root needed).
set -euo pipefail
source "$KOVRA_SOURCE_DIR/tools/common.sh"

failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

installed()
{
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Names that installed packages provide; dpkg reports such a name as installed only when a
# package of that very name is.
provided="$(dpkg-query -W -f='${Provides}\n' | tr ',' '\n' | sed 's/(.*)//; s/ //g' | sort -u)"
all_installed=1
for package in "${KOVRA_PACKAGES[@]}" firebird3.0-server poppler-utils; do
    installed "$package" && continue
    all_installed=0
    if grep -qxF "$package" <<<"$provided"; then
        fail "$package is a virtual package: dpkg never reports it installed"
    fi
done

if [ $all_installed -eq 1 ]; then
    stubs="$(mktemp -d)"
    trap 'rm -rf "$stubs"' EXIT
    for program in apt-get sudo; do
        printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$program" "$stubs" \
            >"$stubs/$program"
        chmod +x "$stubs/$program"
    done
    PATH="$stubs:$PATH" kovra_install_packages firebird3.0-server poppler-utils \
        || fail "kovra_install_packages failed with every package installed"
    [ -s "$stubs/calls" ] && fail "called with every package installed: $(cat "$stubs/calls")"
fi

[ $failures -eq 0 ] || exit 1
if [ $all_installed -eq 0 ]; then
    echo "SKIP: some packages are not installed here, so the offline run was not tried"
    exit 77
fi
echo "OK"
