#!/usr/bin/env bash
# The whole game played over and over under AddressSanitizer + UBSan:
#
#   scripts/soak.sh RUNS [--kills K] [--jobs J] [--first-seed S] [--build asan|dev] [--out DIR]
#
# RUNS sessions of skyswing-soak (the opening, the consent question, runs
# with deaths, continues by video and gem, end panels, retries, home, a
# language switch, a gift, a character bought, now and then a data reset),
# split over J processes (default 8). It fails on a sanitizer report, a leak,
# a crash, an error line in the log, a stored value outside its range, heap
# that grows from session to session, a store file the reference serialiser
# (../shared/nrbf/reference-check) cannot read, or a ".damaged" file.
#
# Then K sessions (default 0) are killed with SIGKILL at a random moment:
# every store file left must be, byte for byte, one of the contents the same
# session played to its end wrote to that file (every write is kept), the reference serialiser must read it, no
# ".damaged" file may appear, and the next launch of the game over the
# folder must run through the opening without an error line.
#
# Results and the folders of failed checks stay in DIR (default build/soak).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

runs="${1:-}"
[[ "$runs" =~ ^[0-9]+$ ]] || { echo "usage: scripts/soak.sh RUNS [--kills K] [--jobs J] [--first-seed S] [--build asan|dev] [--out DIR]" >&2; exit 2; }
shift
kills=0 jobs=8 first=1 preset=asan out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --first-seed) first="$2"; shift 2 ;;
    --build) preset="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
out="${out:-$root/build/soak}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j8 --target skyswing-soak skyswing skyswing-store >/dev/null
bin="${SOAK_BIN:-$root/build/$preset/src/app}"  # SOAK_BIN: binaries copied aside, for long runs beside rebuilds
reference="$root/../shared/nrbf/reference-check"
# SOAK_ASSETS: a copy of assets/ the sessions read, for long runs beside merges.
assets=(); [ -n "${SOAK_ASSETS:-}" ] && assets=(--assets "$SOAK_ASSETS")
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=23"
export LSAN_OPTIONS="exitcode=23"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
sanitizer_report='ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)Sanitizer'
failed=0
fail() { echo "soak: FAIL: $*" >&2; failed=1; }

# Every store file in the folders given reads back with the reference
# serialiser, and none was set aside as damaged.
check_stores() {
  local damaged
  damaged="$(find "$@" -name '*.damaged*' 2>/dev/null | head -5)"
  [ -z "$damaged" ] || fail "damaged store files: $damaged"
  if [ -x "$reference" ] && command -v mono >/dev/null; then
    local list
    list="$(find "$@" -maxdepth 2 -type f \( -name '*IntData' -o -name '*BoolData' -o -name '*StringData' -o -name '*FloatData' \) 2>/dev/null)"
    [ -z "$list" ] && return 0
    if ! printf '%s\n' "$list" | xargs -r -n 500 "$reference" kinds > "$out/reference.txt" 2>&1; then
      fail "the reference serialiser cannot read: $(grep -m5 'error' "$out/reference.txt")"
    fi
    echo "soak: $(printf '%s\n' "$list" | wc -l) store files read back with the reference serialiser"
  elif [ "${CI:-}" = true ]; then
    fail "no reference serialiser (../shared/nrbf/reference-check and mono)"
  else
    echo "soak: no reference serialiser here; store files not cross-read"
  fi
}

# --- the soak ---
if [ "$runs" -gt 0 ]; then
rm -rf "$out/keep" "$out"/job-*.txt "$out"/job-*.err
start=$SECONDS
per=$(( (runs + jobs - 1) / jobs ))
pids=()
for ((j = 0; j < jobs; j++)); do
  s=$(( first + j * per ))
  n=$(( per < runs - j * per ? per : runs - j * per ))
  [ "$n" -gt 0 ] || break
  "$bin/skyswing-soak" "${assets[@]}" --runs "$n" --first-seed "$s" --keep "$out/keep" \
    > "$out/job-$j.txt" 2> "$out/job-$j.err" &
  pids+=("$!")
