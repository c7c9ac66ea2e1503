<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>BatchOptions</name>
    <message>
        <source>não é um número inteiro: %1</source>
        <translation>not a whole number: %1</translation>
    </message>
    <message>
        <source>não é auto nem manual: %1</source>
        <translation>not auto or manual: %1</translation>
    </message>
    <message>
        <source>esperado um de %1: %2</source>
        <translation>expected one of %1: %2</translation>
    </message>
    <message>
        <source>Mapa de abate: id da linha de produção (padrão 0, todas).</source>
        <translation>Slaughter map: production line id (default 0, all).</translation>
    </message>
    <message>
        <source>Mapa de abate: ordena os lotes de cada dia por município.</source>
        <translation>Slaughter map: order the lots of each day by municipality.</translation>
    </message>
    <message>
        <source>Grupo SIF (código de inspeção; padrão 0, todos).</source>
        <translation>SIF group (inspection code; default 0, all).</translation>
    </message>
    <message>
        <source>Categoria SIF (padrão 0, todas).</source>
        <translation>SIF category (default 0, all).</translation>
    </message>
    <message>
        <source>Listagem de produtos: categoria SIF (padrão 99999; 0, todas).</source>
        <translation>Product listing: SIF category (default 99999; 0, all).</translation>
    </message>
    <message>
        <source>Listagem de produtos: grupo SIF (padrão 0, todos).</source>
        <translation>Product listing: SIF group (default 0, all).</translation>
    </message>
    <message>
        <source>Listagem de produtos: também os produtos com grupo SIF em branco.</source>
        <translation>Product listing: also the products whose SIF group is blank.</translation>
    </message>
    <message>
        <source>Mapas de vendas: destino, a sigla de um estado (interestadual) ou o id de um país (internacional); padrão todos.</source>
        <translation>Sales maps: destination, a state code (interstate) or a country id (international); default all.</translation>
    </message>
    <message>
        <source>Mapa de produção: o tipo de produção, &quot;auto&quot; (Automática, padrão) ou &quot;manual&quot;.</source>
        <translation>Production map: the production kind, &quot;auto&quot; (Automática, default) or &quot;manual&quot;.</translation>
    </message>
    <message>
        <source>Mapa de produção: número do lote (padrão 0, todos).</source>
        <translation>Production map: lot number (default 0, all).</translation>
    </message>
    <message>
        <source>Mapa de produção: família de produtos (padrão 0, todas).</source>
        <translation>Production map: product family (default 0, all).</translation>
    </message>
    <message>
        <source>Mapa de produção: família de rendimento (padrão 0, todas).</source>
        <translation>Production map: yield family (default 0, all).</translation>
    </message>
    <message>
        <source>Mapa de produção: grupo de produtos da família (padrão 0, todos).</source>
        <translation>Production map: product group of the family (default 0, all).</translation>
    </message>
    <message>
        <source>Mapa de produção: código da linha de venda (padrão 0, todas).</source>
        <translation>Production map: sales line code (default 0, all).</translation>
    </message>
    <message>
        <source>Mapa de produção: tabela de ordem de produção (padrão 0, todas).</source>
        <translation>Production map: production order table (default 0, all).</translation>
    </message>
    <message>
        <source>Mapa de produção: somente estas linhas de produção.</source>
        <translation>Production map: only these production lines.</translation>
    </message>
    <message>
        <source>Mapa de produção: deixa de fora estas linhas de produção.</source>
        <translation>Production map: leave out these production lines.</translation>
    </message>
    <message>
        <source>Mapa de produção: deixa de fora estes grupos SIF.</source>
        <translation>Production map: leave out these SIF groups.</translation>
    </message>
    <message>
        <source>Mapa de produção: mostra a coluna de sobras (&quot;Visualizar Sobras&quot;).</source>
        <translation>Production map: show the leftover column (&quot;Visualizar Sobras&quot;).</translation>
    </message>
    <message>
        <source>Mapas de recebimento: recepções ainda abertas (abertos) ou encerradas (encerrados). Repetível; quando dada, ficam marcadas exatamente as situações listadas (padrão: só encerrados).</source>
        <translation>Receiving maps: receptions still open (abertos) or closed (encerrados). Repeatable; when given, exactly the listed situations are ticked (default: closed only).</translation>
    </message>
    <message>
        <source>Mapas de recebimento: tipo de recepção E (transferência de produto), N (retorno de estoque), X (transferência triangular), C (compra), A (retorno de armazenagem), R (produto rastreado). Repetível; quando dada, ficam marcados exatamente os tipos listados (padrão: os seis).</source>
        <translation>Receiving maps: reception type E (product transfer), N (stock return), X (triangular transfer), C (purchase), A (storage return), R (traced product). Repeatable; when given, exactly the listed types are ticked (default: all six).</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>a tela não tem controle chamado %1</source>
        <translation>the screen has no control named %1</translation>
    </message>
    <message>
        <source>%1 está desabilitado</source>
        <translation>%1 is disabled</translation>
    </message>
    <message>
        <source>%1 não é uma caixa de marcação</source>
        <translation>%1 is not a check box</translation>
    </message>
    <message>
        <source>%1 é uma caixa de marcação: use --tick ou --untick</source>
        <translation>%1 is a check box: use --tick or --untick</translation>
    </message>
    <message>
        <source>o dia %1 não existe</source>
        <translation>the day %1 does not exist</translation>
    </message>
    <message>
        <source>não é uma data escrita dd/mm/aaaa: %1</source>
        <translation>not a date written dd/mm/yyyy: %1</translation>
    </message>
    <message>
        <source>%1 não oferece o item %2</source>
        <translation>%1 offers no item %2</translation>
    </message>
    <message>
        <source>%1 aceita números inteiros de até 15 dígitos: %2</source>
        <translation>%1 takes whole numbers of at most 15 digits: %2</translation>
    </message>
    <message>
        <source>%1 é somente leitura</source>
        <translation>%1 is read-only</translation>
    </message>
    <message>
        <source>não é um número que %1 aceita: %2</source>
        <translation>not a number %1 takes: %2</translation>
    </message>
    <message>
        <source>%1 aceita no máximo %2 caracteres</source>
        <translation>%1 takes at most %2 characters</translation>
    </message>
    <message>
        <source>%1 não é um campo que o modo em lote preenche</source>
        <translation>%1 is not a field batch mode can set</translation>
    </message>
    <message>
        <source>diálogo de impressão inesperado</source>
        <translation>unexpected print dialog</translation>
    </message>
    <message>
        <source>janela inesperada: %1</source>
        <translation>unexpected window: %1</translation>
    </message>
    <message>
        <source>--map: mapa desconhecido %1; os mapas são: %2</source>
        <translation>--map: unknown map %1; the maps are: %2</translation>
    </message>
    <message>
        <source>a consulta do mapa não está aberta</source>
        <translation>the map&apos;s query is not open</translation>
    </message>
    <message>
        <source>%1 recusou o valor %2</source>
        <translation>%1 refused the value %2</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>nenhuma linha conhecida para o relatório %1</source>
        <translation>no rows known for the report %1</translation>
    </message>
