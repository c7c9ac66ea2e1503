<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>BatchOptions</name>
    <message>
        <source>não é um número inteiro: %1</source>
        <translation>no es un número entero: %1</translation>
    </message>
    <message>
        <source>não é auto nem manual: %1</source>
        <translation>no es auto ni manual: %1</translation>
    </message>
    <message>
        <source>esperado um de %1: %2</source>
        <translation>se esperaba uno de %1: %2</translation>
    </message>
    <message>
        <source>Mapa de abate: id da linha de produção (padrão 0, todas).</source>
        <translation>Mapa de sacrificio: id de la línea de producción (por defecto 0, todas).</translation>
    </message>
    <message>
        <source>Mapa de abate: ordena os lotes de cada dia por município.</source>
        <translation>Mapa de sacrificio: ordena los lotes de cada día por municipio.</translation>
    </message>
    <message>
        <source>Grupo SIF (código de inspeção; padrão 0, todos).</source>
        <translation>Grupo SIF (código de inspección; por defecto 0, todos).</translation>
    </message>
    <message>
        <source>Categoria SIF (padrão 0, todas).</source>
        <translation>Categoría SIF (por defecto 0, todas).</translation>
    </message>
    <message>
        <source>Listagem de produtos: categoria SIF (padrão 99999; 0, todas).</source>
        <translation>Listado de productos: categoría SIF (por defecto 99999; 0, todas).</translation>
    </message>
    <message>
        <source>Listagem de produtos: grupo SIF (padrão 0, todos).</source>
        <translation>Listado de productos: grupo SIF (por defecto 0, todos).</translation>
    </message>
    <message>
        <source>Listagem de produtos: também os produtos com grupo SIF em branco.</source>
        <translation>Listado de productos: también los productos con el grupo SIF en blanco.</translation>
    </message>
    <message>
        <source>Mapas de vendas: destino, a sigla de um estado (interestadual) ou o id de um país (internacional); padrão todos.</source>
        <translation>Mapas de ventas: destino, la sigla de un estado (interestatal) o el id de un país (internacional); por defecto todos.</translation>
    </message>
    <message>
        <source>Mapa de produção: o tipo de produção, &quot;auto&quot; (Automática, padrão) ou &quot;manual&quot;.</source>
        <translation>Mapa de producción: el tipo de producción, &quot;auto&quot; (Automática, por defecto) o &quot;manual&quot;.</translation>
    </message>
    <message>
        <source>Mapa de produção: número do lote (padrão 0, todos).</source>
        <translation>Mapa de producción: número de lote (por defecto 0, todos).</translation>
    </message>
    <message>
        <source>Mapa de produção: família de produtos (padrão 0, todas).</source>
        <translation>Mapa de producción: familia de productos (por defecto 0, todas).</translation>
    </message>
    <message>
        <source>Mapa de produção: família de rendimento (padrão 0, todas).</source>
        <translation>Mapa de producción: familia de rendimiento (por defecto 0, todas).</translation>
    </message>
    <message>
        <source>Mapa de produção: grupo de produtos da família (padrão 0, todos).</source>
        <translation>Mapa de producción: grupo de productos de la familia (por defecto 0, todos).</translation>
    </message>
    <message>
        <source>Mapa de produção: código da linha de venda (padrão 0, todas).</source>
        <translation>Mapa de producción: código de la línea de venta (por defecto 0, todas).</translation>
    </message>
    <message>
        <source>Mapa de produção: tabela de ordem de produção (padrão 0, todas).</source>
        <translation>Mapa de producción: tabla de orden de producción (por defecto 0, todas).</translation>
    </message>
    <message>
        <source>Mapa de produção: somente estas linhas de produção.</source>
        <translation>Mapa de producción: solo estas líneas de producción.</translation>
    </message>
    <message>
        <source>Mapa de produção: deixa de fora estas linhas de produção.</source>
        <translation>Mapa de producción: deja fuera estas líneas de producción.</translation>
    </message>
    <message>
        <source>Mapa de produção: deixa de fora estes grupos SIF.</source>
        <translation>Mapa de producción: deja fuera estos grupos SIF.</translation>
    </message>
    <message>
        <source>Mapa de produção: mostra a coluna de sobras (&quot;Visualizar Sobras&quot;).</source>
        <translation>Mapa de producción: muestra la columna de sobras (&quot;Visualizar Sobras&quot;).</translation>
    </message>
    <message>
        <source>Mapas de recebimento: recepções ainda abertas (abertos) ou encerradas (encerrados). Repetível; quando dada, ficam marcadas exatamente as situações listadas (padrão: só encerrados).</source>
        <translation>Mapas de recepción: recepciones aún abiertas (abertos) o cerradas (encerrados). Repetible; cuando se da, quedan marcadas exactamente las situaciones indicadas (por defecto: solo cerradas).</translation>
    </message>
    <message>
        <source>Mapas de recebimento: tipo de recepção E (transferência de produto), N (retorno de estoque), X (transferência triangular), C (compra), A (retorno de armazenagem), R (produto rastreado). Repetível; quando dada, ficam marcados exatamente os tipos listados (padrão: os seis).</source>
        <translation>Mapas de recepción: tipo de recepción E (transferencia de producto), N (devolución de stock), X (transferencia triangular), C (compra), A (devolución de almacenaje), R (producto rastreado). Repetible; cuando se da, quedan marcados exactamente los tipos indicados (por defecto: los seis).</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>a tela não tem controle chamado %1</source>
        <translation>la pantalla no tiene ningún control llamado %1</translation>
    </message>
    <message>
        <source>%1 está desabilitado</source>
        <translation>%1 está deshabilitado</translation>
    </message>
    <message>
        <source>%1 não é uma caixa de marcação</source>
        <translation>%1 no es una casilla de verificación</translation>
    </message>
    <message>
        <source>%1 é uma caixa de marcação: use --tick ou --untick</source>
        <translation>%1 es una casilla de verificación: use --tick o --untick</translation>
    </message>
    <message>
        <source>o dia %1 não existe</source>
        <translation>el día %1 no existe</translation>
    </message>
    <message>
        <source>não é uma data escrita dd/mm/aaaa: %1</source>
        <translation>no es una fecha escrita dd/mm/aaaa: %1</translation>
    </message>
    <message>
        <source>%1 não oferece o item %2</source>
        <translation>%1 no ofrece el elemento %2</translation>
    </message>
    <message>
        <source>%1 aceita números inteiros de até 15 dígitos: %2</source>
        <translation>%1 acepta números enteros de hasta 15 dígitos: %2</translation>
    </message>
    <message>
        <source>%1 é somente leitura</source>
        <translation>%1 es de solo lectura</translation>
    </message>
    <message>
        <source>não é um número que %1 aceita: %2</source>
        <translation>no es un número que %1 acepte: %2</translation>
    </message>
    <message>
        <source>%1 aceita no máximo %2 caracteres</source>
        <translation>%1 acepta como máximo %2 caracteres</translation>
    </message>
    <message>
        <source>%1 não é um campo que o modo em lote preenche</source>
        <translation>%1 no es un campo que el modo por lotes rellene</translation>
    </message>
    <message>
        <source>diálogo de impressão inesperado</source>
        <translation>diálogo de impresión inesperado</translation>
    </message>
    <message>
        <source>janela inesperada: %1</source>
        <translation>ventana inesperada: %1</translation>
    </message>
    <message>
        <source>--map: mapa desconhecido %1; os mapas são: %2</source>
        <translation>--map: mapa desconocido %1; los mapas son: %2</translation>
    </message>
    <message>
        <source>a consulta do mapa não está aberta</source>
        <translation>la consulta del mapa no está abierta</translation>
    </message>
    <message>
        <source>%1 recusou o valor %2</source>
        <translation>%1 rechazó el valor %2</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>no se pudo grabar %1: %2</translation>
    </message>
    <message>
        <source>nenhuma linha conhecida para o relatório %1</source>
        <translation>ninguna fila conocida para el informe %1</translation>
    </message>