done
for ((j = 0; j < ${#pids[@]}; j++)); do
  if ! wait "${pids[$j]}"; then fail "soak job $j ended badly (see $out/job-$j.txt, .err)"; fi
  if grep -Eq "$sanitizer_report" "$out/job-$j.err"; then fail "sanitizer report in job $j: $(grep -Em3 "$sanitizer_report" "$out/job-$j.err")"; fi
  grep -E "PROBLEMS|stopped|grew|FAIL" -A3 "$out/job-$j.txt" | head -20 >&2 || true
done
cat "$out"/job-*.txt | awk '/^sessions/ { s += $2; r += $6; c += $8 } END { printf "soak: %d sessions, %d reached a run, %d continues\n", s, r, c }'
grep -h "heap in use" "$out"/job-*.txt || true
echo "soak: $runs sessions in $((SECONDS - start)) s ($preset build, $jobs processes)"
check_stores "$out/keep"
fi

# --- sessions killed at random moments ---
if [ "$kills" -gt 0 ]; then
  kstart=$SECONDS
  rm -rf "$out/kill"
  mkdir -p "$out/kill"
  history="$out/kill/history"
  # The same sessions played to their end, every store content kept.
  "$bin/skyswing-soak" "${assets[@]}" --runs "$kills" --first-seed "$first" --history "$history" --quiet > "$out/kill/history.txt" 2>&1 ||
    fail "the kill soak's reference sessions (see $out/kill/history.txt)"
  # How long a session takes here (the longest of three), to spread the kills over it.
  span_ms=0
  for ((i = 0; i < 3 && i < kills; i++)); do
    t0=$(date +%s%N)
    "$bin/skyswing-soak" "${assets[@]}" --runs 1 --first-seed "$((first + i))" --quiet > /dev/null 2>&1 || true
    t=$(( ($(date +%s%N) - t0) / 1000000 ))
    [ "$t" -gt "$span_ms" ] && span_ms=$t
  done
  killed=0 early=0 kept=0 relaunched=0 tempfiles=0
  for ((i = 0; i < kills; i++)); do
    seed=$(( first + i ))
    dir="$out/kill/s$seed"
    "$bin/skyswing-soak" "${assets[@]}" --runs 1 --first-seed "$seed" --keep "$dir" --quiet > "$dir.log" 2>&1 &
    pid=$!
    sleep "$(awk -v r="$RANDOM" -v s="$span_ms" 'BEGIN { printf "%.3f", (r / 32767.0) * s / 1000.0 }')"
    if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); else early=$((early + 1)); fi
    wait "$pid" 2>/dev/null || true
    files="$dir/seed-$seed"
    [ -d "$files" ] || { rm -rf "$dir" "$dir.log"; continue; }
    tempfiles=$(( tempfiles + $(find "$files" -maxdepth 1 -name '*.tmp*' | wc -l) ))
    bad=""
    for f in "$files"/files*Data; do
      [ -f "$f" ] || continue
      kept=$((kept + 1))
      name="$(basename "$f")"
      match=""
      for v in "$history/seed-$seed/$name".*; do
        if [ -f "$v" ] && cmp -s "$f" "$v"; then match=1; break; fi
      done
      [ -n "$match" ] || bad="$bad $name(not a content the session wrote)"
      "$bin/skyswing-store" dump "$f" > /dev/null 2>&1 || bad="$bad $name(unreadable)"
    done
    # The next launch goes on from what was left.
    if "$bin/skyswing" "${assets[@]}" --headless --scene Splash --frames 1000 --data-dir "$files/files" > "$dir.next" 2>&1; then
      if grep -Eiq 'cannot|error|fail|damaged' "$dir.next"; then bad="$bad next-launch-error-line"; fi
      grep -q '^Scene Loading' "$dir.next" || bad="$bad next-launch-stuck"
      relaunched=$((relaunched + 1))
    else
      bad="$bad next-launch-failed"
    fi
    if [ -n "$bad" ]; then
      fail "killed session $seed:$bad (kept in $dir)"
    else
      rm -rf "$dir" "$dir.log" "$dir.next"
    fi
  done
  check_stores "$out/kill"
  echo "soak: $kills sessions, $killed killed mid-session ($early ended first), $kept store files left, all checked; $relaunched next launches; $tempfiles temporary files left by the kills; $((SECONDS - kstart)) s"
fi

if [ "$failed" -ne 0 ]; then echo "soak: FAILED" >&2; exit 1; fi
echo "soak: ok"