</context>
<context>
    <name>Csv</name>
    <message>
        <source>linha %1: não foi possível ler: %2</source>
        <translation>line %1: cannot read: %2</translation>
    </message>
    <message>
        <source>linha %1: aspas dentro de um campo sem aspas ou depois de aspas de fechamento</source>
        <translation>line %1: a quote inside an unquoted field or after a closing quote</translation>
    </message>
    <message>
        <source>linha %1: texto depois de aspas de fechamento</source>
        <translation>line %1: text after a closing quote</translation>
    </message>
    <message>
        <source>linha %1: aspas que nunca se fecham</source>
        <translation>line %1: a quote is never closed</translation>
    </message>
</context>
<context>
    <name>DeploymentSettings</name>
    <message>
        <source>o arquivo de configurações %1 é uma pasta</source>
        <translation>the settings file %1 is a folder</translation>
    </message>
    <message>
        <source>não foi possível ler o arquivo de configurações %1: %2</source>
        <translation>cannot read the settings file %1: %2</translation>
    </message>
    <message>
        <source>as configurações foram lidas de %1, o lugar das versões anteriores; o lugar delas agora é %2 (da máquina) ou %3 (do usuário)</source>
        <translation>the settings were read from %1, where earlier versions kept them; their place now is %2 (the machine&apos;s) or %3 (the user&apos;s)</translation>
    </message>
    <message>
        <source>o arquivo de configurações %1 não existe</source>
        <translation>the settings file %1 does not exist</translation>
    </message>
    <message>
        <source>não há arquivo de configurações: nenhum de %1 existe</source>
        <translation>there is no settings file: none of %1 exists</translation>
    </message>
    <message>
        <source>(texto)</source>
        <translation>(text)</translation>
    </message>
    <message>
        <source>os arquivos de configurações %1 não têm [role] kovra_user_password</source>
        <translation>the settings files %1 have no [role] kovra_user_password</translation>
    </message>
    <message>
        <source>o arquivo de configurações %1 não tem [role] kovra_user_password</source>
        <translation>the settings file %1 has no [role] kovra_user_password</translation>
    </message>
</context>
<context>
    <name>DueDate</name>
    <message>
        <source>due_business_day deve ser um número inteiro de 1 a 23: %1</source>
        <translation>due_business_day must be a whole number from 1 to 23: %1</translation>
    </message>
    <message>
        <source>holidays: não é MM-DD, MM-DD/AAAA nem good-friday: %1</source>
        <translation>holidays: not MM-DD, MM-DD/YYYY or good-friday: %1</translation>
    </message>
</context>
<context>
    <name>HostSession</name>
    <message>
        <source>o servidor do banco de dados não está rodando ou não aceita conexões no endereço dado</source>
        <translation>the database server is not running or does not accept connections at the address given</translation>
    </message>
    <message>
        <source>a senha do usuário do banco de dados foi recusada (confira o passfile)</source>
        <translation>the database user&apos;s password was refused (check the passfile)</translation>
    </message>
    <message>
        <source>o servidor pediu uma senha e não há nenhuma (confira o passfile)</source>
        <translation>the server asked for a password and there is none (check the passfile)</translation>
    </message>
    <message>
        <source>o banco de dados não existe</source>
        <translation>the database does not exist</translation>
    </message>
    <message>
        <source>o usuário do banco de dados não existe</source>
        <translation>the database user does not exist</translation>
    </message>
    <message>
        <source>o nome do servidor é desconhecido</source>
        <translation>the server&apos;s name is unknown</translation>
    </message>
    <message>
        <source>o serviço não está definido no pg_service.conf</source>
        <translation>the service is not defined in pg_service.conf</translation>
    </message>
    <message>
        <source>o texto de conexão não é válido</source>
        <translation>the connection string is not valid</translation>
    </message>
    <message>
        <source>o servidor não respondeu a tempo</source>
        <translation>the server did not answer in time</translation>
    </message>
    <message>
        <source>o servidor não aceita mais conexões agora</source>
        <translation>the server accepts no more connections now</translation>
    </message>
    <message>
        <source>o servidor do banco de dados está iniciando ou parando</source>
        <translation>the database server is starting or stopping</translation>
    </message>
    <message>
        <source>o servidor não permite esta conexão (pg_hba.conf)</source>
        <translation>the server does not allow this connection (pg_hba.conf)</translation>
    </message>
</context>
<context>
    <name>HostSettings</name>
    <message>
        <source>a configuração [%1] %2 %3: %4</source>
        <translation>the setting [%1] %2 %3: %4</translation>
    </message>
    <message>
        <source>deve ser um número de minutos de 0.0167 (um segundo) a 1440 (um dia)</source>
        <translation>must be a number of minutes from 0.0167 (a second) to 1440 (a day)</translation>
    </message>
    <message>
        <source>deve ser uma duração como 10s ou 30min (unidades us, ms, s, min, h, d), no máximo 2147483647ms</source>
        <translation>must be a duration such as 10s or 30min (units us, ms, s, min, h, d), at most 2147483647ms</translation>
    </message>
    <message>
        <source>deve nomear um fuso horário que o sistema conhece, como America/Sao_Paulo</source>
        <translation>must name a time zone the system knows, such as America/Sao_Paulo</translation>
    </message>
    <message>
        <source>a seção [pack] das configurações: %1</source>
        <translation>the settings&apos; [pack] section: %1</translation>
    </message>
    <message>
        <source>a seção [pack] das configurações: holidays e due_business_day não deixam prazo em até um ano depois de %1</source>
        <translation>the settings&apos; [pack] section: holidays and due_business_day leave no due date within a year after %1</translation>
    </message>
</context>
<context>
    <name>LeftOutCheck</name>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>… (%1 caracteres)</source>
        <translation>… (%1 characters)</translation>
    </message>
</context>
<context>
    <name>OutputFiles</name>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>o PDF não foi gravado inteiro</source>
        <translation>the PDF was not written whole</translation>
    </message>
    <message>
        <source>o PDF não foi gravado inteiro (o disco está cheio?)</source>
        <translation>the PDF was not written whole (is the disk full?)</translation>
    </message>
    <message>
        <source>interrompido: nenhum arquivo gravado</source>
        <translation>interrupted: no file written</translation>
    </message>
</context>
<context>
    <name>PackCover</name>
    <message>
        <source>não foi possível ler %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>nenhum mapa se chama %1</source>
        <translation>no map named %1</translation>
    </message>
    <message>
        <source>não há linha de cabeçalho</source>
        <translation>no header row</translation>
    </message>
    <message>
        <source>não há coluna %1</source>
        <translation>no column %1</translation>
    </message>
    <message>
        <source>o resumo está vazio</source>
        <translation>the summary is empty</translation>
    </message>
    <message>
        <source>o resumo não nomeia uma empresa e um período</source>
        <translation>the summary names no company and period</translation>
    </message>
