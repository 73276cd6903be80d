#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: page unit tests,
# C++ tests, the C++ tests and the fuzzer under sanitizers, the end-to-end tests
# that drive the real program, and the browser edition's tests in Chromium and Firefox.
#
#   scripts/test.sh                 every stage, in order
#   scripts/test.sh unit e2e        only the stages named (the build first where they need it)
#   scripts/test.sh --list          the stages
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

STAGES=(build types lint wordlist unit cxx sanitize package e2e web)
# What a stage reads that another stage makes: naming it runs that one first.
declare -A NEEDS=([lint]=build [cxx]=build [package]=build [e2e]="build package")

usage() { echo "usage: scripts/test.sh [--list] [stage...]; stages: ${STAGES[*]}" >&2; }

named=()
for arg in "$@"; do
  case "$arg" in
    --list) printf '%s\n' "${STAGES[@]}"; exit 0 ;;
    -h | --help) usage; exit 0 ;;
    *)
      [[ " ${STAGES[*]} " == *" $arg "* ]] || { echo "scripts/test.sh: no stage '$arg'" >&2; usage; exit 2; }
      named+=("$arg" ${NEEDS[$arg]:-})
      ;;
  esac
done
((${#named[@]})) || named=("${STAGES[@]}")
# Stages always run in their own order, whatever order they were named in.
wanted=()
for stage in "${STAGES[@]}"; do
  [[ " ${named[*]} " == *" $stage "* ]] && wanted+=("$stage")
done
runs() { [[ " ${wanted[*]} " == *" $1 "* ]]; }

"$root/scripts/setup.sh"
. "$root/scripts/node-path.sh"
cd "$root"
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

if runs build; then
  step "build"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$jobs"
fi

if runs types; then
  step "type check"
  npx tsc --noEmit -p .
fi

if runs lint; then
  step "lint and format: ESLint, Prettier, clang-format, clang-tidy"
  npm run --silent lint
  mapfile -t cxx_files < <(git ls-files '*.cpp' '*.h' '*.c')
  clang-format --dry-run -Werror "${cxx_files[@]}"
  # The build wrote compile_commands.json; .clang-tidy holds the checks.
  run-clang-tidy -p build -quiet "$root/(host|tools)/" >build/clang-tidy.log 2>&1 || { grep -E 'error:|warning:' build/clang-tidy.log; exit 1; }
fi

if runs wordlist; then
  step "word list"
  npx tsx tools/check-wordlist.ts assets/englishtopwo.json
fi

if runs unit; then
  step "page unit tests"
  npx vitest run
fi

if runs cxx; then
  step "C++ tests"
  ctest --test-dir build --output-on-failure -j"$jobs"
fi

if runs sanitize; then
  step "C++ tests and fuzzer under AddressSanitizer and UndefinedBehaviorSanitizer"
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVELMORA_APP=OFF -DVELMORA_BENCH=OFF -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON >/dev/null
  cmake --build build-sanitize -j"$jobs"
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
  mkdir -p build-sanitize/corpus
  if ! build-sanitize/velmora_fuzz_request -max_total_time="${VELMORA_FUZZ_SECONDS:-60}" -print_final_stats=1 \
    build-sanitize/corpus tools/fuzz-seeds >build-sanitize/fuzz.log 2>&1; then
    tail -n 60 build-sanitize/fuzz.log
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' build-sanitize/fuzz.log
fi

if runs package; then
  step "Debian package"
  (cd build && cpack -G DEB >/dev/null && ls -l ./*.deb)
fi

if runs e2e; then
  step "end-to-end tests in the real program"
  npx vitest run --config e2e/vitest.config.ts
fi

if runs web; then
  step "the browser edition in Chromium and Firefox"
  npm run --silent build:web
  VELMORA_WEB_BUILT=1 npx vitest run --config web-e2e/vitest.config.ts
fi