</context>
<context>
    <name>Csv</name>
    <message>
        <source>linha %1: não foi possível ler: %2</source>
        <translation>línea %1: no se pudo leer: %2</translation>
    </message>
    <message>
        <source>linha %1: aspas dentro de um campo sem aspas ou depois de aspas de fechamento</source>
        <translation>línea %1: comillas dentro de un campo sin comillas o después de comillas de cierre</translation>
    </message>
    <message>
        <source>linha %1: texto depois de aspas de fechamento</source>
        <translation>línea %1: texto después de comillas de cierre</translation>
    </message>
    <message>
        <source>linha %1: aspas que nunca se fecham</source>
        <translation>línea %1: comillas que nunca se cierran</translation>
    </message>
</context>
<context>
    <name>DeploymentSettings</name>
    <message>
        <source>o arquivo de configurações %1 é uma pasta</source>
        <translation>el archivo de configuración %1 es una carpeta</translation>
    </message>
    <message>
        <source>não foi possível ler o arquivo de configurações %1: %2</source>
        <translation>no se pudo leer el archivo de configuración %1: %2</translation>
    </message>
    <message>
        <source>as configurações foram lidas de %1, o lugar das versões anteriores; o lugar delas agora é %2 (da máquina) ou %3 (do usuário)</source>
        <translation>la configuración se leyó de %1, el lugar de las versiones anteriores; su lugar ahora es %2 (de la máquina) o %3 (del usuario)</translation>
    </message>
    <message>
        <source>o arquivo de configurações %1 não existe</source>
        <translation>el archivo de configuración %1 no existe</translation>
    </message>
    <message>
        <source>não há arquivo de configurações: nenhum de %1 existe</source>
        <translation>no hay archivo de configuración: no existe ninguno de %1</translation>
    </message>
    <message>
        <source>(texto)</source>
        <translation>(texto)</translation>
    </message>
    <message>
        <source>os arquivos de configurações %1 não têm [role] kovra_user_password</source>
        <translation>los archivos de configuración %1 no tienen [role] kovra_user_password</translation>
    </message>
    <message>
        <source>o arquivo de configurações %1 não tem [role] kovra_user_password</source>
        <translation>el archivo de configuración %1 no tiene [role] kovra_user_password</translation>
    </message>
</context>
<context>
    <name>DueDate</name>
    <message>
        <source>due_business_day deve ser um número inteiro de 1 a 23: %1</source>
        <translation>due_business_day debe ser un número entero de 1 a 23: %1</translation>
    </message>
    <message>
        <source>holidays: não é MM-DD, MM-DD/AAAA nem good-friday: %1</source>
        <translation>holidays: no es MM-DD, MM-DD/AAAA ni good-friday: %1</translation>
    </message>
</context>
<context>
    <name>HostSession</name>
    <message>
        <source>o servidor do banco de dados não está rodando ou não aceita conexões no endereço dado</source>
        <translation>el servidor de la base de datos no está en marcha o no acepta conexiones en la dirección dada</translation>
    </message>
    <message>
        <source>a senha do usuário do banco de dados foi recusada (confira o passfile)</source>
        <translation>la contraseña del usuario de la base de datos fue rechazada (revise el passfile)</translation>
    </message>
    <message>
        <source>o servidor pediu uma senha e não há nenhuma (confira o passfile)</source>
        <translation>el servidor pidió una contraseña y no hay ninguna (revise el passfile)</translation>
    </message>
    <message>
        <source>o banco de dados não existe</source>
        <translation>la base de datos no existe</translation>
    </message>
    <message>
        <source>o usuário do banco de dados não existe</source>
        <translation>el usuario de la base de datos no existe</translation>
    </message>
    <message>
        <source>o nome do servidor é desconhecido</source>
        <translation>el nombre del servidor es desconocido</translation>
    </message>
    <message>
        <source>o serviço não está definido no pg_service.conf</source>
        <translation>el servicio no está definido en pg_service.conf</translation>
    </message>
    <message>
        <source>o texto de conexão não é válido</source>
        <translation>el texto de conexión no es válido</translation>
    </message>
    <message>
        <source>o servidor não respondeu a tempo</source>
        <translation>el servidor no respondió a tiempo</translation>
    </message>
    <message>
        <source>o servidor não aceita mais conexões agora</source>
        <translation>el servidor no acepta más conexiones ahora</translation>
    </message>
    <message>
        <source>o servidor do banco de dados está iniciando ou parando</source>
        <translation>el servidor de la base de datos está arrancando o deteniéndose</translation>
    </message>
    <message>
        <source>o servidor não permite esta conexão (pg_hba.conf)</source>
        <translation>el servidor no permite esta conexión (pg_hba.conf)</translation>
    </message>
</context>
<context>
    <name>HostSettings</name>
    <message>
        <source>a configuração [%1] %2 %3: %4</source>
        <translation>la configuración [%1] %2 %3: %4</translation>
    </message>
    <message>
        <source>deve ser um número de minutos de 0.0167 (um segundo) a 1440 (um dia)</source>
        <translation>debe ser un número de minutos de 0.0167 (un segundo) a 1440 (un día)</translation>
    </message>
    <message>
        <source>deve ser uma duração como 10s ou 30min (unidades us, ms, s, min, h, d), no máximo 2147483647ms</source>
        <translation>debe ser una duración como 10s o 30min (unidades us, ms, s, min, h, d), como máximo 2147483647ms</translation>
    </message>
    <message>
        <source>deve nomear um fuso horário que o sistema conhece, como America/Sao_Paulo</source>
        <translation>debe nombrar un huso horario que el sistema conoce, como America/Sao_Paulo</translation>
    </message>
    <message>
        <source>a seção [pack] das configurações: %1</source>
        <translation>la sección [pack] de la configuración: %1</translation>
    </message>
    <message>
        <source>a seção [pack] das configurações: holidays e due_business_day não deixam prazo em até um ano depois de %1</source>
        <translation>la sección [pack] de la configuración: holidays y due_business_day no dejan plazo dentro de un año después de %1</translation>
    </message>
</context>
<context>
    <name>LeftOutCheck</name>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>no se pudo grabar %1: %2</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Aviso</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Reintente</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Pasar por alto</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Todo</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o a todo</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Sí &amp;a todo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayudar</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>… (%1 caracteres)</source>
        <translation>… (%1 caracteres)</translation>
    </message>
</context>
<context>
    <name>OutputFiles</name>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>no se pudo grabar %1: %2</translation>
    </message>
    <message>
        <source>o PDF não foi gravado inteiro</source>
        <translation>el PDF no se grabó entero</translation>
    </message>
    <message>
        <source>o PDF não foi gravado inteiro (o disco está cheio?)</source>
        <translation>el PDF no se grabó entero (¿el disco está lleno?)</translation>
    </message>
    <message>
        <source>interrompido: nenhum arquivo gravado</source>
        <translation>interrumpido: ningún archivo grabado</translation>
    </message>