</context>
<context>
    <name>PackFiles</name>
    <message>
        <source>está vazio</source>
        <translation>it is empty</translation>
    </message>
    <message>
        <source>a última linha está cortada</source>
        <translation>its last line is cut off</translation>
    </message>
    <message>
        <source>linha %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>%1 não é &quot;&lt;sha256&gt;  &lt;arquivo&gt;&quot;</source>
        <translation>%1 is not &quot;&lt;sha256&gt;  &lt;file&gt;&quot;</translation>
    </message>
    <message>
        <source>%1 nomeia um arquivo que não é do próprio pacote (um nome simples na sua pasta)</source>
        <translation>%1 names a file that is not one of the pack&apos;s own (a plain name in its folder)</translation>
    </message>
    <message>
        <source>%1 nomeia %2 uma segunda vez</source>
        <translation>%1 names %2 a second time</translation>
    </message>
    <message>
        <source>o cabeçalho não tem a coluna %1 uma vez</source>
        <translation>its header does not have the column %1 once</translation>
    </message>
    <message>
        <source>não nomeia nenhum mapa</source>
        <translation>it names no map</translation>
    </message>
    <message>
        <source>%1 tem %2 campos, o cabeçalho %3</source>
        <translation>%1 has %2 fields, the header %3</translation>
    </message>
    <message>
        <source>%1 não nomeia uma empresa e um período</source>
        <translation>%1 does not name a company and a period</translation>
    </message>
    <message>
        <source>%1 nomeia outra empresa ou outro período que a linha 2</source>
        <translation>%1 names another company or period than line 2</translation>
    </message>
    <message>
        <source>%1 nomeia o mapa %2 uma segunda vez</source>
        <translation>%1 names the map %2 a second time</translation>
    </message>
    <message>
        <source>%1: %2 não leva valor</source>
        <translation>%1: %2 takes no value</translation>
    </message>
    <message>
        <source>%1: ação desconhecida: %2</source>
        <translation>%1: unknown action: %2</translation>
    </message>
    <message>
        <source>%1: sem o mapa ou sem o nome de um controle</source>
        <translation>%1: without the map or without a control's name</translation>
    </message>
    <message>
        <source>%1: as ações do mapa %2 não estão juntas</source>
        <translation>%1: the actions of the map %2 are not together</translation>
    </message>
</context>
<context>
    <name>PackRegisters</name>
    <message>
        <source>o CSV do mapa não pode ser lido: %1</source>
        <translation>the map&apos;s CSV cannot be read: %1</translation>
    </message>
    <message>
        <source>o CSV do mapa não tem cabeçalho</source>
        <translation>the map&apos;s CSV has no header</translation>
    </message>
    <message>
        <source>os registros não têm cabeçalho</source>
        <translation>the register has no header</translation>
    </message>
    <message>
        <source>o CSV do mapa não tem a coluna %1</source>
        <translation>the map&apos;s CSV has no column %1</translation>
    </message>
    <message>
        <source>os registros não têm a coluna %1</source>
        <translation>the register has no column %1</translation>
    </message>
    <message>
        <source>registro %1 da linha %2: %3 não é um número: %4</source>
        <translation>record %1 of row %2: %3 is not a number: %4</translation>
    </message>
    <message>
        <source>linha %1: %2 não é um número: %3</source>
        <translation>row %1: %2 is not a number: %3</translation>
    </message>
    <message>
        <source>linha %1: %2 %3 no mapa, %4 nos registros</source>
        <translation>row %1: %2 %3 in the map, %4 in the register</translation>
    </message>
    <message>
        <source>registros da linha %1, que o mapa não tem</source>
        <translation>records of row %1, which the map does not have</translation>
    </message>
    <message>
        <source>linha %1, dia %2: %3 nesse dia, mas %4 não é %5 em todos os seus registros</source>
        <translation>row %1, day %2: %3 that day, but %4 is not %5 on all its records</translation>
    </message>
    <message>
        <source>linha %1: %2 vez(es) no mapa, %3 nos registros</source>
        <translation>row %1: %2 time(s) in the map, %3 in the register</translation>
    </message>
    <message>
        <source>a compressão não pôde começar</source>
        <translation>the compression could not start</translation>
    </message>
    <message>
        <source>a compressão falhou</source>
        <translation>the compression failed</translation>
    </message>
    <message>
        <source>parâmetro dos registros sem valor no mapa: %1</source>
        <translation>register parameter without a value in the map: %1</translation>
    </message>
    <message>
        <source>%1 não é um número: %2</source>
        <translation>%1 is not a number: %2</translation>
    </message>
    <message>
        <source>a descompressão não pôde começar</source>
        <translation>the decompression could not start</translation>
    </message>
    <message>
        <source>não é um arquivo gzip inteiro</source>
        <translation>is not a whole gzip file</translation>
    </message>
