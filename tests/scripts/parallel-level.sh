#!/usr/bin/env bash
# scripts/run, scripts/test and scripts/fuzz give cmake and ctest
# CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, and every core when not.
# They run in a copy of the tree with stand-ins that only record their
# arguments.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/scripts" "$work/bin" "$work/tree/build/default/host" \
  "$work/tree/build/default/sample"
cp "$source_dir"/scripts/{run,test,fuzz} "$work/tree/scripts/"
printf '#!/usr/bin/env bash\n' >"$work/tree/scripts/setup-deps"
for tool in cmake ctest; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"$RECORD"\n' "$tool" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
printf '#!/usr/bin/env bash\n' >"$work/tree/build/default/host/mvhost"
chmod +x "$work/tree/build/default/host/mvhost"
export PATH="$work/bin:$PATH"

failures=0
# The jobs of every recorded build and test line, one a line.
jobs_of() {
  grep -E -- '--build|^ctest' "$RECORD" | sed -E 's/.*--parallel ([^ ]+).*/\1/' | sort -u
}
check() {
  local name=$1 expected=$2
  local got
  got=$(jobs_of)
  if [ "$got" != "$expected" ]; then
    echo "FAILED: $name: jobs \"$got\", expected \"$expected\"" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

for script in run test; do
  export RECORD="$work/$script-set.log"
  : >"$RECORD"
  CMAKE_BUILD_PARALLEL_LEVEL=2 CI=true FUZZ_SECONDS=1 bash "$work/tree/scripts/$script" >/dev/null
  check "$script with CMAKE_BUILD_PARALLEL_LEVEL=2" 2

  export RECORD="$work/$script-unset.log"
  : >"$RECORD"
  env -u CMAKE_BUILD_PARALLEL_LEVEL CI=true FUZZ_SECONDS=1 bash "$work/tree/scripts/$script" >/dev/null
  check "$script without CMAKE_BUILD_PARALLEL_LEVEL" "$(nproc)"
done

[ "$failures" -eq 0 ]