</context>
<context>
    <name>PackCover</name>
    <message>
        <source>não foi possível ler %1: %2</source>
        <translation>no se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>nenhum mapa se chama %1</source>
        <translation>ningún mapa se llama %1</translation>
    </message>
    <message>
        <source>não há linha de cabeçalho</source>
        <translation>no hay fila de encabezado</translation>
    </message>
    <message>
        <source>não há coluna %1</source>
        <translation>no hay columna %1</translation>
    </message>
    <message>
        <source>o resumo está vazio</source>
        <translation>el resumen está vacío</translation>
    </message>
    <message>
        <source>o resumo não nomeia uma empresa e um período</source>
        <translation>el resumen no nombra una empresa y un período</translation>
    </message>
</context>
<context>
    <name>PackFiles</name>
    <message>
        <source>está vazio</source>
        <translation>está vacío</translation>
    </message>
    <message>
        <source>a última linha está cortada</source>
        <translation>la última línea está cortada</translation>
    </message>
    <message>
        <source>linha %1</source>
        <translation>línea %1</translation>
    </message>
    <message>
        <source>%1 não é &quot;&lt;sha256&gt;  &lt;arquivo&gt;&quot;</source>
        <translation>%1 no es &quot;&lt;sha256&gt;  &lt;archivo&gt;&quot;</translation>
    </message>
    <message>
        <source>%1 nomeia um arquivo que não é do próprio pacote (um nome simples na sua pasta)</source>
        <translation>%1 nombra un archivo que no es del propio paquete (un nombre simple en su carpeta)</translation>
    </message>
    <message>
        <source>%1 nomeia %2 uma segunda vez</source>
        <translation>%1 nombra %2 por segunda vez</translation>
    </message>
    <message>
        <source>o cabeçalho não tem a coluna %1 uma vez</source>
        <translation>el encabezado no tiene la columna %1 una vez</translation>
    </message>
    <message>
        <source>não nomeia nenhum mapa</source>
        <translation>no nombra ningún mapa</translation>
    </message>
    <message>
        <source>%1 tem %2 campos, o cabeçalho %3</source>
        <translation>%1 tiene %2 campos, el encabezado %3</translation>
    </message>
    <message>
        <source>%1 não nomeia uma empresa e um período</source>
        <translation>%1 no nombra una empresa y un período</translation>
    </message>
    <message>
        <source>%1 nomeia outra empresa ou outro período que a linha 2</source>
        <translation>%1 nombra otra empresa u otro período que la línea 2</translation>
    </message>
    <message>
        <source>%1 nomeia o mapa %2 uma segunda vez</source>
        <translation>%1 nombra el mapa %2 por segunda vez</translation>
    </message>
    <message>
        <source>%1: %2 não leva valor</source>
        <translation>%1: %2 no lleva valor</translation>
    </message>
    <message>
        <source>%1: ação desconhecida: %2</source>
        <translation>%1: acción desconocida: %2</translation>
    </message>
    <message>
        <source>%1: sem o mapa ou sem o nome de um controle</source>
        <translation>%1: sin el mapa o sin el nombre de un control</translation>
    </message>
    <message>
        <source>%1: as ações do mapa %2 não estão juntas</source>
        <translation>%1: las acciones del mapa %2 no están juntas</translation>
    </message>
</context>
<context>
    <name>PackRegisters</name>
    <message>
        <source>o CSV do mapa não pode ser lido: %1</source>
        <translation>el CSV del mapa no se puede leer: %1</translation>
    </message>
    <message>
        <source>o CSV do mapa não tem cabeçalho</source>
        <translation>el CSV del mapa no tiene encabezado</translation>
    </message>
    <message>
        <source>os registros não têm cabeçalho</source>
        <translation>los registros no tienen encabezado</translation>
    </message>
    <message>
        <source>o CSV do mapa não tem a coluna %1</source>
        <translation>el CSV del mapa no tiene la columna %1</translation>
    </message>
    <message>
        <source>os registros não têm a coluna %1</source>
        <translation>los registros no tienen la columna %1</translation>
    </message>
    <message>
        <source>registro %1 da linha %2: %3 não é um número: %4</source>
        <translation>registro %1 de la fila %2: %3 no es un número: %4</translation>
    </message>
    <message>
        <source>linha %1: %2 não é um número: %3</source>
        <translation>fila %1: %2 no es un número: %3</translation>
    </message>
    <message>
        <source>linha %1: %2 %3 no mapa, %4 nos registros</source>
        <translation>fila %1: %2 %3 en el mapa, %4 en los registros</translation>
    </message>
    <message>
        <source>registros da linha %1, que o mapa não tem</source>
        <translation>registros de la fila %1, que el mapa no tiene</translation>
    </message>
    <message>
        <source>linha %1, dia %2: %3 nesse dia, mas %4 não é %5 em todos os seus registros</source>
        <translation>fila %1, día %2: %3 ese día, pero %4 no es %5 en todos sus registros</translation>
    </message>
    <message>
        <source>linha %1: %2 vez(es) no mapa, %3 nos registros</source>
        <translation>fila %1: %2 vez/veces en el mapa, %3 en los registros</translation>
    </message>
    <message>
        <source>a compressão não pôde começar</source>
        <translation>la compresión no pudo comenzar</translation>
    </message>
    <message>
        <source>a compressão falhou</source>
        <translation>la compresión falló</translation>
    </message>
    <message>
        <source>parâmetro dos registros sem valor no mapa: %1</source>
        <translation>parámetro de los registros sin valor en el mapa: %1</translation>
    </message>
    <message>
        <source>%1 não é um número: %2</source>
        <translation>%1 no es un número: %2</translation>
    </message>
    <message>
        <source>a descompressão não pôde começar</source>
        <translation>la descompresión no pudo comenzar</translation>
    </message>
    <message>
        <source>não é um arquivo gzip inteiro</source>
        <translation>no es un archivo gzip entero</translation>
    </message>