</context>
<context>
    <name>PackRun</name>
    <message>
        <source>--pack: %1 é um link de outro usuário numa pasta que outros podem gravar; o pacote não o segue</source>
        <translation>--pack: %1 is another user&apos;s link in a folder others can write; the pack does not follow it</translation>
    </message>
    <message>
        <source>--pack: %1 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete); o pacote o substituiria</source>
        <translation>--pack: %1 exists and is not a regular file (a folder, a device, a FIFO or a socket); the pack would replace it</translation>
    </message>
    <message>
        <source>--pack: %1 existe e não é uma pasta</source>
        <translation>--pack: %1 exists and is not a folder</translation>
    </message>
    <message>
        <source>--pack: %1 é %2; o pacote substituiria e removeria arquivos com os nomes dele ali: informe uma pasta só para os pacotes (uma pasta dentro dela serve)</source>
        <translation>--pack: %1 is %2; the pack would replace and remove files of its names there: give a folder for the packs alone (a folder inside it will do)</translation>
    </message>
    <message>
        <source>a pasta raiz</source>
        <translation>the root folder</translation>
    </message>
    <message>
        <source>uma pasta do próprio sistema</source>
        <translation>one of the system&apos;s own folders</translation>
    </message>
    <message>
        <source>a pasta pessoal do usuário</source>
        <translation>the user&apos;s home folder</translation>
    </message>
    <message>
        <source>a pasta em que o pacote foi feito, %1, foi trocada por outra coisa durante a execução: nada foi posto no lugar</source>
        <translation>the folder the pack was made in, %1, was replaced by something else during the run: nothing was put in place</translation>
    </message>
    <message>
        <source>não foi possível criar a pasta %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>não foi possível remover %1: %2</source>
        <translation>cannot remove %1: %2</translation>
    </message>
    <message>
        <source> (o pacote em %1 está incompleto e não tem o arquivo de somas)</source>
        <translation> (the pack in %1 is incomplete and has no sums file)</translation>
    </message>
    <message>
        <source>o módulo não abriu a tela</source>
        <translation>the module opened no screen</translation>
    </message>
    <message>
        <source>%1: %2%3</source>
        <translation>%1: %2%3</translation>
    </message>
    <message>
        <source>, %1 linhas</source>
        <translation>, %1 rows</translation>
    </message>
    <message>
        <source>, 1 linha</source>
        <translation>, 1 row</translation>
    </message>
    <message>
        <source>o pacote não foi posto no lugar: %1 ficou como estava</source>
        <translation>the pack was not put in place: %1 stays as it was</translation>
    </message>
    <message>
        <source>%1: falhou: %2</source>
        <translation>%1: failed: %2</translation>
    </message>
    <message>
        <source>movimentos fora dos mapas: %1</source>
        <translation>movements left out: %1</translation>
    </message>
    <message>
        <source>%1: não terminou em %2 minutos; interrompido</source>
        <translation>%1: not finished after %2 minutes; stopped</translation>
    </message>
    <message>
        <source>impresso</source>
        <translation>printed</translation>
    </message>
    <message>
        <source>sem movimento</source>
        <translation>no rows</translation>
    </message>
    <message>
        <source>recusado</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>falhou</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>nenhum mapa foi impresso nem ficou sem movimento (todos foram recusados): o pacote não substitui o que já está em %1, que ficou como estava</source>
        <translation>no map was printed or had no rows (every one was refused): the pack does not replace the one already in %1, which stays as it was</translation>
    </message>
    <message>
        <source>o pacote não pôde ser registrado no banco de dados: %1</source>
        <translation>the pack cannot be registered in the database: %1</translation>
    </message>
    <message>
        <source>não foi possível ler %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 está sendo conferido ou recebendo outro pacote: o pacote espera</source>
        <translation>%1 is being verified or receiving another pack: the pack waits</translation>
    </message>
    <message>
        <source>%1: os registros não somam as linhas do mapa: %2</source>
        <translation>%1: the register does not add up to the map&apos;s rows: %2</translation>
    </message>
    <message>
        <source>%1: 1 registro</source>
        <translation>%1: 1 record</translation>
    </message>
    <message>
        <source>%1: %2 registros</source>
        <translation>%1: %2 records</translation>
    </message>
