#!/usr/bin/env bash
# The command line as a new user meets it, on a machine without a display:
# help and version, the refusals of a map name, a date or a month written
# another way, each in the three languages. None of these needs the database.
set -u
host=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

maps="abate recebimento-interestadual recebimento-importacao vendas-interestaduais vendas-internacionais producao estoque listagem"

# status|arguments|texts the output must hold, separated by ';'. MAPS stands
# for every map name, STATUSES for a line per exit status 0 to 4.
while IFS='|' read -r expected args texts; do
  eval "set -- $args"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "$host" "$@" >"$out/stdout" 2>"$out/stderr"
  status=$?
  cat "$out/stdout" "$out/stderr" >"$out/all"
  [ "$status" = "$expected" ] || { fail "status $status, expected $expected for: $args"; sed 's/^/  output: /' "$out/all"; continue; }
  IFS=';' read -ra wanted <<<"$texts"
  for text in "${wanted[@]}"; do
    case $text in
    MAPS)
      for map in $maps; do
        grep -qw -- "$map" "$out/all" || fail "'$map' is not named for: $args"
      done
      ;;
    STATUSES)
      for n in 0 1 2 3 4; do
        grep -Eq "^ +$n  [^ ]" "$out/stdout" || fail "no line for exit status $n for: $args"
      done
      ;;
    *)
      grep -qF -- "$text" "$out/all" || { fail "no '$text' for: $args"; sed 's/^/  output: /' "$out/all"; }
      ;;
    esac
  done
done <<CASES
0|--help|MAPS;STATUSES;Status de saída:;--verify-pack <pasta>;Idioma das telas e mensagens
0|-h --language 3|MAPS;STATUSES;Exit status:;--verify-pack <dir>;Language of the screens and messages
0|--language=2 --help|MAPS;STATUSES;Estado de salida:;--verify-pack <carpeta>;Idioma de las pantallas y mensajes
2|--batch --map xyz --pdf "$out/x.pdf"|--map: mapa desconhecido xyz; os mapas são:;MAPS
2|--batch --map xyz --pdf "$out/x.pdf" --language 2|--map: mapa desconocido xyz; los mapas son:;MAPS
2|--batch --map xyz --pdf "$out/x.pdf" --language 3|--map: unknown map xyz; the maps are:;MAPS
2|--batch --from 2026-03-01 --pdf "$out/x.pdf"|--from: não é uma data escrita dd/mm/aaaa: 2026-03-01
2|--batch --from 01/03/2026 --to 1/4/2026 --pdf "$out/x.pdf"|--to: não é uma data escrita dd/mm/aaaa: 1/4/2026
2|--batch --from 32/03/2026 --pdf "$out/x.pdf"|Data Inicial ou Data Final Inválida!;--from: o dia 32/03/2026 não existe
2|--pack "$out/p" --from 2026-03-01 --language 2|--from: no es una fecha escrita dd/mm/aaaa: 2026-03-01
2|--pack "$out/p" --from 03/01/26 --language 3|--from: not a date written dd/mm/yyyy: 03/01/26
2|--batch --month 2026-03 --pdf "$out/x.pdf"|--month: não é um mês escrito mm/aaaa: 2026-03
2|--pack "$out/p" --month 3/2026 --language 3|--month: not a month written mm/yyyy: 3/2026
2|--pack "$out/p" --month 03/2026 --to 31/03/2026|--month dá o período inteiro: não vai com --from nem --to
2|--language 4|--language deve ser 1, 2 ou 3
2|--pdf "$out/x.pdf" --language 2|--pdf es una opción de --batch o --pack
2|--pack "$out/p" --month 03/2026 --pdf "$out/x.pdf" --language 3|--pdf is not an option of --pack
1|--company 1|não há tela (DISPLAY) onde abrir a janela
1|--company 1 --language 3|no display (DISPLAY) to open the window on
CASES
# --version is the program's name and version alone, without a display too.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$host" --version >"$out/stdout" 2>&1
status=$?
[ "$status" = 0 ] && [ "$(cat "$out/stdout")" = "kovra-host $version" ] || fail "--version: status $status, $(cat "$out/stdout")"
[ ! -e "$out/p" ] && [ ! -e "$out/x.pdf" ] || fail "a refused command line wrote files"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "command line: all passed"