</context>
<context>
    <name>PackRun</name>
    <message>
        <source>--pack: %1 é um link de outro usuário numa pasta que outros podem gravar; o pacote não o segue</source>
        <translation>--pack: %1 es un enlace de otro usuario en una carpeta que otros pueden escribir; el paquete no lo sigue</translation>
    </message>
    <message>
        <source>--pack: %1 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete); o pacote o substituiria</source>
        <translation>--pack: %1 existe y no es un archivo común (es una carpeta, un dispositivo, una cola o un socket); el paquete lo reemplazaría</translation>
    </message>
    <message>
        <source>--pack: %1 existe e não é uma pasta</source>
        <translation>--pack: %1 existe y no es una carpeta</translation>
    </message>
    <message>
        <source>--pack: %1 é %2; o pacote substituiria e removeria arquivos com os nomes dele ali: informe uma pasta só para os pacotes (uma pasta dentro dela serve)</source>
        <translation>--pack: %1 es %2; el paquete reemplazaría y eliminaría allí archivos con sus nombres: indique una carpeta solo para los paquetes (una carpeta dentro de ella sirve)</translation>
    </message>
    <message>
        <source>a pasta raiz</source>
        <translation>la carpeta raíz</translation>
    </message>
    <message>
        <source>uma pasta do próprio sistema</source>
        <translation>una carpeta del propio sistema</translation>
    </message>
    <message>
        <source>a pasta pessoal do usuário</source>
        <translation>la carpeta personal del usuario</translation>
    </message>
    <message>
        <source>a pasta em que o pacote foi feito, %1, foi trocada por outra coisa durante a execução: nada foi posto no lugar</source>
        <translation>la carpeta en que se hizo el paquete, %1, fue cambiada por otra cosa durante la ejecución: no se puso nada en su lugar</translation>
    </message>
    <message>
        <source>não foi possível criar a pasta %1</source>
        <translation>no se pudo crear la carpeta %1</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>no se pudo grabar %1: %2</translation>
    </message>
    <message>
        <source>não foi possível remover %1: %2</source>
        <translation>no se pudo eliminar %1: %2</translation>
    </message>
    <message>
        <source> (o pacote em %1 está incompleto e não tem o arquivo de somas)</source>
        <translation> (el paquete en %1 está incompleto y no tiene el archivo de sumas)</translation>
    </message>
    <message>
        <source>o módulo não abriu a tela</source>
        <translation>el módulo no abrió la pantalla</translation>
    </message>
    <message>
        <source>%1: %2%3</source>
        <translation>%1: %2%3</translation>
    </message>
    <message>
        <source>, %1 linhas</source>
        <translation>, %1 filas</translation>
    </message>
    <message>
        <source>, 1 linha</source>
        <translation>, 1 fila</translation>
    </message>
    <message>
        <source>o pacote não foi posto no lugar: %1 ficou como estava</source>
        <translation>el paquete no se puso en su lugar: %1 quedó como estaba</translation>
    </message>
    <message>
        <source>%1: falhou: %2</source>
        <translation>%1: falló: %2</translation>
    </message>
    <message>
        <source>movimentos fora dos mapas: %1</source>
        <translation>movimientos fuera de los mapas: %1</translation>
    </message>
    <message>
        <source>%1: não terminou em %2 minutos; interrompido</source>
        <translation>%1: no terminó en %2 minutos; interrumpido</translation>
    </message>
    <message>
        <source>impresso</source>
        <translation>impreso</translation>
    </message>
    <message>
        <source>sem movimento</source>
        <translation>sin movimiento</translation>
    </message>
    <message>
        <source>recusado</source>
        <translation>rechazado</translation>
    </message>
    <message>
        <source>falhou</source>
        <translation>falló</translation>
    </message>
    <message>
        <source>nenhum mapa foi impresso nem ficou sem movimento (todos foram recusados): o pacote não substitui o que já está em %1, que ficou como estava</source>
        <translation>ningún mapa fue impreso ni quedó sin movimiento (todos fueron rechazados): el paquete no sustituye al que ya está en %1, que quedó como estaba</translation>
    </message>
    <message>
        <source>o pacote não pôde ser registrado no banco de dados: %1</source>
        <translation>no se pudo registrar el paquete en la base de datos: %1</translation>
    </message>
    <message>
        <source>não foi possível ler %1: %2</source>
        <translation>no se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>%1 está sendo conferido ou recebendo outro pacote: o pacote espera</source>
        <translation>%1 está siendo verificado o recibiendo otro paquete: el paquete espera</translation>
    </message>
    <message>
        <source>%1: os registros não somam as linhas do mapa: %2</source>
        <translation>%1: los registros no suman las filas del mapa: %2</translation>
    </message>
    <message>
        <source>%1: 1 registro</source>
        <translation>%1: 1 registro</translation>
    </message>
    <message>
        <source>%1: %2 registros</source>
        <translation>%1: %2 registros</translation>
    </message>
