#!/usr/bin/env bash
# Builds the Debian package from the build folder $1 into a folder of its own,
# then checks that it holds what the desktop's tools look for, in /usr, and
# that lintian finds no errors in it.
set -euo pipefail
build=$1

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup installs it)"; exit 1; }
done

# In the test run's folder, and lintian's own temporary files with it.
parent=${VORLEX_TEST_ROOT:-${TMPDIR:-/tmp}}
mkdir -p "$parent"
work=$(mktemp -d -p "$parent")
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; exit 1; }
debs=("$work"/vorlex_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single vorlex_<version>_<arch>.deb in: $(ls "$work")"; exit 1; }
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "vorlex_${version}_${arch}.deb" ] || { echo "named $(basename "$deb")"; exit 1; }

failed=0
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for path in /usr/bin/vorlex /usr/bin/vorlex-xscreensaver /usr/libexec/xscreensaver/vorlex-xscreensaver \
            /usr/share/xscreensaver/config/vorlex-xscreensaver.xml /usr/share/applications/vorlex.desktop \
            /usr/share/applications/screensavers/vorlex-xscreensaver.desktop \
            /usr/share/man/man1/vorlex.1.gz /usr/share/man/man1/vorlex-xscreensaver.1.gz \
            /usr/share/doc/vorlex/copyright; do
  grep -qx "$path" <<<"$contents" || { echo "missing from the package: $path"; failed=1; }
done
if grep -v '^/usr' <<<"$contents" | grep -q .; then
  echo "outside /usr:"; grep -v '^/usr' <<<"$contents"; failed=1
fi
# The run-time dependencies come from the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2 libjpeg62-turbo libx11-6; do
  grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends"; failed=1; }
done

lintian --no-cfg "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E:' "$work/lintian.log"; then
  echo "lintian found errors:"; grep '^E:' "$work/lintian.log"; failed=1
fi
exit $failed
