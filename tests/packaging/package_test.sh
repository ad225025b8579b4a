#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from the build tree, its file list and
# dependencies checked, unpacked into a scratch root (no root rights, no chroot), and the
# unpacked program started as a fresh user: the set-up tool prepares a data folder, the program
# shows its sign-in window under a private X server and writes its settings into the user's own
# folders, nothing into the program's.
#   package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
pids=()
cleanup()
{
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail()
{
    echo "HATA: $*" >&2
    exit 1
}

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "paket oluşturulamadı"; }
deb="$(ls "$work"/out/kovra-fatura_*.deb)"

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for path in ./usr/bin/kovra-fatura ./usr/bin/kovra-fatura-kurulum ./usr/bin/kovra-rapor \
    ./usr/share/applications/kovra-fatura.desktop \
    ./usr/share/icons/hicolor/scalable/apps/kovra-fatura.svg \
    ./usr/share/kovra-fatura/Ayarlar/Db_Ayar.ini ./usr/share/kovra-fatura/Rapor/5.fr3 \
    ./usr/share/kovra-fatura/Rapor/Rapor.fr3 ./usr/share/kovra-fatura/sql/firma.sql; do
    grep -qxF "$path" "$work/files" || fail "pakette yok: $path"
done
! grep -q '^\./usr/bin/.*/' "$work/files" || fail "programın klasöründe fazladan dosya var"

depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6printsupport6 libqt6svg6 libfbclient2 \
    firebird3.0-server-core libzint libsodium libminizip \
    qt6-translations-l10n fonts-liberation; do
    [[ "$depends" == *"$package"* ]] || fail "bağımlılık eksik: $package ($depends)"
done

dpkg -x "$deb" "$work/root"
desktop="$work/root/usr/share/applications/kovra-fatura.desktop"
grep -qx 'Exec=kovra-fatura' "$desktop" || fail "menü girdisinin komutu yanlış"
grep -qx 'Icon=kovra-fatura' "$desktop" || fail "menü girdisinin simgesi yanlış"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
data="$XDG_DATA_HOME/kovra-fatura/Veri"
echo "gizli" | "$work/root/usr/bin/kovra-fatura-kurulum" --veri "$data" --firma-kodu 01 \
    --unvan "DENEME TİCARET" --kullanici ALİ >/dev/null

# A private X server on a free display.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "X sunucusu başlamadı"
export DISPLAY=":$(head -1 "$work/display")"

# On the X server, whatever platform the rest of the suite runs its windows on.
QT_QPA_PLATFORM=xcb "$work/root/usr/bin/kovra-fatura" >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
title="Kovra Yazılım - Fatura Yazdırma Programı"
shown=0
for _ in $(seq 1200); do
    if xwininfo -root -tree 2>/dev/null | grep -qF "$title"; then shown=1; break; fi
    kill -0 "$program" 2>/dev/null || { cat "$work/program.log"; fail "program kapandı"; }
    sleep 0.1
done
[ "$shown" = 1 ] || { cat "$work/program.log"; fail "giriş penceresi görünmedi"; }

settings="$XDG_CONFIG_HOME/kovra-fatura/Ayarlar/Db_Ayar.ini"
grep -qx "Veri Tabani Yol=$data" "$settings" || fail "kullanıcının ayarı yanlış: $(cat "$settings")"
[ ! -e "$work/root/usr/bin/Ayarlar" ] || fail "programın klasörüne yazıldı"
echo "Paket denetlendi: $(basename "$deb")"