</context>
<context>
    <name>PackVerify</name>
    <message>
        <source>não é um arquivo comum</source>
        <translation>no es un archivo común</translation>
    </message>
    <message>
        <source>ausente</source>
        <translation>ausente</translation>
    </message>
    <message>
        <source>maior do que um arquivo do próprio pacote pode ser</source>
        <translation>más grande de lo que puede ser un archivo del propio paquete</translation>
    </message>
    <message>
        <source>%1 não é uma pasta</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <source>%1 não tem SHA256SUMS: não é um pacote completo desta versão (um pacote de uma versão anterior, ou um que nunca foi concluído) e não pode ser conferido; gere o pacote de novo para arquivar um que possa ser conferido</source>
        <translation>%1 no tiene SHA256SUMS: no es un paquete completo de esta versión (un paquete de una versión anterior, o uno que nunca se terminó) y no se puede verificar; genere el paquete de nuevo para archivar uno que se pueda verificar</translation>
    </message>
    <message>
        <source>%1: não pode ser lido como arquivo de somas: %2</source>
        <translation>%1: no se puede leer como archivo de sumas: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: alterado desde que o pacote foi arquivado</source>
        <translation>%1: modificado desde que se archivó el paquete</translation>
    </message>
    <message>
        <source>%1: %2 arquivo(s) do pacote alterado(s) ou ausente(s)</source>
        <translation>%1: %2 archivo(s) del paquete modificado(s) o ausente(s)</translation>
    </message>
    <message>
        <source>%1: SHA256SUMS não cobre %2</source>
        <translation>%1: SHA256SUMS no cubre %2</translation>
    </message>
    <message>
        <source>%1: não pode ser lido como o resumo do pacote: %2</source>
        <translation>%1: no se puede leer como el resumen del paquete: %2</translation>
    </message>
    <message>
        <source>não foi possível criar uma pasta temporária: %1</source>
        <translation>no se pudo crear una carpeta temporal: %1</translation>
    </message>
    <message>
        <source>%1: não é um mapa; coberto apenas pelas somas</source>
        <translation>%1: no es un mapa; cubierto solo por las sumas</translation>
    </message>
    <message>
        <source>%1: não arquivado (%2); não conferido</source>
        <translation>%1: no archivado (%2); no verificado</translation>
    </message>
    <message>
        <source>SHA256SUMS não o cobre</source>
        <translation>SHA256SUMS no lo cubre</translation>
    </message>
    <message>
        <source>%1: não foi possível ler %2: %3</source>
        <translation>%1: no se pudo leer %2: %3</translation>
    </message>
    <message>
        <source>%1: não foi possível ler o mapa gerado de novo: %2</source>
        <translation>%1: no se pudo leer el mapa generado de nuevo: %2</translation>
    </message>
    <message>
        <source>%1: não pode ser gerado de novo: %2</source>
        <translation>%1: no se puede generar de nuevo: %2</translation>
    </message>
    <message>
        <source>%1: sem alteração (%2 linhas)</source>
        <translation>%1: sin cambios (%2 filas)</translation>
    </message>
    <message>
        <source>%1: sem alteração (1 linha)</source>
        <translation>%1: sin cambios (1 fila)</translation>
    </message>
    <message>
        <source>%1: alterado: incluídas %2, excluídas %3, alteradas %4%5</source>
        <translation>%1: modificado: añadidas %2, eliminadas %3, modificadas %4%5</translation>
    </message>
    <message>
        <source>, outras colunas</source>
        <translation>, otras columnas</translation>
    </message>
    <message>
        <source>  incluída:  </source>
        <translation>  añadida:    </translation>
    </message>
    <message>
        <source>  excluída:  </source>
        <translation>  eliminada:  </translation>
    </message>
    <message>
        <source>  alterada:  </source>
        <translation>  modificada: </translation>
    </message>
    <message>
        <source>      agora: </source>
        <translation>       ahora: </translation>
    </message>
    <message>
        <source>não foi possível ler %1: %2</source>
        <translation>no se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>não foi possível copiar para a pasta temporária: %1</source>
        <translation>no se pudo copiar a la carpeta temporal: %1</translation>
    </message>
    <message>
        <source>%1: o pacote o contém, mas SHA256SUMS não o cobre</source>
        <translation>%1: el paquete lo contiene, pero SHA256SUMS no lo cubre</translation>
    </message>
    <message>
        <source>%1: %2 arquivo(s) do pacote fora de SHA256SUMS</source>
        <translation>%1: %2 archivo(s) del paquete fuera de SHA256SUMS</translation>
    </message>
    <message>
        <source>%1: o registro dos pacotes não pôde ser lido: %2</source>
        <translation>%1: no se pudo leer el registro de los paquetes: %2</translation>
    </message>
    <message>
        <source>%1: é o pacote registrado em %2</source>
        <translation>%1: es el paquete registrado el %2</translation>
    </message>
    <message>
        <source>%1: é o pacote registrado em %2; depois dele foi registrado outro, em %3</source>
        <translation>%1: es el paquete registrado el %2; después de él se registró otro, el %3</translation>
    </message>
    <message>
        <source>empresa %1, de %2 a %3</source>
        <translation>empresa %1, del %2 al %3</translation>
    </message>
    <message>
        <source>%1: não é nenhum pacote registrado (nenhum pacote de %2 está registrado)</source>
        <translation>%1: no es ningún paquete registrado (no hay ningún paquete registrado de %2)</translation>
    </message>
    <message>
        <source>%1: não é nenhum pacote registrado (de %2 estão registrados os de %3)</source>
        <translation>%1: no es ningún paquete registrado (de %2 están registrados los del %3)</translation>
    </message>
    <message>
        <source>%1: o pacote não foi lido</source>
        <translation>%1: el paquete no fue leído</translation>
    </message>
    <message>
        <source>%1: nenhum mapa foi conferido: nenhum foi impresso nem ficou sem movimento no pacote</source>
        <translation>%1: ningún mapa fue verificado: ninguno fue impreso ni quedó sin movimiento en el paquete</translation>
    </message>
    <message>
        <source>%1: não foi possível comparar %2 com o mapa gerado de novo: %3</source>
        <translation>%1: no se pudo comparar %2 con el mapa generado de nuevo: %3</translation>
    </message>
    <message>
        <source>%1: não pode ser lido como o registro dos filtros do pacote: %2</source>
        <translation>%1: no se puede leer como el registro de los filtros del paquete: %2</translation>
    </message>
    <message>
        <source>%1: %2: %3, na linha %4</source>
        <translation>%1: %2: %3, en la fila %4</translation>
    </message>
    <message>
        <source>%1: %2: registro incluído, na linha %3</source>
        <translation>%1: %2: registro incluido, en la fila %3</translation>
    </message>
    <message>
        <source>%1: %2: registro incluído: %3, na linha %4</source>
        <translation>%1: %2: registro incluido: %3, en la fila %4</translation>
    </message>
    <message>
        <source>%1: %2: registro excluído, na linha %3</source>
        <translation>%1: %2: registro excluido, en la fila %3</translation>
    </message>
    <message>
        <source>%1: %2: registro excluído: %3, na linha %4</source>
        <translation>%1: %2: registro excluido: %3, en la fila %4</translation>
    </message>
    <message>
        <source>%1: e mais %2 registros (--corrections os lista todos)</source>
        <translation>%1: y %2 registros más (--corrections los lista todos)</translation>
    </message>
    <message>
        <source>%1: os registros não puderam ser comparados: %2</source>
        <translation>%1: los registros no se pudieron comparar: %2</translation>
    </message>
    <message>
        <source>%1: as correções não puderam ser feitas: %2</source>
        <translation>%1: las correcciones no se pudieron hacer: %2</translation>
    </message>
    <message>
        <source>correções: %1 e %2</source>
        <translation>correcciones: %1 y %2</translation>
    </message>
    <message>
        <source>%1: não gravado: a conferência não chegou ao fim</source>
        <translation>%1: no grabado: la verificación no llegó al final</translation>
    </message>
    <message>
        <source>%1: não é um mapa</source>
        <translation>%1: no es un mapa</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>no se pudo grabar %1: %2</translation>
    </message>
    <message>
        <source>o arquivo não foi gravado inteiro (o disco está cheio?)</source>
        <translation>el archivo no se grabó entero (¿el disco está lleno?)</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>operação não permitida</source>
        <translation>operación no permitida</translation>
    </message>
    <message>
        <source>arquivo ou pasta inexistente</source>
        <translation>no existe el archivo o la carpeta</translation>
    </message>
    <message>
        <source>erro de entrada e saída</source>
        <translation>error de entrada/salida</translation>
    </message>
    <message>
        <source>permissão negada</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>o arquivo já existe</source>
        <translation>el archivo ya existe</translation>
    </message>
    <message>
        <source>não é uma pasta</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>arquivos abertos demais</source>
        <translation>demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>arquivo grande demais</source>
        <translation>archivo demasiado grande</translation>
    </message>
    <message>
        <source>não há espaço no disco</source>
        <translation>no queda espacio en el disco</translation>
    </message>
    <message>
        <source>sistema de arquivos somente leitura</source>
        <translation>sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>nome de arquivo longo demais</source>
        <translation>nombre de archivo demasiado largo</translation>
    </message>
    <message>
        <source>a pasta não está vazia</source>
        <translation>la carpeta no está vacía</translation>
    </message>
    <message>
        <source>links simbólicos demais</source>
        <translation>demasiados enlaces simbólicos</translation>
    </message>
    <message>
        <source>cota de disco excedida</source>
        <translation>cuota de disco excedida</translation>
    </message>
    <message>
        <source>arquivo em uso</source>
        <translation>archivo en uso</translation>
    </message>
    <message>
        <source>não é possível mover entre sistemas de arquivos</source>
        <translation>no se puede mover entre sistemas de archivos</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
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
        <translation>&amp;Envia</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
