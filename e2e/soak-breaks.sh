#!/usr/bin/env bash
# Shows that the soak fails on what it is there to catch. For each break in e2e/soak-breaks/
# (a page that throws on a key, a listener or an interval added on every key, memory kept on
# every page visit), the break is patched into the pages, the test build rebuilt, the soak run
# (VELMORA_SOAK_SECONDS, 120 by default) and what it reported printed; the tree is put back
# and rebuilt however the run ends. Exits non-zero if the soak passed with any break in.
#   e2e/soak-breaks.sh [NAME...]      (names of the patches without .patch; all by default)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
. scripts/node-path.sh

seconds=${VELMORA_SOAK_SECONDS:-120}
names=("$@")
((${#names[@]})) || mapfile -t names < <(ls e2e/soak-breaks/*.patch | xargs -n1 basename | sed 's/\.patch$//')

applied=""
put_back() {
  if [ -n "$applied" ]; then git apply -R "$applied" && applied=""; fi
  cmake --build build -j2 >/dev/null
}
trap put_back EXIT

missed=0
for name in "${names[@]}"; do
  patch="e2e/soak-breaks/$name.patch"
  git apply "$patch"
  applied=$patch
  cmake --build build -j2 >/dev/null
  log="build/soak-break-$name.log"
  echo "== $name (soak of $seconds s)"
  if NO_COLOR=1 VELMORA_SOAK_SECONDS=$seconds npx vitest run --config e2e/vitest.config.ts e2e/soak.e2e.ts >"$log" 2>&1; then
    echo "   the soak passed with the break in: it does not see it"
    missed=1
  else
    # The problems the soak listed, as vitest prints the array it expected empty.
    grep -E '^\+ +"' "$log" | sed -E 's/^\+ +"(.*)",?$/   \1/' | sort | uniq -c | sort -rn | head -5
  fi
  grep -E '^soak: [0-9]+ keys' "$log" | sed 's/^/   /' || true
  git apply -R "$patch"
  applied=""
done
exit "$missed"
