#!/usr/bin/env bash
# Makes the Debian package from a build, unpacks it into a scratch root and runs both programs
# from there; checks the desktop entry, the icon, the man pages and the declared dependencies.
# Usage: deb-package-test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/qd47-test_*.deb)
dpkg-deb -x "$deb" "$scratch/root"
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$("$scratch/root/usr/bin/qd47-test" --version)
[ "$version" = "qd47-test 1.0.0" ] || fail "qd47-test --version printed '$version'"
"$scratch/root/usr/bin/qd47-virtual-printer" --help | grep -q "stand-in printer" || fail "qd47-virtual-printer --help"
for f in usr/share/applications/qd47-test.desktop usr/share/icons/hicolor/scalable/apps/qd47-test.svg \
         usr/share/man/man1/qd47-test.1 usr/share/man/man1/qd47-virtual-printer.1; do
  [ -s "$scratch/root/$f" ] || fail "missing $f"
done
grep -q '^Exec=qd47-test --all-pages$' "$scratch/root/usr/share/applications/qd47-test.desktop" || fail "desktop Exec line"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6network6 qt6-qpa-plugins fonts-nanum; do
  [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
echo "ok: $(basename "$deb")"