</context>
<context>
    <name>kovra-host</name>
    <message>
        <source>--%1: %2 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete); informe o nome de um arquivo</source>
        <translation>--%1: %2 existe y no es un archivo común (es una carpeta, un dispositivo, una cola o un socket); indique el nombre de un archivo</translation>
    </message>
    <message>
        <source>%1: as opções longas começam com dois traços: --%2</source>
        <translation>%1: las opciones largas empiezan con dos guiones: --%2</translation>
    </message>
    <message>
        <source>%1: opção desconhecida (as opções longas começam com dois traços; veja --help)</source>
        <translation>%1: opción desconocida (las opciones largas empiezan con dos guiones; vea --help)</translation>
    </message>
    <message>
        <source>--month dá o período inteiro: não vai com --from nem --to</source>
        <translation>--month da el período entero: no va con --from ni --to</translation>
    </message>
    <message>
        <source>--month: o mês %1 não existe</source>
        <translation>--month: el mes %1 no existe</translation>
    </message>
    <message>
        <source>--month: não é um mês escrito mm/aaaa: %1</source>
        <translation>--month: no es un mes escrito mm/aaaa: %1</translation>
    </message>
    <message>
        <source>--%1: o dia %2 não existe</source>
        <translation>--%1: el día %2 no existe</translation>
    </message>
    <message>
        <source>--%1: não é uma data escrita dd/mm/aaaa: %2</source>
        <translation>--%1: no es una fecha escrita dd/mm/aaaa: %2</translation>
    </message>
    <message>
        <source>Texto de conexão do libpq (padrão: KOVRA_CONNINFO, senão as configurações de implantação).</source>
        <translation>Cadena de conexión de libpq (por defecto: KOVRA_CONNINFO, si no la configuración de implantación).</translation>
    </message>
    <message>
        <source>O módulo a carregar (padrão: kovra_sigsif.so ao lado deste programa).</source>
        <translation>El módulo a cargar (por defecto: kovra_sigsif.so junto a este programa).</translation>
    </message>
    <message>
        <source>caminho</source>
        <translation>ruta</translation>
    </message>
    <message>
        <source>Idioma das telas e mensagens: 1 português, 2 espanhol, 3 inglês (padrão 1).</source>
        <translation>Idioma de las pantallas y mensajes: 1 portugués, 2 español, 3 inglés (por defecto 1).</translation>
    </message>
    <message>
        <source>A empresa padrão da sessão (padrão 1).</source>
        <translation>La empresa por defecto de la sesión (por defecto 1).</translation>
    </message>
    <message>
        <source>código</source>
        <translation>código</translation>
    </message>
    <message>
        <source>Abre a tela não modal e roda até ela ser fechada.</source>
        <translation>Abre la pantalla no modal y sigue hasta que se cierre.</translation>
    </message>
    <message>
        <source>Gera um mapa sem janela e o imprime em --pdf.</source>
        <translation>Genera un mapa sin ventana y lo imprime en --pdf.</translation>
    </message>
    <message>
        <source>O mapa de uma execução em lote: %1. Sem ela, decidem as caixas marcadas com --tick; sem elas, abate.</source>
        <translation>El mapa de una ejecución por lotes: %1. Sin ella, deciden las casillas marcadas con --tick; sin ellas, abate.</translation>
    </message>
    <message>
        <source>mapa</source>
        <translation>mapa</translation>
    </message>
    <message>
        <source>Primeiro dia do período (dd/mm/aaaa; padrão hoje).</source>
        <translation>Primer día del período (dd/mm/aaaa; por defecto hoy).</translation>
    </message>
    <message>
        <source>data</source>
        <translation>fecha</translation>
    </message>
    <message>
        <source>Último dia do período (dd/mm/aaaa; padrão o primeiro dia).</source>
        <translation>Último día del período (dd/mm/aaaa; por defecto el primer día).</translation>
    </message>
    <message>
        <source>O arquivo PDF em que a execução em lote imprime.</source>
        <translation>El archivo PDF en que imprime la ejecución por lotes.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>Grava também as linhas do mapa neste arquivo CSV.</source>
        <translation>Graba también las filas del mapa en este archivo CSV.</translation>
    </message>
    <message>
        <source>Preenche o controle NOME da tela como um usuário (foco, valor, saída). Repetível.</source>
        <translation>Rellena el control NOMBRE de la pantalla como un usuario (foco, valor, salida). Repetible.</translation>
    </message>
    <message>
        <source>NOME=VALOR</source>
        <translation>NOMBRE=VALOR</translation>
    </message>
    <message>
        <source>Clica na caixa NOME quando ela não está marcada. Repetível.</source>
        <translation>Hace clic en la casilla NOMBRE cuando no está marcada. Repetible.</translation>
    </message>
    <message>
        <source>NOME</source>
        <translation>NOMBRE</translation>
    </message>
    <message>
        <source>Clica na caixa NOME quando ela está marcada. Repetível.</source>
        <translation>Hace clic en la casilla NOMBRE cuando está marcada. Repetible.</translation>
    </message>
    <message>
        <source>Gera todos os mapas nesta pasta: o pacote de arquivamento do mês.</source>
        <translation>Genera todos los mapas en esta carpeta: el paquete de archivo del mes.</translation>
    </message>
    <message>
        <source>pasta</source>
        <translation>carpeta</translation>
    </message>
    <message>
        <source>O mês (mm/aaaa) de uma execução em lote ou de um pacote, em vez de --from e --to.</source>
        <translation>El mes (mm/aaaa) de una ejecución por lotes o de un paquete, en lugar de --from y --to.</translation>
    </message>
    <message>
        <source>mês</source>
        <translation>mes</translation>
    </message>
    <message>
        <source>Confere um pacote arquivado: seus arquivos contra o SHA256SUMS, seus mapas gerados de novo contra seus CSVs (status 4: os registros mudaram depois do arquivamento).</source>
        <translation>Verifica un paquete archivado: sus archivos contra el SHA256SUMS, sus mapas generados de nuevo contra sus CSV (estado 4: los registros cambiaron después de archivarlo).</translation>
    </message>
    <message>
        <source>--%1: o nome do arquivo não é texto UTF-8; informe o nome em UTF-8</source>
        <translation>--%1: el nombre del archivo no es texto UTF-8; indique el nombre en UTF-8</translation>
    </message>
    <message>
        <source>--%1 precisa de um nome, não de um texto vazio</source>
        <translation>--%1 necesita un nombre, no un texto vacío</translation>
    </message>
    <message>
        <source>--%1 é uma opção de --batch ou --pack; a janela da tela não a aceita</source>
        <translation>--%1 es una opción de --batch o --pack; la ventana de la pantalla no la acepta</translation>
    </message>
    <message>
        <source>--%1 não é uma opção de %2</source>
        <translation>--%1 no es una opción de %2</translation>
    </message>
    <message>
        <source>--language deve ser 1, 2 ou 3</source>
        <translation>--language debe ser 1, 2 o 3</translation>
    </message>
    <message>
        <source>--company deve ser um número</source>
        <translation>--company debe ser un número</translation>
    </message>
    <message>
        <source>--set precisa de NOME=VALOR: %1</source>
        <translation>--set necesita NOMBRE=VALOR: %1</translation>
    </message>
    <message>
        <source>uma execução em lote precisa de --pdf</source>
        <translation>una ejecución por lotes necesita --pdf</translation>
    </message>
    <message>
        <source>o início do pacote</source>
        <translation>el inicio del paquete</translation>
    </message>
    <message>
        <source>a conferência do pacote</source>
        <translation>la verificación del paquete</translation>
    </message>
    <message>
        <source>a execução em lote</source>
        <translation>la ejecución por lotes</translation>
    </message>
    <message>
        <source>não foi possível conectar ao banco de dados: %1</source>
        <translation>no se pudo conectar a la base de datos: %1</translation>
    </message>
    <message>
        <source>a senha do papel KOVRA_USER nas configurações ([role] kovra_user_password de %1) não confere com a do banco de dados</source>
        <translation>la contraseña del rol KOVRA_USER de la configuración ([role] kovra_user_password de %1) no coincide con la de la base de datos</translation>
    </message>
    <message>
        <source>não foi possível preparar a sessão do banco de dados: %1</source>
        <translation>no se pudo preparar la sesión de la base de datos: %1</translation>
    </message>
    <message>
        <source>a limpeza inicial das tabelas de sessão esperou por um bloqueio de outra sessão: %1</source>
        <translation>la limpieza inicial de las tablas de sesión esperó un bloqueo de otra sesión: %1</translation>
    </message>
    <message>
        <source>a limpeza inicial das tabelas de sessão esperou por um bloqueio de outra sessão em %1: %2</source>
        <translation>la limpieza inicial de las tablas de sesión esperó un bloqueo de otra sesión en %1: %2</translation>
    </message>
    <message>
        <source>não foi possível gravar os parâmetros da sessão: %1</source>
        <translation>no se pudieron grabar los parámetros de la sesión: %1</translation>
    </message>
    <message>
        <source>não foi possível carregar o módulo: %1</source>
        <translation>no se pudo cargar el módulo: %1</translation>
    </message>
    <message>
        <source>falta ao módulo um dos seus pontos de entrada: %1</source>
        <translation>al módulo le falta uno de sus puntos de entrada: %1</translation>
    </message>
    <message>
        <source>o módulo não abriu a tela</source>
        <translation>el módulo no abrió la pantalla</translation>
    </message>
    <message>
        <source>o módulo falhou: %1</source>
        <translation>el módulo falló: %1</translation>
    </message>
    <message>
        <source>Com --verify-pack: grava neste PDF (e no CSV ao lado dele, o mesmo nome com .csv), fora da pasta do pacote, as linhas dos mapas a corrigir no SIGSIF e os registros que as movem.</source>
        <translation>Con --verify-pack: graba en este PDF (y en el CSV a su lado, el mismo nombre con .csv), fuera de la carpeta del paquete, las filas de los mapas a corregir en el SIGSIF y los registros que las mueven.</translation>
    </message>
    <message>
        <source>arquivo.pdf</source>
        <translation>archivo.pdf</translation>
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
        <translation>Mapas (--map): %1.

