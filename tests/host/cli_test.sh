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

# Targets that are not a regular file, the test's own (a FIFO, a folder, a
# file where a folder is wanted).
mkfifo "$out/fifo"; mkdir "$out/folder"; touch "$out/file"
# (The folders a pack refuses get a connection that cannot be made: a
# refusal that failed would stop there, before writing anything.)
nowhere="--conninfo host=/nonexistent --company 1 --month 03/2026"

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
2|--batch --pdf "$out/fifo" $nowhere|--pdf: $out/fifo existe e não é um arquivo comum
2|--batch --pdf "$out/x.pdf" --csv "$out/folder" $nowhere|--csv: $out/folder existe e não é um arquivo comum
2|--batch --pdf "$out/fifo" $nowhere --language 3|--pdf: $out/fifo exists and is not a regular file
2|--pack "$out/file" $nowhere|--pack: $out/file existe e não é uma pasta
2|--pack / $nowhere|--pack: / é a pasta raiz;
2|--pack /etc/ $nowhere|--pack: /etc é uma pasta do próprio sistema;
2|--pack "$out/../../usr" $nowhere --language 3|--pack: /usr is one of the system's own folders;
2|--pack /var/lib/.. $nowhere --language 2|--pack: /var es una carpeta del propio sistema;
2|--pack "$HOME" $nowhere|--pack: $HOME é a pasta pessoal do usuário;
1|--company 1|não há tela (DISPLAY) onde abrir a janela
1|--company 1 --language 3|no display (DISPLAY) to open the window on
CASES
# Words of English a Portuguese message must not hold. The names a message
# quotes are taken out first: options (--month), settings ([role]
# kovra_user_password) and libpq's own line.
english="the cannot not does exist exists folder directory file settings password missing invalid error failed
unknown option such denied permission is has written day month date connection server running write read role"
english_in() { # file
  local word found=""
  grep -v '^  libpq: ' "$1" | sed -E 's/--?[a-z][a-z-]*//g; s/\[[a-z]+\] [a-z_]+//g' >"$out/prose"
  for word in $english; do
    grep -qiw -- "$word" "$out/prose" && found+=" $word"
  done
  printf '%s' "$found"
}

# Files and folders the cases below use.
: >"$out/plain"
mkdir -p "$out/pasta-de-ajustes" "$out/empty-pack"
printf '[database]\nuser_name=kovra_app\n' >"$out/semsenha.conf"
printf '[role]\nkovra_user_password=X\n[module]\ntime_zone=America/Sao_Paulo\n' >"$out/role.conf"

# The "=" form of every option with a value, the single-dash mistake, and
# the messages of the settings, the system and libpq in the user's language.
# status|environment (NAME=VALUE ...)|arguments|texts, as above. A window
# must never be tried for a pack or a check (DISPLAY=:99 has no server).
while IFS='|' read -r expected environment args texts; do
  eval "set -- $args"
  eval "vars=($environment)"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR -u KOVRA_CONNINFO -u PGSERVICE \
    "${vars[@]}" "$host" "$@" >"$out/stdout" 2>"$out/stderr"
  status=$?
  cat "$out/stdout" "$out/stderr" >"$out/all"
  [ "$status" = "$expected" ] || { fail "status $status, expected $expected for: $environment $args"; sed 's/^/  output: /' "$out/all"; continue; }
  IFS=';' read -ra wanted <<<"$texts"
  for text in "${wanted[@]}"; do
    grep -qF -- "$text" "$out/all" || { fail "no '$text' for: $environment $args"; sed 's/^/  output: /' "$out/all"; }
  done
  case " $* " in
  *" --language 2 "* | *" --language 3 "* | *" --language=2 "* | *" --language=3 "*) ;;
  *)
    words=$(english_in "$out/all")
    [ -z "$words" ] || { fail "English ($words) in Portuguese for: $environment $args"; sed 's/^/  output: /' "$out/all"; }
    ;;
  esac