</context>
<context>
    <name>PackVerify</name>
    <message>
        <source>não é um arquivo comum</source>
        <translation>not a plain file</translation>
    </message>
    <message>
        <source>ausente</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>maior do que um arquivo do próprio pacote pode ser</source>
        <translation>larger than a pack&apos;s own file can be</translation>
    </message>
    <message>
        <source>%1 não é uma pasta</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>%1 não tem SHA256SUMS: não é um pacote completo desta versão (um pacote de uma versão anterior, ou um que nunca foi concluído) e não pode ser conferido; gere o pacote de novo para arquivar um que possa ser conferido</source>
        <translation>%1 has no SHA256SUMS: it is not a whole pack of this version (a pack of an earlier version, or one that was never finished) and cannot be verified; run the pack again to file one that can</translation>
    </message>
    <message>
        <source>%1: não pode ser lido como arquivo de somas: %2</source>
        <translation>%1: cannot be read as a sums file: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: alterado desde que o pacote foi arquivado</source>
        <translation>%1: changed since the pack was filed</translation>
    </message>
    <message>
        <source>%1: %2 arquivo(s) do pacote alterado(s) ou ausente(s)</source>
        <translation>%1: %2 file(s) of the pack changed or missing</translation>
    </message>
    <message>
        <source>%1: SHA256SUMS não cobre %2</source>
        <translation>%1: SHA256SUMS does not cover %2</translation>
    </message>
    <message>
        <source>%1: não pode ser lido como o resumo do pacote: %2</source>
        <translation>%1: cannot be read as the pack&apos;s summary: %2</translation>
    </message>
    <message>
        <source>não foi possível criar uma pasta temporária: %1</source>
        <translation>cannot create a temporary folder: %1</translation>
    </message>
    <message>
        <source>%1: não é um mapa; coberto apenas pelas somas</source>
        <translation>%1: not a map; covered by the sums only</translation>
    </message>
    <message>
        <source>%1: não arquivado (%2); não conferido</source>
        <translation>%1: not filed (%2); not checked</translation>
    </message>
    <message>
        <source>SHA256SUMS não o cobre</source>
        <translation>SHA256SUMS does not cover it</translation>
    </message>
    <message>
        <source>%1: não foi possível ler %2: %3</source>
        <translation>%1: cannot read %2: %3</translation>
    </message>
    <message>
        <source>%1: não foi possível ler o mapa gerado de novo: %2</source>
        <translation>%1: cannot read the map run again: %2</translation>
    </message>
    <message>
        <source>%1: não pode ser gerado de novo: %2</source>
        <translation>%1: cannot be run again: %2</translation>
    </message>
    <message>
        <source>%1: sem alteração (%2 linhas)</source>
        <translation>%1: unchanged (%2 rows)</translation>
    </message>
    <message>
        <source>%1: sem alteração (1 linha)</source>
        <translation>%1: unchanged (1 row)</translation>
    </message>
    <message>
        <source>%1: alterado: incluídas %2, excluídas %3, alteradas %4%5</source>
        <translation>%1: changed: %2 added, %3 removed, %4 altered%5</translation>
    </message>
    <message>
        <source>, outras colunas</source>
        <translation>, other columns</translation>
    </message>
    <message>
        <source>  incluída:  </source>
        <translation>  added:   </translation>
    </message>
    <message>
        <source>  excluída:  </source>
        <translation>  removed: </translation>
    </message>
    <message>
        <source>  alterada:  </source>
        <translation>  altered: </translation>
    </message>
    <message>
        <source>      agora: </source>
        <translation>       now: </translation>
    </message>
    <message>
        <source>não foi possível ler %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>não foi possível copiar para a pasta temporária: %1</source>
        <translation>cannot copy into the temporary folder: %1</translation>
    </message>
    <message>
        <source>%1: o pacote o contém, mas SHA256SUMS não o cobre</source>
        <translation>%1: the pack holds it, but SHA256SUMS does not cover it</translation>
    </message>
    <message>
        <source>%1: %2 arquivo(s) do pacote fora de SHA256SUMS</source>
        <translation>%1: %2 file(s) of the pack outside SHA256SUMS</translation>
    </message>
    <message>
        <source>%1: o registro dos pacotes não pôde ser lido: %2</source>
        <translation>%1: the filing register cannot be read: %2</translation>
    </message>
    <message>
        <source>%1: é o pacote registrado em %2</source>
        <translation>%1: is the pack registered on %2</translation>
    </message>
    <message>
        <source>%1: é o pacote registrado em %2; depois dele foi registrado outro, em %3</source>
        <translation>%1: is the pack registered on %2; another was registered after it, on %3</translation>
    </message>
    <message>
        <source>empresa %1, de %2 a %3</source>
        <translation>company %1, %2 to %3</translation>
    </message>
    <message>
        <source>%1: não é nenhum pacote registrado (nenhum pacote de %2 está registrado)</source>
        <translation>%1: is no registered pack (no pack of %2 is registered)</translation>
    </message>
    <message>
        <source>%1: não é nenhum pacote registrado (de %2 estão registrados os de %3)</source>
        <translation>%1: is no registered pack (of %2 the packs of %3 are registered)</translation>
    </message>
    <message>
        <source>%1: o pacote não foi lido</source>
        <translation>%1: the pack was not read</translation>
    </message>
    <message>
        <source>%1: nenhum mapa foi conferido: nenhum foi impresso nem ficou sem movimento no pacote</source>
        <translation>%1: no map was checked: none was printed or had no rows in the pack</translation>
    </message>
    <message>
        <source>%1: não foi possível comparar %2 com o mapa gerado de novo: %3</source>
        <translation>%1: cannot compare %2 with the map made again: %3</translation>
    </message>
    <message>
        <source>%1: não pode ser lido como o registro dos filtros do pacote: %2</source>
        <translation>%1: cannot be read as the pack's record of its filters: %2</translation>
    </message>
    <message>
        <source>%1: %2: %3, na linha %4</source>
        <translation>%1: %2: %3, on the row %4</translation>
    </message>
    <message>
        <source>%1: %2: registro incluído, na linha %3</source>
        <translation>%1: %2: record added, on the row %3</translation>
    </message>
    <message>
        <source>%1: %2: registro incluído: %3, na linha %4</source>
        <translation>%1: %2: record added: %3, on the row %4</translation>
    </message>
    <message>
        <source>%1: %2: registro excluído, na linha %3</source>
        <translation>%1: %2: record removed, on the row %3</translation>
    </message>
    <message>
        <source>%1: %2: registro excluído: %3, na linha %4</source>
        <translation>%1: %2: record removed: %3, on the row %4</translation>
    </message>
    <message>
        <source>%1: e mais %2 registros (--corrections os lista todos)</source>
        <translation>%1: and %2 more records (--corrections lists them all)</translation>
    </message>
    <message>
        <source>%1: os registros não puderam ser comparados: %2</source>
        <translation>%1: the records could not be compared: %2</translation>
    </message>
    <message>
        <source>%1: as correções não puderam ser feitas: %2</source>
        <translation>%1: the corrections could not be made: %2</translation>
    </message>
    <message>
        <source>correções: %1 e %2</source>
        <translation>corrections: %1 and %2</translation>
    </message>
    <message>
        <source>%1: não gravado: a conferência não chegou ao fim</source>
        <translation>%1: not written: the verify did not reach its end</translation>
    </message>
    <message>
        <source>%1: não é um mapa</source>
        <translation>%1: is not a map</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>o arquivo não foi gravado inteiro (o disco está cheio?)</source>
        <translation>the file was not written whole (is the disk full?)</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>operação não permitida</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>arquivo ou pasta inexistente</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>erro de entrada e saída</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>permissão negada</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>o arquivo já existe</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>não é uma pasta</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>arquivos abertos demais</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>arquivo grande demais</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>não há espaço no disco</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>sistema de arquivos somente leitura</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>nome de arquivo longo demais</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>a pasta não está vazia</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>links simbólicos demais</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>cota de disco excedida</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>arquivo em uso</source>
        <translation>file in use</translation>
    </message>
    <message>
        <source>não é possível mover entre sistemas de arquivos</source>
        <translation>cannot move between file systems</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>kovra-host</name>
    <message>
        <source>--%1: %2 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete); informe o nome de um arquivo</source>
        <translation>--%1: %2 exists and is not a regular file (a folder, a device, a FIFO or a socket); give the name of a file</translation>
    </message>
    <message>
        <source>%1: as opções longas começam com dois traços: --%2</source>
        <translation>%1: long options begin with two dashes: --%2</translation>
    </message>
    <message>
        <source>%1: opção desconhecida (as opções longas começam com dois traços; veja --help)</source>
        <translation>%1: unknown option (long options begin with two dashes; see --help)</translation>
    </message>
    <message>
        <source>--month dá o período inteiro: não vai com --from nem --to</source>
        <translation>--month gives the whole period: it does not go with --from or --to</translation>
    </message>
    <message>
        <source>--month: o mês %1 não existe</source>
        <translation>--month: the month %1 does not exist</translation>
    </message>
    <message>
        <source>--month: não é um mês escrito mm/aaaa: %1</source>
        <translation>--month: not a month written mm/yyyy: %1</translation>
    </message>
    <message>
        <source>--%1: o dia %2 não existe</source>
        <translation>--%1: the day %2 does not exist</translation>
    </message>
    <message>
        <source>--%1: não é uma data escrita dd/mm/aaaa: %2</source>
        <translation>--%1: not a date written dd/mm/yyyy: %2</translation>
    </message>
    <message>
        <source>Texto de conexão do libpq (padrão: KOVRA_CONNINFO, senão as configurações de implantação).</source>
        <translation>libpq connection string (default: KOVRA_CONNINFO, else the deployment settings).</translation>
    </message>
    <message>
        <source>O módulo a carregar (padrão: kovra_sigsif.so ao lado deste programa).</source>
        <translation>The module to load (default: kovra_sigsif.so next to this program).</translation>
    </message>
    <message>
        <source>caminho</source>
        <translation>path</translation>
    </message>
    <message>
        <source>Idioma das telas e mensagens: 1 português, 2 espanhol, 3 inglês (padrão 1).</source>
        <translation>Language of the screens and messages: 1 Portuguese, 2 Spanish, 3 English (default 1).</translation>
    </message>
    <message>
        <source>A empresa padrão da sessão (padrão 1).</source>
        <translation>The session&apos;s default company (default 1).</translation>
    </message>
    <message>
        <source>código</source>
        <translation>code</translation>
    </message>
    <message>
        <source>Abre a tela não modal e roda até ela ser fechada.</source>
        <translation>Open the screen non-modally and run until it is closed.</translation>
    </message>
    <message>
        <source>Gera um mapa sem janela e o imprime em --pdf.</source>
        <translation>Run one map without a window and print it into --pdf.</translation>
    </message>
    <message>
        <source>O mapa de uma execução em lote: %1. Sem ela, decidem as caixas marcadas com --tick; sem elas, abate.</source>
        <translation>The map of a batch run: %1. Without it the boxes ticked with --tick decide; without those, abate.</translation>
    </message>
    <message>
        <source>mapa</source>
        <translation>map</translation>
    </message>
    <message>
        <source>Primeiro dia do período (dd/mm/aaaa; padrão hoje).</source>
        <translation>First day of the period (dd/mm/yyyy; default today).</translation>
    </message>
    <message>
        <source>data</source>
        <translation>date</translation>
    </message>
    <message>
        <source>Último dia do período (dd/mm/aaaa; padrão o primeiro dia).</source>
        <translation>Last day of the period (dd/mm/yyyy; default the first day).</translation>
    </message>
    <message>
        <source>O arquivo PDF em que a execução em lote imprime.</source>
        <translation>The PDF file a batch run prints into.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Grava também as linhas do mapa neste arquivo CSV.</source>
        <translation>Also write the map&apos;s rows to this CSV file.</translation>
    </message>
    <message>
        <source>Preenche o controle NOME da tela como um usuário (foco, valor, saída). Repetível.</source>
        <translation>Sets the screen&apos;s control NAME as a user would (focus, value, leave). Repeatable.</translation>
    </message>
    <message>
        <source>NOME=VALOR</source>
        <translation>NAME=VALUE</translation>
    </message>
    <message>
        <source>Clica na caixa NOME quando ela não está marcada. Repetível.</source>
        <translation>Clicks the check box NAME when it is not ticked. Repeatable.</translation>
    </message>
    <message>
        <source>NOME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Clica na caixa NOME quando ela está marcada. Repetível.</source>
        <translation>Clicks the check box NAME when it is ticked. Repeatable.</translation>
    </message>
    <message>
        <source>Gera todos os mapas nesta pasta: o pacote de arquivamento do mês.</source>
        <translation>Run every map into this folder: the month&apos;s filing pack.</translation>
    </message>
    <message>
        <source>pasta</source>
        <translation>dir</translation>
    </message>
    <message>
        <source>O mês (mm/aaaa) de uma execução em lote ou de um pacote, em vez de --from e --to.</source>
        <translation>The month (mm/yyyy) of a batch run or a pack, instead of --from and --to.</translation>
    </message>
    <message>
        <source>mês</source>
        <translation>month</translation>
    </message>
    <message>
        <source>Confere um pacote arquivado: seus arquivos contra o SHA256SUMS, seus mapas gerados de novo contra seus CSVs (status 4: os registros mudaram depois do arquivamento).</source>
        <translation>Check a filed pack: its files against SHA256SUMS, its maps run again against its CSVs (status 4: the records changed after filing).</translation>
    </message>
    <message>
        <source>--%1: o nome do arquivo não é texto UTF-8; informe o nome em UTF-8</source>
        <translation>--%1: the file name is not UTF-8 text; give the name in UTF-8</translation>
    </message>
    <message>
        <source>--%1 precisa de um nome, não de um texto vazio</source>
        <translation>--%1 needs a name, not an empty text</translation>
    </message>
    <message>
        <source>--%1 é uma opção de --batch ou --pack; a janela da tela não a aceita</source>
        <translation>--%1 is an option of --batch or --pack; the screen&apos;s window does not take it</translation>
    </message>
    <message>
        <source>--%1 não é uma opção de %2</source>
        <translation>--%1 is not an option of %2</translation>
    </message>
    <message>
        <source>--language deve ser 1, 2 ou 3</source>
        <translation>--language must be 1, 2 or 3</translation>
    </message>
    <message>
        <source>--company deve ser um número</source>
        <translation>--company must be a number</translation>
    </message>
    <message>
        <source>--set precisa de NOME=VALOR: %1</source>
        <translation>--set needs NAME=VALUE: %1</translation>
    </message>
    <message>
        <source>uma execução em lote precisa de --pdf</source>
        <translation>a batch run needs --pdf</translation>
    </message>
    <message>
        <source>o início do pacote</source>
        <translation>the pack&apos;s start</translation>
    </message>
    <message>
        <source>a conferência do pacote</source>
        <translation>the pack&apos;s check</translation>
    </message>
    <message>
        <source>a execução em lote</source>
        <translation>the batch run</translation>
    </message>
    <message>
        <source>não foi possível conectar ao banco de dados: %1</source>
        <translation>cannot reach the database: %1</translation>
    </message>
    <message>
        <source>a senha do papel KOVRA_USER nas configurações ([role] kovra_user_password de %1) não confere com a do banco de dados</source>
        <translation>the KOVRA_USER role password of the settings ([role] kovra_user_password of %1) does not match the database&apos;s</translation>
    </message>
    <message>
        <source>não foi possível preparar a sessão do banco de dados: %1</source>
        <translation>cannot prepare the database session: %1</translation>
    </message>
    <message>
        <source>a limpeza inicial das tabelas de sessão esperou por um bloqueio de outra sessão: %1</source>
        <translation>the start-up sweep of the session tables waited for a lock another session holds: %1</translation>
    </message>
    <message>
        <source>a limpeza inicial das tabelas de sessão esperou por um bloqueio de outra sessão em %1: %2</source>
        <translation>the start-up sweep of the session tables waited for a lock another session holds on %1: %2</translation>
    </message>
    <message>
        <source>não foi possível gravar os parâmetros da sessão: %1</source>
        <translation>cannot write the session parameters: %1</translation>
    </message>
    <message>
        <source>não foi possível carregar o módulo: %1</source>
        <translation>cannot load the module: %1</translation>
    </message>
    <message>
        <source>falta ao módulo um dos seus pontos de entrada: %1</source>
        <translation>the module lacks one of its entry points: %1</translation>
    </message>
    <message>
        <source>o módulo não abriu a tela</source>
        <translation>the module opened no screen</translation>
    </message>
    <message>
        <source>o módulo falhou: %1</source>
        <translation>the module failed: %1</translation>
    </message>
    <message>
        <source>Com --verify-pack: grava neste PDF (e no CSV ao lado dele, o mesmo nome com .csv), fora da pasta do pacote, as linhas dos mapas a corrigir no SIGSIF e os registros que as movem.</source>
        <translation>With --verify-pack: writes to this PDF (and to the CSV beside it, the same name with .csv), outside the pack&apos;s folder, the rows of the maps to correct in SIGSIF and the records that move them.</translation>
    </message>
    <message>
        <source>arquivo.pdf</source>
        <translation>file.pdf</translation>
    </message>
    <message>
        <source>Mapas (--map): %1.