Estado de salida:
  0  impreso (la ruta del PDF en la salida estándar); paquete: todos los mapas impresos o sin movimiento; --verify-pack: ningún mapa modificado
  1  falló: la base de datos, un archivo que no se pudo grabar, el watchdog, una señal
  2  rechazado: una opción o configuración inválida, o la pantalla rechazó los datos (su mensaje en la salida de errores)
  3  el mapa no tuvo movimiento (el aviso de la pantalla en la salida de errores)
  4  --verify-pack: los registros cambiaron después de archivar el paquete; --sample: una línea de la muestra difiere de los registros
130  interrumpido (Ctrl+C)
</translation>
    </message>
    <message>
        <source>Abre a tela PCP063 (Relatório Mapa SIGSIF) no banco de dados da planta; sem janela, gera os mapas em PDF e CSV (--batch), o pacote de arquivamento do mês (--pack), confere um pacote (--verify-pack) e prepara a amostra trimestral da inspeção (--sample).</source>
        <translation>Abre la pantalla PCP063 (Relatório Mapa SIGSIF) en la base de datos de la planta; sin ventana, genera los mapas en PDF y CSV (--batch), el paquete de archivo del mes (--pack), verifica un paquete (--verify-pack) y prepara la muestra trimestral de la inspección (--sample).</translation>
    </message>
    <message>
        <source>--pack, --batch, --verify-pack e --sample excluem umas às outras</source>
        <translation>--pack, --batch, --verify-pack y --sample se excluyen entre sí</translation>
    </message>
    <message>
        <source>não há tela (DISPLAY) onde abrir a janela; sem tela, use --batch, --pack, --verify-pack ou --sample (veja --help)</source>
        <translation>no hay pantalla (DISPLAY) donde abrir la ventana; sin pantalla, use --batch, --pack, --verify-pack o --sample (vea --help)</translation>
    </message>
    <message>
        <source>Prepara nesta pasta a amostra trimestral da inspeção: os dias sorteados dos pacotes do trimestre, cada linha arquivada ao lado dos seus registros de agora (status 4: uma difere).</source>
        <translation>Prepara en esta carpeta la muestra trimestral de la inspección: los días sorteados de los paquetes del trimestre, cada línea archivada junto a sus registros de ahora (estado 4: una difiere).</translation>
    </message>
    <message>
        <source>O trimestre da amostra (q/aaaa, 1 a 4).</source>
        <translation>El trimestre de la muestra (q/aaaa, 1 a 4).</translation>
    </message>
    <message>
        <source>trimestre</source>
        <translation>trimestre</translation>
    </message>
    <message>
        <source>Os três pacotes do trimestre, um por mês, separados por vírgulas (só lidos).</source>
        <translation>Los tres paquetes del trimestre, uno por mes, separados por comas (solo leídos).</translation>
    </message>
    <message>
        <source>pastas</source>
        <translation>carpetas</translation>
    </message>
    <message>
        <source>Quantos dias a amostra sorteia (padrão 10).</source>
        <translation>Cuántos días sortea la muestra (por defecto 10).</translation>
    </message>
    <message>
        <source>A semente do sorteio, para repetir um sorteio (a amostra imprime a que usou).</source>
        <translation>La semilla del sorteo, para repetir un sorteo (la muestra imprime la que usó).</translation>
    </message>
    <message>
        <source>semente</source>
        <translation>semilla</translation>
    </message>
    <message>
        <source>Os dias da amostra (dd/mm/aaaa, separados por vírgulas), em vez do sorteio.</source>
        <translation>Los días de la muestra (dd/mm/aaaa, separados por comas), en lugar del sorteo.</translation>
    </message>
    <message>
        <source>datas</source>
        <translation>fechas</translation>
    </message>
    <message>
        <source>--quarter: não é um trimestre escrito q/aaaa (1 a 4): %1</source>
        <translation>--quarter: no es un trimestre escrito q/aaaa (1 a 4): %1</translation>
    </message>
    <message>
        <source>a amostra precisa de --quarter</source>
        <translation>la muestra necesita --quarter</translation>
    </message>
    <message>
        <source>a amostra precisa de --packs</source>
        <translation>la muestra necesita --packs</translation>
    </message>
    <message>
        <source>--packs: um dos pacotes é um nome vazio</source>
        <translation>--packs: uno de los paquetes es un nombre vacío</translation>
    </message>
    <message>
        <source>--days deve ser um número de 1 a 92: %1</source>
        <translation>--days debe ser un número de 1 a 92: %1</translation>
    </message>
    <message>
        <source>--seed repete um sorteio e --dates dá os dias sem sorteio: não vão juntas</source>
        <translation>--seed repite un sorteo y --dates da los días sin sorteo: no van juntas</translation>
    </message>
    <message>
        <source>--seed deve ser um número inteiro sem sinal: %1</source>
        <translation>--seed debe ser un número entero sin signo: %1</translation>
    </message>
    <message>
        <source>--dates: não é uma data escrita dd/mm/aaaa: %1</source>
        <translation>--dates: no es una fecha escrita dd/mm/aaaa: %1</translation>
    </message>
    <message>
        <source>a amostra trimestral</source>
        <translation>la muestra trimestral</translation>
    </message>
</context>
<context>
    <name>PackRegister</name>
    <message>
        <source>não há conexão com o banco de dados</source>
        <translation>no hay conexión con la base de datos</translation>
    </message>
    <message>
        <source>a conexão já está dentro de uma transação que o pacote não abriu</source>
        <translation>la conexión ya está dentro de una transacción que el paquete no abrió</translation>
    </message>
    <message>
        <source>nenhum registro em andamento</source>
        <translation>ningún registro en curso</translation>
    </message>
    <message>
        <source>o banco de dados desfez a transação do registro</source>
        <translation>la base de datos deshizo la transacción del registro</translation>
    </message>
    <message>
        <source>o banco de dados %1 não tem o registro dos pacotes (kovra.pacote_sigsif): aplique hostdb/apply.sh a ele (%2)</source>
        <translation>la base de datos %1 no tiene el registro de los paquetes (kovra.pacote_sigsif): aplique hostdb/apply.sh a ella (%2)</translation>
    </message>
</context>
<context>
    <name>PackCompare</name>
    <message>
        <source>um arquivo temporário da comparação terminou no meio de uma linha</source>
        <translation>un archivo temporal de la comparación terminó en medio de una fila</translation>
    </message>