done <<CASES
2|KOVRA_SETTINGS=$out/none.conf|--pack="$out/p" --month=03/2026 --company=1|o arquivo de configurações $out/none.conf não existe
2|KOVRA_SETTINGS=$out/none.conf DISPLAY=:99|--pack="$out/p" --month=03/2026|o arquivo de configurações $out/none.conf não existe
2|KOVRA_SETTINGS=$out/none.conf DISPLAY=:99|--verify-pack="$out/empty-pack"|não tem SHA256SUMS
2|DISPLAY=:99|--verify-pack="$out/plain"|não é uma pasta
2||--batch --pdf="$out/x.pdf" --from=2026-03-01|--from: não é uma data escrita dd/mm/aaaa: 2026-03-01
2||--batch --pdf="$out/x.pdf" --map=xyz|--map: mapa desconhecido xyz
2||--batch --pdf="$out/x.pdf" --month=2026-03|--month: não é um mês escrito mm/aaaa: 2026-03
2||--batch --pdf="$out/x.pdf" --line=abc|--line abc: não é um número inteiro: abc
2||--batch --pdf="$out/x.pdf" --situation=fechados|--situation fechados: esperado um de abertos, encerrados: fechados
2||--language=4|--language deve ser 1, 2 ou 3
2||--batch --pdf="$out/x.pdf" --company=x|--company deve ser um número
2||--batch --pdf="$out/x.pdf" --set=NumLote|--set precisa de NOME=VALOR: NumLote
2||--pack=|--pack precisa de um nome, não de um texto vazio
2||--verify-pack=|--verify-pack precisa de um nome, não de um texto vazio
2||--verify-pack="$out/p" --corrections=|--corrections precisa de um nome, não de um texto vazio
2||--verify-pack="$out/p" --corrections "$out/c.txt"|--corrections: $out/c.txt não termina em .pdf
2||--verify-pack="$out/p" --corrections "$out/c.txt" --language 3|--corrections: $out/c.txt does not end in .pdf
2||--batch --pdf "$out/x.pdf" --corrections "$out/c.pdf"|--corrections não é uma opção de --batch
2||--pack "$out/p" --month 03/2026 --corrections "$out/c.pdf"|--corrections não é uma opção de --pack
2||-batch --pdf "$out/x.pdf"|-batch: as opções longas começam com dois traços: --batch
2||--language 3 -batch|-batch: long options begin with two dashes: --batch
2||-verify-pack="$out/p"|-verify-pack=$out/p: as opções longas começam com dois traços: --verify-pack
2||-xyz|-xyz: opção desconhecida
2||--batch --pdf "$out/x.pdf" --from 31/02/2026|--from: o dia 31/02/2026 não existe
2||--batch --pdf "$out/x.pdf" --from 01/02/2026 --to=29/02/2026|--to: o dia 29/02/2026 não existe
2||--pack "$out/p" --from 31/04/2026 --language 3|--from: the day 31/04/2026 does not exist
2||--batch --pdf "$out/x.pdf" --month 13/2026|--month: o mês 13/2026 não existe
2||--pack="$out/plain" --month 03/2026|--pack: $out/plain existe e não é uma pasta
2||--pack="$out/plain" --month 03/2026 --language 3|--pack: $out/plain exists and is not a folder
2|KOVRA_SETTINGS=$out/pasta-de-ajustes|--batch --pdf "$out/x.pdf" --from 01/03/2026|o arquivo de configurações $out/pasta-de-ajustes é uma pasta
2|KOVRA_SETTINGS=$out/pasta-de-ajustes|--batch --pdf "$out/x.pdf" --from 01/03/2026 --language 3|the settings file $out/pasta-de-ajustes is a folder
2|KOVRA_SETTINGS=$out/semsenha.conf|--batch --pdf "$out/x.pdf" --from 01/03/2026|o arquivo de configurações $out/semsenha.conf não tem [role] kovra_user_password
2|KOVRA_SETTINGS=$out/semsenha.conf|--batch --pdf "$out/x.pdf" --from 01/03/2026 --language 2|el archivo de configuración $out/semsenha.conf no tiene [role] kovra_user_password
2|KOVRA_SETTINGS=$out/none.conf|--batch --pdf "$out/x.pdf" --from 01/03/2026 --conninfo "host=$out port=1"|o arquivo de configurações $out/none.conf não existe
1|KOVRA_SETTINGS=$out/role.conf|--batch --pdf "$out/x.pdf" --from 01/03/2026 --conninfo "host=$out port=1"|não foi possível conectar ao banco de dados: o servidor do banco de dados não está rodando;  libpq: 
1|KOVRA_SETTINGS=$out/role.conf|--batch --pdf "$out/x.pdf" --from 01/03/2026 --conninfo "host=$out port=1" --language 3|cannot reach the database: the database server is not running
1|KOVRA_SETTINGS=$out/role.conf PGSERVICEFILE=$out/plain|--batch --pdf "$out/x.pdf" --from 01/03/2026 --conninfo "service=nenhum"|não foi possível conectar ao banco de dados: o serviço não está definido no pg_service.conf
1|KOVRA_SETTINGS=$out/role.conf PGSERVICEFILE=$out/plain PGSERVICE=nenhum|--batch --pdf "$out/x.pdf" --from 01/03/2026|o serviço não está definido no pg_service.conf
1|KOVRA_SETTINGS=$out/role.conf|--batch --pdf "$out/x.pdf" --from 01/03/2026 --conninfo "port=abc host=$out"|não foi possível conectar ao banco de dados: o texto de conexão não é válido
CASES

# --version is the program's name and version alone, without a display too.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$host" --version >"$out/stdout" 2>&1
status=$?
[ "$status" = 0 ] && [ "$(cat "$out/stdout")" = "kovra-host $version" ] || fail "--version: status $status, $(cat "$out/stdout")"
[ ! -e "$out/p" ] && [ ! -e "$out/x.pdf" ] || fail "a refused command line wrote files"
[ -f "$out/plain" ] && [ ! -s "$out/plain" ] || fail "a pack onto a plain file changed the file"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "command line: all passed"