Status de saída:
  0  impresso (o caminho do PDF na saída padrão); pacote: todos os mapas impressos ou sem movimento; --verify-pack: nenhum mapa alterado
  1  falhou: o banco de dados, um arquivo que não pôde ser gravado, o watchdog, um sinal
  2  recusado: uma opção ou configuração inválida, ou a tela recusou os dados (a mensagem dela na saída de erros)
  3  o mapa não teve movimento (o aviso da tela na saída de erros)
  4  --verify-pack: os registros mudaram depois que o pacote foi arquivado; --sample: uma linha da amostra difere dos registros
130  interrompido (Ctrl+C)
</source>
        <translation>Maps (--map): %1.

Exit status:
  0  printed (the PDF&apos;s path on standard output); a pack: every map printed or without rows; --verify-pack: every map unchanged
  1  failed: the database, a file that could not be written, the watchdog, a signal
  2  refused: a bad option or setting, or the screen refused the input (its message on standard error)
  3  the map had no rows (the screen&apos;s warning on standard error)
  4  --verify-pack: the records changed after the pack was filed; --sample: a line of the sample differs from the records
130  interrupted (Ctrl+C)
</translation>
    </message>
    <message>
        <source>Abre a tela PCP063 (Relatório Mapa SIGSIF) no banco de dados da planta; sem janela, gera os mapas em PDF e CSV (--batch), o pacote de arquivamento do mês (--pack), confere um pacote (--verify-pack) e prepara a amostra trimestral da inspeção (--sample).</source>
        <translation>Opens the PCP063 screen (Relatório Mapa SIGSIF) on the plant&apos;s database; without a window, runs the maps into PDF and CSV (--batch), the month&apos;s filing pack (--pack), checks a pack (--verify-pack) and prepares the inspection&apos;s quarterly sample (--sample).</translation>
    </message>
    <message>
        <source>--pack, --batch, --verify-pack e --sample excluem umas às outras</source>
        <translation>--pack, --batch, --verify-pack and --sample exclude each other</translation>
    </message>
    <message>
        <source>não há tela (DISPLAY) onde abrir a janela; sem tela, use --batch, --pack, --verify-pack ou --sample (veja --help)</source>
        <translation>no display (DISPLAY) to open the window on; without one, use --batch, --pack, --verify-pack or --sample (see --help)</translation>
    </message>
    <message>
        <source>Prepara nesta pasta a amostra trimestral da inspeção: os dias sorteados dos pacotes do trimestre, cada linha arquivada ao lado dos seus registros de agora (status 4: uma difere).</source>
        <translation>Prepares the inspection&apos;s quarterly sample in this folder: the days drawn from the quarter&apos;s packs, each filed line beside its records now (status 4: one differs).</translation>
    </message>
    <message>
        <source>O trimestre da amostra (q/aaaa, 1 a 4).</source>
        <translation>The quarter of the sample (q/yyyy, 1 to 4).</translation>
    </message>
    <message>
        <source>trimestre</source>
        <translation>quarter</translation>
    </message>
    <message>
        <source>Os três pacotes do trimestre, um por mês, separados por vírgulas (só lidos).</source>
        <translation>The quarter&apos;s three packs, one per month, separated by commas (only read).</translation>
    </message>
    <message>
        <source>pastas</source>
        <translation>folders</translation>
    </message>
    <message>
        <source>Quantos dias a amostra sorteia (padrão 10).</source>
        <translation>How many days the sample draws (default 10).</translation>
    </message>
    <message>
        <source>A semente do sorteio, para repetir um sorteio (a amostra imprime a que usou).</source>
        <translation>The draw&apos;s seed, to repeat a draw (the sample prints the one it used).</translation>
    </message>
    <message>
        <source>semente</source>
        <translation>seed</translation>
    </message>
    <message>
        <source>Os dias da amostra (dd/mm/aaaa, separados por vírgulas), em vez do sorteio.</source>
        <translation>The days of the sample (dd/mm/yyyy, separated by commas), instead of the draw.</translation>
    </message>
    <message>
        <source>datas</source>
        <translation>dates</translation>
    </message>
    <message>
        <source>--quarter: não é um trimestre escrito q/aaaa (1 a 4): %1</source>
        <translation>--quarter: not a quarter written q/yyyy (1 to 4): %1</translation>
    </message>
    <message>
        <source>a amostra precisa de --quarter</source>
        <translation>the sample needs --quarter</translation>
    </message>
    <message>
        <source>a amostra precisa de --packs</source>
        <translation>the sample needs --packs</translation>
    </message>
    <message>
        <source>--packs: um dos pacotes é um nome vazio</source>
        <translation>--packs: one of the packs is an empty name</translation>
    </message>
    <message>
        <source>--days deve ser um número de 1 a 92: %1</source>
        <translation>--days must be a number from 1 to 92: %1</translation>
    </message>
    <message>
        <source>--seed repete um sorteio e --dates dá os dias sem sorteio: não vão juntas</source>
        <translation>--seed repeats a draw and --dates gives the days without one: they do not go together</translation>
    </message>
    <message>
        <source>--seed deve ser um número inteiro sem sinal: %1</source>
        <translation>--seed must be a whole number without a sign: %1</translation>
    </message>
    <message>
        <source>--dates: não é uma data escrita dd/mm/aaaa: %1</source>
        <translation>--dates: not a date written dd/mm/yyyy: %1</translation>
    </message>
    <message>
        <source>a amostra trimestral</source>
        <translation>the quarterly sample</translation>
    </message>