</context>
<context>
    <name>kovra::forms::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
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
        <translation>%1 no es un número: %2</translation>
    </message>
    <message>
        <source>--corrections: %1 fica dentro da pasta do pacote, %2, que uma conferência nunca grava: informe um arquivo fora dela</source>
        <translation>--corrections: %1 está dentro de la carpeta del paquete, %2, que una verificación nunca escribe: indique un archivo fuera de ella</translation>
    </message>
    <message>
        <source>--corrections: %1 não termina em .pdf: o nome do PDF dá também o do CSV ao lado dele (o mesmo nome, com .csv)</source>
        <translation>--corrections: %1 no termina en .pdf: el nombre del PDF da también el del CSV a su lado (el mismo nombre, con .csv)</translation>
    </message>
    <message>
        <source>--corrections: a pasta de %1 não pode ser aberta: %2</source>
        <translation>--corrections: la carpeta de %1 no se puede abrir: %2</translation>
    </message>
    <message>
        <source>--corrections: %1 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete); informe o nome de um arquivo</source>
        <translation>--corrections: %1 existe y no es un archivo común (es una carpeta, un dispositivo, una cola o un socket); indique el nombre de un archivo</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>no se pudo grabar %1: %2</translation>
    </message>
</context>
<context>
    <name>RecordWords</name>
    <message>
        <source>pesagem</source>
        <translation>pesaje</translation>
    </message>
    <message>
        <source>lote</source>
        <translation>lote</translation>
    </message>
    <message>
        <source>curral</source>
        <translation>corral</translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
    <message>
        <source>número</source>
        <translation>número</translation>
    </message>
    <message>
        <source>item de recepção</source>
        <translation>ítem de recepción</translation>
    </message>
    <message>
        <source>recepção</source>
        <translation>recepción</translation>
    </message>
    <message>
        <source>produto</source>
        <translation>producto</translation>
    </message>
    <message>
        <source>caixa</source>
        <translation>caja</translation>
    </message>
    <message>
        <source>item de pedido</source>
        <translation>ítem de pedido</translation>
    </message>
    <message>
        <source>pedido</source>
        <translation>pedido</translation>
    </message>
    <message>
        <source>invoice</source>
        <translation>factura de exportación</translation>
    </message>
    <message>
        <source>item de devolução</source>
        <translation>ítem de devolución</translation>
    </message>
    <message>
        <source>devolução</source>
        <translation>devolución</translation>
    </message>
    <message>
        <source>entrada de lote</source>
        <translation>entrada de lote</translation>
    </message>
    <message>
        <source>pesagem de produto</source>
        <translation>pesaje de producto</translation>
    </message>
    <message>
        <source>código</source>
        <translation>código</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>cabeças</source>
        <translation>cabezas</translation>
    </message>
    <message>
        <source>mortos</source>
        <translation>muertos</translation>
    </message>
    <message>
        <source>nota de entrada</source>
        <translation>nota de entrada</translation>
    </message>
    <message>
        <source>tabela de produção</source>
        <translation>tabla de producción</translation>
    </message>
    <message>
        <source>conta corrente de estoque</source>
        <translation>cuenta corriente de stock</translation>
    </message>
    <message>
        <source>item de tabela de produção</source>
        <translation>ítem de tabla de producción</translation>
    </message>
    <message>
        <source>material</source>
        <translation>material</translation>
    </message>
    <message>
        <source>linha %1 de %2</source>
        <translation>línea %1 de %2</translation>
    </message>
</context>
<context>
    <name>PackSample</name>
    <message>
        <source>sem cabeçalho</source>
        <translation>sin encabezado</translation>
    </message>
    <message>
        <source>o CSV do mapa não tem a coluna %1</source>
        <translation>el CSV del mapa no tiene la columna %1</translation>
    </message>
    <message>
        <source>os registros não têm a coluna %1</source>
        <translation>los registros no tienen la columna %1</translation>
    </message>
    <message>
        <source>%1 não é um número: %2</source>
        <translation>%1 no es un número: %2</translation>
    </message>
    <message>
        <source>--sample: %1 existe e não é uma pasta</source>
        <translation>--sample: %1 existe y no es una carpeta</translation>
    </message>
    <message>
        <source>--sample: %1 é a pasta de um dos pacotes, que a amostra só lê; informe outra pasta</source>
        <translation>--sample: %1 es la carpeta de uno de los paquetes, que la muestra solo lee; indique otra carpeta</translation>
    </message>
    <message>
        <source>--sample: %1 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete)</source>
        <translation>--sample: %1 existe y no es un archivo común (es una carpeta, un dispositivo, una cola o un socket)</translation>
    </message>
    <message>
        <source>--packs: são três pacotes, um de cada mês do trimestre, separados por vírgulas (foram dados %1)</source>
        <translation>--packs: son tres paquetes, uno de cada mes del trimestre, separados por comas (se dieron %1)</translation>
    </message>
    <message>
        <source>--month: %1 não é um mês do trimestre %2/%3</source>
        <translation>--month: %1 no es un mes del trimestre %2/%3</translation>
    </message>
    <message>
        <source>--dates: %1 não é um dia do trimestre %2/%3</source>
        <translation>--dates: %1 no es un día del trimestre %2/%3</translation>
    </message>
    <message>
        <source>--packs: o pacote %1 não existe</source>
        <translation>--packs: el paquete %1 no existe</translation>
    </message>
    <message>
        <source>--packs: %1 não é um pacote inteiro: a amostra precisa dos pacotes como foram arquivados</source>
        <translation>--packs: %1 no es un paquete completo: la muestra necesita los paquetes como fueron archivados</translation>
    </message>
    <message>
        <source>--packs: %1 é um pacote da empresa %2, não da %3</source>
        <translation>--packs: %1 es un paquete de la empresa %2, no de la %3</translation>
    </message>
    <message>
        <source>--packs: %1 é um pacote de %2, não de um mês do trimestre %3/%4</source>
        <translation>--packs: %1 es un paquete de %2, no de un mes del trimestre %3/%4</translation>
    </message>
    <message>
        <source>--packs: %1 e %2 são pacotes do mesmo mês, %3</source>
        <translation>--packs: %1 y %2 son paquetes del mismo mes, %3</translation>
    </message>
    <message>
        <source>%1: não foi possível ler %2: %3</source>
        <translation>%1: no se pudo leer %2: %3</translation>
    </message>
    <message>
        <source>%1: os registros não puderam ser lidos agora: %2</source>
        <translation>%1: los registros no se pudieron leer ahora: %2</translation>
    </message>
    <message>
        <source>%1: não pode ser gerado de novo: %2</source>
        <translation>%1: no se puede generar de nuevo: %2</translation>
    </message>
    <message>
        <source>%1: não foi possível ler o mapa gerado de novo: %2</source>
        <translation>%1: no se pudo leer el mapa generado de nuevo: %2</translation>
    </message>
    <message>
        <source>não foi possível criar a pasta %1</source>
        <translation>no se pudo crear la carpeta %1</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>no se pudo grabar %1: %2</translation>
    </message>
    <message>
        <source>não foi possível ler %1: %2</source>
        <translation>no se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>a amostra só é feita de pacotes registrados</source>
        <translation>la muestra solo se hace con paquetes registrados</translation>
    </message>
    <message>
        <source>dias informados: %1</source>
        <translation>días informados: %1</translation>
    </message>
    <message>
        <source>sorteio: semente %1, %2 de %3 dias com abate ou vendas</source>
        <translation>sorteo: semilla %1, %2 de %3 días con faena o ventas</translation>
    </message>
    <message>
        <source>a empresa não pôde ser lida: %1</source>
        <translation>la empresa no se pudo leer: %1</translation>
    </message>
    <message>
        <source>%1: %2 linhas, %3 conferem, %4 diferem</source>
        <translation>%1: %2 líneas, %3 coinciden, %4 difieren</translation>
    </message>
</context>
</TS>
