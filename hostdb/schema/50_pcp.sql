-- KOVRA_PCP: production lines, lot parameters, production tables (orders and
-- plans), lot entries and product weighings.

CREATE TABLE IF NOT EXISTS kovra_pcp.linha_producao (
    id_linha_producao  numeric PRIMARY KEY,
    descricao          varchar(60),
    codigo_empresa     numeric,
    tipo_processo      varchar(1)
);
CREATE INDEX IF NOT EXISTS linha_producao_empresa_ix ON kovra_pcp.linha_producao (codigo_empresa);

-- Production lines each login may work with; USUARIO is compared with TRIM(USER).
CREATE TABLE IF NOT EXISTS kovra_pcp.usuario_linha_producao (
    id_linha_producao  numeric NOT NULL,
    usuario            varchar(30) NOT NULL,
    PRIMARY KEY (id_linha_producao, usuario)
);
CREATE INDEX IF NOT EXISTS usuario_linha_producao_usuario_ix ON kovra_pcp.usuario_linha_producao (usuario);

CREATE TABLE IF NOT EXISTS kovra_pcp.parametro_lote (
    id_parametro_lote  numeric PRIMARY KEY,
    numero_lote        numeric,
    descricao          varchar(60),
    codigo_empresa     numeric,
    sobra_producao     numeric DEFAULT 0
);
CREATE INDEX IF NOT EXISTS parametro_lote_numero_ix ON kovra_pcp.parametro_lote (numero_lote);

-- Yield families; ATIVO is 1 for an active family, 0 otherwise.
CREATE TABLE IF NOT EXISTS kovra_pcp.familia (
    id_familia      numeric PRIMARY KEY,
    codigo_familia  numeric,
    descricao       varchar(60),
    ativo           numeric DEFAULT 1
);
CREATE INDEX IF NOT EXISTS familia_codigo_ix ON kovra_pcp.familia (codigo_familia);

CREATE TABLE IF NOT EXISTS kovra_pcp.grupo (
    id_grupo                  numeric PRIMARY KEY,
    id_familia                numeric,
    descricao                 varchar(60),
    apuracao_rendimento       varchar(1),
    codigo_tipo_movimentacao  numeric
);

CREATE TABLE IF NOT EXISTS kovra_pcp.local_producao (
    id_local_producao  numeric PRIMARY KEY,
    descricao          varchar(60)
);

CREATE TABLE IF NOT EXISTS kovra_pcp.processo (
    id_processo  numeric PRIMARY KEY,
    descricao    varchar(60)
);

-- Production tables: production orders (OPERACAO 'P') and production plans.
CREATE TABLE IF NOT EXISTS kovra_pcp.tabela_pcp (
    id_tabela_pcp      numeric PRIMARY KEY,
    descricao          varchar(100),
    codigo_empresa     numeric,
    id_linha_producao  numeric,
    id_familia         numeric,
    operacao           varchar(1),
    origem             varchar(1),
    data_programacao   timestamp(0),
    data_fechamento    timestamp(0)
);
CREATE INDEX IF NOT EXISTS tabela_pcp_fechamento_ix ON kovra_pcp.tabela_pcp (data_fechamento);
CREATE INDEX IF NOT EXISTS tabela_pcp_programacao_ix ON kovra_pcp.tabela_pcp (data_programacao);

CREATE TABLE IF NOT EXISTS kovra_pcp.item_tabela_pcp (
    id_item_tabela_pcp    numeric PRIMARY KEY,
    id_tabela_pcp         numeric,
    sequencial_produto    numeric,
    id_ordem_venda        numeric,
    id_processo           numeric,
    codigo_empresa        numeric,
    quantidade_produzida  numeric
);
CREATE INDEX IF NOT EXISTS item_tabela_pcp_tabela_ix ON kovra_pcp.item_tabela_pcp (id_tabela_pcp);

-- Lot entries: production (ESPECIE_MOVIMENTO 'PRD') and receiving ('REC')
-- boxes, the latter with the SIF of origin.
CREATE TABLE IF NOT EXISTS kovra_pcp.lote_entrada (
    id_lote_entrada               numeric PRIMARY KEY,
    numero_caixa                  numeric,
    especie_movimento             varchar(3),
    codigo_sif                    numeric,
    sequencial_produto            numeric,
    id_parametro_lote             numeric,
    id_tabela_pcp                 numeric,
    id_item_tabela_pcp            numeric,
    id_linha_producao             numeric,
    id_local_producao             numeric,
    producao                      numeric,
    item_pedido_lote_armazenagem  numeric,
    cancelado                     numeric DEFAULT 0,
    data_cancelamento             timestamp(0),
    data_producao                 timestamp(0),
    data_etiqueta                 timestamp(0),
    peso                          numeric
);
CREATE INDEX IF NOT EXISTS lote_entrada_data_producao_ix ON kovra_pcp.lote_entrada (data_producao);
CREATE INDEX IF NOT EXISTS lote_entrada_caixa_ix
    ON kovra_pcp.lote_entrada (numero_caixa, especie_movimento, id_lote_entrada);
CREATE INDEX IF NOT EXISTS lote_entrada_tabela_ix ON kovra_pcp.lote_entrada (id_tabela_pcp);
-- The production map reads almost every column of the period's production
-- lots. A month's lots lie scattered among the other months' pages, so
-- through the date index alone the server expects to visit the whole table
-- and reads it all; carrying the columns the map reads lets it take the
-- month from this index alone, however much history the table holds.
CREATE INDEX IF NOT EXISTS lote_entrada_producao_periodo_ix
    ON kovra_pcp.lote_entrada (data_producao)
    INCLUDE (id_lote_entrada, sequencial_produto, id_parametro_lote, id_tabela_pcp, id_item_tabela_pcp,
             id_linha_producao, id_local_producao, item_pedido_lote_armazenagem, cancelado, data_cancelamento,
             data_etiqueta, peso)
    WHERE producao = 1 AND especie_movimento = 'PRD';
-- The receiving maps read, per received box, the SIF of its receiving entry
-- lot of the highest id: a small index of the 'REC' lots alone answers that
-- from the index, however many production lots the history holds.
CREATE INDEX IF NOT EXISTS lote_entrada_rec_caixa_ix
    ON kovra_pcp.lote_entrada (numero_caixa, id_lote_entrada) INCLUDE (codigo_sif)
    WHERE especie_movimento = 'REC';

CREATE SEQUENCE IF NOT EXISTS kovra_pcp.pesagem_produto_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_pcp.pesagem_produto (
    id_pesagem_produto  numeric PRIMARY KEY DEFAULT nextval('kovra_pcp.pesagem_produto_seq'),
    sequencial_produto  numeric,
    id_parametro_lote   numeric,
    id_linha_producao   numeric,
    data_movimento      timestamp(0),
    data_estorno        timestamp(0),
    peso                numeric
);
ALTER SEQUENCE kovra_pcp.pesagem_produto_seq OWNED BY kovra_pcp.pesagem_produto.id_pesagem_produto;
CREATE INDEX IF NOT EXISTS pesagem_produto_data_ix ON kovra_pcp.pesagem_produto (data_movimento);