</context>
<context>
    <name>PackRegister</name>
    <message>
        <source>não há conexão com o banco de dados</source>
        <translation>there is no database connection</translation>
    </message>
    <message>
        <source>a conexão já está dentro de uma transação que o pacote não abriu</source>
        <translation>the connection is already inside a transaction the pack did not open</translation>
    </message>
    <message>
        <source>nenhum registro em andamento</source>
        <translation>no registration in progress</translation>
    </message>
    <message>
        <source>o banco de dados desfez a transação do registro</source>
        <translation>the database rolled the register's transaction back</translation>
    </message>
    <message>
        <source>o banco de dados %1 não tem o registro dos pacotes (kovra.pacote_sigsif): aplique hostdb/apply.sh a ele (%2)</source>
        <translation>the database %1 has no filing register (kovra.pacote_sigsif): apply hostdb/apply.sh to it (%2)</translation>
    </message>
</context>
<context>
    <name>PackCompare</name>
    <message>
        <source>um arquivo temporário da comparação terminou no meio de uma linha</source>
        <translation>a temporary file of the comparison ended in the middle of a row</translation>
    </message>
</context>
<context>
    <name>kovra::forms::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">E&amp;xit</translation>
    </message>
</context>
<context>
    <name>kovra::report::ReportViewer</name>
    <message>
        <source>Gerando o relatório...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PackCorrections</name>
    <message>
        <source>%1 não é um número: %2</source>
        <translation>%1 is not a number: %2</translation>
    </message>
    <message>
        <source>--corrections: %1 fica dentro da pasta do pacote, %2, que uma conferência nunca grava: informe um arquivo fora dela</source>
        <translation>--corrections: %1 is inside the pack&apos;s folder, %2, which a verify never writes: give a file outside it</translation>
    </message>
    <message>
        <source>--corrections: %1 não termina em .pdf: o nome do PDF dá também o do CSV ao lado dele (o mesmo nome, com .csv)</source>
        <translation>--corrections: %1 does not end in .pdf: the PDF&apos;s name also gives the CSV&apos;s beside it (the same name, with .csv)</translation>
    </message>
    <message>
        <source>--corrections: a pasta de %1 não pode ser aberta: %2</source>
        <translation>--corrections: the folder of %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>--corrections: %1 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete); informe o nome de um arquivo</source>
        <translation>--corrections: %1 exists and is not a regular file (it is a folder, a device, a FIFO or a socket); give the name of a file</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>could not write %1: %2</translation>
    </message>
