#!/usr/bin/env bash
# How the engine's whole process grows with its input: generates the texts
# that once made it quadratic or greedy (syllables with above-lines texts,
# many such texts in one syllable, clef changes, bars with no notes between,
# translations, lone asterisks, a real chant's body repeated up to 4 MB),
# draws each with the command-line renderer and reports the elapsed time, the CPU time and the largest resident
# memory (/usr/bin/time -v). Every case must grow linearly with its length.
#   bench/engine-scaling.sh [RENDERER] [CASE...]
# RENDERER defaults to build/cli/neumora-render; CASE is a name from the list
# below (all when none is given). Text is measured with the fixed measurer, so
# that the figures show the engine and not the installed fonts.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
renderer="${1:-$root/build/cli/neumora-render}"
shift || true
[ -x "$renderer" ] || { echo "no renderer at $renderer (build first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

header=$'name: scaling;\n%%\n'
hymn="$root/tests/fixtures/sample-hymn.gabc"
# The sample hymn's body, without its header.
body="$(sed '1,/^%%/d' "$hymn")"

# repeat TEXT COUNT: TEXT written COUNT times.
repeat() { awk -v s="$1" -v n="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s", s }'; }

# make CASE FILE: writes the input of CASE to FILE.
make_input() {
  local name="$1" file="$2"
  {
    printf '%s' "$header"
    case "$name" in
    alt-syllable-*) printf '(c4)a'; repeat '<alt>x</alt>' "${name#alt-syllable-}"; printf '(f)' ;;
    translations-syllable-*) printf '(c4)a'; repeat '[x]' "${name#translations-syllable-}"; printf '(f)' ;;
    alt-*) printf '(c4)'; repeat 'a<alt>x</alt>(f) ' "${name#alt-}" ;;
    clefs-*) repeat '(c4)(c3)' "$(( ${name#clefs-} / 2 ))" ;;
    bars-*) printf '(c4)'; repeat '(:)' "${name#bars-}" ;;
    z0-*) printf '(c4)'; repeat '(z0)' "${name#z0-}" ;;
    translations-*) printf '(c4)'; repeat 'a[x](f) ' "${name#translations-}" ;;
    asterisks-*) printf '(c4)'; repeat 'a*' "${name#asterisks-}"; printf '(f)' ;;
    hymn-*MB)
      local target="${name#hymn-}"
      target=$(( ${target%MB} * 1024 * 1024 ))
      local copies=$(( target / (${#body} + 1) + 1 ))
      repeat "$body"$'\n' "$copies" ;;
    hymn-*) repeat "$body"$'\n' "${name#hymn-}" ;;
    *) echo "unknown case $name" >&2; return 1 ;;
    esac
  } > "$file"
}

cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  cases=(hymn-1 hymn-2 hymn-4 hymn-8 hymn-64 hymn-128
         alt-6250 alt-12500 alt-25000 alt-50000
         alt-syllable-6250 alt-syllable-12500 alt-syllable-25000 alt-syllable-50000
         translations-syllable-12500 translations-syllable-50000
         clefs-100000 bars-50000 z0-50000
         translations-12500 translations-25000 translations-50000
         asterisks-25000 asterisks-50000 asterisks-100000
         hymn-1MB hymn-2MB hymn-4MB)
fi

printf '%-20s %10s %10s %10s %12s %12s\n' case "input KB" "elapsed s" "CPU s" "max RSS MB" "RSS/input"
for name in "${cases[@]}"; do
  input="$work/$name.gabc"
  make_input "$name" "$input" || exit 2
  bytes=$(stat -c %s "$input")
  /usr/bin/time -v "$renderer" "$input" --measure fixed -o "$work/out.svg" 2> "$work/time" > /dev/null
  status=$?
  elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$work/time")
  cpu=$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { printf "%.2f", u + s }' "$work/time")
  rss=$(awk -F': ' '/Maximum resident/ { printf "%.1f", $2 / 1024 }' "$work/time")
  perbyte=$(awk -v r="$rss" -v b="$bytes" 'BEGIN { printf "%.0f", r * 1048576 / b }')
  [ "$status" -eq 0 ] || elapsed="failed($status)"
  printf '%-20s %10.1f %10s %10s %12s %12s\n' "$name" "$(awk -v b="$bytes" 'BEGIN { print b / 1024 }')" \
    "$elapsed" "$cpu" "$rss" "$perbyte"
done
