#!/usr/bin/env bash
# Builds the Debian package from the build folder $1 into a folder of its own
# and runs hardening-check on every program it installs: each must have the
# hardening Debian's own packages get (PIE, the strong stack protector,
# checked libc calls, full RELRO with immediate binding, control-flow
# protection). A tool it needs that is missing fails it.
set -euo pipefail
build=$1

for tool in cpack dpkg-deb hardening-check; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup test installs it)"; exit 1; }
done

work=$(mktemp -d -p "${VORLEX_TEST_ROOT:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; exit 1; }
debs=("$work"/vorlex_*_*.deb)
[ -f "${debs[0]}" ] || { echo "no package in: $(ls "$work")"; exit 1; }
dpkg-deb -x "${debs[0]}" "$work/root"

# Control-flow protection is marked in a program only when every object it
# links is marked, the C library's start files too; where the system's own are
# not (Debian before trixie), no program can be, and the check asks only for
# the rest. A program built here from nothing shows which is the case.
checks=()
probe="$work/probe"
echo 'int main(void) { return 0; }' >"$probe.c"
if cc -O2 -fcf-protection "$probe.c" -o "$probe" 2>/dev/null && \
   ! hardening-check --nopie --nostackprotector --nofortify --norelro --nobindnow "$probe" >/dev/null 2>&1; then
  echo "note: this system's C start files have no control-flow protection marks; not asked of the programs"
  checks+=(--nocfprotection)
fi

failed=0
programs=0
while IFS= read -r -d '' program; do
  [ "$(head -c 4 "$program" | tail -c 3)" = ELF ] || continue
  programs=$((programs + 1))
  if ! hardening-check "${checks[@]}" "$program" >"$work/check.log" 2>&1; then
    echo "hardening-check finds something missing in ${program#"$work/root"}:"
    cat "$work/check.log"
    failed=1
  fi
done < <(find "$work/root/usr/bin" "$work/root/usr/libexec" -type f -print0 2>/dev/null)
[ "$programs" -gt 0 ] || { echo "no programs in the package"; exit 1; }
echo "$programs programs checked"
exit $failed