</context>
<context>
    <name>RecordWords</name>
    <message>
        <source>pesagem</source>
        <translation>weighing</translation>
    </message>
    <message>
        <source>lote</source>
        <translation>lot</translation>
    </message>
    <message>
        <source>curral</source>
        <translation>pen</translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
    <message>
        <source>número</source>
        <translation>number</translation>
    </message>
    <message>
        <source>item de recepção</source>
        <translation>reception item</translation>
    </message>
    <message>
        <source>recepção</source>
        <translation>reception</translation>
    </message>
    <message>
        <source>produto</source>
        <translation>product</translation>
    </message>
    <message>
        <source>caixa</source>
        <translation>box</translation>
    </message>
    <message>
        <source>item de pedido</source>
        <translation>order item</translation>
    </message>
    <message>
        <source>pedido</source>
        <translation>order</translation>
    </message>
    <message>
        <source>invoice</source>
        <translation>invoice</translation>
    </message>
    <message>
        <source>item de devolução</source>
        <translation>return item</translation>
    </message>
    <message>
        <source>devolução</source>
        <translation>return</translation>
    </message>
    <message>
        <source>entrada de lote</source>
        <translation>lot entry</translation>
    </message>
    <message>
        <source>pesagem de produto</source>
        <translation>product weighing</translation>
    </message>
    <message>
        <source>código</source>
        <translation>code</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>cabeças</source>
        <translation>head</translation>
    </message>
    <message>
        <source>mortos</source>
        <translation>dead</translation>
    </message>
    <message>
        <source>nota de entrada</source>
        <translation>entry invoice</translation>
    </message>
    <message>
        <source>tabela de produção</source>
        <translation>production table</translation>
    </message>
    <message>
        <source>conta corrente de estoque</source>
        <translation>stock account entry</translation>
    </message>
    <message>
        <source>item de tabela de produção</source>
        <translation>production table item</translation>
    </message>
    <message>
        <source>material</source>
        <translation>material</translation>
    </message>
    <message>
        <source>linha %1 de %2</source>
        <translation>row %1 of %2</translation>
    </message>
</context>
<context>
    <name>PackSample</name>
    <message>
        <source>sem cabeçalho</source>
        <translation>no header</translation>
    </message>
    <message>
        <source>o CSV do mapa não tem a coluna %1</source>
        <translation>the map&apos;s CSV has no column %1</translation>
    </message>
    <message>
        <source>os registros não têm a coluna %1</source>
        <translation>the register has no column %1</translation>
    </message>
    <message>
        <source>%1 não é um número: %2</source>
        <translation>%1 is not a number: %2</translation>
    </message>
    <message>
        <source>--sample: %1 existe e não é uma pasta</source>
        <translation>--sample: %1 exists and is not a folder</translation>
    </message>
    <message>
        <source>--sample: %1 é a pasta de um dos pacotes, que a amostra só lê; informe outra pasta</source>
        <translation>--sample: %1 is the folder of one of the packs, which the sample only reads; give another folder</translation>
    </message>
    <message>
        <source>--sample: %1 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete)</source>
        <translation>--sample: %1 exists and is not a regular file (it is a folder, a device, a FIFO or a socket)</translation>
    </message>
    <message>
        <source>--packs: são três pacotes, um de cada mês do trimestre, separados por vírgulas (foram dados %1)</source>
        <translation>--packs: three packs, one of each month of the quarter, separated by commas (%1 were given)</translation>
    </message>
    <message>
        <source>--month: %1 não é um mês do trimestre %2/%3</source>
        <translation>--month: %1 is not a month of the quarter %2/%3</translation>
    </message>
    <message>
        <source>--dates: %1 não é um dia do trimestre %2/%3</source>
        <translation>--dates: %1 is not a day of the quarter %2/%3</translation>
    </message>
    <message>
        <source>--packs: o pacote %1 não existe</source>
        <translation>--packs: the pack %1 does not exist</translation>
    </message>
    <message>
        <source>--packs: %1 não é um pacote inteiro: a amostra precisa dos pacotes como foram arquivados</source>
        <translation>--packs: %1 is not a whole pack: the sample needs the packs as they were filed</translation>
    </message>
    <message>
        <source>--packs: %1 é um pacote da empresa %2, não da %3</source>
        <translation>--packs: %1 is a pack of company %2, not of %3</translation>
    </message>
    <message>
        <source>--packs: %1 é um pacote de %2, não de um mês do trimestre %3/%4</source>
        <translation>--packs: %1 is a pack of %2, not of a month of the quarter %3/%4</translation>
    </message>
    <message>
        <source>--packs: %1 e %2 são pacotes do mesmo mês, %3</source>
        <translation>--packs: %1 and %2 are packs of the same month, %3</translation>
    </message>
    <message>
        <source>%1: não foi possível ler %2: %3</source>
        <translation>%1: could not read %2: %3</translation>
    </message>
    <message>
        <source>%1: os registros não puderam ser lidos agora: %2</source>
        <translation>%1: the register could not be read now: %2</translation>
    </message>
    <message>
        <source>%1: não pode ser gerado de novo: %2</source>
        <translation>%1: cannot be made again: %2</translation>
    </message>
    <message>
        <source>%1: não foi possível ler o mapa gerado de novo: %2</source>
        <translation>%1: could not read the map made again: %2</translation>
    </message>
    <message>
        <source>não foi possível criar a pasta %1</source>
        <translation>could not create the folder %1</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>could not write %1: %2</translation>
    </message>
    <message>
        <source>não foi possível ler %1: %2</source>
        <translation>could not read %1: %2</translation>
    </message>
    <message>
        <source>a amostra só é feita de pacotes registrados</source>
        <translation>the sample is made of registered packs only</translation>
    </message>
    <message>
        <source>dias informados: %1</source>
        <translation>days given: %1</translation>
    </message>
    <message>
        <source>sorteio: semente %1, %2 de %3 dias com abate ou vendas</source>
        <translation>draw: seed %1, %2 of %3 days with slaughter or sales</translation>
    </message>
    <message>
        <source>a empresa não pôde ser lida: %1</source>
        <translation>the company could not be read: %1</translation>
    </message>
    <message>
        <source>%1: %2 linhas, %3 conferem, %4 diferem</source>
        <translation>%1: %2 lines, %3 agree, %4 differ</translation>
    </message>
</context>
</TS>
