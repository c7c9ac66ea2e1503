#!/usr/bin/env bash
# The bash completion of kovra-host: its lists of options, of options
# without a value and of maps are those of `kovra-host --help`, and the
# completion offers what each place of a command line takes.
# Usage: completion_test.sh <kovra-host> <completion file>
set -u
host=$1 completion=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$host" --language 3 --help >"$work/help" 2>&1 ||
  { echo "FAIL: kovra-host --help: $(cat "$work/help")"; exit 1; }
# An option line: "  [-x, ]--name[ <value>]   text".
help_options=$(sed -nE 's/^  (-[a-zA-Z?], )?(--[a-z][a-z0-9-]*)( <[^>]*>)?( |$).*/\2/p' "$work/help" | sort)
help_flags=$(sed -nE 's/^  (-[a-zA-Z?], )?(--[a-z][a-z0-9-]*)( {2,}.*|$)/\2/p' "$work/help" | sort)
help_maps=$(sed -nE 's/^Mapa?s \(--map\): (.*)\.$/\1/p' "$work/help" | tr -d ' ' | tr ',' '\n' | sort)
[ "$(wc -l <<<"$help_options")" -gt 10 ] && [ -n "$help_maps" ] || { echo "FAIL: the help could not be read:"; cat "$work/help"; exit 1; }

# shellcheck source=/dev/null
. "$completion"
listed() { tr -s ' \n' '\n\n' <<<"$1" | sed '/^$/d' | sort; }
compare() { # what help-list completion-list
  local missing extra
  missing=$(comm -23 <(echo "$2") <(echo "$3") | tr '\n' ' ')
  extra=$(comm -13 <(echo "$2") <(echo "$3") | tr '\n' ' ')
  [ -z "$missing" ] || fail "$1 of --help not in the completion: $missing"
  [ -z "$extra" ] || fail "$1 of the completion not in --help: $extra"
}
compare options "$help_options" "$(listed "$_kovra_host_options")"
compare "options without a value" "$help_flags" "$(listed "$_kovra_host_flags")"
compare maps "$help_maps" "$(listed "$_kovra_host_maps")"

# What the completion offers: the words typed so far (the last one being
# completed; bash splits "--map=v" into "--map", "=", "v"), then what it
# must offer, sorted, space-separated.
mkdir -p "$work/files/pacote-2026-03" "$work/files/pacotes"
touch "$work/files/mapa.pdf" "$work/files/mapa.csv" "$work/files/notas.txt" "$work/files/kovra_sigsif.so"
f=$work/files
cases=(
  "--ma|--map"
  "--verify|--verify-pack"
  "--map v|vendas-interestaduais vendas-internacionais"
  "--map = rec|recebimento-importacao recebimento-interestadual"
  "--map =|$(tr '\n' ' ' <<<"$help_maps" | sed 's/ $//')"
  "--batch --map ab|abate"
  "--language |1 2 3"
  "--language = 3|3"
  "--production-kind m|manual"
  "--situation a|abertos"
  "--type |A C E N R X"
  "--pack $f/p|$f/pacote-2026-03 $f/pacotes"
  "--verify-pack = $f/pacote-|$f/pacote-2026-03"
  "--sample $f/p|$f/pacote-2026-03 $f/pacotes"
  "--packs $f/pacote-2026-03,$f/pacote-|$f/pacote-2026-03,$f/pacote-2026-03"
  "--packs $f/pacote-2026-03,$f/pacotes,$f/pacotes|$f/pacote-2026-03,$f/pacotes,$f/pacotes"
  "--qua|--quarter"
  "--seed |"
  "--pdf $f/|$f/mapa.pdf $f/pacote-2026-03 $f/pacotes"
  "--csv $f/m|$f/mapa.csv"
  "--module $f/k|$f/kovra_sigsif.so"
  "--from |"
  "--company 1 --non|--non-modal"
  "--batch --ord|--order-by-municipality"
  "--leftovers --lef|--leftovers"
)
for c in "${cases[@]}"; do
  typed=${c%%|*} expected=${c#*|}
  read -r -a words <<<"$typed"
  [[ $typed == *' ' ]] && words+=("")
  COMP_WORDS=(kovra-host "${words[@]}")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kovra_host 2>/dev/null
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$expected" ] || fail "'kovra-host $typed' offers '$got', expected '$expected'"
done

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "completion: all checks passed"
